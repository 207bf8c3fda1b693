#include "editor/OpenFromOutside.h"

#include "editor/CommandLineExport.h"

#include "platform/FileDrop.h"

namespace open_from_outside {

platform::CommandLineSyntax PitchwrightSyntax() {
    platform::CommandLineSyntax syntax;
    syntax.programName = QStringLiteral("pitchwright");
    syntax.version = QStringLiteral(PITCHWRIGHT_VERSION);
    syntax.usage = QStringLiteral("[MAIN.tct [SECOND.tct]]");
    syntax.summary = QStringLiteral(
        "Edit a Championship Manager 00-01 tactic (MAIN.tct), optionally beside a second one.");
    syntax.maxFiles = 2;
    syntax.moreHelp = QStringLiteral("\n") + command_line_export::ExportUsage(syntax.programName) +
                      command_line_export::ExportHelp();
    return syntax;
}

TacticSide DropSideAt(QPoint point, const QRect& loadPanel) {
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
