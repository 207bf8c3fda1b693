// The pitch as a PNG file: what the pitch shows now, without the drag
// feedback and the logo, on the whole 331 x 401 pitch picture.
#pragma once

#include <QImage>
#include <QString>

namespace picture_export {

inline constexpr int kWidth = 331;
inline constexpr int kHeight = 401;

// The exported picture: `background` (the 331 x 401 pitch picture) with
// `lastRedraw` (the snapshot of the last complete redraw, 331 x 399) over its
// top rows, so the bottom two rows are the pitch picture's own. RGB32.
QImage ExportedPicture(const QImage& lastRedraw, const QImage& background);

// `path` with ".png" added unless it already ends in ".png" (any case).
QString WithPngSuffix(const QString& path);

// The name the save dialog offers: the main tactic's file name without its
// extension, then the zone's number and the mode: "Attack442-zone6-with-ball.png".
QString SuggestedName(const QString& mainFileName, int zone, bool withBall);

// Writes `picture` as a PNG file at `path`, replacing an existing file only
// once the new one is complete. False with a sentence for the user in `error`.
bool WritePng(const QImage& picture, const QString& path, QString& error);

}  // namespace picture_export
