/*
 * Draws shapes, text and pictures with QPainter onto a QImage supplied by the caller. The drawing
 * methods read the current pen, brush and font fields, which GetState copies out and SetState puts
 * back. Each painter lives for one call, so no QPainter setting carries over to the next. Boxes
 * may be given by any two opposite corners, and their right and bottom edges are left out.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>

namespace platform {

// The pointer is kept and used by later drawing calls, so the image must stay alive as long as
// drawing goes on.
Canvas::Canvas(QImage* surface) : surface_(surface) {}

QFont Canvas::CurrentFont() const {
    // The built font is kept in font_, so a change to the name, height or weight shows only once
    // font_ is emptied.
    if (!font_) {
        // The height is the text cell's (ascent plus descent), as TextOut
        // fills it; Qt's pixel size is the smaller em height, so pick the
        // largest pixel size whose cell still fits.
        const int cellHeight = std::max(1, fontHeight_);
        QFont font(fontName_);
        font.setBold(fontBold_);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setPixelSize(cellHeight);
        const int fullCell = QFontMetrics(font).height();
        if (fullCell > cellHeight) {
            // Scales the size by the ratio of wanted to measured cell: for 16 wanted and 19
            // measured, 256 / 19 gives 13, plus 1 is 14. The extra 1 makes up for the rounding
            // down, and the loop then steps down until the cell fits.
            int pixels = std::max(1, cellHeight * cellHeight / fullCell + 1);
            font.setPixelSize(pixels);
            while (pixels > 1 && QFontMetrics(font).height() > cellHeight)
                font.setPixelSize(--pixels);
        }
        font_ = font;
    }
    return *font_;
}

Canvas::State Canvas::GetState() const {
    // The values are matched by position, so their order must follow the members of State.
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
    // Half the pen lies on each side of the path. From 10 to 20 with width 1, the path runs from
    // 10.5 to 19.5 and the stroke covers pixels 10 to 19.
    const double inset = std::max(1, penWidth) / 2.0;
    return QRectF(left + inset, top + inset, (right - left) - 2 * inset,
                  (bottom - top) - 2 * inset);
}

}  // namespace

void Canvas::Draw(int x, int y, const QImage& picture) {
    QPainter painter(surface_);
    // Source mode replaces the pixels beneath, alpha included, instead of blending with them.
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
    // Filled separately, before the outline is drawn over it. QRect includes both corner points,
    // hence the minus 1.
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
    // drawText expects the baseline, while y is the top of the text cell, so the ascent is added.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2, const QColor& color) {
    QPainter painter(surface_);
    // With equal x or y values the rectangle comes out empty and nothing is painted.
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
                     color);
}

void Canvas::SetPixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return;
    surface_->setPixelColor(x, y, color);
}

}  // namespace platform
