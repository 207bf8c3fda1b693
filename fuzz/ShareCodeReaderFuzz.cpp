// The share-code reader on arbitrary text: never a crash, never more memory
// than the length a code may name; whatever it reads is a file of a length
// the editor accepts, whose own code reads back to the same bytes. Input of
// a tactic's length or more is also encoded, read back whole, and read with
// one character changed, which must be refused.
#include <string>
#include <string_view>

#include "editor/tactic/ShareCode.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const share_code::DecodeResult read = share_code::Decode(text);
    if (read.refusal == share_code::Refusal::None) {
        Check(read.bytes.size() >= share_code::kMinFileSize && read.bytes.size() <= share_code::kMaxFileSize);
        Check(share_code::LooksLikeCode(text));
        std::string code, reason;
        Check(share_code::Encode(read.bytes, code, reason));
        Check(share_code::Decode(code).bytes == read.bytes);
    } else {
        Check(read.bytes.empty());
        Check(!share_code::RefusalText(read.refusal).empty());
    }

    if (size >= share_code::kMinFileSize && size <= share_code::kMaxFileSize) {
        std::string code, reason;
        Check(share_code::Encode(text, code, reason));
        Check(share_code::Decode(code).bytes == text);
        // One character past the marker changed, where the input's first byte says.
        const size_t at = 4 + data[0] % (code.size() - 4);
        std::string changed = code;
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        Check(share_code::Decode(changed).refusal != share_code::Refusal::None);
    }
    return 0;
}
