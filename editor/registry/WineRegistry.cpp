#include "editor/registry/WineRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "editor/registry/TextCase.h"

namespace platform::wine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Joins UTF-16 units from "\x" escapes into characters; a high surrogate
// waits in `high` for its low half.
class Utf16Joiner {
public:
    Utf16Joiner(std::string& out, char32_t& high) : out_(out), high_(high) {}

    void Unit(char32_t unit) {
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
            AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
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
    std::string& out_;
    char32_t& high_;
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
    std::unordered_set<std::string> seen;  // upper-cased names of the values kept
    ForEachLine(text, afterHeader, [&](std::string_view rawLine, size_t) {
        if (rawLine.size() > kMaxLineBytes) return true;  // no value of this size is read
        const std::string_view line = TrimRight(rawLine);
        if (!line.empty() && line.front() == '[') return false;  // the next key
        std::string name;
        size_t pos = 0;
        if (StartsWith(line, "@=")) {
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
        if (!seen.insert(Utf8ToUpper(name)).second) return true;  // the first one counts
        key.values.emplace_back(std::move(name), std::move(textValue));
        return true;
    });
    return key;
}

}  // namespace

std::optional<std::string> KeyValues::Text(std::string_view name) const {
    for (const auto& [valueName, text] : values)
        if (Utf8EqualIgnoringCase(valueName, name)) return text;
    return std::nullopt;
}

namespace {

// Decodes an escaped string one character at a time, so that a comparison can
// stop at the first character that differs.
class Decoder {
public:
    Decoder(std::string_view text, size_t pos, char terminator)
        : text_(text), pos_(pos), terminator_(terminator) {}

    size_t Position() const { return pos_; }

    // Appends the next character to out (nothing for the first half of a
    // surrogate pair). False at the terminator or the end of the text.
    bool Step(std::string& out) {
        if (pos_ >= text_.size() || text_[pos_] == terminator_) return false;
        Utf16Joiner joiner(out, high_);
        const char c = text_[pos_++];
        if (c != '\\') {
            joiner.Flush();
            out += c;
            return true;
        }
        if (pos_ >= text_.size()) {  // a lone backslash at the end
            joiner.Flush();
            return false;
        }
        const char e = text_[pos_++];
        if (e == 'x') {
            char32_t unit = 0;
            int digits = 0;
            while (digits < 4 && pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
                unit = unit * 16 + static_cast<char32_t>(HexValue(text_[pos_++]));
                ++digits;
            }
            if (digits == 0) {
                joiner.Flush();
                out += 'x';
            } else {
                joiner.Unit(unit);
            }
            return true;
        }
        joiner.Flush();
        if (e >= '0' && e <= '7') {
            unsigned value = static_cast<unsigned>(e - '0');
            for (int digits = 1; digits < 3 && pos_ < text_.size() && text_[pos_] >= '0' &&
                                 text_[pos_] <= '7';
                 ++digits)
                value = value * 8 + static_cast<unsigned>(text_[pos_++] - '0');
            AppendUtf8(out, value);
            return true;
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
        return true;
    }

    // Ends a pending surrogate.
    void Finish(std::string& out) { Utf16Joiner(out, high_).Flush(); }

private:
    std::string_view text_;
    size_t pos_;
    char terminator_;
    char32_t high_ = 0;
};

// Whether the escaped name starting at pos and ending at the unescaped
// terminator is upperWanted, ignoring case; stops at the first difference.
bool EscapedNameEquals(std::string_view text, size_t pos, char terminator,
                       std::string_view keyPath, std::string_view upperWanted) {
    // Fast path over what Wine writes for most names: plain ASCII and "\\".
    size_t i = pos, j = 0;
    while (i < text.size() && j < upperWanted.size() && text[i] != terminator) {
        const char c = text[i];
        if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\' && upperWanted[j] == '\\') {
                i += 2;
                ++j;
                continue;
            }
            break;  // another escape: decode below
        }
        if (static_cast<unsigned char>(c) >= 0x80) break;
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperWanted[j])
            return false;  // a plain character that differs
        ++i;
        ++j;
    }
    if (i < text.size() && text[i] == terminator) return j == upperWanted.size();
    if (j == upperWanted.size() && i < text.size() && text[i] != '\\' &&
        static_cast<unsigned char>(text[i]) < 0x80)
        return false;  // longer than the wanted name
    // Escapes or letters beyond ASCII: decode and compare character by character.
    Decoder decoder(text, pos, terminator);
    std::string name;
    size_t checked = 0;
    while (decoder.Step(name)) {
        if (name.size() > upperWanted.size()) return false;
        const std::string_view piece = std::string_view(name).substr(checked);
        if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) < 0x80) {
            char c = piece[0];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != upperWanted[checked]) return false;
        } else if (!piece.empty() &&
                   upperWanted.substr(checked, piece.size()) != Utf8ToUpper(piece)) {
            return false;
        }
        checked = name.size();
    }
    if (decoder.Position() >= text.size()) return false;  // no terminator: a cut line
    decoder.Finish(name);
    return Utf8EqualIgnoringCase(name, keyPath);
}

