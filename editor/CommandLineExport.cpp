#include "editor/CommandLineExport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include "editor/PictureExport.h"
#include "editor/TacticSheet.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/DisplayName.h"
#include "editor/tactic/TacticText.h"
#include "platform/Canvas.h"
#include "platform/FileSystemPath.h"

namespace command_line_export {
namespace {

constexpr int kFileProblem = 1;
constexpr int kUsageProblem = 2;

const QString kExportSheet = QStringLiteral("--export-sheet");
const QString kExportPicture = QStringLiteral("--export-picture");
const QString kText = QStringLiteral("--text");

platform::CommandLineResult Exit(const QString& text, bool toStandardError, int status) {
    platform::CommandLineResult result;
    result.action = platform::CommandLineResult::Action::Exit;
    result.text = text;
    result.toStandardError = toStandardError;
    result.exitStatus = status;
    return result;
}

ExportCommandLine Mistake(const platform::CommandLineSyntax& syntax, const QString& problem) {
    ExportCommandLine parsed;
    parsed.exit = Exit(syntax.programName + QStringLiteral(": ") + problem + QLatin1Char('\n') +
                           ExportUsage(syntax.programName) + QStringLiteral("Try '") + syntax.programName +
                           QStringLiteral(" --help' for more information.\n"),
                       true, kUsageProblem);
    return parsed;
}

bool Load(TCmTactic& tactic, const QString& path, QTextStream& err) {
    if (tactic.Load(platform::FileSystemPath(path))) return true;
    err << "pitchwright: " << QString::fromStdString(tactic.ErrorString()) << '\n';
    return false;
}

QString NameOf(const QString& path) { return QString::fromStdString(DisplayName(path.toStdString())); }

}  // namespace

QString ExportUsage(const QString& program) {
    return QStringLiteral("Usage: %1 --export-sheet OUT.pdf|OUT.png [--second SECOND.tct [--opponent]] MAIN.tct\n"
                          "       %1 --export-picture OUT.png [--zone N] [--without-ball] "
                          "[--second SECOND.tct [--opponent]] MAIN.tct\n"
                          "       %1 --text [--forum] [--zone N] [--without-ball] MAIN.tct\n")
        .arg(program);
}

bool AsksForExport(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) return false;
        if (argument == kExportSheet || argument == kExportPicture || argument == kText) return true;
    }
    return false;
}

QString ExportHelp() {
    return QStringLiteral(
        "\n"
        "Exports, without a window (the tactic files are only read):\n"
        "  --export-sheet OUT.pdf|OUT.png   the tactic sheet: one page with the whole tactic\n"
        "  --export-picture OUT.png         the pitch of one zone as the editor draws it\n"
        "  --text                           the tactic as text on standard output\n"
        "  --forum                          with --text: laid out for forum posts\n"
        "  --zone N                         the zone 1-12 (default 6)\n"
        "  --without-ball                   the positions without the ball\n"
        "  --second SECOND.tct              draw a second tactic over the main one\n"
        "  --opponent                       with --second: draw it as the opponent\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 wrong options.\n");
}

