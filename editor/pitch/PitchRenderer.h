// The pitch picture of a redraw and the drag feedback, drawn pixel for pixel
// as DrawPitch and DrawDragFeedback (PitchPainter) draw them, but reusing what
// has not changed:
//
// - A redraw whose scene (tactics' drawn positions and numbers, zone, mode,
//   tab, colours, background, canvas font) is the one of the last complete
//   picture, while the snapshot still holds that picture, restores only the
//   pixels drawn over it since (the last drag feedback) from the snapshot; if
//   anything else drew on the surface, the whole snapshot is copied back.
//   The snapshot stays as it is: it already holds that picture.
// - A redraw whose scene differs from the last complete picture's only in
//   main-tactic positions (a keyboard step), while the surface and the
//   snapshot still hold that picture, restores what was drawn over the
//   picture since from the snapshot, as above, and puts together only the
//   rectangles of the moved markers: the picture before the main tactic
//   (kept from the last full drawing) and the eleven main markers, each a
//   small picture drawn once by the same canvas calls, in slot order; the
//   snapshot takes those rectangles. A marker not drawn in plain
//   single-colour pixels means a full drawing every time.
// - The drag feedback's text is put together from the text's cell and the
//   glyph pixels of the same text drawn once by the canvas; the dotted marker
//   with its number is a small picture drawn once by the same canvas calls.
//   Pixels a picture leaves alone are found by drawing it on two different
//   backgrounds; a font whose text is not drawn in plain single-colour pixels
//   is drawn directly every time.
//
// Each call reports the area of the surface it changed (a few rectangles,
// ChangedArea), so that only that part is shown again; what was drawn over
// the picture is kept as such rectangles too, so that the next redraw of the
// same scene restores only them. Markers, rings and the feedback's markers
// are Sprites (SpriteLayer.h). The caches are built on first use, bounded (about 1 MB for
// every feedback text of one font), and dropped when the canvas font or the
// colours change. In reference mode every call draws through PitchPainter.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/tactic/Cm_player.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/SpriteLayer.h"
#include "editor/pitch/Canvas.h"

namespace pitch {

class PitchRenderer {
public:
    // Reference mode: every redraw is DrawPitch and a copy into the snapshot,
    // every feedback DrawDragFeedback. Off by default.
    void SetReferenceOnly(bool on);
    bool ReferenceOnly() const { return referenceOnly_; }

    // Selection rings by their centres and colour.
    struct RingSet {
        std::vector<PixelPoint> centres;
        QRgb color = 0;
        bool operator==(const RingSet&) const = default;
    };

    // The picture of a redraw of `scene` on the canvas's surface, then the
    // snapshot (when given) made equal to the surface; the canvas's settings
    // are left as DrawPitch leaves them. Returns the area of the surface
    // whose pixels may have changed.
    //
    // `ringsToCome` promises the selection rings the caller draws over this
    // picture next (DrawSelectionRings with the same rings, before any other
    // drawing call of this renderer but DrawOver): when the rings last drawn
    // are the same and so is the scene, they are not restored and laid again,
    // only mended where what was restored crossed them, and not reported as
    // changed.
    ChangedArea Redraw(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene,
                       QImage* snapshot, const RingSet* ringsToCome = nullptr);

    // What pitch::DrawDragFeedback draws (with the followers' markers), with
    // the same result and settings left. Returns the area drawn on; empty
    // when nothing was drawn.
    ChangedArea DrawDragFeedback(pitch::Canvas& canvas, const TCmTactic& mainTactic, int dragSlot,
                                 int pointerX, int pointerY, bool smoothMove, bool clearBack,
                                 const QColor& mainBrushColor, const QColor& mainPenColor,
                                 const std::vector<FollowerCell>& followers = {});

    // Drawing over the picture by anyone else (`draw`, which returns the
    // rectangle it drew on, e.g. DrawSelectionRing), kept track of like the
    // drag feedback, so that the next redraw of the same scene restores only
    // that rectangle. Returns the rectangle of the surface that changed.
    QRect DrawOver(pitch::Canvas& canvas, const std::function<QRect(pitch::Canvas&)>& draw);

    // What DrawSelectionRing draws around each centre, in order, with the
    // same result; the ring is a small picture drawn once per colour by the
    // same canvas calls (drawn directly when it is not plain single-colour
    // pixels), kept track of as DrawOver does. Returns the area changed.
    ChangedArea DrawSelectionRings(pitch::Canvas& canvas, const std::vector<PixelPoint>& centres,
                             const QColor& color);

