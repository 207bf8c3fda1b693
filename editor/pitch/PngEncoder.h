// A small PNG writer for large pictures that are mostly flat, such as the
// tactic sheet's page: 8-bit RGB, no interlace, every row filtered with "Up"
// (its difference from the row above), so that whatever repeats the row above
// becomes a run of zero bytes. The zlib stream is made here in one pass: runs
// of equal bytes become matches at distance 1, a pixel's difference repeated
// along the row a match at distance 3, anything else literal bytes, all in
// one block with deflate's fixed Huffman codes. That costs little where the
// page is blank and stays correct on any picture; the file is larger than a
// full deflate search would make it where the picture is busy (the tactic
// sheet at 150 dpi: about 410 KB against Qt's 303 KB).
//
// Standard C++ only: the caller hands over the pixels as they lie in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace png_encoder {

struct RgbPicture {
    // Row after row of 32-bit pixels 0xAARRGGBB (alpha ignored), each row
    // `bytesPerLine` bytes after the one before it.
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    size_t bytesPerLine = 0;
    // The resolution for the pHYs chunk, in pixels per metre; 0 leaves the
    // chunk out.
    uint32_t pixelsPerMetreX = 0;
    uint32_t pixelsPerMetreY = 0;
};

// The whole PNG file: signature, IHDR, pHYs (when a resolution is given), one
// IDAT, IEND. Empty for a picture without pixels (a width or height below 1,
// or no pixels).
std::vector<uint8_t> EncodeRgb(const RgbPicture& picture);

// The CRC-32 that PNG chunks carry (ISO 3309, as zlib's crc32): `crc` is the
// value so far, 0 to start.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace png_encoder
