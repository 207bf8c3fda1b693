#include "editor/pitch/SheetLayout.h"
#include "platform/TacticFileLayout.h"

#include <algorithm>
#include <cstdlib>

namespace sheet {
namespace {

constexpr double kPictureWidth = pitch::kBackgroundWidth;    // 331
constexpr double kPictureHeight = pitch::kBackgroundHeight;  // 401
constexpr int kZoneColumns = 3;
constexpr int kZoneRows = 4;
constexpr int kTableRows = tactic_file::kSlotCount + 1;  // the headers, then the slots

// The small pitch of ball zone index `zone` in a block whose top-left is
// (left, top): column zone div 4 from the left, row zone mod 4 from the
// bottom, as the zones lie on the editor's pitch.
Box PitchInBlock(double left, double top, double pitchWidth, double pitchHeight, double gap, int zone) {
    const int column = zone / kZoneRows;
    const int rowFromTop = kZoneRows - 1 - zone % kZoneRows;
    return {left + column * (pitchWidth + gap), top + rowFromTop * (pitchHeight + gap), pitchWidth,
            pitchHeight};
}

}  // namespace

SheetLayout LayOutSheet(double width, double height) {
    SheetLayout layout;
    layout.page = {0, 0, width, height};
    const double unit = std::min(width, height);
    const double margin = 0.04 * unit;
    const double gap = 0.008 * unit;
    const double line = 0.024 * unit;  // one line of the tables
    layout.textHeight = line;
    const double innerWidth = width - 2 * margin;

    layout.title = {margin, margin, innerWidth, 1.6 * line};

    // The players' table along the bottom: a caption and twelve rows.
    const double tableHeight = kTableRows * line;
    layout.playersTable = {margin, height - margin - tableHeight, innerWidth, tableHeight};
    layout.playersCaption = {margin, layout.playersTable.y - line - gap / 2, innerWidth, line};

    // Between the title and the table: the two blocks of pitches, each with
    // its caption, as tall as there is room, and no wider than two thirds of
    // the page.
    const double blocksTop = layout.title.Bottom() + gap;
    const double blocksBottom = layout.playersCaption.y - gap;
    const double pitchTop = blocksTop + line + gap / 2;
    double pitchHeight = (blocksBottom - pitchTop - (kZoneRows - 1) * gap) / kZoneRows;
    double pitchWidth = pitchHeight * kPictureWidth / kPictureHeight;
    const double blocksWidthLimit = innerWidth * 2 / 3;
    const double blockGap = 3 * gap;
    const double blocksWidth = 2 * (kZoneColumns * pitchWidth + (kZoneColumns - 1) * gap) + blockGap;
    if (blocksWidth > blocksWidthLimit) {
        pitchWidth = (blocksWidthLimit - blockGap - 2 * (kZoneColumns - 1) * gap) / (2 * kZoneColumns);
        pitchHeight = pitchWidth * kPictureHeight / kPictureWidth;
    }
    pitchWidth = std::max(pitchWidth, 0.0);
    pitchHeight = std::max(pitchHeight, 0.0);
    const double blockWidth = kZoneColumns * pitchWidth + (kZoneColumns - 1) * gap;
    const double withoutLeft = margin + blockWidth + blockGap;
    layout.withBallCaption = {margin, blocksTop, blockWidth, line};
    layout.withoutBallCaption = {withoutLeft, blocksTop, blockWidth, line};
    for (int zone = 0; zone < pitch::kZoneCount; ++zone) {
        layout.withBall[zone] = PitchInBlock(margin, pitchTop, pitchWidth, pitchHeight, gap, zone);
        layout.withoutBall[zone] = PitchInBlock(withoutLeft, pitchTop, pitchWidth, pitchHeight, gap, zone);
    }

    // Right of the blocks: the team instructions.
    const double teamLeft = withoutLeft + blockWidth + blockGap;
    const double teamWidth = std::max(0.0, margin + innerWidth - teamLeft);
    layout.teamCaption = {teamLeft, blocksTop, teamWidth, line};
    layout.teamTable = {teamLeft, pitchTop, teamWidth, 7 * line};
    return layout;
}

double PitchScale(const Box& pitch) { return pitch.width / kPictureWidth; }

SheetMarker MarkerOn(const Box& pitch, int gridX, int gridY, bool mirrored, bool second) {
    const double scale = PitchScale(pitch);
    pitch::PixelPoint centre = pitch::GridToPixel(gridX, gridY, mirrored);
    if (second) {
        centre.x += 2;
        centre.y += 2;
    }
    SheetMarker marker;
    marker.x = pitch.x + centre.x * scale;
    marker.y = pitch.y + centre.y * scale;
    marker.radius = pitch::kMarkerRadius * scale;
    const Box box{marker.x - marker.radius, marker.y - marker.radius, 2 * marker.radius, 2 * marker.radius};
    marker.inside = pitch.Contains(box);
    return marker;
}

Box ZoneMarkOn(const Box& pitch, int zone) {
    const double scale = PitchScale(pitch);
    const pitch::ZoneBox rect = pitch::ZoneRect(zone);
    // The editor gives the corners bottom first.
    const int left = std::min(rect.x1, rect.x2);
    const int top = std::min(rect.y1, rect.y2);
    return {pitch.x + left * scale, pitch.y + top * scale, std::abs(rect.x2 - rect.x1) * scale,
            std::abs(rect.y2 - rect.y1) * scale};
}

}  // namespace sheet
