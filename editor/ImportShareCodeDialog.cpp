/*
 * Turns pasted text into a tactic file on disk and tells the caller where it was saved and on
 * which side to open it. Each edit of the text runs ReadCode, which decodes it, draws a preview
 * and keeps the file's bytes; whether there are bytes decides which buttons can be pressed.
 * SaveAndOpen writes those bytes to a path the user chooses, and only a successful write closes
 * the dialog as accepted. Opening the saved tactic is left to the caller.
 */
#include "editor/ImportShareCodeDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "editor/PictureExport.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ShareCode.h"
#include "platform/Dialogs.h"
#include "platform/SaveFile.h"
#include "platform/TacticEdition.h"
#include "platform/TacticFingerprint.h"

namespace {

// The preview is the exported picture at half its size.
constexpr int kPreviewWidth = picture_export::kWidth / 2 + 1;
constexpr int kPreviewHeight = picture_export::kHeight / 2 + 1;

// The suffix is added, not exchanged: "a.TCT" stays as it is, "a" becomes "a.tct" and "a.txt"
// becomes "a.txt.tct".
QString WithTctSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".tct"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".tct");
}

}  // namespace

ImportShareCodeDialog::ImportShareCodeDialog(const ImportShareCodeRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("ImportShareCodeDialog"));
    setWindowTitle(QStringLiteral("Import Share Code"));
    auto* intro = new QLabel(QStringLiteral("Paste a share code (it starts with PW1.), or a whole post that holds one:"),
                             this);
    CodeEdit = new QPlainTextEdit(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    // Tab moves on to the buttons instead of being typed into the code.
    CodeEdit->setTabChangesFocus(true);
    CodeEdit->setMinimumWidth(300);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    // Plain text keeps Qt from reading markup into the messages shown here.
    StatusLabel->setTextFormat(Qt::PlainText);
    StatusLabel->setWordWrap(true);
    PreviewLabel = new QLabel(this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setFixedSize(kPreviewWidth, kPreviewHeight);
    PreviewLabel->setAlignment(Qt::AlignCenter);
    PreviewLabel->setFrameShape(QFrame::StyledPanel);

    auto* buttons = new QDialogButtonBox(this);
    OpenMainButton = buttons->addButton(QStringLiteral("Save As and Open…"), QDialogButtonBox::AcceptRole);
    OpenMainButton->setObjectName(QStringLiteral("OpenMainButton"));
    OpenSecondButton = buttons->addButton(QStringLiteral("Save As and Open as Second…"), QDialogButtonBox::AcceptRole);
    OpenSecondButton->setObjectName(QStringLiteral("OpenSecondButton"));
    CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // The buttons save before the dialog closes: the box's own accepted and
    // rejected signals are not used.
    connect(OpenMainButton, &QPushButton::clicked, this,
            [this] { SaveAndOpen(open_from_outside::TacticSide::Main); });
    connect(OpenSecondButton, &QPushButton::clicked, this,
            [this] { SaveAndOpen(open_from_outside::TacticSide::Second); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(intro);
    left->addWidget(CodeEdit, 1);
    left->addWidget(StatusLabel);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(PreviewLabel, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    // The text is set after connecting and after all the controls exist, as ReadCode writes to the
    // label, the preview and both open buttons. The direct call below sets their first state
    // whether or not setting the text emitted a signal.
    connect(CodeEdit, &QPlainTextEdit::textChanged, this, &ImportShareCodeDialog::ReadCode);
    CodeEdit->setPlainText(request.text);
    ReadCode();
}

// The name comes from the contents alone, so importing the same tactic again proposes the same
// name.
QString ImportShareCodeDialog::ProposedName(const QByteArray& fileBytes) {
    return QStringLiteral("shared-") + platform::TacticFingerprint(fileBytes) + QStringLiteral(".tct");
}

// Drops the previous result before looking at the new text, so blank or refused text leaves no
// bytes, no picture and no way to save what was read earlier. The buttons are set at the end for
// all the outcomes.
void ImportShareCodeDialog::ReadCode() {
    const std::string text = CodeEdit->toPlainText().toStdString();
    fileBytes_.clear();
    picture_ = QImage();
    PreviewLabel->clear();
    // Text of nothing but spaces, tabs and line ends counts as no code yet, so the user is not
    // shown a refusal before pasting anything.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        StatusLabel->setText(QStringLiteral("No code yet."));
    } else {
        const share_code::DecodeResult read = share_code::Decode(text);
        if (read.refusal != share_code::Refusal::None) {
            StatusLabel->setText(QString::fromStdString(share_code::RefusalText(read.refusal)));
        } else {
            fileBytes_ = QByteArray::fromStdString(read.bytes);
            // The first arg() call fills %1 and %2 together and the second fills %3 with the size.
            StatusLabel->setText(QStringLiteral("Fingerprint %1 · edition %2 · %3 bytes")
                                     .arg(platform::TacticFingerprint(fileBytes_),
                                          QString::fromLatin1(tactic_file::EditionName(tactic_file::EditionOf(read.bytes))))
                                     .arg(fileBytes_.size()));
            // This tactic serves only to draw the preview. What gets saved is fileBytes_, the
            // decoded bytes themselves, not the tactic written out again.
            TCmTactic tactic;
            tactic.ReadFrom(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size());
            // An empty font name in the request means the dialog's own font family is used.
            picture_ = picture_export::TacticPicture(tactic, nullptr, 5, true, pitch::PitchTab::General,
                                                     request_.fontName.isEmpty() ? font().family() : request_.fontName);
            PreviewLabel->setPixmap(QPixmap::fromImage(
                picture_.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
    }
    // Bytes are kept only after a successful decode, so having some stands for a readable code.
    // Opening as second also needs the request to allow it.
    const bool read = !fileBytes_.isEmpty();
    OpenMainButton->setEnabled(read);
    OpenSecondButton->setEnabled(read && request_.secondAllowed);
}

// Cancelling the file dialog or failing to write returns early with this dialog still open and the
// code still in it, so the user can try another place.
void ImportShareCodeDialog::SaveAndOpen(open_from_outside::TacticSide side) {
    if (fileBytes_.isEmpty()) return;
    platform::SaveFileRequest save;
    save.caption = QStringLiteral("Save Shared Tactic");
    save.folder = QDir::toNativeSeparators(request_.tacticsFolder.isEmpty() ? QDir::homePath() : request_.tacticsFolder);
    save.fileName = ProposedName(fileBytes_);
    save.filter = QStringLiteral("CM 00/01 tactics files (*.tct)");
    // The suffix is also enforced by the function passed to ChooseFileToWrite below, which turns
    // the chosen answer into the path to write.
    save.defaultSuffix = QStringLiteral("tct");
    const std::optional<QString> path = platform::ChooseFileToWrite(
        this, save, [](const platform::SaveFileAnswer& chosen) { return WithTctSuffix(chosen.path); });
    if (!path) return;
    const QByteArray bytes = fileBytes_;
    QString error;
    const bool written = platform::WriteNewFile(
        *path,
        [&bytes](QIODevice& out, QString& reason) {
            // A short write counts as failure as much as an error does: 100 bytes taken out of
            // 4000 ends here with the device's error text as the reason.
            if (out.write(bytes) == bytes.size()) return true;
            reason = out.errorString();
            return false;
        },
        error);
    if (!written) {
        platform::ShowStopMessage(this, QStringLiteral("Import failed"),
                                  QStringLiteral("The tactic was not saved.\n\r") + error);
        return;
    }
    // Set before accept(), because the caller reads the result as soon as exec() returns Accepted.
    imported_ = ImportedTactic{*path, side};
    accept();
}

namespace {

std::optional<ImportedTactic> RunImportShareCodeDialog(QWidget* parent, const ImportShareCodeRequest& request) {
    ImportShareCodeDialog dialog(request, parent);
    // Only SaveAndOpen accepts this dialog, so Accepted means that a file was written and
    // imported_ was filled.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Imported();
}

// One function for the whole program, set to the real dialog on first use; asking and replacing
// both go through this reference.
ImportShareCodeFunction& ImportFunction() {
    static ImportShareCodeFunction function = RunImportShareCodeDialog;
    return function;
}

}  // namespace

std::optional<ImportedTactic> AskImportShareCode(QWidget* parent, const ImportShareCodeRequest& request) {
    return ImportFunction()(parent, request);
}

// Returns the function that was installed, so that the caller can put it back afterwards.
ImportShareCodeFunction ReplaceImportShareCodeDialog(ImportShareCodeFunction function) {
    return std::exchange(ImportFunction(), std::move(function));
}
