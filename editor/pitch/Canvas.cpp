#include "editor/pitch/Canvas.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace pitch {

Canvas::Canvas(QImage* surface) : surface_(surface) {}

namespace {

// The vertical metrics a scalable face declares, in design units, as Qt's
// font engine reads them: the OS/2 typographic ascender and descender when
// the face asks for those (fsSelection bit 7), the hhea ones otherwise.
struct FaceHeights {
    int ascender = 0;   // above the baseline, positive
    int descender = 0;  // below the baseline, negative
    int unitsPerEm = 0;
};

std::optional<FaceHeights> ReadFaceHeights(const QRawFont& raw) {
    if (!raw.isValid()) return std::nullopt;
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() < 20 || hhea.size() < 10) return std::nullopt;
    FaceHeights face;
    face.unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    face.ascender = qFromBigEndian<qint16>(hhea.constData() + 4);
    face.descender = qFromBigEndian<qint16>(hhea.constData() + 6);
    if (os2.size() >= 72 && (qFromBigEndian<quint16>(os2.constData() + 62) & 0x80) != 0) {
        face.ascender = qFromBigEndian<qint16>(os2.constData() + 68);
        face.descender = qFromBigEndian<qint16>(os2.constData() + 70);
    }
    if (face.unitsPerEm <= 0 || (face.ascender == 0 && face.descender == 0)) return std::nullopt;
    return face;
}

// Design units at a pixel size, in whole pixels, rounded the way the engine
// rounds: 26.6 fixed point, a rounded division by the em, then the nearest
// pixel (halves away from zero).
int ScaledPixels(int units, int pixelSize, int unitsPerEm) {
    const qint64 magnitude = static_cast<qint64>(std::abs(units)) * pixelSize * 64;
    const qint64 em = static_cast<qint64>(unitsPerEm) * 64;
    const qint64 fixed = (magnitude * 64 + em / 2) / em;
    const int pixels = static_cast<int>((fixed + 32) >> 6);
    return units < 0 ? -pixels : pixels;
}

// The text cell's height (QFontMetrics::height) at a pixel size.
int CellHeightAt(const FaceHeights& face, int pixelSize) {
    return ScaledPixels(face.ascender, pixelSize, face.unitsPerEm) -
           ScaledPixels(face.descender, pixelSize, face.unitsPerEm);
}

QFont FontAt(const QString& name, bool bold, int pixelSize) {
    QFont font(name);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(pixelSize);
    return font;
}

// The largest pixel size whose cell fits, found by loading sizes.
int PixelSizeByTrial(const QString& name, bool bold, int cellHeight) {
    QFont font = FontAt(name, bold, cellHeight);
    const int fullCell = QFontMetrics(font).height();
    if (fullCell <= cellHeight) return cellHeight;
    int pixels = std::max(1, cellHeight * cellHeight / fullCell + 1);
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cellHeight) font.setPixelSize(--pixels);
    return pixels;
}

// The same search as PixelSizeByTrial, on cell heights computed from the
// face's metrics instead of loaded sizes.
int SizeFromMetrics(const FaceHeights& face, int cellHeight) {
    const int fullCell = CellHeightAt(face, cellHeight);
    if (fullCell <= cellHeight) return cellHeight;
    int pixels = std::max(1, cellHeight * cellHeight / fullCell + 1);
    while (pixels > 1 && CellHeightAt(face, pixels) > cellHeight) --pixels;
    return pixels;
}

struct FaceKey {
    QString name;
    bool bold;
    bool operator<(const FaceKey& o) const {
        return bold != o.bold ? bold < o.bold : name < o.name;
    }
};

}  // namespace

