#include "editor/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include "platform/SaveFile.h"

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

bool WritePngTo(QIODevice& out, const QImage& picture) {
    // Qt's PNG handler maps a compression of 0-100 onto zlib's levels 0-9 as
    // compression * 9 / 91, so 15 is level 1. On the tactic sheet's page at
    // 150 dpi that takes about 60 % of the default level's time, for a file
    // 6 % larger. Most of what is left is libpng trying every filter on every
    // row, which Qt's handler offers no way to choose.
    constexpr int kZlibLevelOne = 15;
    QImageWriter writer(&out, "png");
    writer.setCompression(kZlibLevelOne);
    return writer.write(picture);
}

QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !WritePngTo(buffer, picture)) return QByteArray();
    return bytes;
}

bool WritePng(const QImage& picture, const QString& path, QString& error) {
    return platform::WriteNewFile(
        path,
        [&picture](QIODevice& out, QString& reason) {
            if (WritePngTo(out, picture)) return true;
            reason = QStringLiteral("the picture could not be written.");
            return false;
        },
        error);
}

}  // namespace picture_export
