// A picture as a PNG file, compressed by zlib: the one encoder behind every
// PNG the editor writes (Export Picture, the tactic sheet's page).
//
// The file is the signature, IHDR, pHYs (when the picture has a resolution),
// the pixels in one or more IDAT chunks and IEND. The pixels are 8 bits a
// channel, RGB for an opaque picture and RGBA (not premultiplied) only when
// the picture has an alpha channel (by its format); no interlacing. Every
// row has the filter byte None, and the rows are streamed through zlib's
// deflate at level 1. On the tactic sheet's page at 150 dpi (mostly white,
// with the pitch pictures scaled down) that measured fastest: 14.6 ms for
// 321 KB, against 16.7 ms for 330 KB with Up, and 14.9 ms (314 KB) and
// 15.6 ms (300 KB) for levels 2 and 3 with None. zlib makes the stream's
// Adler-32, and every chunk's CRC is zlib's crc32.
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
