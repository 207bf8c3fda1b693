/*
 * Carries out one export request from start to end: it loads the main tactic and, if named, the
 * second, then produces text, an animation, a picture or a sheet. Text goes to the output stream
 * and returns early; the other kinds write a file and share one failure path at the end. Each kind
 * hands the loaded tactics to its own export module, and problems come back as a message and a
 * nonzero status.
 */
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/CommandLineExport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include "editor/AnimationExport.h"
#include "editor/FileIdentity.h"
#include "editor/PictureExport.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/TacticSheet.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/TacticDocument.h"
#include "editor/tactic/TacticText.h"
#include "editor/pitch/Canvas.h"
#include "platform/FileSystemPath.h"

namespace command_line_export {
namespace {

constexpr int kFileProblem = 1;

// Prints the tactic's own error sentence, which already names the file, so callers only have to
// return the status.
bool Load(TCmTactic& tactic, const QString& path, QTextStream& err) {
    if (tactic.Load(platform::FileSystemPath(path))) return true;
    err << "pitchwright: " << QString::fromStdString(tactic.ErrorString()) << '\n';
    return false;
}

}  // namespace

int RunExport(const ExportRequest& request, QTextStream& out, QTextStream& err) {
    TCmTactic mainTactic;
    if (!Load(mainTactic, request.mainFile, err)) return kFileProblem;
    TCmTactic secondTactic;
    const bool withSecond = !request.secondFile.isEmpty();
    // A second file that is named must load for every kind of export, even for text, which does
    // not use it.
    if (withSecond && !Load(secondTactic, request.secondFile, err)) return kFileProblem;
    const QString name = FileDisplayName(request.mainFile);

    // The file's fingerprint and edition (and, for the forum, its share
    // code) close the texts and stand on the sheet.
    QFile mainFile(request.mainFile);
    // The tactic object keeps only decoded values, so the raw bytes are read again for the
    // fingerprint. If this second opening fails the bytes are empty and the export still goes on.
    const QByteArray mainBytes = mainFile.open(QIODevice::ReadOnly) ? mainFile.readAll() : QByteArray();

    if (request.kind == ExportKind::Text) {
        // The request counts zones from 1 and the drawing functions from 0, so zone 6 is passed as
        // 5. Only the forum layout takes a zone; the plain text covers the tactic without one.
        const std::string text =
            request.forum ? tactic_text::ForumText(mainTactic, name.toStdString(), request.zone - 1, request.withBall,
                                                   Language::English, file_identity::IdentityOf(mainBytes, true))
                          : tactic_text::PlainText(mainTactic, name.toStdString(), Language::English,
                                                   file_identity::IdentityOf(mainBytes, false));
        out << QString::fromStdString(text);
        out.flush();
        return 0;
    }

    // Without a second tactic the tab is General even when the opponent option is set, since the
    // other two need something to show beside the main tactic.
    const pitch::PitchTab tab = !withSecond        ? pitch::PitchTab::General
                                : request.opponent ? pitch::PitchTab::Anti
                                                   : pitch::PitchTab::Compare;
    const QImage background = pitch::StoredPitchPicture();
    QString error;
    bool written = false;
    if (request.kind == ExportKind::Animation) {
        pitch::PitchScene scene;
        // The scene holds pointers to the local tactics, which must outlive the call that draws
        // from it.
        scene.mainTactic = &mainTactic;
        // A null pointer stands for no second tactic; the unloaded object would otherwise count as
        // one with all its players at (0, 0).
        scene.secondTactic = withSecond ? &secondTactic : nullptr;
        scene.tab = tab;
        written = animation_export::WriteAnimation(scene, background, QGuiApplication::font().family(),
                                                   request.animation, request.output, error);
    } else if (request.kind == ExportKind::Picture) {
        // The pitch as the editor draws it, and as Export Picture saves it.
        const QImage picture = picture_export::TacticPicture(mainTactic, withSecond ? &secondTactic : nullptr,
                                                             request.zone - 1, request.withBall, tab, QString(),
                                                             request.ball);
        // The writers fill in the error text on failure, and it is printed once below for all of
        // them.
        written = picture_export::WritePng(picture, request.output, error);
    } else {
        tactic_sheet::SheetContent content;
        content.mainTactic = &mainTactic;
        content.mainName = name;
        // The sheet takes the identity as ready text, whereas the text exports above pass the
        // identity itself on to be laid out.
        content.mainIdentity = file_identity::IdentityText(mainBytes, Language::English);
        if (withSecond) {
            content.secondTactic = &secondTactic;
            content.secondName = FileDisplayName(request.secondFile);
            // Set only together with a second tactic, so here the view is Anti or Compare.
            content.secondView = tab;
        }
        content.background = background;
        // The output path alone chooses the format: a PNG path gives an image, for which a
        // resolution of 150 is passed, and any other path gives a PDF.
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
