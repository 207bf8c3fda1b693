/*
 * Carries out the menu actions that take the main tactic out of the editor: to another file, the
 * clipboard, a picture, a sheet, a printer or an animation. The handlers that write a file follow
 * one path: check the state, ask for options if there are any, ask for the file, write, and report
 * a failure in a message box. Sheet export, print and preview share SheetContentNow, so they show
 * the same content. Animation export alone outlives its handler, as a job that reports back
 * through signals.
 */
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/ShareActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <QProgressDialog>

#include "editor/AnimationExportDialog.h"
#include "editor/AnimationExportJob.h"
#include "editor/FileIdentity.h"
#include "editor/MainFormUi.h"
#include "editor/ViewSettings.h"
#include "editor/PictureExport.h"
#include "editor/PitchViewState.h"
#include "editor/SecondTacticFile.h"
#include "editor/SheetExportDialog.h"
#include "editor/TacticDocument.h"
#include "editor/tactic/TacticText.h"
#include "platform/Dialogs.h"
#include "platform/SaveFile.h"

namespace {

// `path` with ".tct" added unless it already ends in ".tct" (any case).
QString WithTctSuffix(const QString& path) {
    // "ABC" becomes "ABC.tct" and "ABC.TCT" stays as it is, but "ABC.old" becomes "ABC.old.tct":
    // another extension is kept, not replaced.
    if (path.endsWith(QLatin1String(".tct"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".tct");
}

// A printer for the sheet: landscape, on the sheet's paper, named after the tactic.
void SetUpPrinter(QPrinter& printer, const QString& name) {
    // These are the settings the print dialog or preview starts from; the user can still change
    // them there.
    printer.setPageSize(QPageSize(tactic_sheet::DefaultPageSize()));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(name);
}

}  // namespace

ShareActions::ShareActions(TacticDocument& document, const SecondTacticFile& second, const PitchViewState& view,
                           const QImage& snapshot, const QImage& background, MainFormControls& controls,
                           QWidget* window)
    : QObject(window),
      document_(document),
      second_(second),
      view_(view),
      snapshot_(snapshot),
      background_(background),
      controls_(controls),
      window_(window) {
    // The lambdas drop the checked flag that triggered carries and the result that SaveAsClick and
    // ExportSheetClick return.
    connect(controls.ActionSaveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
    connect(controls.ActionExportPicture, &QAction::triggered, this, [this] { ExportPictureClick(); });
    connect(controls.ActionCopyText, &QAction::triggered, this, [this] { CopyAsTextClick(); });
    connect(controls.ActionCopyForum, &QAction::triggered, this, [this] { CopyForumClick(); });
    connect(controls.ActionCopyPicture, &QAction::triggered, this, [this] { CopyPictureClick(); });
    connect(controls.ActionExportSheet, &QAction::triggered, this, [this] { ExportSheetClick(); });
    connect(controls.ActionExportAnimation, &QAction::triggered, this, [this] { ExportAnimationClick(); });
    connect(controls.ActionPrint, &QAction::triggered, this, [this] { PrintClick(); });
    connect(controls.ActionPrintPreview, &QAction::triggered, this, [this] { PrintPreviewClick(); });
}

void ShareActions::UpdateEnabled() {
    // Everything here needs the main tactic.
    const bool mainLoaded = document_.IsLoaded();
    // This only greys the menu. Each handler checks IsLoaded again, so a call that does not come
    // from the menu is also refused without a tactic.
    for (QAction* action : {controls_.ActionSaveAs, controls_.ActionExportPicture, controls_.ActionCopyText,
                            controls_.ActionCopyForum, controls_.ActionCopyPicture, controls_.ActionExportSheet,
                            controls_.ActionExportAnimation, controls_.ActionPrint, controls_.ActionPrintPreview})
        action->setEnabled(mainLoaded);
}

QString ShareActions::MainName() const { return FileDisplayName(document_.FileName()); }

void ShareActions::ShowError(const QString& caption, const QString& text) {
    platform::ShowStopMessage(window_, caption, text);
}

// True only when the file was written. A missing tactic, a drag under way, a cancelled dialog and
// a failed save all give false, and only the failed save shows a message.
bool ShareActions::SaveAsClick() {
    if (!document_.IsLoaded() || view_.DragActive()) return false;
    const QString mainFile = document_.FileName();
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Save As");
    request.folder = QDir::toNativeSeparators(QFileInfo(mainFile).absolutePath());
    request.fileName = QFileInfo(mainFile).fileName();
    request.filter = controls_.OpenDialog.filter;
    request.defaultSuffix = QStringLiteral("tct");
    // The suffix is added within the dialog call, so the path that comes back is exactly the one
    // written.
    const std::optional<QString> path = platform::ChooseFileToWrite(
        window_, request, [](const platform::SaveFileAnswer& chosen) { return WithTctSuffix(chosen.path); });
    if (!path) return false;
    // From here on the editor works on the new file (the document says so).
    if (document_.SaveAs(*path)) return true;
    ShowError(QStringLiteral("Save failed"), QStringLiteral("The tactic was not saved.\n\r") + document_.ErrorText());
    return false;
}

void ShareActions::ExportPictureClick() {
    if (!document_.IsLoaded()) return;
    // The snapshot is the last complete redraw: what the pitch shows without
    // the drag feedback and the logo.
    const QImage picture = picture_export::ExportedPicture(snapshot_, background_);
    // The picture is already composed at this point, so the file shows the pitch as it was before
    // the dialog opened.
    const QString mainFile = document_.FileName();
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Export Picture");
    request.folder = QDir::toNativeSeparators(QFileInfo(mainFile).absolutePath());
    request.fileName = picture_export::SuggestedName(mainFile, view_.CurrentZone(), view_.WithBall());
    request.filter = QStringLiteral("PNG pictures (*.png)");
    request.defaultSuffix = QStringLiteral("png");
    const std::optional<QString> path = platform::ChooseFileToWrite(
        window_, request,
        [](const platform::SaveFileAnswer& chosen) { return picture_export::WithPngSuffix(chosen.path); });
    // No path means the user cancelled, which is not an error and stays silent.
    if (!path) return;
    QString error;
    if (!picture_export::WritePng(picture, *path, error))
        ShowError(QStringLiteral("Export failed"), QStringLiteral("The picture was not saved.\n\r") + error);
}

void ShareActions::CopyAsTextClick() {
    if (!document_.IsLoaded()) return;
    // IdentityOf gets false here and true in CopyForumClick, whose post carries the share code.
    // The std::string conversions both use UTF-8, so accented names come through intact.
    QApplication::clipboard()->setText(QString::fromStdString(tactic_text::PlainText(
        document_.Tactic(), MainName().toStdString(), language_,
        file_identity::IdentityOf(document_.CurrentBytes(), false))));
}

void ShareActions::CopyForumClick() {
    if (!document_.IsLoaded()) return;
    // The post carries the tactic itself: its share code and fingerprint close it.
    QApplication::clipboard()->setText(QString::fromStdString(tactic_text::ForumText(
        document_.Tactic(), MainName().toStdString(), view_.CurrentZone(), view_.WithBall(), language_,
        file_identity::IdentityOf(document_.CurrentBytes(), true))));
}

void ShareActions::CopyPictureClick() {
    if (!document_.IsLoaded()) return;
    // The same picture Export Picture writes: the last complete redraw.
    QApplication::clipboard()->setImage(picture_export::ExportedPicture(snapshot_, background_));
}

// The content points at the tactics instead of copying them. It has to be used while they are
// loaded and unchanged, which is why each caller builds it just before drawing.
tactic_sheet::SheetContent ShareActions::SheetContentNow(bool drawSecond) const {
    tactic_sheet::SheetContent content;
    content.mainTactic = &document_.Tactic();
    content.mainName = MainName();
    content.mainIdentity = file_identity::IdentityText(document_.CurrentBytes(), language_);
    // Wanting the second tactic is not enough, since before its first load it is only an empty
    // one. Without it the second's name and view keep their defaults.
    if (drawSecond && second_.IsLoaded()) {
        content.secondTactic = &second_.Tactic();
        content.secondName = FileDisplayName(second_.FileName());
        // The second team is arranged as on the tab now open.
        content.secondView = view_.Tab();
    }
    content.mainBrushColor = view_.MainBrushColor();
    content.mainPenColor = view_.MainPenColor();
    content.secondBrushColor = view_.SecondBrushColor();
    content.secondPenColor = view_.SecondPenColor();
    content.language = language_;
    // A null background means that no picture of its own is set, so the stored pitch is used;
    // ExportAnimationClick falls back in the same way.
    content.background = background_.isNull() ? pitch::StoredPitchPicture() : background_;
    return content;
}

// Asks for the options first and the file second; cancelling either one writes nothing and returns
// false.
bool ShareActions::ExportSheetClick() {
    if (!document_.IsLoaded() || view_.DragActive()) return false;
    const std::optional<SheetExportChoice> choice = AskSheetExport(window_, second_.IsLoaded(), language_);
    if (!choice) return false;
    const QString mainFile = document_.FileName();
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Export Tactic Sheet");
    request.folder = QDir::toNativeSeparators(QFileInfo(mainFile).absolutePath());
    // completeBaseName cuts only the last extension, so "4.4.2.tct" suggests "4.4.2-sheet.pdf".
    request.fileName = QFileInfo(mainFile).completeBaseName() + QStringLiteral("-sheet.pdf");
    request.filter = QStringLiteral("PDF documents (*.pdf);;PNG pictures (*.png)");
    request.defaultSuffix = QStringLiteral("pdf");
    // The file type follows the name's extension, or else the type chosen.
    const std::optional<QString> path =
        platform::ChooseFileToWrite(window_, request, [](const platform::SaveFileAnswer& chosen) {
            return tactic_sheet::SheetFilePath(chosen.path, chosen.filter);
        });
    if (!path) return false;
    // Built after both dialogs, so the sheet shows the tactics and colours as they are at the
    // moment of writing.
    const tactic_sheet::SheetContent content = SheetContentNow(choice->drawSecond);
    QString error;
    // The final path alone decides the format. The choice of 300 or 150 matters for PNG only; the
    // PDF writer takes no resolution.
    const bool written =
        tactic_sheet::IsPngPath(*path)
            ? tactic_sheet::WriteSheetPng(*path, content, tactic_sheet::DefaultPageSize(),
                                          choice->highResolution ? 300 : 150, error)
            : tactic_sheet::WriteSheetPdf(*path, content, tactic_sheet::DefaultPageSize(), error);
    if (!written)
        ShowError(QStringLiteral("Export failed"), QStringLiteral("The tactic sheet was not saved.\n\r") + error);
    return written;
}

void ShareActions::PrintClick() {
    if (!document_.IsLoaded() || view_.DragActive()) return;
    QPrinter printer(QPrinter::HighResolution);
    // Has to come before the dialog is made, so that it opens with landscape and the sheet's
    // paper.
    SetUpPrinter(printer, MainName());
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    // The second tactic is printed whenever one is loaded; unlike the sheet export, printing does
    // not ask.
    tactic_sheet::PrintSheet(printer, SheetContentNow(true));
}

void ShareActions::PrintPreviewClick() {
    if (!document_.IsLoaded() || view_.DragActive()) return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, MainName());
    QPrintPreviewDialog preview(&printer, window_);
    // Built once and kept for the whole preview. The lambda below holds it by reference, which
    // works because exec() does not return until the preview is closed.
    const tactic_sheet::SheetContent content = SheetContentNow(true);
    // The preview asks for a repaint whenever its page settings change, so the sheet is drawn on
    // the printer it passes in, with the settings of that moment.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&content](QPrinter* target) { tactic_sheet::PrintSheet(*target, content); });
    preview.exec();
}

void ShareActions::ExportAnimationClick() {
    // One export at a time: animationJob_ is set while a job exists and becomes null by itself
    // once the job is deleted.
    if (!document_.IsLoaded() || view_.DragActive() || animationJob_) return;
    // The stored number may not fit a route. Clamping turns a negative one into 0 and one past the
    // end into the last route, so the cast always gives a valid value.
    const auto route = static_cast<ball_glide::PlayRoute>(
        std::clamp(LoadViewSettings().playRoute, 0, ball_glide::kPlayRouteCount - 1));
    const std::optional<AnimationExportChoice> choice =
        AskAnimationExport(window_, second_.IsLoaded(), route, view_.Tab(), language_);
    if (!choice) return;
    const QString mainFile = document_.FileName();
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Export Animation");
    request.folder = QDir::toNativeSeparators(QFileInfo(mainFile).absolutePath());
    request.fileName = animation_export::SuggestedName(mainFile, choice->plan.route);
    request.filter = QStringLiteral("GIF animations (*.gif)");
    request.defaultSuffix = QStringLiteral("gif");
    const std::optional<QString> path = platform::ChooseFileToWrite(
        window_, request, [](const platform::SaveFileAnswer& chosen) { return animation_export::WithGifSuffix(chosen.path); });
    if (!path) return;

    // The tactics and colours as shown; the second tactic as chosen.
    pitch::PitchScene scene = view_.Scene(&document_.Tactic(), &second_.Tactic());
    // Scene was handed the second tactic's address even if nothing is loaded, so the pointer is
    // cleared here. The tab then falls back to General, whatever the dialog returned.
    scene.secondTactic = second_.IsLoaded() ? &second_.Tactic() : nullptr;
    scene.tab = second_.IsLoaded() ? choice->secondView : pitch::PitchTab::General;
    const QImage background = background_.isNull() ? pitch::StoredPitchPicture() : background_;
    auto* job = new AnimationExportJob(scene, background, window_->font().family(), choice->plan, *path, this);
    animationJob_ = job;
    // The bar shows only for an export that takes longer than a moment.
    auto* progress = new QProgressDialog(QStringLiteral("Exporting the animation…"), QStringLiteral("Cancel"), 0,
                                         job->Total(), window_);
    progress->setObjectName("AnimationProgress");
    progress->setWindowTitle(QStringLiteral("Export Animation"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
    // With both off, the bar does not reset or hide itself on reaching job->Total(); after a full
    // run it stays until end removes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    connect(job, &AnimationExportJob::Progress, progress, [progress](int done, int) { progress->setValue(done); });
    // Cancelling only asks the job to stop. The clean-up waits for the job's own Cancelled or
    // Finished.
    connect(progress, &QProgressDialog::canceled, job, &AnimationExportJob::Cancel);
    // Holds both pointers by value, because this function has long returned when it runs.
    // deleteLater is needed since it is called from one of the job's own signals, and deleting the
    // sender there would pull it away in mid-call.
    const auto end = [job, progress] {
        progress->deleteLater();
        job->deleteLater();
    };
    connect(job, &AnimationExportJob::Cancelled, this, end);
    connect(job, &AnimationExportJob::Finished, this, [this, end](bool written, const QString& error) {
        // This only schedules the deletions, so error can still be read for the message below.
        end();
        if (!written)
            ShowError(QStringLiteral("Export failed"), QStringLiteral("The animation was not saved.\n\r") + error);
    });
    // Started last, when every connection is in place, so that no early progress or end is missed.
    job->Start();
}

// Null before the first export and again once a finished or cancelled job has been deleted.
AnimationExportJob* ShareActions::AnimationJob() const { return animationJob_.data(); }
