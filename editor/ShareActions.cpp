// The window's ways to share the main tactic: Save As, the tactic as text for
// chats and forums, the pitch's picture on the clipboard, and the tactic
// sheet as a file or on paper. Each handler
// reads the window's state, asks a pure unit or the document for the result,
// and hands it to the user.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "editor/Mainunit.h"
#include "editor/PictureExport.h"
#include "editor/SheetExportDialog.h"
#include "editor/TacticSheet.h"
#include "editor/tactic/DisplayName.h"
#include "editor/tactic/TacticText.h"

namespace pitchwright {

namespace {

// `path` with ".tct" added unless it already ends in ".tct" (any case).
QString WithTctSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".tct"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".tct");
}

}  // namespace

void TMainForm::BindShareActions() {
    connect(ActionSaveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
    connect(ActionCopyText, &QAction::triggered, this, [this] { CopyAsTextClick(); });
    connect(ActionCopyForum, &QAction::triggered, this, [this] { CopyForumClick(); });
    connect(ActionCopyPicture, &QAction::triggered, this, [this] { CopyPictureClick(); });
    connect(ActionExportSheet, &QAction::triggered, this, [this] { ExportSheetClick(); });
    connect(ActionPrint, &QAction::triggered, this, [this] { PrintClick(); });
    connect(ActionPrintPreview, &QAction::triggered, this, [this] { PrintPreviewClick(); });
}

void TMainForm::UpdateShareActions() {
    // Everything here needs the main tactic, as the save button does.
    const bool mainLoaded = BtnSave->isEnabled();
    for (QAction* action : {ActionSaveAs, ActionCopyText, ActionCopyForum, ActionCopyPicture, ActionExportSheet,
                            ActionPrint, ActionPrintPreview})
        action->setEnabled(mainLoaded);
}

bool TMainForm::SaveAsClick() {
    if (!BtnSave->isEnabled() || DragActive) return false;
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Save As");
    request.folder = QDir::toNativeSeparators(QFileInfo(MainFileName).absolutePath());
    request.fileName = QFileInfo(MainFileName).fileName();
    request.filter = OpenDialog.filter;
    request.defaultSuffix = QStringLiteral("tct");
    const std::optional<platform::SaveFileAnswer> chosen = platform::ShowSaveFileDialog(this, request);
    if (!chosen) return false;
    const QString path = WithTctSuffix(chosen->path);
    if (!MayWriteAddedName(QStringLiteral("Save As"), chosen->path, path)) return false;
    if (!document_->SaveAs(path)) {
        ShowError(QStringLiteral("Save failed"),
                  QStringLiteral("The tactic was not saved.\n\r") + document_->ErrorText());
        return false;
    }
    // From here on the editor works on the new file.
    LabelTN1->setText(QString::fromStdString(DisplayName(path.toStdString())));
    return true;
}

void TMainForm::CopyAsTextClick() {
    if (!BtnSave->isEnabled()) return;
    QApplication::clipboard()->setText(QString::fromStdString(
        tactic_text::PlainText(*MainTactic, LabelTN1->text().toStdString(), language_)));
}

void TMainForm::CopyForumClick() {
    if (!BtnSave->isEnabled()) return;
    QApplication::clipboard()->setText(QString::fromStdString(tactic_text::ForumText(
        *MainTactic, LabelTN1->text().toStdString(), CurrentZone, WithBall->isChecked(), language_)));
}

void TMainForm::CopyPictureClick() {
    if (!BtnSave->isEnabled() || !PitchSnapshot || !PitchBackground) return;
    // The same picture Export Picture writes: the last complete redraw.
    QApplication::clipboard()->setImage(picture_export::ExportedPicture(*PitchSnapshot, *PitchBackground));
}

}  // namespace pitchwright

// ---- The tactic sheet ------------------------------------------------------------------

namespace pitchwright {

tactic_sheet::SheetContent TMainForm::SheetContentNow(bool drawSecond) const {
    tactic_sheet::SheetContent content;
    content.mainTactic = MainTactic;
    content.mainName = LabelTN1->text();
    const bool secondLoaded = PageControl->isTabVisible(PageControl->indexOf(TabCompare));
    if (drawSecond && secondLoaded && SecondTactic) {
        content.secondTactic = SecondTactic;
        content.secondName = LabelTN2->text();
        content.secondView = ActiveTab();
    }
    content.mainBrushColor = MainBrushColor;
    content.mainPenColor = MainPenColor;
    content.secondBrushColor = SecondBrushColor;
    content.secondPenColor = SecondPenColor;
    content.language = language_;
    content.background = PitchBackground ? *PitchBackground : tactic_sheet::StoredPitchBackground();
    return content;
}

bool TMainForm::ExportSheetClick() {
    if (!BtnSave->isEnabled() || DragActive) return false;
    const bool secondLoaded = PageControl->isTabVisible(PageControl->indexOf(TabCompare));
    const std::optional<SheetExportChoice> choice = AskSheetExport(this, secondLoaded, language_);
    if (!choice) return false;
    platform::SaveFileRequest request;
    request.caption = QStringLiteral("Export Tactic Sheet");
    request.folder = QDir::toNativeSeparators(QFileInfo(MainFileName).absolutePath());
    request.fileName = QFileInfo(MainFileName).completeBaseName() + QStringLiteral("-sheet.pdf");
    request.filter = QStringLiteral("PDF documents (*.pdf);;PNG pictures (*.png)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<platform::SaveFileAnswer> chosen = platform::ShowSaveFileDialog(this, request);
    if (!chosen) return false;
    // The file type follows the name's extension, or else the type chosen.
    const QString path = tactic_sheet::SheetFilePath(chosen->path, chosen->filter);
    if (!MayWriteAddedName(request.caption, chosen->path, path)) return false;
    const tactic_sheet::SheetContent content = SheetContentNow(choice->drawSecond);
    QString error;
    const bool written =
        tactic_sheet::IsPngPath(path)
            ? tactic_sheet::WriteSheetPng(path, content, tactic_sheet::DefaultPageSize(),
                                          choice->highResolution ? 300 : 150, error)
            : tactic_sheet::WriteSheetPdf(path, content, tactic_sheet::DefaultPageSize(), error);
    if (!written)
        ShowError(QStringLiteral("Export failed"), QStringLiteral("The tactic sheet was not saved.\n\r") + error);
    return written;
}

void TMainForm::PrintClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(tactic_sheet::DefaultPageSize()));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(LabelTN1->text());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    tactic_sheet::PrintSheet(printer, SheetContentNow(true));
}

void TMainForm::PrintPreviewClick() {
    if (!BtnSave->isEnabled() || DragActive) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(tactic_sheet::DefaultPageSize()));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(LabelTN1->text());
    QPrintPreviewDialog preview(&printer, this);
    const tactic_sheet::SheetContent content = SheetContentNow(true);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&content](QPrinter* target) { tactic_sheet::PrintSheet(*target, content); });
    preview.exec();
}

}  // namespace pitchwright
