#include "editor/pitch/PngWriter.h"

#include <zlib.h>

#include <QIODevice>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define PNG_WRITER_ZERO_UPPER 1
#endif

namespace png_writer {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kColourTypeRgb = 2;
constexpr unsigned char kColourTypeRgba = 6;
constexpr unsigned char kFilterNone = 0;
constexpr unsigned char kUnitMetre = 1;
// The most compressed bytes one IDAT chunk holds.
constexpr uInt kIdatCapacity = 64 * 1024;

// `value` as four bytes, most significant first, as PNG writes every number.
void Put32(unsigned char* at, uint32_t value) {
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}

bool WriteAll(QIODevice& out, const unsigned char* bytes, qint64 size) {
    return out.write(reinterpret_cast<const char*>(bytes), size) == size;
}

// One chunk: the data's length, the type, the data, then the CRC of type and
// data.
bool WriteChunk(QIODevice& out, const char* type, const unsigned char* data, uInt size) {
    unsigned char head[8];
    Put32(head, size);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    // Only with bytes: crc32 given no buffer answers its starting value.
    if (size > 0) crc = crc32(crc, data, size);
    unsigned char tail[4];
    Put32(tail, uint32_t(crc));
    return WriteAll(out, head, 8) && (size == 0 || WriteAll(out, data, size)) && WriteAll(out, tail, 4);
}

#ifdef PNG_WRITER_ZERO_UPPER
__attribute__((target("avx"), noinline)) void ZeroUpperHalves() { _mm256_zeroupper(); }
#endif

// zlib's compressing loops are SSE code, and on the build machine (AMD
// family 1Ah, under a hypervisor) they ran at half speed after code that
// leaves the upper halves of the vector registers in use, as filling or
// copying a large picture does: the sheet's page took 34-41 ms to compress
// right after it was drawn, 16-18 ms once those halves were cleared. So they
// are cleared before every call to deflate, on processors with AVX (where
// the instruction exists); a function call leaves them undefined anyway, so
// nothing of the caller's is lost.
void ClearVectorUpperHalves() {
#ifdef PNG_WRITER_ZERO_UPPER
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) ZeroUpperHalves();
#endif
}

// Ends the deflate stream however the writing ends.
struct DeflateStream {
    z_stream stream{};
    bool started = false;
    ~DeflateStream() {
        if (started) deflateEnd(&stream);
    }
};

}  // namespace

bool WritePng(const QImage& picture, QIODevice& out) {
    if (picture.isNull()) return false;
    const bool alpha = picture.hasAlphaChannel();
    // 0xAARRGGBB words, one a pixel; no copy when the picture is already so.
    const QImage pixels = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull()) return false;
    const int width = pixels.width();
    const int height = pixels.height();
    const int channels = alpha ? 4 : 3;

    if (!WriteAll(out, kSignature, sizeof kSignature)) return false;

    unsigned char header[13];
    Put32(header, uint32_t(width));
    Put32(header + 4, uint32_t(height));
    header[8] = 8;  // bits a channel
    header[9] = alpha ? kColourTypeRgba : kColourTypeRgb;
    header[10] = 0;  // deflate
    header[11] = 0;  // the five filters, one a row
    header[12] = 0;  // not interlaced
    if (!WriteChunk(out, "IHDR", header, sizeof header)) return false;

    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        unsigned char resolution[9];
        Put32(resolution, uint32_t(pixels.dotsPerMeterX()));
        Put32(resolution + 4, uint32_t(pixels.dotsPerMeterY()));
        resolution[8] = kUnitMetre;
        if (!WriteChunk(out, "pHYs", resolution, sizeof resolution)) return false;
    }

    DeflateStream deflater;
    z_stream& stream = deflater.stream;
    if (deflateInit(&stream, kCompressionLevel) != Z_OK) return false;
    deflater.started = true;

    std::vector<unsigned char> idat(kIdatCapacity);
    stream.next_out = idat.data();
    stream.avail_out = kIdatCapacity;
    const auto writeIdat = [&] {
        const uInt size = kIdatCapacity - stream.avail_out;
        stream.next_out = idat.data();
        stream.avail_out = kIdatCapacity;
        return WriteChunk(out, "IDAT", idat.data(), size);
    };

    // One row at a time: its filter byte, then the pixels' channels in
    // PNG's order (red, green, blue, alpha), handed straight to deflate.
    std::vector<unsigned char> row(1 + size_t(channels) * size_t(width));
    row[0] = kFilterNone;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
        unsigned char* to = row.data() + 1;
        if (alpha) {
            for (int x = 0; x < width; ++x, to += 4) {
                const uint32_t p = from[x];
                to[0] = uint8_t(p >> 16);
                to[1] = uint8_t(p >> 8);
                to[2] = uint8_t(p);
                to[3] = uint8_t(p >> 24);
            }
        } else {
            for (int x = 0; x < width; ++x, to += 3) {
                const uint32_t p = from[x];
                to[0] = uint8_t(p >> 16);
                to[1] = uint8_t(p >> 8);
                to[2] = uint8_t(p);
            }
        }
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // Until deflate has taken the whole row (and, after the last row,
        // has given out the end of the stream), emptying a full buffer into
        // a chunk each time.
        do {
            ClearVectorUpperHalves();
            result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (stream.avail_out == 0 && !writeIdat()) return false;
        } while (stream.avail_in > 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    if (stream.avail_out < kIdatCapacity && !writeIdat()) return false;

    return WriteChunk(out, "IEND", nullptr, 0);
}

}  // namespace png_writer
