// Upper-casing and case-insensitive comparison of UTF-8 text without a locale.
//
// Covers the letters of the 8-bit code pages the game's users had (ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic): enough to upper-case a tactic
// file's name and to match folder names the way Windows does. Letters outside
// these blocks are kept as they are.
//
// Invalid UTF-8 never fails: each byte that starts no valid sequence counts as
// one character of its own and is copied unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The upper-case letter of a code point, or the code point itself.
char32_t UpperCodePoint(char32_t c);

std::string Utf8ToUpper(std::string_view text);

// Equal after upper-casing both.
bool Utf8EqualIgnoringCase(std::string_view a, std::string_view b);

// Number of characters (code points; a stray byte counts as one).
size_t Utf8Length(std::string_view text);

// The text without its last count characters; empty when it has no more.
std::string_view Utf8DropLast(std::string_view text, size_t count);

// Appends a code point as UTF-8; surrogates and values beyond U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
