/*
 * Decodes UTF-8 one character at a time and upper-cases single code points by block arithmetic,
 * without a locale. DecodeAt drives the conversion, comparison and length functions; it reports a
 * length of at least 1, so their loops always advance. Its valid flag separates real characters
 * from stray bytes, which are copied or compared raw.
 */
#include "editor/registry/TextCase.h"

namespace platform {
namespace {

// Decodes one character at pos. A byte that starts no valid sequence is
// returned as "stray" with length 1.
struct Decoded {
    char32_t codePoint;
    size_t length;
    bool valid;
};

// Needs pos < text.size(), as the lead byte is read unchecked. For C3 A9 the lead gives 3, then (3
// << 6) | 0x29 = 0xE9, length 2.
Decoded DecodeAt(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return {lead, 1, false};
    }
    // A cut or broken sequence gives up only its lead byte; the bytes after it are decoded afresh.
    if (pos + length > text.size()) return {lead, 1, false};
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C1 81 would give 0x41, below the 0x80 that two bytes need,
    // so C1 is stray.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {lead, 1, false};
    return {c, length, true};
}

// Within [first, last], pairs of (upper, lower) where the upper letter has the
// given parity.
bool InPairRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

char32_t UpperCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    // Latin-1: a-grave .. thorn, except the division sign; y-diaeresis.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Its capital lies outside Latin-1, so subtracting 0x20 would give the wrong letter.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: upper letter even, lower odd (dotless i has no pair here).
    if ((InPairRange(c, 0x100, 0x137) || InPairRange(c, 0x14A, 0x177)) && (c & 1) && c != 0x131)
        return c - 1;
    // ... and upper odd, lower even.
    if ((InPairRange(c, 0x139, 0x148) || InPairRange(c, 0x179, 0x17E)) && !(c & 1)) return c - 1;
    // Greek.
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3C9)) return c - 0x20;
    // Both small sigmas share one capital, so they compare equal.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    // Cyrillic: a .. ya, then io .. dzhe, then the paired extended letters.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((InPairRange(c, 0x460, 0x481) || InPairRange(c, 0x48A, 0x4BF) ||
         InPairRange(c, 0x4D0, 0x52F)) &&
        (c & 1))
        return c - 1;
    // Parity is reversed in this stretch: 0x4C2 goes to 0x4C1.
    if (InPairRange(c, 0x4C1, 0x4CE) && !(c & 1)) return c - 1;
    // This capital comes before the pairs above, not next to its small letter.
    if (c == 0x4CF) return 0x4C0;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8ToUpper(std::string_view text) {
    std::string out;
    // The mappings keep a character's encoded length, so this is exactly the output's size.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        if (d.valid)
            AppendUtf8(out, UpperCodePoint(d.codePoint));
        else
            out += text[pos];
        pos += d.length;
    }
    return out;
}

bool Utf8EqualIgnoringCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const Decoded da = DecodeAt(a, i);
        const Decoded db = DecodeAt(b, j);
        // A stray E9 and a properly encoded U+00E9 both carry codePoint 0xE9; only this flag tells
        // them apart.
        if (da.valid != db.valid) return false;
        if (da.valid ? UpperCodePoint(da.codePoint) != UpperCodePoint(db.codePoint)
                     : a[i] != b[j])
            return false;
        i += da.length;
        j += db.length;
    }
    // Both must be used up, or a prefix would count as equal.
    return i == a.size() && j == b.size();
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) pos += DecodeAt(text, pos).length;
    return count;
}

// The result is a view into the caller's text, cut on a character boundary.
std::string_view Utf8DropLast(std::string_view text, size_t count) {
    const size_t length = Utf8Length(text);
    if (length <= count) return {};
    // Cannot wrap below zero, because the return above handles length <= count.
    size_t keep = length - count;
    size_t pos = 0;
    while (keep-- > 0) pos += DecodeAt(text, pos).length;
    return text.substr(0, pos);
}

}  // namespace platform