int CellFittingPixelSize(const QString& name, bool bold, int cellHeight) {
    cellHeight = std::max(1, cellHeight);
    // Both tables live as long as the program: a face's metrics are read once,
    // from the first size of it that is loaded, and each cell height is sized
    // once.
    static std::map<std::pair<FaceKey, int>, int> sized;
    static std::map<FaceKey, std::optional<FaceHeights>> faces;
    const FaceKey key{name, bold};
    if (const auto found = sized.find({key, cellHeight}); found != sized.end())
        return found->second;

    int pixels = 0;
    auto face = faces.find(key);
    if (face == faces.end()) {
        // The first size loaded of a face is the one most faces end on (a
        // cell about 1.15 em high), read for the face's metrics.
        const int guess = std::max(1, (cellHeight * 20 + 11) / 23);
        const QFont first = FontAt(name, bold, guess);
        face = faces.emplace(key, ReadFaceHeights(QRawFont::fromFont(first))).first;
    }
    if (face->second) {
        pixels = SizeFromMetrics(*face->second, cellHeight);
        // The engine's own cell height at that size confirms the computation;
        // a face it does not describe is sized by loading sizes.
        if (QFontMetrics(FontAt(name, bold, pixels)).height() != CellHeightAt(*face->second, pixels))
            pixels = PixelSizeByTrial(name, bold, cellHeight);
    } else {
        pixels = PixelSizeByTrial(name, bold, cellHeight);
    }
    sized.emplace(std::make_pair(key, cellHeight), pixels);
    return pixels;
}

QFont Canvas::CurrentFont() const {
    if (!font_) {
        // The height is the text cell's (ascent plus descent), as TextOut
        // fills it; Qt's pixel size is the smaller em height, so the font
        // gets the largest pixel size whose cell still fits.
        font_ = FontAt(fontName_, fontBold_, CellFittingPixelSize(fontName_, fontBold_, fontHeight_));
    }
    return *font_;
}

Canvas::State Canvas::GetState() const {
    return {penColor_,  penWidth_,   penStyle_,  brushColor_, brushStyle_,
            fontName_,  fontHeight_, fontColor_, fontBold_};
}

void Canvas::SetState(const State& state) {
    SetPenColor(state.penColor);
    SetPenWidth(state.penWidth);
    SetPenStyle(state.penStyle);
    brushColor_ = state.brushColor;
    brushStyle_ = state.brushStyle;
    SetFontName(state.fontName);
    SetFontHeight(state.fontHeight);
    SetFontColor(state.fontColor);
    SetFontBold(state.fontBold);
}

namespace {

QPen MakePen(const QColor& color, int width, PenStyle style) {
    QPen pen(color);
    pen.setWidth(std::max(1, width));
    pen.setStyle(style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The box with right and bottom edges excluded, as the outline's path: a pen
// of width w centred on it, so a one-pixel outline covers the box's first and
// last included pixels.
QRectF OutlineBox(int x1, int y1, int x2, int y2, int penWidth) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    const double inset = std::max(1, penWidth) / 2.0;
    return QRectF(left + inset, top + inset, (right - left) - 2 * inset,
                  (bottom - top) - 2 * inset);
}

}  // namespace

void Canvas::Draw(int x, int y, const QImage& picture) {
    QPainter painter(surface_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, picture);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    QPainter painter(surface_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(MakePen(penColor_, penWidth_, penStyle_));
    painter.setBrush(brushStyle_ == BrushStyle::Solid ? QBrush(brushColor_) : QBrush(Qt::NoBrush));
    painter.drawEllipse(OutlineBox(x1, y1, x2, y2, penWidth_));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    QPainter painter(surface_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (brushStyle_ == BrushStyle::Solid)
        painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                               QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
                         brushColor_);
    painter.setPen(MakePen(penColor_, penWidth_, penStyle_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(OutlineBox(x1, y1, x2, y2, penWidth_));
}

void Canvas::TextOut(int x, int y, const QString& text) {
    QPainter painter(surface_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const QFont font = CurrentFont();
    painter.setFont(font);
    const QFontMetrics metrics(font, surface_);
    if (brushStyle_ == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text),
                               std::max(fontHeight_, metrics.height())),
                         brushColor_);
    painter.setPen(fontColor_);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2, const QColor& color) {
    QPainter painter(surface_);
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
                     color);
}

void Canvas::SetPixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return;
    surface_->setPixelColor(x, y, color);
}

}  // namespace pitch
