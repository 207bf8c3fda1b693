// The editor's empty pitch as a picture: the window's pitch background and
// every small pitch of the tactic sheet are drawn from it.
#pragma once

#include <QImage>

namespace pitch {

// The pitch picture (pitch_picture::Rgb32Pixels), 331 x 401, RGB32: made on
// first use and the same picture after that. A caller that draws on its copy
// gets a picture of its own; this one stays as it is.
const QImage& StoredPitchPicture();

}  // namespace pitch
