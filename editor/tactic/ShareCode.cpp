/*
 * Turns a tactic file into a text code and back. Encode deflates the bytes against a preset
 * dictionary, puts both lengths and a CRC in front, and writes the whole as base64 after a
 * versioned marker. Decode finds the marker, pulls bytes through a CodeReader and checks them in
 * the order they arrive: file length, deflated length, CRC value, deflated bytes, end of the code,
 * then the inflation and the CRC itself. Both directions need the same dictionary bytes, and the
 * first failing check decides the refusal.
 */
#include "editor/tactic/ShareCode.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>

namespace share_code {
namespace {

// The order has to agree with ValueOf, which turns each character back into its index here; the
// last two characters stand for 62 and 63.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kCheckSize = 4;
// Raw deflate (no zlib header: the code carries its own lengths and check).
constexpr int kWindowBits = -15;
// The most digits a version number is read with: more is no version we know.
constexpr std::size_t kMaxVersionDigits = 6;

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
bool IsCodeChar(char c) { return ValueOf(c) >= 0; }
// What forums and mail put between a code's characters.
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest deflate stream a file of `size` bytes can need (zlib's bound
// for raw deflate with its default memory level, and some to spare).
std::size_t DeflatedBound(std::size_t size) { return size + (size >> 12) + (size >> 14) + (size >> 25) + 64; }

// Writes the low seven bits first, with the top bit set on every byte but the last. A length of
// 1476 becomes C4 0B: 1476 & 0x7F is 0x44, marked 0xC4, and 1476 >> 7 is 11.
void PutVarint(std::string& out, std::size_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

uint32_t Crc(uint32_t crc, const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}
// The second call goes on from the first one's result, so the value is the CRC of the file's bytes
// followed directly by the deflated ones. Encode and Decode must both pass them in this order.
uint32_t CheckOf(const std::string& file, const std::string& deflated) {
    return Crc(Crc(static_cast<uint32_t>(crc32(0, nullptr, 0)), file), deflated);
}

std::string Base64Url(const std::string& bytes) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += kAlphabet[(bits >> count) & 63];
        }
    }
    // The 2 or 4 bits left over move to the top of a final character and are padded with zeros.
    // The single byte FF gives "_w": 63 first, then the two remaining bits as 110000, which is 48.
    if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
    return out;
}

// The code's characters after its marker, one byte at a time: skips what
// forums put between them and stops at the first character that is neither.
class CodeReader {
public:
    CodeReader(std::string_view text, std::size_t start) : text_(text), at_(start) {}

    // The next byte, or nothing when the code's characters run out.
    std::optional<unsigned char> NextByte() {
        // A character brings six bits, so a byte needs one or two of them, and four characters
        // make three bytes with 4, 2 and then 0 bits left over. The 16-bit mask is ample, as at
        // most 12 bits are wanted at once.
        while (count_ < 8) {
            const std::optional<int> value = NextValue();
            if (!value) return std::nullopt;
            bits_ = ((bits_ << 6) | static_cast<uint32_t>(*value)) & 0xFFFF;
            count_ += 6;
        }
        count_ -= 8;
        return static_cast<unsigned char>(bits_ >> count_);
    }

    // True when the bytes read end the code as strict base64 ends it: the
    // last character's unused bits zero, and the character right after it
    // not one a code could go on with.
    bool EndsHere() const {
        // The count_ bits still unread are the padding the encoder made zero. Reading "_x" instead
        // of "_w" would yield the same byte FF, but its last four bits are 0001, so it is refused.
        if ((bits_ & ((1u << count_) - 1)) != 0) return false;
        // Only the directly following character counts, before any skipping: a space or line break
        // here ends the code, while another code character means the text runs on past the
        // lengths. Call this after a byte was read, since lastAt_ has no meaning before.
        return lastAt_ + 1 >= text_.size() || !IsCodeChar(text_[lastAt_ + 1]);
    }

private:
    std::optional<int> NextValue() {
        while (at_ < text_.size() && IsSkipped(text_[at_])) ++at_;
        if (at_ >= text_.size() || !IsCodeChar(text_[at_])) return std::nullopt;
        lastAt_ = at_;
        return ValueOf(text_[at_++]);
    }

