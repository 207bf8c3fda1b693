// A drawing surface with a pen, a brush and a font that keep their settings
// between calls, over QPainter on a QImage that keeps its pixels.
//
// What the pitch drawing relies on:
// - Ellipse(x1, y1, x2, y2): the ellipse inscribed in the box from (x1, y1) to
//   (x2, y2) with the right and bottom edges excluded; outlined with the pen,
//   filled with the brush when the brush is solid.
// - Rectangle: between two corners given in either order, right and bottom
//   edges excluded, outlined with the pen, filled when the brush is solid.
// - TextOut(x, y, text): the top-left of the text cell at (x, y), in the font
//   colour; the cell is first filled with the brush colour when the brush is
//   solid, and left as it is when the brush is clear.
// - The font height is the height of the text cell in pixels (ascent plus
//   descent), not the em height: a 15-pixel font fills 15 rows.
// - Choosing a brush colour makes a clear brush solid.
// - Drawing never antialiases, so pixel positions are exact.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

namespace pitch {

enum class PenStyle { Solid, Dotted };

// The largest pixel size of the face whose text cell (ascent plus descent,
// QFontMetrics::height) is at most cellHeight pixels high; at least 1.
int CellFittingPixelSize(const QString& name, bool bold, int cellHeight);
enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    // The surface must outlive the canvas; the canvas never reallocates it.
    explicit Canvas(QImage* surface);

    QImage& Surface() { return *surface_; }
    const QImage& Surface() const { return *surface_; }
    int Width() const { return surface_->width(); }
    int Height() const { return surface_->height(); }

    void SetPenColor(const QColor& color) { penColor_ = color; }
    void SetPenWidth(int width) { penWidth_ = width; }
    void SetPenStyle(PenStyle style) { penStyle_ = style; }
    void SetBrushColor(const QColor& color) {
        brushColor_ = color;
        brushStyle_ = BrushStyle::Solid;
    }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void SetFontName(const QString& name) {
        if (name != fontName_) font_.reset();
        fontName_ = name;
    }
    void SetFontHeight(int pixels) {
        if (pixels != fontHeight_) font_.reset();
        fontHeight_ = pixels;
    }
    void SetFontColor(const QColor& color) { fontColor_ = color; }
    void SetFontBold(bool bold) {
        if (bold != fontBold_) font_.reset();
        fontBold_ = bold;
    }

    QColor PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    PenStyle GetPenStyle() const { return penStyle_; }
    QColor BrushColor() const { return brushColor_; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    QString FontName() const { return fontName_; }
    int FontHeight() const { return fontHeight_; }
    QColor FontColor() const { return fontColor_; }
    bool FontBold() const { return fontBold_; }

    // Copies a whole picture with its top-left corner at (x, y), clipped.
    void Draw(int x, int y, const QImage& picture);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    // Fills the box from (x1, y1) to (x2, y2), right and bottom edges excluded.
    void FillRect(int x1, int y1, int x2, int y2, const QColor& color);
    // Pixels outside the surface are dropped.
    void SetPixel(int x, int y, const QColor& color);

    // The font the canvas draws text with now.
    QFont CurrentFont() const;

    // Every setting at once: pen, brush and font. A drawing that is replayed
    // from a picture instead of drawn puts back the settings the drawing
    // would have left.
    struct State {
        QColor penColor;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        QColor brushColor;
        BrushStyle brushStyle = BrushStyle::Solid;
        QString fontName;
        int fontHeight = 0;
        QColor fontColor;
        bool fontBold = false;
    };
    State GetState() const;
    // The font built for the current face, height and style is kept when
    // those three stay as they are.
    void SetState(const State& state);

private:
    QImage* surface_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    QColor brushColor_ = Qt::white;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    int fontHeight_ = 11;
    QColor fontColor_ = Qt::black;
    bool fontBold_ = false;
    // The font is built once per face, height and style: a redraw writes
    // two dozen texts with the same font.
    mutable std::optional<QFont> font_;
};

}  // namespace pitch
