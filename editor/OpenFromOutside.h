// Opening tactics from outside the window's own buttons: the command line
// (`pitchwright [MAIN.tct [SECOND.tct]]`) and files dropped on the window.
// Both end in the same load as the open dialog's choice.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "platform/CommandLine.h"

class QMimeData;

namespace open_from_outside {

enum class TacticSide { Main, Second };

// The editor's command line: up to two files, the main tactic first.
platform::CommandLineSyntax PitchwrightSyntax();

// The side a drop at `point` loads, both in the window's coordinates: the
// second tactic on the right half of the load panel (`loadPanel`), where the
// second tactic's name and button are; the main tactic anywhere else.
TacticSide DropSideAt(QPoint point, const QRect& loadPanel);

// The tactic file a drag carries: one local regular file whose name ends in
// ".tct" (any case), as the open dialog offers. Nothing for anything else.
std::optional<QString> DroppedTacticPath(const QMimeData* data);

}  // namespace open_from_outside
