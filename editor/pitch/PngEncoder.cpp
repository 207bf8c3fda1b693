#include "editor/pitch/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace png_encoder {
namespace {

// ---- CRC-32, eight bytes a step ---------------------------------------------------

using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (size_t slice = 1; slice < tables.size(); ++slice)
            tables[slice][i] = (tables[slice - 1][i] >> 8) ^ tables[0][tables[slice - 1][i] & 0xFF];
    return tables;
}

const CrcTables& Tables() {
    static const CrcTables tables = MakeCrcTables();
    return tables;
}

uint32_t Load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// ---- Deflate's fixed Huffman codes --------------------------------------------------

// A code as it goes out: deflate sends Huffman codes from their first bit,
// and the bit writer fills bytes from their lowest bit, so codes are kept
// bit-reversed. `bits` may carry extra bits after the code.
struct Code {
    uint32_t bits = 0;
    int count = 0;
};

uint32_t Reversed(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    return reversed;
}

Code FixedLiteralOrLength(int symbol) {
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

struct FixedCodes {
    std::array<Code, 256> literal;
    Code endOfBlock;
    // Length 3..258: the length symbol's code followed by its extra bits.
    std::array<Code, 259> length;
    Code distanceOne;    // distance code 0
    Code distanceThree;  // distance code 2
};

FixedCodes MakeFixedCodes() {
    FixedCodes codes{};
    for (int byte = 0; byte < 256; ++byte) codes.literal[byte] = FixedLiteralOrLength(byte);
    codes.endOfBlock = FixedLiteralOrLength(256);
    // The length symbols 257..285: base length and extra bits.
    static constexpr std::array<int, 29> kBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> kExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int length = 3; length <= 258; ++length) {
        size_t i = kBase.size() - 1;
        while (kBase[i] > length) --i;
        const Code symbol = FixedLiteralOrLength(257 + int(i));
        codes.length[length] = {symbol.bits | uint32_t(length - kBase[i]) << symbol.count, symbol.count + kExtra[i]};
    }
    codes.distanceOne = {Reversed(0, 5), 5};
    codes.distanceThree = {Reversed(2, 5), 5};
    return codes;
}

const FixedCodes& Codes() {
    static const FixedCodes codes = MakeFixedCodes();
    return codes;
}

constexpr uint32_t kAdlerModulus = 65521;
constexpr int kMaxMatch = 258;

// The zlib stream of the filtered rows, written as it is made: the deflate
// block's codes and, beside them, the Adler-32 of the bytes they stand for.
class DeflateWriter {
public:
    // Writes at the end of `file`, which grows as needed (MakeRoom).
    explicit DeflateWriter(std::vector<uint8_t>& file) : file_(file), codes_(Codes()) {
        const size_t at = file_.size();
        file_.resize(at + kStartRoom);
        out_ = file_.data() + at;
        // zlib header: deflate with a 32 KB window, fastest; then one final
        // block with the fixed codes (BFINAL 1, BTYPE 01).
        *out_++ = 0x78;
        *out_++ = 0x01;
        Put(1 | 1u << 1, 3);
    }

    // Room for the codes of `bytes` more bytes of data, however they come out.
    void MakeRoom(size_t bytes) {
        const size_t most = bytes / 8 * 9 + 64;  // every byte a 9-bit literal
        const size_t at = size_t(out_ - file_.data());
        if (file_.size() - at >= most) return;
        file_.resize(std::max(file_.size() * 2, at + most));
        out_ = file_.data() + at;
    }

    void Literal(uint8_t byte) {
        Put(codes_.literal[byte]);
        adler1_ += byte;
        if (adler1_ >= kAdlerModulus) adler1_ -= kAdlerModulus;
        adler2_ += adler1_;
        if (adler2_ >= kAdlerModulus) adler2_ -= kAdlerModulus;
        last_ = byte;
        started_ = true;
    }

    // `count` bytes all `byte`.
    void Run(uint8_t byte, size_t count) {
        if (count == 0) return;
        if (!started_ || last_ != byte) {
            Literal(byte);
            --count;
        }
        AdlerOfRun(byte, count);
        Matches(count, codes_.distanceOne);
    }

    // The three bytes (r, g, b), then `more` copies of them.
    void RepeatedPixel(uint8_t r, uint8_t g, uint8_t b, size_t more) {
        Literal(r);
        Literal(g);
        Literal(b);
        if (more == 0) return;
        for (size_t i = 0; i < more; ++i)
            for (const uint8_t byte : {r, g, b}) {
                adler1_ = (adler1_ + byte) % kAdlerModulus;
                adler2_ = (adler2_ + adler1_) % kAdlerModulus;
            }
        Matches(3 * more, codes_.distanceThree);
    }

    // Ends the block and the stream; the file ends with it.
    void Finish() {
        Put(codes_.endOfBlock);
        while (pending_ > 0) {
            *out_++ = uint8_t(buffer_);
            buffer_ >>= 8;
            pending_ -= std::min(pending_, 8);
        }
        const uint32_t adler = adler2_ << 16 | adler1_;
        for (int shift = 24; shift >= 0; shift -= 8) *out_++ = uint8_t(adler >> shift);
        file_.resize(size_t(out_ - file_.data()));
    }

private:
    void Put(Code code) { Put(code.bits, code.count); }
    void Put(uint32_t bits, int count) {
        buffer_ |= uint64_t(bits) << pending_;
        pending_ += count;
        if (pending_ >= 32) {
            const uint32_t word = uint32_t(buffer_);
            out_[0] = uint8_t(word);
            out_[1] = uint8_t(word >> 8);
            out_[2] = uint8_t(word >> 16);
            out_[3] = uint8_t(word >> 24);
            out_ += 4;
            buffer_ >>= 32;
            pending_ -= 32;
        }
    }

