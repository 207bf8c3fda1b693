// Reading a Wine prefix's registry file (system.reg, the HKEY_LOCAL_MACHINE
// hive) and mapping Windows paths to host paths through the prefix's drive
// links. Standard library only, so that any input can be fed to it.
//
// The file is plain text that Wine rewrites whole and replaces:
//
//   WINE REGISTRY Version 2
//   #arch=win64
//   [Software\\Wow6432Node\\Some Vendor\\Some Game] 1700000000
//   #time=1d9...
//   "Location"="C:\\Games\\Some Game"
//   "Count"=dword:00000001
//
// Key names and strings escape "\\", the quote or bracket, control characters
// ("\n", "\t", octal "\0") and every character beyond ASCII as "\x" with up to
// four hex digits (a UTF-16 unit). Decoded text is UTF-8.
//
// Nothing here fails: text that cannot be understood is skipped, and a key or
// value that cannot be read is reported as absent.
//
// A damaged or hostile file cannot make a lookup slow or large: lines longer
// than kMaxLineBytes are skipped (never held whole), the values of the key
// sought are gathered up to kMaxKeyBytes of its lines (later ones are
// dropped), and a value name repeated in a key is found in constant time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::wine {

// Lines longer than this are no key header and no value.
inline constexpr size_t kMaxLineBytes = 64 * 1024;
// The most of a key's value lines that a lookup gathers.
inline constexpr size_t kMaxKeyBytes = 1024 * 1024;

// The values of one key. A value that is not text (dword, hex, a multi-string)
// is listed with no text.
struct KeyValues {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;

    // The text of the value with this name (compared ignoring case, as Windows
    // does; "" is the default value); nothing when missing or not text.
    std::optional<std::string> Text(std::string_view name) const;
};

// Decodes a Wine-escaped string starting at pos and ending before the first
// unescaped terminator (or at the end of the text). On return pos is at the
// terminator, or at the end when there was none.
std::string DecodeString(std::string_view text, size_t& pos, char terminator);

// True when the file says the prefix is 64-bit ("#arch=win64").
bool IsWin64Prefix(std::string_view fileText);

// Finds a key by its path below the hive's root, backslash-separated and
// unescaped, compared ignoring case.
std::optional<KeyValues> FindKey(std::string_view fileText, std::string_view keyPath);

// Finds a key as a 32-bit program sees it: in a 64-bit prefix a key below
// "Software\" is looked for under "Software\Wow6432Node\" first; in a 32-bit
// prefix directly first. Either way the other place is the fallback.
std::optional<KeyValues> FindKeyFor32BitProgram(std::string_view fileText,
                                                std::string_view keyPath);
// The same, reading the file in pieces of the given size (so a large file is
// never held whole) and stopping once the key the prefix prefers is read.
std::optional<KeyValues> FindKeyFor32BitProgram(std::istream& file, std::string_view keyPath,
                                                size_t pieceBytes = 64 * 1024);

// The prefix in use: $WINEPREFIX when set and not empty, else ~/.wine.
std::filesystem::path CurrentPrefix();

// Maps a Windows path such as "C:\Games\CM" to a host path through the drive
// links in <prefix>/dosdevices ("c:" -> ../drive_c). Each existing component
// is matched ignoring case, as Windows does; components that do not exist are
// kept as written. "." is skipped and ".." goes up one component but never
// above the drive's root ("C:\..\Games" is "C:\Games"), so the result always
// lies inside the drive's folder. A path that is not drive-absolute, or whose
// drive has no link, is returned unchanged.
std::string MapWindowsPath(const std::filesystem::path& prefix, std::string_view windowsPath);

}  // namespace platform::wine
