// An image control of the viewer: a fixed-size picture that keeps its pixels
// in a QImage between drawings and paints that image unchanged. Blank
// (nothing painted) until something is drawn into it. It carries a tag and
// reports clicks; presses, moves and releases come as a picture control's
// (platform::PictureControl).
//
// The large view also shows the selection ring of the player its keys act
// on: painted over the picture on the screen only, so the picture itself
// (Picture(), what is drawn into the surface) stays as drawn.
#pragma once

#include <QImage>
#include <QPolygon>
#include <optional>

#include "platform/PictureControl.h"
#include "viewer/ViewerDrawing.h"

class PictureBox : public platform::PictureControl {
    Q_OBJECT
public:
    PictureBox(int width, int height, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The surface to draw into; the first call makes the picture non-blank.
    // Call update() after drawing.
    QImage& Surface();
    const QImage& Picture() const { return surface_; }
    bool IsBlank() const { return surface_.isNull(); }
    // The surface's pixels for the pure drawing functions.
    viewer::PixelView Pixels();

    // The selection ring around the large view's cell (x, y), or none.
    void SetRing(std::optional<viewer::GridCell> cell);
    std::optional<viewer::GridCell> Ring() const { return ring_; }

signals:
    // A left press and its release on the picture.
    void Clicked(PictureBox* sender);

protected:
    const QImage& ShownPicture() const override { return surface_; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    int tag_ = 0;
    std::optional<viewer::GridCell> ring_;
    QPolygon ringPixels_;
    bool leftPressed_ = false;  // a left press on this picture that may become a click
};
