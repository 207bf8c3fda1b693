#include "platform/SaveFile.h"

#include <QFileInfo>

namespace platform {

bool MayWriteAddedName(QWidget* parent, const QString& caption, const QString& chosen, const QString& path) {
    if (path == chosen || !QFileInfo::exists(path)) return true;
    MessageBoxRequest replace;
    replace.caption = caption;
    replace.text = QStringLiteral("\"") + path + QStringLiteral("\" already exists.\n\rReplace it?");
    replace.buttons = MessageButtons::YesNo;
    replace.icon = MessageIcon::Question;
    return ShowMessageBox(parent, replace) == MessageAnswer::Yes;
}

std::optional<QString> ChooseFileToWrite(QWidget* parent, const SaveFileRequest& request,
                                         const std::function<QString(const SaveFileAnswer&)>& finalPath) {
    const std::optional<SaveFileAnswer> chosen = ShowSaveFileDialog(parent, request);
    if (!chosen) return std::nullopt;
    const QString path = finalPath(*chosen);
    if (!MayWriteAddedName(parent, request.caption, chosen->path, path)) return std::nullopt;
    return path;
}

}  // namespace platform
