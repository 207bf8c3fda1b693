// The pitch picture control (`Image`): a fixed 331 x 399 drawing surface that
// keeps its pixels between drawings and is shown unchanged whenever the window
// repaints. Mouse presses, moves (while a button is held) and releases are
// reported in surface coordinates (platform::PictureControl).
//
// Until the window takes it at start-up, the control also holds the stored
// pitch picture (331 x 401) and shows it, its bottom rows cut, instead of the
// surface.
#pragma once

#include <QImage>

#include "editor/pitch/SpriteLayer.h"
#include "editor/pitch/Canvas.h"
#include "platform/PictureControl.h"

class PitchImage : public platform::PictureControl {
    Q_OBJECT

public:
    static constexpr int kWidth = 331;
    static constexpr int kHeight = 399;

    explicit PitchImage(QWidget* parent = nullptr);

    pitch::Canvas& canvas() { return canvas_; }
    QImage& surface() { return surface_; }

    // Holds a picture and shows it in place of the surface.
    void SetPicture(const QImage& picture);
    // The picture held; null once cleared.
    const QImage& Picture() const { return picture_; }
    // Drops the held picture: from now on the control shows its surface, a
    // blank white bitmap of the control's size that the canvas draws on.
    void ClearPicture();

    // Asks for the repaint of a changed area of the surface: its rectangles
    // (a drag move: a few rectangles far apart), painted when the window's
    // events are next processed, with whatever else changed by then.
    void UpdateArea(const pitch::ChangedArea& area);
    // Repaints a changed area at once (a frame of an animation, which comes
    // once per tick: nothing to gather, and no event posted for later).
    void RepaintArea(const pitch::ChangedArea& area);

protected:
    const QImage& ShownPicture() const override { return picture_.isNull() ? surface_ : picture_; }

private:
    QImage surface_;           // declared before canvas_, which points at it
    pitch::Canvas canvas_;
    QImage picture_;
};
