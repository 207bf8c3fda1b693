// A picture as a PNG file, compressed by zlib: the one encoder behind every
// PNG the editor writes (Export Picture, the tactic sheet's page).
//
// The file is the signature, IHDR, pHYs (when the picture has a resolution),
// the pixels in one or more IDAT chunks and IEND. The pixels are 8 bits a
// channel, RGB for an opaque picture and RGBA (not premultiplied) only when
// the picture has an alpha channel; no interlacing. Every row has the filter
// byte None, and the rows are streamed through zlib's deflate at level 1: on
// the tactic sheet's page (mostly white, with the pitch pictures scaled down)
// that measured fastest of None and Up and of levels 1-3, and Up was no
// smaller. zlib makes the stream's Adler-32, and every chunk's CRC is zlib's
// crc32.
#pragma once

class QIODevice;
class QImage;

namespace png_writer {

// The zlib level the pixels are compressed with.
inline constexpr int kCompressionLevel = 1;

// Writes `picture` as a PNG file onto `out` (open for writing), from where
// `out` stands. Its resolution (dots per metre) goes into pHYs when both
// directions are above 0. False when the picture is null, when zlib fails,
// or when `out` takes fewer bytes than it is given; what was written by then
// stays on `out` (write through platform::WriteNewFile to leave no half file).
bool WritePng(const QImage& picture, QIODevice& out);

}  // namespace png_writer
