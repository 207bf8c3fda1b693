/*
 * Draws the pitch picture through canvas calls whose order matters, because pen, brush and font
 * settings stay on the canvas from one call to the next. DrawPitch lays the base and then the main
 * tactic over it; DrawTactic turns stored grid positions into pixel centres and hands them to
 * DrawTacticAt, which draws the markers. The drag feedback and the logo frame set the canvas up
 * themselves and leave their settings behind, while the selection ring and box put the earlier
 * state back.
 */
#include "editor/pitch/PitchPainter.h"

#include <algorithm>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

constexpr int kMarkerHalfSide = static_cast<int>(kMarkerRadius);
const QColor kZoneMarkerColor{255, 255, 0};
const QColor kLogoColor{255, 255, 0};

void DrawMarkerDisc(pitch::Canvas& canvas, PixelPoint centre) {
    canvas.Ellipse(centre.x - kMarkerHalfSide, centre.y - kMarkerHalfSide,
                   centre.x + kMarkerHalfSide, centre.y + kMarkerHalfSide);
}

void DrawMarkerNumber(pitch::Canvas& canvas, PixelPoint centre, int slotIndex,
                      const std::string& number) {
    // The corner follows from the centre and the slot index alone; the length of the number's text
    // has no part in it.
    const PixelPoint corner = NumberCorner(centre, slotIndex);
    canvas.TextOut(corner.x, corner.y, QString::fromStdString(number));
}

}  // namespace

QColor ToQColor(RgbColor color) { return QColor(color.red, color.green, color.blue); }

void DrawZoneMarker(pitch::Canvas& canvas, int zone) {
    const ZoneBox box = ZoneRect(zone);
    canvas.SetPenWidth(1);
    // Markers drawn earlier leave the brush solid, which would paint the whole zone over; clear
    // keeps the picture inside the outline.
    canvas.SetBrushStyle(pitch::BrushStyle::Clear);
    canvas.SetPenColor(kZoneMarkerColor);
    canvas.SetPenStyle(pitch::PenStyle::Dotted);
    canvas.Rectangle(box.x1, box.y1, box.x2, box.y2);
}

std::array<QRect, 4> ZoneMarkerSides(int zone) {
    const ZoneBox box = ZoneRect(zone);
    const int left = std::min(box.x1, box.x2), right = std::max(box.x1, box.x2);
    const int top = std::min(box.y1, box.y2), bottom = std::max(box.y1, box.y2);
    // QRect built from two points includes both of them, so a side at x = 10 passed as 9 and 11 is
    // three pixels wide.
    const auto between = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    return {between(left - 1, top - 1, right + 1, top + 1), between(left - 1, bottom - 1, right + 1, bottom + 1),
            between(left - 1, top - 1, left + 1, bottom + 1), between(right - 1, top - 1, right + 1, bottom + 1)};
}

void DrawTactic(pitch::Canvas& canvas, const TCmTactic& tactic, int zone, bool withBall,
                bool isMain, bool mirrored, const QColor& brushColor, const QColor& penColor) {
    // The zone indexes the position arrays below, so a value outside them has to stop here, before
    // any canvas setting changes.
    if (zone < 0 || zone >= kZoneCount) return;
    MarkerCentres centres{};
    for (int i = 0; i < static_cast<int>(tactic.Players.size()) && i < tactic_file::kSlotCount; ++i) {
        const TCmPlayer& player = tactic.Players[i];
        const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
        // Mirroring is done here, on the stored position, so the second tactic's shift in
        // DrawTacticAt goes the same way whether mirrored or not.
        centres[i] = GridToPixel(p.x, p.y, mirrored, canvas.Width(), canvas.Height());
    }
    DrawTacticAt(canvas, tactic, centres, isMain, brushColor, penColor);
}

void DrawTacticAt(pitch::Canvas& canvas, const TCmTactic& tactic, const MarkerCentres& centres,
                  bool isMain, const QColor& brushColor, const QColor& penColor) {
    for (int i = 0; i < static_cast<int>(tactic.Players.size()) && i < tactic_file::kSlotCount; ++i) {
        const TCmPlayer& player = tactic.Players[i];
        PixelPoint centre = centres[i];
        // Choosing the brush colour makes the brush solid: the disc and the
        // number's cell are filled.
        canvas.SetBrushColor(brushColor);
        if (isMain) {
            canvas.SetPenWidth(kMainPenWidth);
        } else {
            // Moved off the main markers so that both stay visible when overlaid.
            centre.x += 2;
            // A second marker stored at pixel (100, 150) is thus drawn about (102, 152). Only the
            // local copy moves; the caller's centres stay as they are.
            centre.y += 2;
            canvas.SetPenWidth(kSecondPenWidth);
        }
        canvas.SetPenColor(penColor);
        canvas.SetFontColor(penColor);
        // DrawZoneMarker leaves the pen dotted, so the outline's style has to be set again for the
        // markers.
        canvas.SetPenStyle(pitch::PenStyle::Solid);
        // The disc goes first: it is filled and would cover a number drawn before it.
        DrawMarkerDisc(canvas, centre);
        DrawMarkerNumber(canvas, centre, i, player.Number);
    }
}

void DrawPitch(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene) {
    DrawPitchBase(canvas, background, scene);
    if (scene.mainTactic)
        DrawTactic(canvas, *scene.mainTactic, scene.currentZone, scene.withBall, true, false,
                   scene.mainBrushColor, scene.mainPenColor);
}

