// A tactic's thumbnail: the pitch of one zone and mode drawn by the editor's
// pitch painter exactly as the General tab draws it (pitch::DrawPitch on the
// stored pitch picture), then scaled down. Safe from any thread: it draws on
// a picture of its own.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class TCmTactic;

namespace tactic_library {

// The library window's thumbnails: a quarter of the pitch's area.
inline constexpr QSize kThumbnailSize(166, 200);

// `tactic` at ball zone index `zone` (0..11) with or without the ball, in the
// font `fontFamily`, scaled smoothly into `size` keeping the pitch's shape.
QImage DrawThumbnail(const TCmTactic& tactic, int zone, bool withBall, const QString& fontFamily,
                     QSize size = kThumbnailSize);

// The full-size picture before scaling (331 x 399), for the catalogue's pages.
QImage DrawPitchPicture(const TCmTactic& tactic, int zone, bool withBall, const QString& fontFamily);

}  // namespace tactic_library
