// A tactic file as a share code: one line of plain ASCII that carries every
// byte of the file, so a tactic travels in a forum post or a chat and comes
// back as the same file, byte for byte.
//
// The format, version 1:
//
//   PW1.<base64url of the payload, no padding>
//
//   payload = file length      LEB128, shortest form (1461 .. kMaxFileSize)
//             deflated length  LEB128, shortest form
//             check            CRC-32 (zlib's), big-endian, over the file's
//                              bytes and then the deflated bytes
//             deflated bytes   raw deflate (zlib, level 9) primed with the
//                              preset dictionary ShareCodeDictionary()
//
// The check over the file's bytes catches any change that reaches them; going
// on over the deflated bytes catches a change to the bits deflate leaves
// unused in its last byte, and strict base64 (its unused bits zero) catches
// the same in the last character. The lengths up front say where the code
// ends, so a character added or dropped anywhere makes the code end
// elsewhere than the text around it does, and is refused.
//
// Reading a code ignores what forums and mail add around it: text before
// the marker (the marker starts a word), spaces, line breaks and ">" quote
// marks between its characters, and a "[code]...[/code]" wrapper or text
// after it, once the code has ended at a character that cannot be part of
// it. Sizes are checked before anything is inflated, and at most the length
// the code names is ever inflated.
//
// Standard library and zlib only: no Qt, so tests and the fuzzer need no
// display.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace share_code {

inline constexpr std::string_view kMarker = "PW";
inline constexpr int kVersion = 1;
// The lengths a share code carries: those the editor opens (a tactic of
// 1461 bytes or more), up to a size no tactic comes near.
inline constexpr std::size_t kMinFileSize = 1461;
inline constexpr std::size_t kMaxFileSize = 65536;

// Why a text was not read as a file.
enum class Refusal {
    None,              // read
    NoCode,            // no "PW<version>." marker: an unknown marker or no code at all
    NewerVersion,      // a marker of a later format version
    CutShort,          // the text ends before the code does
    CheckFailed,       // the check value, the lengths or the deflated data do not agree
    UnacceptedLength,  // the file length named is not one the editor accepts
};

struct DecodeResult {
    Refusal refusal = Refusal::None;
    std::string bytes;      // the file, when read
    std::size_t begin = 0;  // where the code's marker starts in the text
};

// The code of a whole tactic file. False, with `reason` set, for a file
// shorter than kMinFileSize or longer than kMaxFileSize (or a failure of
// zlib); `code` is then empty.
bool Encode(const std::string& fileBytes, std::string& code, std::string& reason);

// The first code in `text` read back into the file's bytes, or the reason it
// was refused. Nothing but the returned bytes comes from it.
DecodeResult Decode(std::string_view text);

// True when `text` holds something that starts like a code (a marker at the
// start of a word): a paste or a drop worth opening the import dialog for.
bool LooksLikeCode(std::string_view text);

// One sentence for the user saying why a code was refused, e.g.
// "The share code was made by a newer version of pitchwright."
std::string RefusalText(Refusal refusal);

// The preset dictionary of version 1: the bytes 313-1475 of a typical
// 4-4-2 tactic of the 2001-02 edition, built by code. Part of the format:
// it must never change for version 1.
const std::string& ShareCodeDictionary();

}  // namespace share_code
