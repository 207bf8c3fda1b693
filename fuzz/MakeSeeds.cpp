// Writes a seed corpus for one fuzz target into a folder, built by code:
//   make_seeds tactic|registry|sharecode <folder>
#include <filesystem>
#include <iostream>
#include <string>

#include "editor/tactic/ShareCode.h"
#include "tests/support/TacticBytes.h"

using testing_support::TacticBytes;

namespace {

// The folder must exist by now; main creates it before any seed is written.
void Write(const std::filesystem::path& folder, const std::string& name,
           const std::vector<uint8_t>& bytes) {
    TacticBytes::WriteFile(folder / name, bytes);
}

void TacticSeeds(const std::filesystem::path& folder) {
    Write(folder, "well-formed", TacticBytes::WellFormed().bytes());
    Write(folder, "well-formed-2000", TacticBytes::WellFormed(2000).bytes());
    Write(folder, "zero", TacticBytes().bytes());
    Write(folder, "random", TacticBytes::Random(1).bytes());
    Write(folder, "short", TacticBytes::Random(2, 1460).bytes());
    TacticBytes high = TacticBytes::WellFormed();
    // Sets all 32 bits of eleven words, from offset 1373 for slot 1 in steps of 8 to 1453 for slot
    // 11; the word at 1369 follows below.
    for (int slot = 1; slot <= 11; ++slot) high.SetWord(1365 + 8 * slot, 0xFFFFFFFFu);
    high.SetWord(1369, 0xFFFFFFFFu);
    Write(folder, "all-bits", high.bytes());
}

void RegistrySeeds(const std::filesystem::path& folder) {
    auto text = [&](const std::string& name, const std::string& body) {
        Write(folder, name, std::vector<uint8_t>(body.begin(), body.end()));
    };
    // Four backslashes here are two in the file, which is the registry text's escape for one.
    const std::string key = "Software\\\\Sports Interactive Ltd\\\\Championship Manager 00-01";
    text("win32", "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n[" + key +
                      "] 1700000000\n#time=1d9a\n\"Location\"=\"C:\\\\Games\\\\CM\"\n\"Version\"=\"3.9.68\"\n");
    // The file gets the escapes themselves, a backslash, an x and four hex digits, not the letters
    // they stand for. This seed also has a key under Wow6432Node, a dword value and a default
    // value.
    text("win64", "WINE REGISTRY Version 2\n#arch=win64\n\n[Software\\\\Wow6432Node\\\\Sports Interactive "
                  "Ltd\\\\Championship Manager 00-01] 1700000000\n\"Location\"=\"D:\\\\\\x0418\\x0433\\x0440"
                  "\\x044b\"\n\"Version\"=dword:00000001\n@=\"default\"\n");
    // Covers escaped quotes and backslashes, a backslash x without digits, a typed string and a
    // hex value continued on a second line. The backslash and 0 are two characters, so the file
    // holds no zero byte.
    text("escapes", "[" + key + "]\n\"Location\"=\"a\\\"b\\\\c\\n\\t\\0\\x41\\x\"\n\"Multi\"=str(7):\"x\\0y\"\n"
                    "\"Hex\"=hex:00,01,\\\n  02\n");
    // The key's bracket and the value's quote are left open, followed by a lone bracket and a
    // quoted name without a value.
    text("broken", "[" + key + "\n\"Location\"=\"unterminated\n[\n\"=\"\n");
}

void ShareCodeSeeds(const std::filesystem::path& folder) {
    auto text = [&](const std::string& name, const std::string& body) {
        Write(folder, name, std::vector<uint8_t>(body.begin(), body.end()));
    };
    const auto codeOf = [](const TacticBytes& t) {
        std::string code, reason;
        // Building the std::string from a range keeps zero bytes, where a C string would end.
        share_code::Encode(std::string(t.bytes().begin(), t.bytes().end()), code, reason);
        return code;
    };
    const std::string code = codeOf(TacticBytes::WellFormed());
    text("code", code);
    text("code-2000", codeOf(TacticBytes::WellFormed(2000)));
    text("code-random", codeOf(TacticBytes::Random(3)));
    std::string quoted = "Sam wrote:\n";
    // Cuts the code into quoted lines of 60 characters: 130 would give 60, 60 and 10, since substr
    // stops at the end.
    for (size_t at = 0; at < code.size(); at += 60) quoted += "> " + code.substr(at, 60) + "\n";
    text("quoted", quoted);
    text("forum", "[b]Share code[/b]\n[code]" + code + "[/code]\nthanks");
    text("cut", code.substr(0, code.size() / 2));
    text("huge-length", "PW1.__9_");
    // Replaces the first four characters and keeps the rest; substr throws if the code is shorter
    // than that.
    text("newer", "PW2." + code.substr(4));
    // A tactic's bytes: encoded by the target itself.
    Write(folder, "tactic", TacticBytes::WellFormed().bytes());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_seeds tactic|registry|sharecode <folder>\n";
        return 2;
    }
    const std::string kind = argv[1];
    const std::filesystem::path folder = argv[2];
    // Comes before the kind is looked at, so an unknown kind still leaves the folder behind. A
    // folder that already exists is no error.
    std::filesystem::create_directories(folder);
    if (kind == "tactic") {
        TacticSeeds(folder);
    } else if (kind == "sharecode") {
        ShareCodeSeeds(folder);
    } else if (kind == "registry") {
        RegistrySeeds(folder);
    } else {
        std::cerr << "make_seeds: unknown kind " << kind << "\n";
        return 2;
    }
    return 0;
}
