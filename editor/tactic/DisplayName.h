// How the editor names a loaded tactic file, and where its reserve copy goes.
#pragma once

#include <string>
#include <string_view>

// The path separators of the host: "/" on POSIX, "\" and "/" on Windows.
std::string_view HostPathSeparators();

// The display name of a tactic file: the characters after the last separator,
// without the last four characters (the ".tct" extension), in upper case,
// letters beyond ASCII included. Empty when the name part has four characters
// or fewer. Characters are counted as characters, not UTF-8 bytes.
std::string DisplayName(std::string_view path, std::string_view separators);
std::string DisplayName(std::string_view path);

// The reserve copy of a tactic file: its folder (the path up to and including
// the last separator) followed by the display name and ".old".
std::string ReserveCopyPath(std::string_view path, std::string_view separators);
std::string ReserveCopyPath(std::string_view path);
