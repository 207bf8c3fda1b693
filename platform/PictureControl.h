// A picture control: a fixed-size widget that paints a picture held in a
// QImage unchanged (only the part asked for, so a small update repaints a
// few pixels) and reports mouse presses, moves and releases with their pixel
// coordinates and the keys held. While a button pressed on it is held it
// keeps receiving the mouse (Qt's implicit grab), so coordinates may then lie
// outside it. Moves come while a button is held (no mouse tracking).
//
// A subclass says what is shown (ShownPicture); a null picture paints nothing.
#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

class PictureControl : public QWidget {
    Q_OBJECT

public:
    PictureControl(int width, int height, QWidget* parent = nullptr);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    virtual const QImage& ShownPicture() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace platform
