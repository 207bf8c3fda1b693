// The tactic as text and the tactic sheet's layout on arbitrary tactic bytes:
// never a crash; the texts keep their shape (one position line per zone and
// mode listing every slot, a zone grid of 38 lines of 57 characters), and
// every marker's place on the sheet is a finite point, inside its small pitch
// exactly when its disc is.
#include <cmath>
#include <vector>
#include <string>

#include "editor/pitch/SheetLayout.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticText.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/MemoryFile.h"

namespace {

size_t Count(const std::string& text, char c) {
    size_t n = 0;
    for (const char ch : text) n += ch == c;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ScopedMemoryFiles files;
    files["t.tct"].assign(data, data + size);
    TCmTactic tactic;
    if (!tactic.Load("t.tct")) return 0;
    const int zone = size > 0 ? data[0] % 14 - 1 : 0;  // -1..12: also zones there are not
    const bool withBall = size > 1 && (data[1] & 1);

    for (const Language language : {Language::English, Language::Russian}) {
        const std::string plain = tactic_text::PlainText(tactic, "NAME", language);
        const std::string forum = tactic_text::ForumText(tactic, "ИМЯ", zone, withBall, language);
        Check(!plain.empty() && plain.back() == '\n' && forum.back() == '\n');
        // Title, team (heading + 7), players (heading + 12), positions (heading + 24), and blank lines.
        Check(Count(plain, '\n') == 1 + 1 + 8 + 1 + 13 + 1 + 25);
        Check(plain.find(" \n") == std::string::npos);
        Check(Count(forum, '[') == Count(forum, ']'));
    }
    const std::string grid = tactic_text::ZoneGrid(tactic, zone, withBall);
    Check(Count(grid, '\n') == 38 && grid.size() == 38 * 58);

    const double width = 200 + (size > 2 ? data[2] * 40 : 0);
    const double height = 150 + (size > 3 ? data[3] * 30 : 0);
    const sheet::SheetLayout layout = sheet::LayOutSheet(width, height);
    for (int z = 0; z < cm::kZoneCount; ++z)
        for (const sheet::Box* box : {&layout.withBall[z], &layout.withoutBall[z]}) {
            Check(layout.page.Contains(*box));
            for (const TCmPlayer& player : tactic.Players)
                for (const TPitchPos& p : {player.PosWithBall[z], player.PosWithoutBall[z]})
                    for (const bool mirrored : {false, true}) {
                        const sheet::SheetMarker m = sheet::MarkerOn(*box, p.x, p.y, mirrored, !mirrored);
                        Check(std::isfinite(m.x) && std::isfinite(m.y) && m.radius >= 0);
                        const sheet::Box disc{m.x - m.radius, m.y - m.radius, 2 * m.radius, 2 * m.radius};
                        Check(m.inside == box->Contains(disc));
                    }
        }
    return 0;
}
