// Which game a tactic file belongs to, named by its size and, for the later
// edition, the trailer it ends with. Both editions share the first 1461
// bytes' layout; nothing here reads a word.
#pragma once

#include <cstddef>
#include <string>

namespace tactic_file {

enum class TacticEdition {
    TooShort,  // under 1461 bytes: not a tactic either program opens
    Cm0001,    // 1461 bytes: Championship Manager 00-01
    Cm0102,    // 1476 bytes ending F2 FF FF F2: Championship Manager 01-02
    Other,     // any other length of at least 1461 bytes
};

inline constexpr std::size_t kLaterEditionFileSize = 1476;

// The edition of a file of `size` bytes held at `bytes`.
TacticEdition EditionOf(const unsigned char* bytes, std::size_t size);
inline TacticEdition EditionOf(const std::string& bytes) {
    return EditionOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The short name shown beside a file: "00-01", "01-02", "other" or "too short".
const char* EditionName(TacticEdition edition);

}  // namespace tactic_file
