// Tactic files dropped on the window: which file a drag carries and which
// tactic a drop loads. A drop ends in the same load as the open dialog's
// choice. (The command line's files are read in PitchwrightCommandLine.)
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QMimeData;

namespace open_from_outside {

enum class TacticSide { Main, Second };

// The side a drop at `point` loads, both in the window's coordinates: the
// second tactic on the right half of the load panel (`loadPanel`), where the
// second tactic's name and button are; the main tactic anywhere else.
TacticSide DropSideAt(QPoint point, const QRect& loadPanel);

// The tactic file a drag carries: one local regular file whose name ends in
// ".tct" (any case), as the open dialog offers. Nothing for anything else.
std::optional<QString> DroppedTacticPath(const QMimeData* data);

}  // namespace open_from_outside
