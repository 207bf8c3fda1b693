// New files written complete or not at all, and the question before a name
// made longer after the save dialog replaces a file. Every new file written
// (the exports, Save As and its reserve copy) goes through WriteNewFile.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

class QIODevice;
class QWidget;

namespace platform {

// Writes a new file complete or not at all through QSaveFile: `write` fills the device and returns
// true, or returns false and sets `reason` (shown after "Cannot write \"<path>\": "). An existing file
// is replaced only once the new one is written. On failure `error` is the whole text and false returns.
//
// The file that cannot be opened or committed gives the system's reason
// (QSaveFile's errorString): `Cannot write "<path>": <reason>`. On success
// `error` is cleared.
bool WriteNewFile(const QString& path, const std::function<bool(QIODevice& out, QString& reason)>& write, QString& error);

// The question asked when a name was made longer after the save dialog returned `chosen` (an extension
// added) and a file `path` exists: true when the file may be written (path == chosen, no such file, or Yes).
//
// The dialog asked about `chosen` only, so the longer name's file was never
// offered for replacing: a Yes / No question with the question icon, through
// ShowMessageBox, captioned `caption`.
bool MayWriteAddedName(QWidget* parent, const QString& caption, const QString& chosen, const QString& path);

// The save dialog for `request`, then the path to write: `finalPath` makes
// the dialog's answer final (an extension added), and a file at a name made
// longer so is written over only when the user says Yes. Nothing when the
// user cancels either.
std::optional<QString> ChooseFileToWrite(QWidget* parent, const SaveFileRequest& request,
                                         const std::function<QString(const SaveFileAnswer&)>& finalPath);

}  // namespace platform
