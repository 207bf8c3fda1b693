// Modal dialogs of both programs: message box, open-file and save-file
// dialogs, colour dialog. Each goes through a replaceable function so that tests answer it
// without a window; Replace* installs an answerer and returns the previous one.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace platform {

// SaveDiscardCancel: the question before unsaved changes would be lost.
enum class MessageButtons { Ok, OkCancel, YesNo, SaveDiscardCancel };
enum class MessageIcon { None, Information, Warning, Question, Stop };
// Closing the box without a button (Escape, the title bar) answers Cancel.
enum class MessageAnswer { Ok, Cancel, Yes, No, Save, Discard };

struct MessageBoxRequest {
    QString text;     // exact characters; line breaks are "\n\r" as the programs write them
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

struct OpenFileRequest {
    QString caption;
    QString folder;         // start folder; one that does not exist leaves the default
    QString filter;         // Qt filter text, "Description (*.tct)"
    QString defaultSuffix;  // without the dot
    QString fileName;       // offered again, if any
};

// The save dialog asks before it replaces an existing file.
struct SaveFileRequest {
    QString caption;
    QString folder;         // start folder
    QString fileName;       // name offered in that folder
    QString filter;         // Qt filter text, "Description (*.png)"; entries apart with ";;"
    // Without the dot; added by the dialog to a name without one. With several
    // file types in `filter`, the chosen type's own suffix is added instead.
    QString defaultSuffix;
};

// What the save dialog returns: the chosen full path and the file type
// (`filter` entry) chosen beside it; empty when the dialog does not say.
struct SaveFileAnswer {
    SaveFileAnswer(QString chosenPath, QString chosenFilter = QString())
        : path(std::move(chosenPath)), filter(std::move(chosenFilter)) {}
    QString path;
    QString filter;
};

using MessageBoxFunction = std::function<MessageAnswer(QWidget* parent, const MessageBoxRequest&)>;
using OpenFileFunction =
    std::function<std::optional<QString>(QWidget* parent, const OpenFileRequest&)>;
using SaveFileFunction =
    std::function<std::optional<SaveFileAnswer>(QWidget* parent, const SaveFileRequest&)>;
using ColorFunction = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;
// A folder chooser: the caption and the start folder in; the chosen folder out.
using FolderFunction = std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& start)>;

MessageAnswer ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);
// The chosen full path, or nothing when the user cancels.
std::optional<QString> ShowOpenFileDialog(QWidget* parent, const OpenFileRequest& request);
// The chosen full path and file type, or nothing when the user cancels.
std::optional<SaveFileAnswer> ShowSaveFileDialog(QWidget* parent, const SaveFileRequest& request);
// The chosen colour, or nothing when the user cancels.
std::optional<QColor> ShowColorDialog(QWidget* parent, const QColor& initial);
// The chosen folder, or nothing when the user cancels.
std::optional<QString> ShowFolderDialog(QWidget* parent, const QString& caption, const QString& start);
// A failure shown to the user: the text with a stop icon and an OK button.
void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text);

MessageBoxFunction ReplaceMessageBox(MessageBoxFunction function);
OpenFileFunction ReplaceOpenFileDialog(OpenFileFunction function);
SaveFileFunction ReplaceSaveFileDialog(SaveFileFunction function);
ColorFunction ReplaceColorDialog(ColorFunction function);
FolderFunction ReplaceFolderDialog(FolderFunction function);

// The text as a message box shows it: each "\n\r" pair becomes one line break.
QString MessageTextForDisplay(const QString& text);

}  // namespace platform
