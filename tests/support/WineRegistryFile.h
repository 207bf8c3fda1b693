// Wine registry files and prefixes for tests and benchmarks, built by code.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// The game's key as Wine writes it in a 64-bit prefix, with the given values
// (already escaped as in the file).
inline std::string GameKeyBlock(const std::string& escapedLocation, const std::string& escapedVersion) {
    return "[Software\\\\Wow6432Node\\\\Sports Interactive Ltd\\\\Championship Manager 00-01] "
           "1700000000\n#time=1da2b3c4d5e6f70\n\"Location\"=\"" +
           escapedLocation + "\"\n\"Version\"=\"" + escapedVersion + "\"\n\n";
}

// A system.reg of a 64-bit prefix of about the given size, with keys and
// values of the kinds Wine writes (class ids, paths, dwords, hex data), and
// the extra block (such as the game's key) last, where a lookup finds it last.
inline std::string RealSizeSystemReg(size_t approxBytes, const std::string& lastBlock) {
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
    char buffer[512];
    for (unsigned i = 0; text.size() < approxBytes; ++i) {
        std::snprintf(buffer, sizeof buffer,
                      "[Software\\\\Classes\\\\CLSID\\\\{%08X-%04X-11D0-8C3B-00A0C9%06X}\\\\InprocServer32] "
                      "1700000000\n#time=1d9e2f0a1b2c3d4\n@=\"C:\\\\windows\\\\system32\\\\lib%u.dll\"\n"
                      "\"ThreadingModel\"=\"Both\"\n\n",
                      i * 2654435761u, i & 0xFFFF, i, i);
        text += buffer;
        std::snprintf(buffer, sizeof buffer,
                      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Setup\\\\%u] "
                      "1700000000\n#time=1d9e2f0a1b2c3d4\n\"Count\"=dword:%08x\n\"Data\"=hex:00,01,02,03,"
                      "04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\n  10,11,12,13\n"
                      "\"Name\"=\"\\x0418\\x0433\\x0440\\x0430 %u\"\n\n",
                      i, i, i);
        text += buffer;
    }
    return text + lastBlock;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A Wine prefix folder: system.reg with the given text, drive c: linked to
// drive_c, and the game's folder drive_c/Games/CM/tactics.
inline void MakeWinePrefix(const std::filesystem::path& prefix, const std::string& systemReg) {
    namespace fs = std::filesystem;
    fs::create_directories(prefix / "dosdevices");
    fs::create_directories(prefix / "drive_c" / "Games" / "CM" / "tactics");
    std::error_code ignored;
    fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:", ignored);
    WriteText(prefix / "system.reg", systemReg);
}

}  // namespace testing_support