    std::string_view text_;
    std::size_t at_;
    std::size_t lastAt_ = 0;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// A LEB128 number in its shortest form, at most three bytes (enough for
// kMaxFileSize). Nothing when the code is cut short; `valid` false for a
// longer or not the shortest form.
std::optional<std::size_t> ReadVarint(CodeReader& reader, bool& valid) {
    std::size_t value = 0;
    valid = true;
    for (int i = 0; i < 3; ++i) {
        const std::optional<unsigned char> byte = reader.NextByte();
        if (!byte) return std::nullopt;
        value |= static_cast<std::size_t>(*byte & 0x7F) << (7 * i);
        if ((*byte & 0x80) == 0) {
            // A zero final byte adds nothing, so C4 8B 00 would read as 1476 just like C4 0B;
            // refusing it leaves one spelling for each length.
            if (i > 0 && *byte == 0) valid = false;  // not the shortest form
            return value;
        }
    }
    valid = false;
    return value;
}

struct Marker {
    std::size_t begin = 0;    // the "P"
    std::size_t codeAt = 0;   // the first character after the "."
    std::size_t version = 0;  // kTooLong: more digits than any version has
};
constexpr std::size_t kTooLong = static_cast<std::size_t>(-1);

// The first "PW<digits>." that starts a word.
std::optional<Marker> FindMarker(std::string_view text) {
    // Candidates that fail are passed over and the search goes on one character later. In "xPW1."
    // the marker follows a code character and is skipped, "PW." has no digits, while "[PW1." is
    // accepted because a bracket is no code character.
    for (std::size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + 1)) {
        if (at > 0 && IsCodeChar(text[at - 1])) continue;
        std::size_t end = at + kMarker.size();
        std::size_t version = 0;
        const std::size_t digitsAt = end;
        while (end < text.size() && IsDigit(text[end])) {
            if (end - digitsAt < kMaxVersionDigits) version = version * 10 + static_cast<std::size_t>(text[end] - '0');
            ++end;
        }
        if (end == digitsAt || end >= text.size() || text[end] != '.') continue;
        if (end - digitsAt > kMaxVersionDigits) version = kTooLong;
        return Marker{at, end + 1, version};
    }
    return std::nullopt;
}

bool Deflate(const std::string& file, std::string& deflated) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, kWindowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const std::string& dictionary = ShareCodeDictionary();
    bool done = deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                                     static_cast<uInt>(dictionary.size())) == Z_OK;
    // Room for the worst case, because the single Z_FINISH call below must finish the stream in
    // one go; anything but Z_STREAM_END counts as failure. The string is then cut to the bytes
    // written.
    deflated.assign(deflateBound(&stream, static_cast<uLong>(file.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    stream.avail_in = static_cast<uInt>(file.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = static_cast<uInt>(deflated.size());
    done = done && deflate(&stream, Z_FINISH) == Z_STREAM_END;
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    return done;
}

// Inflates exactly `deflated` into exactly `size` bytes, or refuses.
Refusal Inflate(const std::string& deflated, std::size_t size, std::string& file) {
    z_stream stream{};
    if (inflateInit2(&stream, kWindowBits) != Z_OK) return Refusal::CheckFailed;
    const std::string& dictionary = ShareCodeDictionary();
    Refusal refusal = Refusal::CheckFailed;
    if (inflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size())) == Z_OK) {
        // The buffer has exactly the promised length and zlib gets no more room, so a stream that
        // expands further cannot reach its end and is refused instead of growing memory.
        file.assign(size, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
        stream.avail_in = static_cast<uInt>(deflated.size());
        stream.next_out = reinterpret_cast<Bytef*>(file.data());
        stream.avail_out = static_cast<uInt>(size);
        // The stream must end with its last byte and the file's last byte.
        if (inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0)
            refusal = Refusal::None;
    }
    inflateEnd(&stream);
    if (refusal != Refusal::None) file.clear();
    return refusal;
}

}  // namespace

bool Encode(const std::string& fileBytes, std::string& code, std::string& reason) {
    code.clear();
    if (fileBytes.size() < kMinFileSize) {
        reason = "A tactic file has at least 1461 bytes; this one has " + std::to_string(fileBytes.size()) + ".";
        return false;
    }
    if (fileBytes.size() > kMaxFileSize) {
        reason = "The file is too large for a share code (" + std::to_string(fileBytes.size()) +
                 " bytes; at most " + std::to_string(kMaxFileSize) + ").";
        return false;
    }
    std::string deflated;
    if (!Deflate(fileBytes, deflated)) {
        reason = "The tactic could not be compressed.";
        return false;
    }
    std::string payload;
    PutVarint(payload, fileBytes.size());
    PutVarint(payload, deflated.size());
    const uint32_t check = CheckOf(fileBytes, deflated);
    for (int shift = 24; shift >= 0; shift -= 8) payload += static_cast<char>((check >> shift) & 0xFF);
    payload += deflated;
    code = std::string(kMarker) + std::to_string(kVersion) + "." + Base64Url(payload);
    reason.clear();
    return true;
}

DecodeResult Decode(std::string_view text) {
    DecodeResult result;
    const std::optional<Marker> marker = FindMarker(text);
    if (!marker) {
        result.refusal = Refusal::NoCode;
        return result;
    }
    // Set before the version is judged, so a refused code still tells where its marker starts;
    // without a marker begin stays 0.
    result.begin = marker->begin;
    // Only the first marker is judged: a leading "PW2." gives NewerVersion even if a version 1
    // code follows, and "PW0." counts as no code.
    if (marker->version != static_cast<std::size_t>(kVersion)) {
        result.refusal = marker->version > static_cast<std::size_t>(kVersion) ? Refusal::NewerVersion : Refusal::NoCode;
        return result;
    }
    CodeReader reader(text, marker->codeAt);
    const auto refuse = [&result](Refusal refusal) {
        result.refusal = refusal;
        return result;
    };

    bool valid = true;
    const std::optional<std::size_t> fileSize = ReadVarint(reader, valid);
    if (!fileSize) return refuse(Refusal::CutShort);
    if (!valid) return refuse(Refusal::CheckFailed);
    // Both sizes are bounded before anything is read into memory.
    if (*fileSize < kMinFileSize || *fileSize > kMaxFileSize) return refuse(Refusal::UnacceptedLength);
    const std::optional<std::size_t> deflatedSize = ReadVarint(reader, valid);
    if (!deflatedSize) return refuse(Refusal::CutShort);
    // The named deflated length must be possible for the file length: for 1476 bytes the bound is
    // 1476 + 0 + 0 + 0 + 64 = 1540, so the reserve below stays small whatever the text says.
    if (!valid || *deflatedSize == 0 || *deflatedSize > DeflatedBound(*fileSize)) return refuse(Refusal::CheckFailed);

    uint32_t check = 0;
    for (std::size_t i = 0; i < kCheckSize; ++i) {
        const std::optional<unsigned char> byte = reader.NextByte();
        if (!byte) return refuse(Refusal::CutShort);
        check = (check << 8) | *byte;
    }
    std::string deflated;
    deflated.reserve(*deflatedSize);
    while (deflated.size() < *deflatedSize) {
        const std::optional<unsigned char> byte = reader.NextByte();
        if (!byte) return refuse(Refusal::CutShort);
        deflated += static_cast<char>(*byte);
    }
    if (!reader.EndsHere()) return refuse(Refusal::CheckFailed);

    std::string file;
    if (Inflate(deflated, *fileSize, file) != Refusal::None) return refuse(Refusal::CheckFailed);
    // A changed stream can still inflate to the right length; comparing the CRC of both strings
    // with the transmitted one is there to catch that, and only then are the bytes handed out.
    if (CheckOf(file, deflated) != check) return refuse(Refusal::CheckFailed);
    result.bytes = std::move(file);
    return result;
}

bool LooksLikeCode(std::string_view text) { return FindMarker(text).has_value(); }

std::string RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return "The share code was read.";
        case Refusal::NoCode:
            return "No pitchwright share code was found: a code starts with \"PW1.\" (unknown marker).";
        case Refusal::NewerVersion: return "The share code was made by a newer version of pitchwright.";
        case Refusal::CutShort: return "The share code is cut short: some of its end is missing.";
        case Refusal::CheckFailed:
            return "The share code fails its check: a character was changed, added or dropped on the way.";
        case Refusal::UnacceptedLength:
            return "The share code holds a file of a length the editor does not accept (a tactic has 1461 to " +
                   std::to_string(kMaxFileSize) + " bytes).";
    }
    return {};
}