    // Matches at one distance covering `count` bytes; what is too short for
    // a match (under 3 bytes) repeats the last byte as literals, which is
    // right for distance 1 and never needed at distance 3 (counts there are
    // multiples of 3).
    void Matches(size_t count, Code distance) {
        while (count >= 3) {
            size_t length = std::min<size_t>(count, kMaxMatch);
            // Leave at least 3 for the next match.
            if (count > kMaxMatch && count - kMaxMatch < 3) length = count - 3;
            Put(codes_.length[length]);
            Put(distance);
            count -= length;
        }
        for (; count > 0; --count) Put(codes_.literal[last_]);
    }

    // The Adler-32 sums after `count` bytes all `byte`, in closed form.
    void AdlerOfRun(uint8_t byte, size_t count) {
        const uint64_t n = count % (uint64_t(kAdlerModulus) * 2);  // the sums repeat with this period
        const uint64_t s1 = adler1_;
        const uint64_t added = n * (n + 1) / 2 % kAdlerModulus * byte;
        adler2_ = uint32_t((adler2_ + n % kAdlerModulus * s1 + added) % kAdlerModulus);
        adler1_ = uint32_t((s1 + n % kAdlerModulus * byte) % kAdlerModulus);
    }

    static constexpr size_t kStartRoom = 64 * 1024;

    std::vector<uint8_t>& file_;
    uint8_t* out_ = nullptr;
    const FixedCodes& codes_;
    uint64_t buffer_ = 0;
    int pending_ = 0;
    uint32_t adler1_ = 1;
    uint32_t adler2_ = 0;
    uint8_t last_ = 0;
    bool started_ = false;
};

// The byte-wise difference of two pixels' colours (a - b per channel, modulo
// 256), as 0x00RRGGBB.
uint32_t Difference(uint32_t a, uint32_t b) {
    constexpr uint32_t kHigh = 0x808080u;
    a &= 0xFFFFFFu;
    b &= 0xFFFFFFu;
    return (((a | kHigh) - (b & ~kHigh & 0xFFFFFFu)) ^ ((a ^ ~b) & kHigh)) & 0xFFFFFFu;
}

// One row after the "Up" filter byte: the differences from the row above
// (none above the first row: its own bytes), pixel by pixel; runs of equal
// differences become matches.
void WriteRow(DeflateWriter& writer, const uint32_t* row, const uint32_t* above, int width) {
    const auto differenceAt = [&](int x) { return above ? Difference(row[x], above[x]) : row[x] & 0xFFFFFFu; };
    int x = 0;
    while (x < width) {
        const uint32_t difference = differenceAt(x);
        int end = x + 1;
        if (difference == 0 && above) {
            // The common case on a page: the same as the row above.
            while (end < width && ((row[end] ^ above[end]) & 0xFFFFFFu) == 0) ++end;
        } else {
            while (end < width && differenceAt(end) == difference) ++end;
        }
        const size_t pixels = size_t(end - x);
        const uint8_t r = uint8_t(difference >> 16);
        const uint8_t g = uint8_t(difference >> 8);
        const uint8_t b = uint8_t(difference);
        if (r == g && g == b) writer.Run(r, 3 * pixels);
        else writer.RepeatedPixel(r, g, b, pixels - 1);
        x = end;
    }
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    Append32(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Append32(out, Crc32(out.data() + typeAt, 4 + size));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const CrcTables& t = Tables();
    crc = ~crc;
    for (; size >= 8; size -= 8, data += 8) {
        const uint32_t one = crc ^ Load32(data);
        const uint32_t two = Load32(data + 4);
        crc = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^
              t[3][two & 0xFF] ^ t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
    }
    for (; size > 0; --size, ++data) crc = t[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> EncodeRgb(const RgbPicture& picture) {
    if (!picture.pixels || picture.width < 1 || picture.height < 1) return {};
    const size_t width = size_t(picture.width);
    const size_t height = size_t(picture.height);

    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Append32(header, uint32_t(picture.width));
    Append32(header, uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    AppendChunk(file, "IHDR", header.data(), header.size());
    if (picture.pixelsPerMetreX > 0 && picture.pixelsPerMetreY > 0) {
        std::vector<uint8_t> physical;
        Append32(physical, picture.pixelsPerMetreX);
        Append32(physical, picture.pixelsPerMetreY);
        physical.push_back(1);  // the unit is the metre
        AppendChunk(file, "pHYs", physical.data(), physical.size());
    }

    // The IDAT chunk made in place: its length once the stream is done.
    const size_t lengthAt = file.size();
    Append32(file, 0);
    const size_t typeAt = file.size();
    file.insert(file.end(), {'I', 'D', 'A', 'T'});
    DeflateWriter writer(file);
    const uint32_t* above = nullptr;
    for (size_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(picture.pixels) +
                                                            y * picture.bytesPerLine);
        writer.MakeRoom(1 + 3 * width);
        writer.Literal(2);  // filter type: Up
        if (above && std::memcmp(row, above, width * 4) == 0) writer.Run(0, 3 * width);
        else WriteRow(writer, row, above, picture.width);
        above = row;
    }
    writer.Finish();
    const size_t streamSize = file.size() - typeAt - 4;
    for (int i = 0; i < 4; ++i) file[lengthAt + size_t(i)] = uint8_t(uint32_t(streamSize) >> (24 - 8 * i));
    Append32(file, Crc32(file.data() + typeAt, 4 + streamSize));
    AppendChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace png_encoder
