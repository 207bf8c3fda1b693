// Small pictures (markers, rings, the ball) laid over a base picture at
// given places, and the part of the surface that changed.
//
// A Sprite is a drawing taken once: the canvas calls of a marker made on two
// scratch pictures of different colours, keeping the pixels both agree on
// (the drawing's) and dropping those that show either background. It is kept
// as runs of pixels per row, so laying it is a few short copies.
//
// A SpriteLayer keeps what it last laid on a surface. Given the next list of
// sprites and places over the same base, it restores from the base only the
// rectangles of the entries that moved, changed or went, and lays again, in
// list order and clipped to those rectangles, every entry that touches them;
// the rest of the surface already holds the right pixels. When the surface
// was drawn on by anyone else in between (its cache key moved), or the base
// changed, the whole base is copied and every entry laid.
//
// ChangedArea is what a drawing call reports: a few rectangles (they may
// overlap) whose pixels may have changed, so that only they are shown again.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/pitch/PitchGeometry.h"

namespace pitch {

// The common part of two rectangles, and whether two non-empty rectangles
// share a pixel; inline, as these are asked many times a frame (QRect's
// own are out of line).
inline QRect Meet(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}
inline bool RectsOverlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The rectangles of a picture that changed.
class ChangedArea {
public:
    ChangedArea() = default;
    ChangedArea(const QRect& rect) { Add(rect); }  // NOLINT: a rectangle is an area

    // Adds a rectangle (nothing when empty). One already held inside another
    // adds nothing; two whose join covers little more than they do apart are
    // joined; past kMaxRects the area becomes its bounding rectangle.
    void Add(const QRect& rect);
    void Add(const ChangedArea& other);
    // The area clipped to `rect` (itself when it lies inside).
    ChangedArea Intersected(const QRect& rect) const;

    std::span<const QRect> Rects() const { return {rects_.data(), count_}; }
    bool IsEmpty() const { return count_ == 0; }
    QRect Bounds() const { return bounds_; }
    operator QRect() const { return bounds_; }  // NOLINT: where one rectangle is enough
    // The rectangles as a region, for QWidget::update.
    QRegion Region() const;
    // The number of pixels of the rectangles, overlaps counted twice.
    long long Pixels() const;

    static constexpr size_t kMaxRects = 48;

private:
    // Held in place: an area is made and dropped many times a frame.
    std::array<QRect, kMaxRects> rects_;
    size_t count_ = 0;
    QRect bounds_;
};

// The rows of a 32-bit picture, taken once for many small copies (QImage's
// bits() and rect() are calls of their own each time).
struct Pixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect rect;
};

// A drawing taken once, laid anywhere by its centre.
class Sprite {
public:
    // The background colours the two scratch drawings are made on.
    static constexpr QRgb kBackA = 0xFF000000u;
    static constexpr QRgb kBackB = 0xFFFFFFFFu;

    Sprite() = default;
    // From the same drawing made on a scratch picture filled with kBackA and
    // on one filled with kBackB (same size, 32-bit), the drawing's centre at
    // `origin` of both. Not usable when a pixel differs between the two
    // (blended with what lies below) or the drawing reaches their edge.
    static Sprite FromDrawings(const QImage& onBackA, const QImage& onBackB, QPoint origin);
    // From a picture with alpha: its pixels of alpha 255, the centre at `origin`.
    static Sprite FromOpaquePixels(const QImage& argb, QPoint origin);

    bool Usable() const { return usable_; }
    // The rectangle drawn on, relative to the centre (empty when nothing is drawn).
    QRect Drawn() const { return drawn_; }
    // The rectangle drawn on around `centre`.
    QRect DrawnAt(PixelPoint centre) const { return drawn_.translated(centre.x, centre.y); }
    // Tells two sprites apart for SpriteLayer: every sprite made has its own.
    uint64_t Serial() const { return serial_; }
    // Memory held by the pixels.
    size_t Bytes() const { return runs_.capacity() * sizeof(Run) + colors_.capacity() * sizeof(QRgb); }

    // Lays the sprite's pixels centred on `centre`, only inside `clip` (and
    // the surface, which must be 32-bit).
    void LayOn(QImage& surface, PixelPoint centre, const QRect& clip) const;
    void LayOn(const Pixels& surface, PixelPoint centre, const QRect& clip) const;

private:
    struct Run {
        int16_t y, x0, x1;  // relative to the centre; x1 excluded
        int32_t first;      // index of the run's first colour in colors_
    };
    bool usable_ = false;
    QRect drawn_;
    std::vector<Run> runs_;
    std::vector<QRgb> colors_;
    uint64_t serial_ = 0;
};

// One entry of a layer: a sprite (kept alive by its owner while laid) and
// the place of its centre.
struct PlacedSprite {
    const Sprite* sprite = nullptr;
    PixelPoint centre;
};

class SpriteLayer {
public:
    // Makes `surface` show `base` with the entries laid on in order, and
    // returns what changed. `base` must have the surface's size and format.
    ChangedArea Lay(QImage& surface, const QImage& base, const std::vector<PlacedSprite>& entries);
    // The next Lay copies the whole base.
    void Forget();
    // The base last laid with (its cache key `oldBaseKey`) is followed by
    // `newBase`, which differs from it only inside `area`: the next Lay
    // restores that area with the moved entries instead of the whole base.
    void BaseRedrawn(qint64 oldBaseKey, const QImage& newBase, const ChangedArea& area);

private:
    struct Laid {
        uint64_t serial = 0;
        PixelPoint centre;
        QRect rect;
    };
    std::vector<Laid> laid_;
    std::vector<Laid> next_;  // kept between calls for its memory
    qint64 surfaceKey_ = -1;
    qint64 baseKey_ = -1;
    ChangedArea baseChanged_;  // since the last Lay
};

// The pixels of `rect` (clipped to both) copied from `source` into `target`;
// both 32-bit.
void CopyRect(const QImage& source, QImage& target, const QRect& rect);

}  // namespace pitch
