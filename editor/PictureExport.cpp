/*
 * Makes the pitch picture as an image of fixed size and writes it as PNG. The picture comes either
 * from the window's last redraw or from a tactic drawn off screen; both end in the same
 * composition over white. The bytes in memory and the file on disk share one PNG writer, so both
 * get the same encoding.
 */
#include "editor/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "editor/pitch/BallGlide.h"
#include "editor/pitch/Canvas.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/pitch/StoredPitchPicture.h"

#include "editor/pitch/PngWriter.h"
#include "platform/SaveFile.h"

namespace picture_export {

QImage ExportedPicture(const QImage& lastRedraw, const QImage& background) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Source mode replaces pixels instead of blending them, so the redraw fully covers the
    // background where they overlap. A null image is skipped, leaving what lies below it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!background.isNull()) painter.drawImage(0, 0, background);
    if (!lastRedraw.isNull()) painter.drawImage(0, 0, lastRedraw);
    return picture;
}

// Needs no window: it draws into its own surface with the window's painting code. The ball goes on
// after the scene and so lies over the markers. The scene only points at the tactics, which must
// live until the call returns.
QImage TacticPicture(const TCmTactic& main, const TCmTactic* second, int zone, bool withBall, pitch::PitchTab tab,
                     const QString& fontName, bool drawBall) {
    const QImage background = pitch::StoredPitchPicture();
    QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
    surface.fill(Qt::white);
    pitch::Canvas canvas(&surface);
    canvas.SetFontName(fontName.isEmpty() ? QGuiApplication::font().family() : fontName);
    pitch::PitchScene scene;
    scene.mainTactic = &main;
    scene.secondTactic = second;
    scene.currentZone = zone;
    scene.withBall = withBall;
    scene.tab = tab;
    pitch::DrawPitch(canvas, background, scene);
    if (drawBall) pitch::DrawBall(surface, ball_glide::BallCentre(zone));
    return ExportedPicture(surface, background);
}

// Appends and never replaces: "plan.v2" becomes "plan.v2.png", while "plan.PNG" stays as it is.
QString WithPngSuffix(const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".png");
}

// Drops the folder and the last suffix only: "my.plan.tct" in zone index 3 with the ball gives
// "my.plan-zone4-with-ball.png". Without a file name the base is "pitch".
QString SuggestedName(const QString& mainFileName, int zone, bool withBall) {
    QString base = QFileInfo(mainFileName).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("pitch");
    return QStringLiteral("%1-zone%2-%3.png")
        .arg(base)
        .arg(zone + 1)
        .arg(withBall ? QStringLiteral("with-ball") : QStringLiteral("without-ball"));
}

bool WritePngTo(QIODevice& out, const QImage& picture) { return png_writer::WritePng(picture, out); }

// An empty array means failure; bytes already written are dropped, so no half picture is returned.
QByteArray PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !WritePngTo(buffer, picture)) return QByteArray();
    return bytes;
}

// The callback fills in its own reason when encoding fails; WriteNewFile reports through error.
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
