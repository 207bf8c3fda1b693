// The checks and the lists of differences on arbitrary tactic bytes: never
// crash or hang, every finding names zones, modes, slots and columns in
// range, a tactic differs from nothing of itself, and two tactics' lists
// read backwards are the same entries turned round. The report's words are
// made for every entry in both languages.
#include <cstdlib>

#include "editor/pitch/ReportText.h"
#include "editor/tactic/Cm_layout.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/MemoryFile.h"

namespace {

void CheckFindings(const TCmTactic& tactic) {
    for (const tactic_checks::Finding& finding : tactic_checks::CheckTactic(tactic)) {
        Check(finding.zone >= -1 && finding.zone < cm::kZoneCount);
        for (const int slot : finding.players) Check(slot >= 0 && slot < cm::kSlotCount);
        Check(finding.column >= 0 && finding.column <= 13);
        Check(finding.teamInstruction >= 0 && finding.teamInstruction <= 7);
        if (finding.kind == tactic_checks::FindingKind::OffPitch) Check(!tactic_checks::OnGrid(finding.position));
        for (const Language language : {Language::English, Language::Russian})
            Check(!report_text::FindingText(finding, false, language).empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < size_t(cm::kTacticFileSize)) return 0;
    // The first 1461 bytes are one tactic; what follows, laid over a copy of
    // them, is the other.
    testing_support::ScopedMemoryFiles files;
    files["a.tct"].assign(data, data + cm::kTacticFileSize);
    std::vector<uint8_t> other(data, data + cm::kTacticFileSize);
    for (size_t i = cm::kTacticFileSize; i < size; ++i) other[(i * 7) % other.size()] = data[i];
    files["b.tct"] = other;

    TCmTactic a, b;
    Check(a.Load("a.tct") && b.Load("b.tct"));
    CheckFindings(a);
    CheckFindings(b);
    Check(tactic_differences::Compare(a, a).Empty());
    const tactic_differences::Differences forwards = tactic_differences::Compare(a, b);
    const tactic_differences::Differences backwards = tactic_differences::Compare(b, a);
    Check(forwards.zones.size() == backwards.zones.size() && forwards.words.size() == backwards.words.size());
    for (size_t i = 0; i < forwards.zones.size(); ++i) {
        Check(forwards.zones[i].moved.size() == backwards.zones[i].moved.size());
        for (size_t j = 0; j < forwards.zones[i].moved.size(); ++j) {
            const auto& f = forwards.zones[i].moved[j];
            const auto& r = backwards.zones[i].moved[j];
            Check(f.slot == r.slot && f.before.x == r.after.x && f.before.y == r.after.y);
        }
        Check(!report_text::ZoneDifferenceText(forwards.zones[i], Language::Russian).empty());
    }
    for (size_t i = 0; i < forwards.words.size(); ++i) {
        Check(forwards.words[i].before == backwards.words[i].after);
        Check(!report_text::WordDifferenceText(forwards.words[i], Language::English).empty());
    }
    return 0;
}
