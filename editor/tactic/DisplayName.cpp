/*
 * Derives a tactic's display name and reserve copy path from its file path by splitting after the
 * last separator, purely on text and without touching the disk.
 */
#include "editor/tactic/DisplayName.h"

#include "editor/registry/TextCase.h"

namespace {

// Position just after the last separator; 0 when there is none.
size_t NameStart(std::string_view path, std::string_view separators) {
    const size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string_view HostPathSeparators() {
#ifdef _WIN32
    return "\\/";
#else
    return "/";
#endif
}

std::string DisplayName(std::string_view path, std::string_view separators) {
    const std::string_view name = path.substr(NameStart(path, separators));
    // Whatever the last four characters are, they go: "a/wing.tct" gives "WING".
    return platform::Utf8ToUpper(platform::Utf8DropLast(name, 4));
}

std::string DisplayName(std::string_view path) { return DisplayName(path, HostPathSeparators()); }

std::string ReserveCopyPath(std::string_view path, std::string_view separators) {
    // The folder keeps its case and its separator, so "a/wing.tct" becomes "a/WING.old"; without a
    // separator the folder part is empty.
    return std::string(path.substr(0, NameStart(path, separators))) +
           DisplayName(path, separators) + ".old";
}

std::string ReserveCopyPath(std::string_view path) {
    return ReserveCopyPath(path, HostPathSeparators());
}
