// Drawing of the editor's pitch picture on the platform canvas: the ball-zone
// rectangle, a tactic's markers, the whole picture of a redraw, the live drag
// feedback and one frame of the scrolling logo. No window: everything the
// window keeps (colours, current zone, tab, logo state) comes in as arguments.
//
// The canvas keeps its pen, brush and font between calls, and some of that
// state is meant to carry over: the font style the logo leaves (bold after its
// first frame) is the style the markers' numbers are drawn in afterwards, and
// the font face is the window's, set once by the caller.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "editor/pitch/ColorSchemes.h"
#include "editor/pitch/LogoScroll.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/Canvas.h"

class TCmTactic;

namespace pitch {

inline constexpr int kMarkerFontHeight = 15;  // pixels; numbers and drag feedback
inline constexpr int kMainPenWidth = 2;
inline constexpr int kSecondPenWidth = 1;

QColor ToQColor(RgbColor color);

// The dotted yellow outline of ball zone index `zone`, one pixel wide, with a
// clear brush. Leaves pen width 1, pen dotted and the brush clear.
void DrawZoneMarker(pitch::Canvas& canvas, int zone);
// Where DrawZoneMarker may draw: the four sides of its outline, each a
// pixel wider either way than the line, so that a picture redrawn with
// another zone's marker differs from the old one only inside both zones'.
std::array<QRect, 4> ZoneMarkerSides(int zone);

// The tactic's eleven markers for ball zone index `zone` (0..11; nothing is
// drawn for another value) from the with-ball or without-ball positions, slot
// index 0 first so slot index 10 lies on top. Each marker is a disc in the
// box centre +- 11 filled with brushColor and outlined in penColor, with the
// slot's number in penColor on brushColor. The main tactic's outline is two
// pixels wide; the second tactic's is one pixel wide and its centre is moved
// by (+2, +2) after any mirroring, so overlaid markers stay apart. The font
// height and style are taken as the canvas has them.
void DrawTactic(pitch::Canvas& canvas, const TCmTactic& tactic, int zone, bool withBall,
                bool isMain, bool mirrored, const QColor& brushColor, const QColor& penColor);

// The drawn centres of a tactic's eleven markers, slot index 0 first, before
// the second tactic's (+2, +2) shift.
using MarkerCentres = std::array<PixelPoint, tactic_file::kSlotCount>;

// What DrawTactic draws, with the markers at the given centres (a glide's
// places between two zones or modes); DrawTactic is this with the centres of
// the stored positions.
void DrawTacticAt(pitch::Canvas& canvas, const TCmTactic& tactic, const MarkerCentres& centres,
                  bool isMain, const QColor& brushColor, const QColor& penColor);

// Everything the redraw of the pitch picture depends on.
struct PitchScene {
    const TCmTactic* mainTactic = nullptr;
    const TCmTactic* secondTactic = nullptr;
    int currentZone = 5;
    bool withBall = true;
    PitchTab tab = PitchTab::General;
    QColor mainBrushColor = ToQColor(StartColors(ColorGroup::Main).brush);
    QColor mainPenColor = ToQColor(StartColors(ColorGroup::Main).pen);
    QColor secondBrushColor = ToQColor(StartColors(ColorGroup::Second).brush);
    QColor secondPenColor = ToQColor(StartColors(ColorGroup::Second).pen);
};

// The drawing of a full redraw: the pitch picture at (0, 0) (keep it in the
// surface's pixel format: a 4-bit picture would be converted on every
// redraw, about 15 times the cost of the copy), font height 15,
// the zone rectangle of currentZone, the second tactic as the tab wants it
// (overlaid on Compare, as the opponent on Anti and Options, not on General),
// then the main tactic. Timer, cursor, bars and snapshot are the caller's.
void DrawPitch(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene);
// DrawPitch's drawing up to the main tactic: background, font height, zone
// rectangle and second tactic. DrawPitch is this followed by the main
// tactic's DrawTactic.
void DrawPitchBase(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene);

// A selected player carried along by the drag of another: his slot index
// and the grid cell he would land on.
struct FollowerCell {
    int slot = 0;
    GridCell cell;
    friend bool operator==(const FollowerCell&, const FollowerCell&) = default;
};

// What a drag move shows over a fresh redraw: for the grid cell under the
// pointer (pointerX, pointerY), the text "New position: X=gx Y=gy" and a
// dotted marker with the dragged slot's number, centred on the pointer when
// smoothMove is set and on the cell's pointer-side centre otherwise. The text
// starts 11 pixels right of and below the marker centre, never beyond x = 180
// or y = 360. Between the text and the dragged marker, each follower's dotted
// marker with his number on his cell's pointer-side centre, in order (the
// dragged slot itself and slots not 0..10 are skipped). clearBack draws text
// and markers without fill. Returns false and draws nothing when the pointer
// is outside the grid or dragSlot is not 0..10.
bool DrawDragFeedback(pitch::Canvas& canvas, const TCmTactic& mainTactic, int dragSlot,
                      int pointerX, int pointerY, bool smoothMove, bool clearBack,
                      const QColor& mainBrushColor, const QColor& mainPenColor,
                      const std::vector<FollowerCell>& followers = {});

// The ring around a selected player's marker centred on `centre` (the drawn
// centre, GridToPixel): a solid circle in the box centre +- kSelectionRingRadius,
// kSelectionRingWidth pixels wide, without fill. The canvas's settings are
// left as they were. Returns the rectangle drawn on.
inline constexpr int kSelectionRingRadius = 15;
inline constexpr int kSelectionRingWidth = 2;
QRect DrawSelectionRing(pitch::Canvas& canvas, PixelPoint centre, const QColor& color);

// The rectangle of a selection being drawn with Shift and the mouse, corners
// (x1, y1) and (x2, y2): dotted, one pixel wide, without fill, in `color`.
// The canvas's settings are left as they were. Returns the rectangle drawn on.
QRect DrawSelectionBox(pitch::Canvas& canvas, int x1, int y1, int x2, int y2, const QColor& color);

// The logo's six lines; line n at index n - 1.
using LogoLineTexts = std::array<QString, kLogoLineCount>;

// One frame of the scrolling logo: advances logoTop (NextLogoTop), draws the
// snapshot of the last complete picture at (0, 0) and the six lines over it in
// yellow without background. The title takes the canvas's current font style;
// the other lines are regular; the frame leaves the font bold, so the next
// title and the markers of later redraws are bold.
void DrawLogoFrame(pitch::Canvas& canvas, const QImage& snapshot, int& logoTop, int logoLeft,
                   const LogoLineTexts& lines);

}  // namespace pitch
