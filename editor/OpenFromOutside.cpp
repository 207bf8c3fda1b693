/*
 * Decides where a dropped file goes by halving the load panel, and accepts a drag only if it
 * carries a single file path with the tactic suffix.
 */
#include "editor/OpenFromOutside.h"

#include "platform/FileDrop.h"

namespace open_from_outside {

TacticSide DropSideAt(QPoint point, const QRect& loadPanel) {
    // The odd pixel goes to the right half: a panel 101 wide at x 10 splits at 60, leaving 51
    // pixels for the second tactic.
    const QRect secondHalf(loadPanel.left() + loadPanel.width() / 2, loadPanel.top(),
                           loadPanel.width() - loadPanel.width() / 2, loadPanel.height());
    return secondHalf.contains(point) ? TacticSide::Second : TacticSide::Main;
}

std::optional<QString> DroppedTacticPath(const QMimeData* data) {
    const std::optional<QString> path = platform::DroppedFilePath(data);
    if (!path || !path->endsWith(QLatin1String(".tct"), Qt::CaseInsensitive)) return std::nullopt;
    return path;
}

}  // namespace open_from_outside
