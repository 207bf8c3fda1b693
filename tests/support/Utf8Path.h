// Paths from and to UTF-8 text, the form the programs keep paths in. On
// Windows a narrow path would be read in the ANSI code page instead.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace testing_support
