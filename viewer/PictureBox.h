// An image control: a fixed-size picture that keeps its pixels in a QImage
// between drawings and paints that image unchanged. Blank (nothing painted)
// until something is drawn into it. It carries a tag, reports clicks, and
// reports presses, moves and releases with their pixel coordinates; while a
// button pressed on it is held it keeps receiving the mouse (Qt's implicit
// grab), so coordinates may then lie outside it.
#pragma once

#include <QImage>
#include <QWidget>

#include "viewer/ViewerDrawing.h"

class PictureBox : public QWidget {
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

signals:
    void Clicked(PictureBox* sender);
    void MouseDown(PictureBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);
    void MouseMove(PictureBox* sender, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(PictureBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    int tag_ = 0;
    bool leftPressed_ = false;  // a left press on this picture that may become a click
};
