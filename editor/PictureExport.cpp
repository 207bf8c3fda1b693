#include "editor/PictureExport.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace picture_export {

QImage ExportedPicture(const QImage& lastRedraw, const QImage& background) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!background.isNull()) painter.drawImage(0, 0, background);
    if (!lastRedraw.isNull()) painter.drawImage(0, 0, lastRedraw);
    return picture;
}

QString WithPngSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".png");
}

QString SuggestedName(const QString& mainFileName, int zone, bool withBall) {
    QString base = QFileInfo(mainFileName).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("pitch");
    return QStringLiteral("%1-zone%2-%3.png")
        .arg(base)
        .arg(zone + 1)
        .arg(withBall ? QStringLiteral("with-ball") : QStringLiteral("without-ball"));
}

bool WritePng(const QImage& picture, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    if (!picture.save(&file, "PNG")) {
        file.cancelWriting();
        error = QStringLiteral("Cannot write \"%1\": the picture could not be written.").arg(path);
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    error.clear();
    return true;
}

}  // namespace picture_export
