/*
 * Decides whether a drag carries one loadable local file, and answers the drag event to match.
 */
#include "platform/FileDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace platform {

std::optional<QString> DroppedFilePath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // The count is tested first, so front() is never called on an empty list.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    // In the system's own form, as a path from the open dialog.
    return QDir::toNativeSeparators(path);
}

void AnswerFileDrag(QDropEvent* event, bool takes) {
    if (takes && (event->possibleActions() & Qt::CopyAction)) {
        // Set before accepting, because the proposed action may be a move, after which the source
        // could delete its file.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace platform