// A name as Wine writes it when it holds only printable ASCII: upper case,
// each backslash doubled. Lets a key's header be told apart from most others
// by comparing bytes, before any decoding.
class PlainHeaderName {
public:
    // Empty (never used) when the name holds anything else, or a bracket.
    explicit PlainHeaderName(std::string_view upperName) {
        for (const char c : upperName) {
            if (c < 0x20 || c > 0x7E || c == '[' || c == ']' || c == '"') {
                raw_.clear();
                return;
            }
            raw_ += c;
            if (c == '\\') raw_ += c;
        }
    }

    enum class Verdict { Different, Same, Undecided };

    // Compares the header's name, from pos to its closing bracket, ignoring
    // ASCII case. Same and Different are certain; Undecided (escapes other
    // than a doubled backslash, bytes beyond ASCII) needs the decoding
    // comparison.
    Verdict Compare(std::string_view text, size_t pos) const {
        if (raw_.empty()) return Verdict::Undecided;
        const size_t n = std::min(raw_.size(), text.size() - std::min(pos, text.size()));
        size_t k = 0;
        while (k < n && Upper(text[pos + k]) == raw_[k]) ++k;
        if (k == raw_.size()) {
            // All of the name read; the bracket must follow.
            if (pos + k < text.size() && text[pos + k] == ']') return Verdict::Same;
            return Verdict::Undecided;
        }
        if (pos + k >= text.size()) return Verdict::Different;  // no closing bracket
        const unsigned char byte = static_cast<unsigned char>(text[pos + k]);
        // Up to k both read the same characters. Unless an escape starts or
        // continues here, the header has another plain character, or its
        // bracket, where the name goes on.
        const bool inPair = k > 0 && raw_[k - 1] == '\\' && PairStartsAt(k - 1);
        if (byte < 0x80 && byte != '\\' && !inPair) return Verdict::Different;
        return Verdict::Undecided;
    }

private:
    static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    // Whether raw_[at] is the first backslash of a doubled one.
    bool PairStartsAt(size_t at) const {
        size_t run = 0;  // backslashes before `at`
        while (run < at && raw_[at - 1 - run] == '\\') ++run;
        return run % 2 == 0;
    }

    std::string raw_;
};

}  // namespace

std::string DecodeString(std::string_view text, size_t& pos, char terminator) {
    Decoder decoder(text, pos, terminator);
    std::string out;
    while (decoder.Step(out)) {
    }
    decoder.Finish(out);
    pos = decoder.Position();
    return out;
}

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
    const std::string upperWanted = Utf8ToUpper(keyPath);
    ForEachLine(fileText, 0, [&](std::string_view line, size_t lineEnd) {
        // Decoding never makes a name longer, so shorter lines cannot match.
        if (line.size() < keyPath.size() + 2 || line.front() != '[') return true;
        if (!EscapedNameEquals(line, 1, ']', keyPath, upperWanted)) return true;
        found = ReadValues(fileText, lineEnd + 1);
        return false;
    });
    return found;
}

