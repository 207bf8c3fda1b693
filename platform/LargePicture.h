// A new RGB32 picture for a large page (the tactic sheet's page: 9 MB at
// 150 dpi, 35 MB at 300), in memory that costs less to touch the first time.
//
// Memory new to the process is handed out by the system a 4 KB page at a time
// on first touch, and a program's first exports draw on such memory: on the
// build machine the first page at 150 dpi took 35-41 ms to draw in it, against
// 12-20 ms in 2 MB pages (about 5 ms once the memory has been used before).
// On Linux the pixels are asked for in 2 MB pages where the system offers them
// (transparent huge pages, through madvise). Elsewhere, and when that memory
// cannot be had, a plain QImage.
#pragma once

#include <QImage>
#include <QSize>

namespace platform {

// A picture of `pixels`, Format_RGB32, 4 bytes a pixel with no padding after
// a row; its pixels are not set. On Linux its pixels start on a 2 MB
// boundary. A null picture for an empty size (or one too large to have).
// Copies are ordinary QImage copies: the memory goes when the last copy
// sharing it does.
QImage LargePicture(const QSize& pixels);

}  // namespace platform