    // Forgets every cached picture and the last complete picture.
    void DropCaches();
    // Bytes held by the caches of drawn pieces now (feedback texts and
    // markers); not the picture before the main tactic, one buffer of the
    // surface's size like the snapshot.
    size_t CacheBytes() const;

private:
    // Everything the picture of a redraw depends on.
    struct SceneKey {
        const TCmTactic* mainTactic = nullptr;
        const TCmTactic* secondTactic = nullptr;
        int zone = 0;
        bool withBall = false;
        PitchTab tab = PitchTab::General;
        std::array<QRgb, 4> colors{};
        const QImage* background = nullptr;
        qint64 backgroundKey = 0;
        QSize surfaceSize;
        QString fontName;
        bool fontBold = false;
        std::array<TPitchPos, tactic_file::kSlotCount> mainPositions{};
        std::array<TPitchPos, tactic_file::kSlotCount> secondPositions{};
        std::array<std::string, tactic_file::kSlotCount> mainNumbers;
        std::array<std::string, tactic_file::kSlotCount> secondNumbers;
        bool operator==(const SceneKey&) const;
        // Equal but, maybe, for the main tactic's positions.
        bool SameButMainPositions(const SceneKey&) const;
    };
    // A row of pixels from x0 up to (not including) x1, relative to a corner.
    struct Span {
        int16_t y, x0, x1;
    };
    // The glyph pixels of one feedback text, relative to the text corner.
    struct TextPicture {
        bool usable = false;
        int advance = 0;
        std::vector<Span> glyphs;
    };
    // The dotted marker with its number, around the marker centre.
    struct MarkerPicture {
        int slot = -1;
        std::string number;
        bool clearBack = false;
        QRgb brush = 0, pen = 0;
        Sprite sprite;
    };
    struct FontKey {
        QString name;
        int height = 0;
        bool bold = false;
        int dpmX = 0, dpmY = 0;
        bool operator==(const FontKey&) const = default;
    };

    // A main marker (disc and number) relative to its centre, as DrawTactic
    // draws it for the main tactic.
    struct MainMarkerPicture {
        std::string number;
        Sprite sprite;
    };
    struct MarkerFontKey {
        QString name;
        bool bold = false;
        int dpmX = 0, dpmY = 0;
        QRgb brush = 0, pen = 0;
        bool operator==(const MarkerFontKey&) const = default;
    };

    // The main markers moved since the last complete picture, put together
    // from the picture before the main tactic; nothing when that cannot be done.
    std::optional<ChangedArea> RedrawMovedMainMarkers(pitch::Canvas& canvas, const PitchScene& scene,
                                                const SceneKey& key, QImage& snapshot);
    // Drops the main markers' pictures when the canvas font or the colours
    // differ from theirs; MainMarker then gives one for these.
    void UseMainMarkerFont(const pitch::Canvas& canvas, const QColor& brush, const QColor& pen);
    const MainMarkerPicture& MainMarker(const pitch::Canvas& canvas, int slot, const std::string& number,
                                        const QColor& brush, const QColor& pen);

    SceneKey MakeKey(const pitch::Canvas& canvas, const QImage& background,
                     const PitchScene& scene) const;
    void UseFont(const pitch::Canvas& canvas);
    const TextPicture& FeedbackTextPicture(const pitch::Canvas& canvas, GridCell cell);
    const MarkerPicture& FeedbackMarkerPicture(const pitch::Canvas& canvas, int slot,
                                               const std::string& number, bool clearBack,
                                               const QColor& brush, const QColor& pen);
    void MarkDirty(const ChangedArea& area);

    bool referenceOnly_ = false;

    // The last complete picture.
    bool pictureValid_ = false;
    SceneKey pictureKey_;
    pitch::Canvas::State stateAfterPicture_;
    const QImage* snapshot_ = nullptr;
    qint64 snapshotKey_ = 0;
    // The surface as the renderer last left it: the picture with dirty_ drawn
    // over; surfaceKey_ is -1 when something else may have drawn on it.
    qint64 surfaceKey_ = -1;
    ChangedArea dirty_;

    // The selection ring for one colour, relative to its centre.
    struct RingPicture {
        QRgb color = 0;
        Sprite sprite;
    };
    std::optional<RingPicture> ring_;
    // The rings laid from their picture and still on the surface, kept apart
    // from dirty_ (the next redraw restores them unless they are promised
    // again), whether the last redraw kept them, and what it restored.
    struct RingsShown {
        RingSet rings;
        ChangedArea area;
    };
    RingsShown ringsShown_;
    bool ringsKept_ = false;
    ChangedArea restoredNow_;

    // The last full drawing's picture before the main tactic.
    QImage base_;
    bool baseValid_ = false;
    // The main markers' pictures, for one font and one pair of main colours.
    std::optional<MarkerFontKey> mainMarkerFont_;
    std::array<std::optional<MainMarkerPicture>, tactic_file::kSlotCount> mainMarkers_;

    // Pictures of the feedback, for one font.
    std::optional<FontKey> font_;
    int cellHeight_ = 0;
    std::vector<std::optional<TextPicture>> texts_;  // by grid cell
    size_t textBytes_ = 0;
    std::vector<MarkerPicture> markers_;
};

}  // namespace pitch