namespace {

// Where in text the first line starting with '[' begins, the lines before it
// being passed over; `before` is the byte just before text ('\n' when text
// starts a line). Looks for the bracket alone, which is rarer than line ends.
size_t NextKeyLine(std::string_view text, char before) {
    for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1))
        if ((at == 0 ? before : text[at - 1]) == '\n') return at;
    return std::string_view::npos;
}

// One pass over the lines of a registry file looking for a key as a 32-bit
// program sees it: the direct and the redirected name are both watched, and
// the search ends as soon as the name the prefix prefers has been read.
class KeySearch {
public:
    explicit KeySearch(std::string_view keyPath) {
        static constexpr std::string_view kSoftware = "Software\\";
        static constexpr std::string_view kRedirected = "Software\\Wow6432Node\\";
        names_[0] = std::string(keyPath);
        if (Utf8EqualIgnoringCase(keyPath.substr(0, kSoftware.size()), kSoftware))
            names_[1] = std::string(kRedirected) + std::string(keyPath.substr(kSoftware.size()));
        for (int i = 0; i < 2; ++i) {
            upper_[i] = Utf8ToUpper(names_[i]);
            plain_[i].emplace(upper_[i]);
        }
    }

    // Feeds one line without its line end; false once the search is decided.
    // A line longer than kMaxLineBytes comes cut to its first kMaxLineBytes + 1
    // bytes: it can still end the key being read, but is never a key's header
    // or one of its values.
    bool Line(std::string_view rawLine) {
        const bool overlong = rawLine.size() > kMaxLineBytes;
        const std::string_view line = TrimRight(rawLine);
        if (!line.empty() && line.front() == '[') {
            sawKey_ = true;
            collecting_ = -1;
            if (blocks_[Preferred()]) return false;
            for (int i = 0; i < 2 && !overlong; ++i) {
                if (names_[i].empty() || blocks_[i] || line.size() < names_[i].size() + 2) continue;
                if (NameAt(line, i)) {
                    blocks_[i].emplace();
                    collecting_ = i;
                    break;
                }
            }
            return true;
        }
        if (overlong) return true;
        if (!sawKey_ && StartsWith(line, "#arch=")) win64_ = line.substr(6) == "win64";
        if (collecting_ >= 0) {
            std::string& block = *blocks_[collecting_];
            if (block.size() + line.size() + 1 > kMaxKeyBytes) {
                collecting_ = -1;  // the values read so far are all that is kept
                return true;
            }
            block.append(line);
            block.push_back('\n');
        }
        return true;
    }

    // Whether only lines starting a key ('[' first) can still change the
    // search: the file's header is behind and no key's values are being read.
    bool OnlyKeyLinesMatter() const { return sawKey_ && collecting_ < 0; }

    std::optional<KeyValues> Result() const {
        const int first = Preferred();
        for (int i : {first, 1 - first})
            if (blocks_[i]) return ReadValues(*blocks_[i], 0);
        return std::nullopt;
    }

private:
    // Whether the header line names names_[i]: decided from the bytes where
    // they tell, else by decoding.
    bool NameAt(std::string_view line, int i) const {
        switch (plain_[i]->Compare(line, 1)) {
        case PlainHeaderName::Verdict::Same: return true;
        case PlainHeaderName::Verdict::Different: return false;
        case PlainHeaderName::Verdict::Undecided: break;
        }
        return EscapedNameEquals(line, 1, ']', names_[i], upper_[i]);
    }

    // In a 64-bit prefix the redirected name, else the direct one.
    int Preferred() const { return win64_ && !names_[1].empty() ? 1 : 0; }

    std::string names_[2];  // direct, redirected (empty when the key is not below Software)
    std::string upper_[2];
    std::optional<PlainHeaderName> plain_[2];
    std::optional<std::string> blocks_[2];  // the value lines of each name, once found
    int collecting_ = -1;
    bool sawKey_ = false;
    bool win64_ = false;
};

}  // namespace

