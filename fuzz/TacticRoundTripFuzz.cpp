// Load then save on arbitrary files of 1461 bytes or more: every byte outside
// the modelled words stays, the modelled words hold exactly what the writer
// should write, and a second load-save changes nothing.
#include <cstdlib>

#include "fuzz/FuzzCheck.h"

#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/MemoryFile.h"
#include "tests/support/TacticOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < size_t(cm::kTacticFileSize)) return -1;  // not worth keeping in the corpus
    testing_support::ScopedMemoryFiles files;
    std::vector<uint8_t>& file = files["t.tct"];
    file.assign(data, data + size);
    const std::vector<uint8_t> expected = testing_support::ExpectedAfterLoadSave(file);

    TCmTactic tactic;
    Check(tactic.Load("t.tct") && tactic.Save("t.tct"));
    Check(file == expected);
    Check(tactic.Load("t.tct") && tactic.Save("t.tct"));
    Check(file == expected);

    // The save with its reserve copy: the copy holds the file as it was,
    // whatever an older copy held (none, shorter, longer), and a copy named
    // like the file itself is refused with the file untouched.
    const std::vector<uint8_t> before = file;
    if (size % 3 != 0) files["T.old"].assign(size % 3 == 1 ? 7 : size + 9, 0xAB);
    Check(tactic.Save("t.tct", "T.old") && tactic.ReserveCopyMade());
    Check(files["T.old"] == before && file == expected);
    Check(!tactic.Save("t.tct", "t.tct") && !tactic.ReserveCopyMade() && file == expected);
    return 0;
}
