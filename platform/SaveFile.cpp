/*
 * The new content goes into a temporary file that QSaveFile puts at `path` only on commit, so a
 * failure before then leaves the old file as it was, while ChooseFileToWrite settles beforehand
 * which path that will be.
 */
#include "platform/SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/Dialogs.h"

namespace platform {

bool WriteNewFile(const QString& path, const std::function<bool(QIODevice& out, QString& reason)>& write,
                  QString& error) {
    const auto fail = [&](const QString& reason) {
        error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    QString reason;
    if (!write(file, reason)) {
        // Nothing of it is left behind, and whatever `path` held stays.
        file.cancelWriting();
        return fail(reason);
    }
    // This puts the new file in place; a device error that `write` did not report also surfaces
    // here.
    if (!file.commit()) return fail(file.errorString());
    error.clear();
    return true;
}

bool MayWriteAddedName(QWidget* parent, const QString& caption, const QString& chosen, const QString& path) {
    // If "plan" was chosen and became "plan.tct", an existing "plan.tct" leads to the question. An
    // unchanged name skips it.
    if (path == chosen || !QFileInfo::exists(path)) return true;
    MessageBoxRequest replace;
    replace.caption = caption;
    replace.text = QStringLiteral("\"") + path + QStringLiteral("\" already exists.\n\rReplace it?");
    replace.buttons = MessageButtons::YesNo;
    replace.icon = MessageIcon::Question;
    // Anything but Yes counts as a refusal.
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
