// Writes a seed corpus for one fuzz target into a folder, built by code:
//   make_seeds tactic <folder>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/TacticBytes.h"

using testing_support::TacticBytes;

namespace {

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
    for (int slot = 1; slot <= 11; ++slot) high.SetWord(1365 + 8 * slot, 0xFFFFFFFFu);
    high.SetWord(1369, 0xFFFFFFFFu);
    Write(folder, "all-bits", high.bytes());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_seeds tactic <folder>\n";
        return 2;
    }
    const std::string kind = argv[1];
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    if (kind == "tactic") {
        TacticSeeds(folder);
    } else {
        std::cerr << "make_seeds: unknown kind " << kind << "\n";
        return 2;
    }
    return 0;
}
