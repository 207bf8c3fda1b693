// The pitch as a PNG file: what the pitch shows now, without the drag
// feedback and the logo, on the whole 331 x 401 pitch picture. And the one
// way every PNG file of the editor is made (the pitch picture, the tactic
// sheet's page).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "editor/pitch/PitchGeometry.h"

class QIODevice;
class TCmTactic;

namespace picture_export {

inline constexpr int kWidth = 331;
inline constexpr int kHeight = 401;

// The exported picture: `background` (the 331 x 401 pitch picture) with
// `lastRedraw` (the snapshot of the last complete redraw, 331 x 399) over its
// top rows, so the bottom two rows are the pitch picture's own. RGB32.
QImage ExportedPicture(const QImage& lastRedraw, const QImage& background);

// A tactic's pitch in zone index `zone` (0..11) and one mode, with a
// `second` tactic (or none) as `tab` shows it, drawn as the editor draws
// it on the stored empty pitch and made into the exported picture. The
// numbers are in `fontName` (the window's font; empty: the application's).
// With `drawBall`, the ball rests in the zone as Show Ball draws it.
QImage TacticPicture(const TCmTactic& main, const TCmTactic* second, int zone, bool withBall, pitch::PitchTab tab,
                     const QString& fontName = QString(), bool drawBall = false);

// `path` with ".png" added unless it already ends in ".png" (any case).
QString WithPngSuffix(const QString& path);

// The name the save dialog offers: the main tactic's file name without its
// extension, then the zone's number and the mode: "Attack442-zone6-with-ball.png".
QString SuggestedName(const QString& mainFileName, int zone, bool withBall);

// `picture` as a PNG file onto `out`, by png_writer::WritePng (zlib at
// level 1): 8-bit RGB for an opaque picture, its resolution (dots per metre)
// in the pHYs chunk. False when the picture is null or the writing fails.
bool WritePngTo(QIODevice& out, const QImage& picture);

// The same file in memory; empty when it cannot be made.
QByteArray PngBytes(const QImage& picture);

// Writes `picture` as a PNG file at `path` (WritePngTo), replacing an
// existing file only once the new one is complete (platform::WriteNewFile).
// False with a sentence for the user in `error`.
bool WritePng(const QImage& picture, const QString& path, QString& error);

}  // namespace picture_export
