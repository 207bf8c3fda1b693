// The tactic reader on arbitrary bytes: never crashes, refuses short files,
// and a file of 1461 bytes or more always loads into words of the tables and
// positions of one byte per coordinate.
#include <cstdlib>

#include "fuzz/FuzzCheck.h"
#include <set>
#include <string>

#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/MemoryFile.h"

namespace {

// The set is built once, on the first call, from the fixed words and those of columns 1 to 13. It
// does not tell which column a word belongs to, so a word in the wrong column still passes.
bool IsKnownWord(const std::string& text) {
    static const std::set<std::string> words = [] {
        std::set<std::string> all{"?????", "????", "Defensive", "Attacking", "Normal", "Mixed",
                                  "Short", "Direct", "Long", "Easy", "Hard", "Yes", "No"};
        for (int column = 1; column <= 13; ++column)
            for (const std::string& word : cm::PlayerColumnWords(column)) all.insert(word);
        return all;
    }();
    return words.count(text) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ScopedMemoryFiles files;
    files["t.tct"].assign(data, data + size);
    // A copy, not a reference: the comparison after Load would otherwise set the stored file
    // against itself.
    const std::vector<uint8_t> before = files["t.tct"];

    TCmTactic tactic;
    const bool loaded = tactic.Load("t.tct");
    Check(loaded == (size >= size_t(cm::kTacticFileSize)));
    Check(files["t.tct"] == before);
    // The checks in this loop hold after a refused load too, except the one on column words: index
    // 0 is slot 1 with the number "1", and entries 0 and 14 of Instructions stay empty.
    for (int i = 0; i < cm::kSlotCount; ++i) {
        const TCmPlayer& player = tactic.Players[i];
        Check(player.Slot == i + 1 && player.Number == std::to_string(i + 1));
        Check(player.Instructions[0].empty() && player.Instructions[14].empty());
        for (int c = 1; c <= 13; ++c) Check(!loaded || IsKnownWord(player.Instructions[c]));
        for (int z = 0; z < cm::kZoneCount; ++z) {
            for (const TPitchPos& p : {player.PosWithBall[z], player.PosWithoutBall[z]})
                Check(p.x >= 0 && p.x <= 255 && p.y >= 0 && p.y <= 255);
        }
    }
    // A refused load must leave the mentality empty and give a reason.
    if (!loaded) Check(tactic.Mentality.empty() && tactic.LastError() != platform::FileError::None);
    if (loaded) Check(IsKnownWord(tactic.Mentality) && IsKnownWord(tactic.MenBehindBall));
    return 0;
}
