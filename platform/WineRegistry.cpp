/*
 * Looks up keys and values in the text of a Wine registry file, and turns Windows paths into host
 * paths through a prefix's "dosdevices" folder. FindKeyFor32BitProgram decides which of two key
 * paths FindKey tries first; FindKey scans the headers and hands the offset after the matching one
 * to ReadValues, which reads up to the next header. Both decode names with DecodeString, which
 * moves the caller's position, so comparing that position with the length shows whether the
 * closing character was found. No result is kept between calls: each lookup scans the text again.
 */
#include "platform/WineRegistry.h"

#include <cstdlib>
#include <system_error>

#include "platform/TextCase.h"

namespace platform::wine {
namespace {

// The -1 for anything but a hex digit is what ends the digit loop in DecodeString.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Collects UTF-16 units from "\x" escapes and joins surrogate pairs.
class Utf16Joiner {
public:
    explicit Utf16Joiner(std::string& out) : out_(out) {}

    void Unit(char32_t unit) {
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
            // Each half carries ten bits: D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        // A high surrogate still waiting here has no partner, so it is written as U+FFFD before
        // the new unit is handled. Two high ones in a row therefore lose only the first.
        Flush();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_ = unit;
        else
            AppendUtf8(out_, unit);  // a lone low surrogate becomes U+FFFD
    }
    // Anything but a unit ends a pending high surrogate.
    void Flush() {
        if (high_ != 0) AppendUtf8(out_, 0xFFFD);
        high_ = 0;
    }

private:
    // Borrowed from DecodeString, which must flush before it appends to the same string itself, or
    // a pending unit would come out late.
    std::string& out_;
    char32_t high_ = 0;
};

std::string_view TrimRight(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Calls visit(line) for each line (without its line end) until it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, size_t start, Visit visit) {
    // `visit` also gets the index of the line end, which is text.size() for a last line without
    // one. A start past the end visits nothing, so passing that index plus one is fine.
    size_t pos = start;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (!visit(text.substr(pos, stop - pos), stop)) return;
        pos = stop + 1;
    }
}

// Reads the values from the lines that follow a key's header.
KeyValues ReadValues(std::string_view text, size_t afterHeader) {
    KeyValues key;
    ForEachLine(text, afterHeader, [&](std::string_view rawLine, size_t) {
        const std::string_view line = TrimRight(rawLine);
        if (!line.empty() && line.front() == '[') return false;  // the next key
        std::string name;
        size_t pos = 0;
        if (StartsWith(line, "@=")) {
            // The key's default value keeps an empty name; position 1 is its '=', where the quoted
            // branch also ends.
            pos = 1;
        } else if (!line.empty() && line.front() == '"') {
            pos = 1;
            name = DecodeString(line, pos, '"');
            if (pos >= line.size()) return true;  // unterminated name
            ++pos;
            if (pos >= line.size() || line[pos] != '=') return true;
        } else {
            return true;  // "#time=", continuation of hex data, blank, or garbage
        }
        ++pos;  // past '='
        const std::string_view data = line.substr(pos);
        std::optional<std::string> textValue;
        // Index of the opening quote within `data`: 0 for a plain string, 7 after a prefix such as
        // str(2): with its seven characters.
        size_t quote = std::string_view::npos;
        if (StartsWith(data, "\""))
            quote = 0;
        else if (StartsWith(data, "str(1):\"") || StartsWith(data, "str(2):\""))
            quote = 7;  // plain and expandable strings are both text
        if (quote != std::string_view::npos) {
            size_t at = quote + 1;
            std::string decoded = DecodeString(data, at, '"');
            if (at < data.size()) textValue = std::move(decoded);  // only when terminated
        }
        // Data that is not text is stored too, with no text, so it also blocks a later value of
        // the same name.
        for (const auto& existing : key.values)
            if (Utf8EqualIgnoringCase(existing.first, name)) return true;  // first one counts
        key.values.emplace_back(std::move(name), std::move(textValue));
        return true;
    });
    return key;
}

}  // namespace

// Nothing comes back both for a missing name and for a value that is not text. An empty name asks
// for the default value.
std::optional<std::string> KeyValues::Text(std::string_view name) const {
    for (const auto& [valueName, text] : values)
        if (Utf8EqualIgnoringCase(valueName, name)) return text;
    return std::nullopt;
}

// Starts at `pos` and leaves it on the terminator, or at text.size() when there is none. An
// escaped terminator does not end the string.
std::string DecodeString(std::string_view text, size_t& pos, char terminator) {
    std::string out;
    Utf16Joiner joiner(out);
    while (pos < text.size() && text[pos] != terminator) {
        const char c = text[pos++];
        if (c != '\\') {
            joiner.Flush();
            out += c;
            continue;
        }
        if (pos >= text.size()) break;  // a lone backslash at the end
        const char e = text[pos++];
        if (e == 'x') {
            char32_t unit = 0;
            int digits = 0;
            // At most four digits belong to the escape: "\x00e9e" is the unit 00E9 followed by a
            // plain "e".
            while (digits < 4 && pos < text.size() && HexValue(text[pos]) >= 0) {
                unit = unit * 16 + static_cast<char32_t>(HexValue(text[pos++]));
                ++digits;
            }
            // "\x" without a hex digit after it stands for the letter x.
            if (digits == 0) {
                joiner.Flush();
                out += 'x';
            } else {
                joiner.Unit(unit);
            }
            continue;
        }
        joiner.Flush();
        if (e >= '0' && e <= '7') {
            // Up to three octal digits make one code point: "\101" is (1 * 8 + 0) * 8 + 1 = 65,
            // the letter A.
            unsigned value = static_cast<unsigned>(e - '0');
            for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' &&
                                 text[pos] <= '7';
                 ++digits)
                value = value * 8 + static_cast<unsigned>(text[pos++] - '0');
            AppendUtf8(out, value);
            continue;
        }
        switch (e) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'e': out += '\x1b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        default: out += e; break;  // "\\", "\"", "\[", "\]" and anything else: the character
        }
    }
    joiner.Flush();
    return out;
}

