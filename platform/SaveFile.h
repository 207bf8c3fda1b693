// Choosing and writing a new file: the save dialog, the name made final,
// the question before writing over a file the dialog did not ask about.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

class QWidget;

namespace platform {

bool MayWriteAddedName(QWidget* parent, const QString& caption, const QString& chosen, const QString& path);

// The save dialog for `request`, then the path to write: `finalPath` makes
// the dialog's answer final (an extension added), and a file at a name made
// longer so is written over only when the user says Yes. Nothing when the
// user cancels either.
std::optional<QString> ChooseFileToWrite(QWidget* parent, const SaveFileRequest& request,
                                         const std::function<QString(const SaveFileAnswer&)>& finalPath);

}  // namespace platform
