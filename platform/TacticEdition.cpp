/*
 * Sorts a tactic file by its length, looking at its bytes only when the length is exactly 1476.
 */
#include "platform/TacticEdition.h"

#include "platform/TacticFileLayout.h"

namespace tactic_file {

TacticEdition EditionOf(const unsigned char* bytes, std::size_t size) {
    if (size < static_cast<std::size_t>(kFileSize)) return TacticEdition::TooShort;
    if (size == static_cast<std::size_t>(kFileSize)) return TacticEdition::Cm0001;
    // The later edition's last four bytes: F2 FF FF F2.
    if (size == kLaterEditionFileSize && bytes[1472] == 0xF2 && bytes[1473] == 0xFF && bytes[1474] == 0xFF &&
        bytes[1475] == 0xF2)
        return TacticEdition::Cm0102;
    return TacticEdition::Other;
}

const char* EditionName(TacticEdition edition) {
    switch (edition) {
        case TacticEdition::TooShort: return "too short";
        case TacticEdition::Cm0001: return "00-01";
        case TacticEdition::Cm0102: return "01-02";
        case TacticEdition::Other: break;
    }
    return "other";
}

}  // namespace tactic_file
