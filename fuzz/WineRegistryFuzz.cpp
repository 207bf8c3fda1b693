// The Wine registry reader on arbitrary text: nothing crashes or reads out of
// bounds, and reading the file in small pieces finds exactly what reading it
// whole finds.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzCheck.h"
#include <sstream>
#include <string>

#include "editor/registry/WineRegistry.h"

namespace {

bool SameValues(const std::optional<platform::wine::KeyValues>& a,
                const std::optional<platform::wine::KeyValues>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || a->values == b->values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = "Software\\Sports Interactive Ltd\\Championship Manager 00-01";

    const auto whole = platform::wine::FindKeyFor32BitProgram(text, key);
    for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}}) {
        std::istringstream stream(text);
        Check(SameValues(platform::wine::FindKeyFor32BitProgram(stream, key, piece), whole));
    }
    if (whole) {
        (void)whole->Text("Location");
        (void)whole->Text("Version");
    }
    (void)platform::wine::FindKey(text, "Software");
    (void)platform::wine::IsWin64Prefix(text);

    size_t pos = 0;
    const std::string decoded = platform::wine::DecodeString(text, pos, '"');
    Check(pos <= text.size());
    (void)decoded;
    return 0;
}