ExportCommandLine ParseExportCommandLine(const QStringList& arguments, const platform::CommandLineSyntax& syntax) {
    ExportRequest request;
    std::optional<ExportKind> kind;
    QStringList files;
    bool zoneGiven = false;
    bool modeGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!looksLikeOption) {
            files << argument;
            continue;
        }
        // The value of an option that takes one.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            ExportCommandLine parsed;
            parsed.exit = Exit(platform::UsageLine(syntax) + QLatin1Char('\n') + ExportUsage(syntax.programName) +
                                   ExportHelp(),
                               false, 0);
            return parsed;
        } else if (argument == kExportSheet || argument == kExportPicture || argument == kText) {
            if (kind) return Mistake(syntax, QStringLiteral("only one export at a time"));
            kind = argument == kExportSheet ? ExportKind::Sheet
                   : argument == kExportPicture ? ExportKind::Picture
                                                : ExportKind::Text;
            if (*kind != ExportKind::Text) {
                const std::optional<QString> output = value();
                if (!output || output->isEmpty())
                    return Mistake(syntax, argument + QStringLiteral(" needs the file to write"));
                request.output = *output;
            }
        } else if (argument == QLatin1String("--zone")) {
            const std::optional<QString> text = value();
            if (!text) return Mistake(syntax, QStringLiteral("--zone needs a number from 1 to 12"));
            bool number = false;
            const int zone = text->toInt(&number);
            if (!number || zone < 1 || zone > 12)
                return Mistake(syntax, QStringLiteral("--zone takes a number from 1 to 12, not '%1'").arg(*text));
            request.zone = zone;
            zoneGiven = true;
        } else if (argument == QLatin1String("--without-ball")) {
            request.withBall = false;
            modeGiven = true;
        } else if (argument == QLatin1String("--second")) {
            const std::optional<QString> second = value();
            if (!second || second->isEmpty()) return Mistake(syntax, QStringLiteral("--second needs a tactic file"));
            request.secondFile = *second;
        } else if (argument == QLatin1String("--opponent")) {
            request.opponent = true;
        } else if (argument == QLatin1String("--forum")) {
            request.forum = true;
        } else {
            return Mistake(syntax, QStringLiteral("unknown option '") + argument + QLatin1Char('\''));
        }
    }
    if (!kind) return Mistake(syntax, QStringLiteral("no export asked for"));
    request.kind = *kind;
    if (files.isEmpty()) return Mistake(syntax, QStringLiteral("the main tactic file is missing"));
    if (files.size() > 1) return Mistake(syntax, QStringLiteral("too many files"));
    request.mainFile = files[0];
    if (request.opponent && request.secondFile.isEmpty())
        return Mistake(syntax, QStringLiteral("--opponent needs --second"));
    if (request.forum && *kind != ExportKind::Text) return Mistake(syntax, QStringLiteral("--forum goes with --text"));
    if (!request.secondFile.isEmpty() && *kind == ExportKind::Text)
        return Mistake(syntax, QStringLiteral("--second goes with --export-sheet or --export-picture"));
    if ((zoneGiven || modeGiven) && *kind == ExportKind::Sheet)
        return Mistake(syntax, QStringLiteral("the sheet shows every zone: --zone and --without-ball do not apply"));
    if (*kind == ExportKind::Picture && !request.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Mistake(syntax, QStringLiteral("the picture is a PNG file: its name ends in .png"));
    if (*kind == ExportKind::Sheet && !request.output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return Mistake(syntax, QStringLiteral("the sheet is a PDF or PNG file: its name ends in .pdf or .png"));
    ExportCommandLine parsed;
    parsed.request = request;
    return parsed;
}

int RunExport(const ExportRequest& request, QTextStream& out, QTextStream& err) {
    TCmTactic mainTactic;
    if (!Load(mainTactic, request.mainFile, err)) return kFileProblem;
    TCmTactic secondTactic;
    const bool withSecond = !request.secondFile.isEmpty();
    if (withSecond && !Load(secondTactic, request.secondFile, err)) return kFileProblem;
    const QString name = NameOf(request.mainFile);

    if (request.kind == ExportKind::Text) {
        const std::string text =
            request.forum ? tactic_text::ForumText(mainTactic, name.toStdString(), request.zone - 1, request.withBall,
                                                   Language::English)
                          : tactic_text::PlainText(mainTactic, name.toStdString(), Language::English);
        out << QString::fromStdString(text);
        out.flush();
        return 0;
    }

    const pitch::PitchTab tab = !withSecond        ? pitch::PitchTab::General
                                : request.opponent ? pitch::PitchTab::Anti
                                                   : pitch::PitchTab::Compare;
    const QImage background = tactic_sheet::StoredPitchBackground();
    QString error;
    bool written = false;
    if (request.kind == ExportKind::Picture) {
        // The pitch as the editor draws it, and as Export Picture saves it.
        QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
        surface.fill(Qt::white);
        platform::Canvas canvas(&surface);
        canvas.SetFontName(QGuiApplication::font().family());
        pitch::PitchScene scene;
        scene.mainTactic = &mainTactic;
        scene.secondTactic = withSecond ? &secondTactic : nullptr;
        scene.currentZone = request.zone - 1;
        scene.withBall = request.withBall;
        scene.tab = tab;
        pitch::DrawPitch(canvas, background, scene);
        written = picture_export::WritePng(picture_export::ExportedPicture(surface, background), request.output, error);
    } else {
        tactic_sheet::SheetContent content;
        content.mainTactic = &mainTactic;
        content.mainName = name;
        if (withSecond) {
            content.secondTactic = &secondTactic;
            content.secondName = NameOf(request.secondFile);
            content.secondView = tab;
        }
        content.background = background;
        written = tactic_sheet::IsPngPath(request.output)
                      ? tactic_sheet::WriteSheetPng(request.output, content, tactic_sheet::DefaultPageSize(), 150, error)
                      : tactic_sheet::WriteSheetPdf(request.output, content, tactic_sheet::DefaultPageSize(), error);
    }
    if (!written) {
        err << "pitchwright: " << error << '\n';
        return kFileProblem;
    }
    return 0;
}

}  // namespace command_line_export
