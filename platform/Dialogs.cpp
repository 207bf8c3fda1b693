/*
 * Builds the modal Qt dialogs and turns their outcomes into the program's own answer types. A
 * Show* call fetches the current handler from a function-local static and passes the request on.
 * Until a Replace* call swaps it, that handler is the matching Real* function here, which runs the
 * dialog, waits for the user and translates the result. A cancelled file, folder or colour dialog
 * comes back as nullopt. The handlers are shared by the whole program, so a swapped one stays in
 * force until the next swap.
 */
#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace platform {
namespace {

MessageAnswer RealMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    // Plain text: file names in the text are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Converted only here, so a replaced message box still receives the request's text with its
    // "\n\r" breaks untouched.
    box.setText(MessageTextForDisplay(request.text));
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    }
    switch (request.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Enter saves, while Escape or closing the window means Cancel, so neither can discard the
        // changes by accident.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    // QMessageBox::Cancel lands here, together with any result that has no case above, so an
    // unexpected value is never taken for a Yes or a Discard.
    default: return MessageAnswer::Cancel;
    }
}

std::optional<QString> RealFolderDialog(QWidget* parent, const QString& caption, const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption, start);
    // Qt reports a cancelled folder dialog as an empty string, so a caller that gets a value has a
    // non-empty path.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> RealOpenFileDialog(QWidget* parent, const OpenFileRequest& request) {
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist, so the caller must be ready for the
    // returned path not to open.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // The list is tested as well as the result, because constFirst below needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Qt names files with "/"; the programs keep paths in the system's own form.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

// The suffix of a filter entry's first pattern: "png" for "PNG pictures (*.png)".
QString FilterSuffix(const QString& filter) {
    const qsizetype star = filter.indexOf(QLatin1String("*."));
    if (star < 0) return QString();
    // For "PNG pictures (*.png)" the star is at 14, so the scan starts at 16 and stops at the
    // bracket at 19, and mid(16, 3) gives "png". The scan ends at the first character that is no
    // letter or digit: "*.tar.gz" gives "tar", and "*.*" gives an empty string.
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

std::optional<SaveFileAnswer> RealSaveFileDialog(QWidget* parent, const SaveFileRequest& request) {
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultSuffix.isEmpty()) {
        // This suffix holds until the user picks another file type, when the handler below
        // replaces it. With a single filter entry no handler is connected and it stays.
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A name typed without a suffix gets the chosen file type's.
        if (request.filter.contains(QLatin1String(";;")))
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                const QString suffix = FilterSuffix(filter);
                // A type without a usable suffix, such as "(*.*)", keeps the one set before.
                if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
            });
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Qt names files with "/"; the programs keep paths in the system's own form.
    return SaveFileAnswer(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()), dialog.selectedNameFilter());
}

std::optional<QColor> RealColorDialog(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Cancelling yields an invalid colour, not `initial`, so the caller can tell a cancel from
    // choosing the same colour again.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

// Holds the handler in a static set up on the first call, so it is ready however early a dialog is
// asked for. It returns a reference because Show* calls through it and Replace* assigns to it. The
// four functions below work the same way.
MessageBoxFunction& CurrentMessageBox() {
    static MessageBoxFunction function = RealMessageBox;
    return function;
}
FolderFunction& CurrentFolderDialog() {
    static FolderFunction function = RealFolderDialog;
    return function;
}

OpenFileFunction& CurrentOpenFileDialog() {
    static OpenFileFunction function = RealOpenFileDialog;
    return function;
}
SaveFileFunction& CurrentSaveFileDialog() {
    static SaveFileFunction function = RealSaveFileDialog;
    return function;
}
ColorFunction& CurrentColorDialog() {
    static ColorFunction function = RealColorDialog;
    return function;
}

}  // namespace

QString MessageTextForDisplay(const QString& text) {
    QString shown = text;
    // Only the exact pair is replaced: "a\n\r\n\rb" becomes "a\n\nb", keeping the blank line, and
    // a lone "\n" or "\r" stays as it is.
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return shown;
}

MessageAnswer ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    return CurrentMessageBox()(parent, request);
}
std::optional<QString> ShowOpenFileDialog(QWidget* parent, const OpenFileRequest& request) {
    return CurrentOpenFileDialog()(parent, request);
}
std::optional<SaveFileAnswer> ShowSaveFileDialog(QWidget* parent, const SaveFileRequest& request) {
    return CurrentSaveFileDialog()(parent, request);
}

void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text) {
    // Goes through ShowMessageBox, so a replaced message box answers this one too. The answer is
    // dropped, since OK is the only button.
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::Stop;
    ShowMessageBox(parent, request);
}

std::optional<QColor> ShowColorDialog(QWidget* parent, const QColor& initial) {
    return CurrentColorDialog()(parent, initial);
}

// The caller should keep the returned handler and pass it back to restore it. An empty function
// must not be left installed: the next ShowMessageBox would throw std::bad_function_call. Both
// points hold for the other Replace* functions.
MessageBoxFunction ReplaceMessageBox(MessageBoxFunction function) {
    return std::exchange(CurrentMessageBox(), std::move(function));
}
OpenFileFunction ReplaceOpenFileDialog(OpenFileFunction function) {
    return std::exchange(CurrentOpenFileDialog(), std::move(function));
}
SaveFileFunction ReplaceSaveFileDialog(SaveFileFunction function) {
    return std::exchange(CurrentSaveFileDialog(), std::move(function));
}
std::optional<QString> ShowFolderDialog(QWidget* parent, const QString& caption, const QString& start) {
    return CurrentFolderDialog()(parent, caption, start);
}
FolderFunction ReplaceFolderDialog(FolderFunction function) {
    return std::exchange(CurrentFolderDialog(), std::move(function));
}
ColorFunction ReplaceColorDialog(ColorFunction function) {
    return std::exchange(CurrentColorDialog(), std::move(function));
}

}  // namespace platform