const std::string& ShareCodeDictionary() {
    static const std::string dictionary = [] {
        // A 4-4-2 (x 0-26 across, y 0-35 from the own goal), shifted with the
        // ball's zone: zones 1-12 run three across, four up the pitch.
        constexpr std::array<std::array<int, 2>, 11> kBase{{{13, 1},
                                                             {3, 8},
                                                             {9, 7},
                                                             {17, 7},
                                                             {23, 8},
                                                             {3, 18},
                                                             {9, 17},
                                                             {17, 17},
                                                             {23, 18},
                                                             {10, 27},
                                                             {16, 27}}};
        std::string bytes(1476, '\0');
        const auto setWord = [&bytes](std::size_t offset, uint32_t word) {
            for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((word >> (8 * i)) & 0xFF);
        };
        for (int slot = 1; slot <= 11; ++slot) {
            for (int zone = 1; zone <= 12; ++zone) {
                // Zone 6 gives across 1 and up 1. For slot 2 with the ball that makes x 3 + 2 = 5
                // and y 8 + 3 + 2 = 13, stored at 217 + 192 + 48 + 20 = 477 as the bytes 05 00 0D
                // 00.
                const int across = (zone - 1) % 3 - 1;
                const int up = (zone - 1) / 3;
                for (const bool withBall : {false, true}) {
                    int x = kBase[slot - 1][0] + (slot == 1 ? across : 2 * across);
                    int y = kBase[slot - 1][1] + (slot == 1 ? 0 : 3 * up + (withBall ? 2 : 0));
                    // Each slot takes 96 bytes: twelve 4-byte words without the ball, then twelve
                    // with it. Slot 1 starts at 313 and slot 11 ends at 1368, right before the
                    // word at 1369.
                    const std::size_t offset = 217 + 96 * slot + (withBall ? 48 : 0) + 4 * (zone - 1);
                    setWord(offset, static_cast<uint32_t>(x) + 65536u * static_cast<uint32_t>(y));
                }
            }
            setWord(1365 + 8 * slot, 0x2 | 0x40 | 0x400 | 0x8000 | 0x20000 | 0x80000 | 0x200000 | 0x400000 |
                                         0x2000000 | 0x8000000 | 0x10000000);
            setWord(1369 + 8 * slot, 0x9);
            bytes[1460 + slot] = 0x09;
        }
        setWord(1369, 0x00025528);
        bytes[1472] = static_cast<char>(0xF2);
        bytes[1473] = static_cast<char>(0xFF);
        bytes[1474] = static_cast<char>(0xFF);
        bytes[1475] = static_cast<char>(0xF2);
        // Cuts off the 313 bytes before the first position, which were never filled, leaving 1163.
        return bytes.substr(313);
    }();
    return dictionary;
}

}  // namespace share_code