// A file without the line counts as not 64-bit.
bool IsWin64Prefix(std::string_view fileText) {
    // The "#arch=" line sits in the file's short header, before the first key.
    bool win64 = false;
    ForEachLine(fileText, 0, [&](std::string_view rawLine, size_t) {
        const std::string_view line = TrimRight(rawLine);
        if (!line.empty() && line.front() == '[') return false;
        if (StartsWith(line, "#arch=")) {
            win64 = line.substr(6) == "win64";
            return false;
        }
        return true;
    });
    return win64;
}

std::optional<KeyValues> FindKey(std::string_view fileText, std::string_view keyPath) {
    std::optional<KeyValues> found;
    std::string name;
    ForEachLine(fileText, 0, [&](std::string_view line, size_t lineEnd) {
        // Decoding never makes a name longer, so shorter lines cannot match.
        if (line.size() < keyPath.size() + 2 || line.front() != '[') return true;
        size_t pos = 1;
        name = DecodeString(line, pos, ']');
        // Whatever follows the closing bracket on the header line is ignored.
        if (pos >= line.size()) return true;  // no closing bracket
        if (!Utf8EqualIgnoringCase(name, keyPath)) return true;
        found = ReadValues(fileText, lineEnd + 1);
        // The first matching header wins; a later one with the same name is not merged in.
        return false;
    });
    return found;
}

// A 32-bit program's "Software\Foo" lies under "Software\Wow6432Node\Foo" in a 64-bit prefix, so
// that path is tried first there and the plain one first elsewhere. The other serves as fallback.
std::optional<KeyValues> FindKeyFor32BitProgram(std::string_view fileText,
                                                std::string_view keyPath) {
    static constexpr std::string_view kSoftware = "Software\\";
    static constexpr std::string_view kRedirected = "Software\\Wow6432Node\\";
    // Keys outside Software are looked up only under the path given.
    if (!Utf8EqualIgnoringCase(keyPath.substr(0, kSoftware.size()), kSoftware))
        return FindKey(fileText, keyPath);
    const std::string redirected =
        std::string(kRedirected) + std::string(keyPath.substr(kSoftware.size()));
    const bool win64 = IsWin64Prefix(fileText);
    // Both views point into `redirected` or the caller's text, so `redirected` has to live until
    // the last lookup.
    const std::string_view first = win64 ? std::string_view(redirected) : keyPath;
    const std::string_view second = win64 ? keyPath : std::string_view(redirected);
    if (auto key = FindKey(fileText, first)) return key;
    return FindKey(fileText, second);
}

std::filesystem::path CurrentPrefix() {
    // An empty variable is treated as unset, here and for HOME; with neither, the result is
    // "./.wine".
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".wine";
}

// Walks the path one component at a time, because Windows ignores case in names and the host may
// not. A path without a drive letter, or on a drive the prefix lacks, comes back unchanged.
std::string MapWindowsPath(const std::filesystem::path& prefix, std::string_view windowsPath) {
    namespace fs = std::filesystem;
    const std::string unchanged(windowsPath);
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (windowsPath.size() < 2 || !isLetter(windowsPath[0]) || windowsPath[1] != ':')
        return unchanged;
    if (windowsPath.size() > 2 && windowsPath[2] != '\\' && windowsPath[2] != '/')
        return unchanged;  // "C:games" is relative to a drive's current folder

    std::error_code error;
    // Setting bit 0x20 lowers an ASCII letter, 'C' (0x43) to 'c' (0x63); the letter check above
    // makes this valid.
    const char drive = static_cast<char>(windowsPath[0] | 0x20);
    fs::path host = prefix / "dosdevices" / (std::string(1, drive) + ":");
    if (!fs::is_directory(host, error)) return unchanged;
    // Show the drive's real folder (drive_c) rather than the link when it resolves.
    if (fs::path real = fs::canonical(host, error); !error) host = real;

    std::string_view rest = windowsPath.substr(2);
    bool matching = true;  // false once a component is missing: the rest is kept as written
    while (!rest.empty()) {
        const size_t cut = rest.find_first_of("\\/");
        const std::string_view component = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        // Doubled and trailing separators give empty components, which are dropped.
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (host.has_parent_path()) host = host.parent_path();
            continue;
        }
        const std::string wanted(component);
        // The exact spelling is tried first; only when it is absent is the folder searched, so
        // "games" can find "Games". If several entries differ only in case, the first one listed
        // is taken.
        if (matching && !fs::exists(host / wanted, error)) {
            std::string match;
            for (fs::directory_iterator it(host, error), end; !error && it != end;
                 it.increment(error)) {
                const std::string entry = it->path().filename().string();
                if (Utf8EqualIgnoringCase(entry, wanted)) {
                    match = entry;
                    break;
                }
            }
            if (match.empty()) {
                // Nothing can exist below a missing folder, so the search stops, but the path is
                // still built to its end, which suits a file yet to be created.
                matching = false;
                host /= wanted;
            } else {
                host /= match;
            }
            error.clear();
            continue;
        }
        host /= wanted;
    }
    return host.string();
}

}  // namespace platform::wine