void DrawPitchBase(pitch::Canvas& canvas, const QImage& background, const PitchScene& scene) {
    canvas.Draw(0, 0, background);
    // DrawTacticAt takes the font height as it finds it, and a logo frame leaves a different one,
    // so it is set before any marker is drawn.
    canvas.SetFontHeight(kMarkerFontHeight);
    DrawZoneMarker(canvas, scene.currentZone);
    const SecondTacticView second = SecondTacticViewFor(scene.tab, scene.currentZone, scene.withBall);
    if (second.drawn && scene.secondTactic)
        DrawTactic(canvas, *scene.secondTactic, second.zone, second.withBall, false,
                   second.mirrored, scene.secondBrushColor, scene.secondPenColor);
}

bool DrawDragFeedback(pitch::Canvas& canvas, const TCmTactic& mainTactic, int dragSlot,
                      int pointerX, int pointerY, bool smoothMove, bool clearBack,
                      const QColor& mainBrushColor, const QColor& mainPenColor,
                      const std::vector<FollowerCell>& followers) {
    // Both refusals, here and for a pointer outside the grid, come before the first canvas call,
    // so a false result also leaves the settings alone.
    if (dragSlot < 0 || dragSlot >= static_cast<int>(mainTactic.Players.size())) return false;
    const std::optional<GridCell> cell = PixelToGrid(pointerX, pointerY, canvas.Height());
    if (!cell) return false;
    const PixelPoint centre = smoothMove ? PixelPoint{pointerX, pointerY}
                                         : PointerSideCentre(cell->x, cell->y, canvas.Height());
    const PixelPoint textCorner = FeedbackTextCorner(centre);

    // The state the main tactic's markers leave after a redraw.
    canvas.SetBrushColor(mainBrushColor);
    canvas.SetPenWidth(kMainPenWidth);
    canvas.SetFontHeight(kMarkerFontHeight);
    canvas.SetFontColor(mainPenColor);
    // This must follow SetBrushColor, which makes the brush solid again and would undo a clear
    // style set earlier.
    canvas.SetBrushStyle(clearBack ? pitch::BrushStyle::Clear : pitch::BrushStyle::Solid);

    canvas.TextOut(textCorner.x, textCorner.y, QString::fromStdString(FeedbackText(*cell)));
    canvas.SetFontColor(mainPenColor);
    canvas.SetPenStyle(pitch::PenStyle::Dotted);
    canvas.SetPenColor(mainPenColor);
    for (const FollowerCell& follower : followers) {
        if (follower.slot == dragSlot || follower.slot < 0 ||
            follower.slot >= static_cast<int>(mainTactic.Players.size()))
            continue;
        // Followers snap to their cells even under smoothMove; only the dragged marker follows the
        // pointer pixel by pixel.
        const PixelPoint at = PointerSideCentre(follower.cell.x, follower.cell.y, canvas.Height());
        DrawMarkerDisc(canvas, at);
        DrawMarkerNumber(canvas, at, follower.slot, mainTactic.Players[follower.slot].Number);
    }
    // Drawn last so that the dragged marker lies over any follower it meets.
    DrawMarkerDisc(canvas, centre);
    DrawMarkerNumber(canvas, centre, dragSlot, mainTactic.Players[dragSlot].Number);
    return true;
}

void DrawLogoFrame(pitch::Canvas& canvas, const QImage& snapshot, int& logoTop, int logoLeft,
                   const LogoLineTexts& lines) {
    // The caller's variable is advanced before the layout is made, so this frame shows the new
    // position and the next one goes on from it.
    logoTop = NextLogoTop(logoTop, canvas.Height());
    const auto layout = LogoLayout(logoTop, logoLeft, canvas.Width());

    canvas.SetBrushStyle(pitch::BrushStyle::Clear);
    canvas.SetFontColor(kLogoColor);
    // The last complete picture, without the previous frame's lines.
    canvas.Draw(0, 0, snapshot);
    for (const LogoLinePlacement& line : layout) {
        // The title keeps whatever style the font has; the rest are regular.
        if (line.line == 2) canvas.SetFontBold(false);
        canvas.SetFontHeight(line.fontHeight);
        canvas.TextOut(line.x, line.y, lines[line.line - 1]);
    }
    canvas.SetFontBold(true);
}

QRect DrawSelectionRing(pitch::Canvas& canvas, PixelPoint centre, const QColor& color) {
    const pitch::Canvas::State before = canvas.GetState();
    canvas.SetPenColor(color);
    canvas.SetPenWidth(kSelectionRingWidth);
    canvas.SetPenStyle(pitch::PenStyle::Solid);
    canvas.SetBrushStyle(pitch::BrushStyle::Clear);
    canvas.Ellipse(centre.x - kSelectionRingRadius, centre.y - kSelectionRingRadius,
                   centre.x + kSelectionRingRadius, centre.y + kSelectionRingRadius);
    canvas.SetState(before);
    // The pen may reach a pixel beyond the box on each side.
    const int reach = kSelectionRingRadius + kSelectionRingWidth;
    // With radius 15 and width 2 the reach is 17, so a ring about (100, 100) reports (83, 83) to
    // (117, 117), both corners included.
    return QRect(QPoint(centre.x - reach, centre.y - reach), QPoint(centre.x + reach, centre.y + reach));
}

QRect DrawSelectionBox(pitch::Canvas& canvas, int x1, int y1, int x2, int y2, const QColor& color) {
    const pitch::Canvas::State before = canvas.GetState();
    // The corners are sorted so that a drag to the left or upwards gives the same box as one the
    // other way.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    canvas.SetPenColor(color);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(pitch::PenStyle::Dotted);
    canvas.SetBrushStyle(pitch::BrushStyle::Clear);
    // The added pixel gives even a drag that has not moved some extent: (10, 10) twice becomes
    // (10, 10, 11, 11).
    canvas.Rectangle(left, top, right + 1, bottom + 1);
    canvas.SetState(before);
    return QRect(QPoint(left - 1, top - 1), QPoint(right + 2, bottom + 2));
}

}  // namespace pitch