std::optional<KeyValues> FindKeyFor32BitProgram(std::string_view fileText,
                                                std::string_view keyPath) {
    KeySearch search(keyPath);
    size_t pos = 0;
    while (pos < fileText.size()) {
        if (search.OnlyKeyLinesMatter() && fileText[pos] != '[') {
            // Lines that start no key change nothing now: straight to the next one that does.
            const size_t next = NextKeyLine(fileText.substr(pos), '\n');
            if (next == std::string_view::npos) break;
            pos += next;
        }
        const size_t end = fileText.find('\n', pos);
        const size_t stop = end == std::string_view::npos ? fileText.size() : end;
        const std::string_view line = fileText.substr(pos, stop - pos);
        if (!search.Line(line.substr(0, kMaxLineBytes + 1))) break;  // as the piece reader keeps it
        pos = stop + 1;
    }
    return search.Result();
}

std::optional<KeyValues> FindKeyFor32BitProgram(std::istream& file, std::string_view keyPath,
                                                size_t pieceBytes) {
    KeySearch search(keyPath);
    std::vector<char> piece(std::max<size_t>(pieceBytes, 1));
    std::string partial;    // a line cut by the end of a piece
    bool skipping = false;  // passing over lines that start no key, maybe across pieces
    char before = '\n';     // the byte before the piece: the file starts a line
    bool going = true;
    while (going && file) {
        file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        std::string_view text(piece.data(), static_cast<size_t>(file.gcount()));
        if (text.empty()) break;
        const char last = text.back();
        while (going && !text.empty()) {
            if (skipping ||
                (partial.empty() && search.OnlyKeyLinesMatter() && text.front() != '[')) {
                // Lines that start no key change nothing now: straight to the
                // next one that does, maybe in a later piece.
                const size_t next = NextKeyLine(text, before);
                skipping = next == std::string_view::npos;
                if (skipping) break;
                text.remove_prefix(next);
            }
            const size_t end = text.find('\n');
            const std::string_view piece = text.substr(0, end);
            // Of a line only its first kMaxLineBytes + 1 bytes are kept: enough
            // to tell that it is too long, so memory stays bounded.
            if (partial.size() <= kMaxLineBytes)
                partial.append(piece.substr(0, kMaxLineBytes + 1 - partial.size()));
            if (end == std::string_view::npos) break;
            going = search.Line(partial);
            partial.clear();
            text.remove_prefix(end + 1);
            before = '\n';
        }
        before = last;
    }
    if (going && !partial.empty()) search.Line(partial);
    return search.Result();
}

std::filesystem::path CurrentPrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".wine";
}

std::string MapWindowsPath(const std::filesystem::path& prefix, std::string_view windowsPath) {
    namespace fs = std::filesystem;
    const std::string unchanged(windowsPath);
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (windowsPath.size() < 2 || !isLetter(windowsPath[0]) || windowsPath[1] != ':')
        return unchanged;
    if (windowsPath.size() > 2 && windowsPath[2] != '\\' && windowsPath[2] != '/')
        return unchanged;  // "C:games" is relative to a drive's current folder

    std::error_code error;
    const char drive = static_cast<char>(windowsPath[0] | 0x20);
    fs::path host = prefix / "dosdevices" / (std::string(1, drive) + ":");
    if (!fs::is_directory(host, error)) return unchanged;
    // Show the drive's real folder (drive_c) rather than the link when it resolves.
    if (fs::path real = fs::canonical(host, error); !error) host = real;

    // The components below the drive's root, as found on disk where they exist.
    // ".." is resolved here, by name, as Windows does: it never climbs above
    // the root, whatever links the folders are.
    std::vector<std::string> components;
    std::string_view rest = windowsPath.substr(2);
    while (!rest.empty()) {
        const size_t cut = rest.find_first_of("\\/");
        const std::string_view component = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.emplace_back(component);
    }
    fs::path folder = host;
    for (std::string& component : components) {
        if (!fs::exists(folder / component, error)) {
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error)) {
                std::string entry = it->path().filename().string();
                if (Utf8EqualIgnoringCase(entry, component)) {
                    component = std::move(entry);
                    break;
                }
            }
            error.clear();
        }
        folder /= component;
    }
    host = std::move(folder);
    return host.string();
}

}  // namespace platform::wine
