// The share code: every byte of a tactic file comes back, any change on the
// way is refused, and what forums add around a code is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tactic/ShareCode.h"
#include "tests/support/TacticBytes.h"

using share_code::Refusal;
using testing_support::TacticBytes;

namespace {

// Built from the byte range, not from a C string, so zero bytes inside the file are kept.
std::string StringOf(const TacticBytes& t) { return std::string(t.bytes().begin(), t.bytes().end()); }

// A refusal is reported but does not stop the caller, which then goes on with whatever Encode left
// in `code`.
std::string CodeOf(const std::string& file) {
    std::string code, reason;
    EXPECT_TRUE(share_code::Encode(file, code, reason)) << reason;
    return code;
}

// A well-formed tactic of `size` bytes whose other bytes are random.
TacticBytes WordsOverRandom(uint32_t seed, size_t size) {
    // Bytes 313 to 1460 come from the well-formed tactic; those before and after stay random. 313
    // is where the position words start (217 + 96 * 1 for slot 1, zone 1). `size` must be at least
    // 1461, because the copy reads and writes up to byte 1460.
    TacticBytes t = TacticBytes::Random(seed, size);
    const TacticBytes words = TacticBytes::WellFormed(size);
    std::copy(words.bytes().begin() + 313, words.bytes().begin() + 1461, t.bytes().begin() + 313);
    return t;
}

// The 2001-02 edition: 15 bytes more, one per slot and F2 FF FF F2.
TacticBytes LaterEdition() {
    TacticBytes t = TacticBytes::WellFormed(1476);
    // Slots 1 to 11 land on bytes 1461 to 1471, odd slots with 09 and even ones with 11, directly
    // before the four closing bytes.
    for (int slot = 1; slot <= 11; ++slot) t.bytes()[1460 + slot] = static_cast<uint8_t>(slot % 2 ? 0x09 : 0x11);
    t.bytes()[1472] = 0xF2;
    t.bytes()[1473] = 0xFF;
    t.bytes()[1474] = 0xFF;
    t.bytes()[1475] = 0xF2;
    return t;
}

// Every position at the grid's corners and every position word at its
// extremes (0 and all bits set), alternating by slot, zone and mode.
TacticBytes PositionsAtExtremes() {
    TacticBytes t = TacticBytes::WellFormed();
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone)
            for (const bool withBall : {false, true}) {
                // Neighbouring zones, slots and modes get different remainders. Slot 1, zone 1
                // without the ball has k = 2 and gets the all-ones word; with the ball k = 3 gives
                // (0, 0); zone 2 with the ball has k = 4 and gives (26, 35).
                const int k = slot + zone + (withBall ? 1 : 0);
                if (k % 3 == 0) t.SetPosition(slot, zone, withBall, 0, 0);
                else if (k % 3 == 1) t.SetPosition(slot, zone, withBall, 26, 35);
                else t.SetWord((withBall ? 265 : 217) + 96 * slot + 4 * (zone - 1), 0xFFFFFFFFu);
            }
    return t;
}

struct RoundTripCase {
    const char* name;
    std::string file;
};

// The random, all-zero and all-FF files are here because a code depends on the length of a file
// and not on its making sense as a tactic. 1461 and kMaxFileSize are the two ends of the accepted
// lengths; FilesOfOtherLengthsHaveNoCode tries the lengths just outside them.
std::vector<RoundTripCase> RoundTripCases() {
    return {
        {"1461 bytes, zero outside the words", StringOf(TacticBytes::WellFormed())},
        {"1476 bytes of the 2001-02 edition", StringOf(LaterEdition())},
        {"1461 bytes, random outside the words", StringOf(WordsOverRandom(7, 1461))},
        {"1476 bytes, random outside the words", StringOf(WordsOverRandom(8, 1476))},
        {"every position at its extremes", StringOf(PositionsAtExtremes())},
        {"1461 random bytes", StringOf(TacticBytes::Random(11))},
        {"1461 zero bytes", std::string(1461, '\0')},
        {"1461 bytes of FF", std::string(1461, '\xFF')},
        {"a file longer than both editions", StringOf(WordsOverRandom(9, 5000))},
        {"the longest file a code carries", StringOf(TacticBytes::Random(12, share_code::kMaxFileSize))},
    };
}

class ShareCodeRoundTrip : public testing::TestWithParam<RoundTripCase> {};

}  // namespace

TEST_P(ShareCodeRoundTrip, EveryByteComesBack) {
    const std::string code = CodeOf(GetParam().file);
    // Searching backwards from position 0 can match there and nowhere else, so this tests that the
    // code starts with the marker.
    ASSERT_EQ(code.rfind("PW1.", 0), 0u) << code;
    // Letters, digits, '-' and '_' are the base64url alphabet. The '=' padding of plain base64
    // must not appear either.
    for (char c : code.substr(4))
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << "'" << c << "' in " << code;
    const share_code::DecodeResult read = share_code::Decode(code);
    ASSERT_EQ(read.refusal, Refusal::None) << share_code::RefusalText(read.refusal);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not kilobytes of
    // binary.
    EXPECT_TRUE(read.bytes == GetParam().file) << "the bytes read back differ from the file's";
}

INSTANTIATE_TEST_SUITE_P(Files, ShareCodeRoundTrip, testing::ValuesIn(RoundTripCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and wants them unique, so two case names that differ in punctuation
                             // alone would collide.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Base64url of 1461 bytes as they are would take 1948 characters. The 796 characters after the
// marker carry 597 bytes, so the limit holds only while compression works well on such files.
TEST(ShareCodeTest, ATacticZeroOutsideItsWordsFitsIn800Characters) {
    EXPECT_LE(CodeOf(StringOf(TacticBytes::WellFormed())).size(), 800u);
    EXPECT_LE(CodeOf(StringOf(LaterEdition())).size(), 800u);
}

// Written by another implementation from the format's description (Python's
// zlib and base64, the dictionary built afresh there): the code of
// TacticBytes::WellFormed(). It pins the format, dictionary included.
TEST(ShareCodeTest, ACodeMadeElsewhereFromTheFormatIsRead) {
    const std::string code =
        "PW1.tQuHBBtRd4HtlkuWgjAURCOgIj8RJOIHEdxV738hXe8mg3baPW05xwNSKcMj71bc_-d3n9RlOvYwcxd5l9NnHl"
        "JYH1Vu1p0V2iZSp1JnUm-l3kltXMzhp9GzgpuV1Ea3rY6gKfXd0O8FfX6R5iZNWEtH1lAi7728jfkHjSviuAoeF1KW"
        "kLGFoI1WWZjBARYXMLjTmdFtZH0fWdeL1A6aZeRDqVEVnA9zMjq3cKiSysjcwIkB0hfkQh3_1-4FJrSwYNaIFVqe5W"
        "55s5PCiJ-THfa8HcyqpKihs4dBreYYns7cGx2BUy18utFnvWpzVm0G1cZTyxZu5uRMH2s5yMND9EaeYW7GtTtJ1sQM"
        "ackOo9aokXeNfOpq0UgHrUe5G2NzWGxp4eN7GkmKBkbe43NPsCJUribDOsjpIdwgjVdtLqqNpcRVtTGC53DbUmiE12"
        "ENGH-M1xMMCjV9yWshHTrd7aF34KaHl5McXnJ46yrRE2zZLxxIN8sL4-Yjri-b5wyvTnDN3tdbbi6-lSNV8biPOozX"
        "T7ks9MhGtUlUm5QdgmXLBIdreYa1a7xc5W0MdHEtJDExa_m2pM2osyuUf0g1S7VKtfnowVK_G7Nr2LvGvnDsbjqpex"
        "I2I4m95hTe-IlMsaq4mLGJPFKNzXT2swcredZw2sl7Q8-dSPmMXdFZyoF0zUnhT4Z_3YoPFv_t-hs";
    // Only reading is pinned. Encode's own output is not compared with this text, since two
    // deflate implementations may pack the same bytes differently. The round trips cannot stand in
    // for this test: a format change made in Encode and Decode alike would pass them.
    const share_code::DecodeResult read = share_code::Decode(code);
    ASSERT_EQ(read.refusal, Refusal::None) << share_code::RefusalText(read.refusal);
    EXPECT_TRUE(read.bytes == StringOf(TacticBytes::WellFormed()));
}

TEST(ShareCodeTest, EverySingleCharacterChangeIsRefused) {
    for (const std::string& file : {StringOf(TacticBytes::WellFormed()), StringOf(WordsOverRandom(3, 1476))}) {
        const std::string code = CodeOf(file);
        int tried = 0;
        // Starts at 0, so the marker and its version digit are changed too. A space or '>' is
        // something Decode passes over in wrapped and quoted text, so putting one in acts like
        // losing a character.
        for (size_t at = 0; at < code.size(); ++at)
            for (char replacement : std::string("AaQz09-_.P1 >")) {
                // Replacing a character by itself leaves the code whole, and it would rightly be
                // read.
                if (code[at] == replacement) continue;
                std::string changed = code;
                changed[at] = replacement;
                const share_code::DecodeResult read = share_code::Decode(changed);
                ++tried;
                ASSERT_NE(read.refusal, Refusal::None) << "character " << at << " made '" << replacement << "'";
                EXPECT_TRUE(read.bytes.empty());
            }
        // Thirteen replacements less at most one skipped leave at least 12 tries a character, so
        // this fails if the loops ever stop doing their work.
        EXPECT_GT(tried, 10 * static_cast<int>(code.size()));
    }
}

TEST(ShareCodeTest, EveryTruncationAndEveryDoubledCharacterIsRefused) {
    const std::string code = CodeOf(StringOf(WordsOverRandom(4, 1461)));
    for (size_t length = 0; length < code.size(); ++length) {
        const share_code::DecodeResult read = share_code::Decode(code.substr(0, length));
        EXPECT_NE(read.refusal, Refusal::None) << "cut to " << length;
        // Below 4 characters the marker itself is incomplete and the kind of refusal is left open.
        // From the bare marker on, the reader must say that the end is missing, not that the check
        // failed.
        if (length >= 4) {
            EXPECT_EQ(read.refusal, Refusal::CutShort) << "cut to " << length;
        }
    }
    for (size_t at = 4; at < code.size(); ++at) {
        // The character at `at` is in both halves: "PW1.ab" at 4 gives "PW1.aab". At the last
        // position this adds one character behind a complete code, which must be refused as well.
        const std::string doubled = code.substr(0, at + 1) + code.substr(at);
        EXPECT_NE(share_code::Decode(doubled).refusal, Refusal::None) << "character " << at << " doubled";
        const std::string dropped = code.substr(0, at) + code.substr(at + 1);
        EXPECT_NE(share_code::Decode(dropped).refusal, Refusal::None) << "character " << at << " dropped";
        // Dropped with text after it on the same paste, which the reader
        // takes the missing character from.
        EXPECT_NE(share_code::Decode(dropped + "\nthanks, great tactic").refusal, Refusal::None)
            << "character " << at << " dropped before more text";
    }
}

TEST(ShareCodeTest, ACodeWrappedTheForumsWaysIsRead) {
    const std::string file = StringOf(WordsOverRandom(5, 1476));
    const std::string code = CodeOf(file);
    // `width` counts the marker too, so the first line at 60 holds it and 56 characters more. The
    // last line may be shorter, and it also ends in CR LF.
    const auto wrapped = [&code](size_t width, const std::string& lineStart) {
        std::string text;
        for (size_t at = 0; at < code.size(); at += width) text += lineStart + code.substr(at, width) + "\r\n";
        return text;
    };
    const std::vector<std::pair<const char*, std::string>> texts{
        {"alone", code},
        {"spaces around", "   " + code + "  \n"},
        {"text before and after on the line", "my 4-4-2: " + code + " enjoy!"},
        {"ending a sentence", "Try this one " + code + "."},
        {"a [code] wrapper", "[b]Share code[/b]\n[code]" + code + "[/code]\nfingerprint K7Q2MZ4D"},
        {"wrapped at 60 characters", wrapped(60, "")},
        {"quoted in a mail", "On Monday Sam wrote:\n" + wrapped(70, "> ")},
        {"quoted twice", wrapped(50, "> > ")},
        {"broken by spaces", wrapped(16, " ")},
        {"wrapped, text on the next line", wrapped(64, "") + "thanks\n"},
    };
    // LooksLikeCode has to agree with Decode on all these texts. In the last one "thanks" consists
    // of characters a code may hold, so the alphabet alone does not show where the code ends.
    for (const auto& [name, text] : texts) {
        const share_code::DecodeResult read = share_code::Decode(text);
        EXPECT_EQ(read.refusal, Refusal::None) << name << ": " << share_code::RefusalText(read.refusal);
        EXPECT_TRUE(read.bytes == file) << name;
        EXPECT_TRUE(share_code::LooksLikeCode(text)) << name;
    }
}

TEST(ShareCodeTest, EachRefusalSaysWhich) {
    const std::string code = CodeOf(StringOf(TacticBytes::WellFormed()));
    // A code whose payload is `payload` (base64url of the bytes, by hand).
    struct Case {
        const char* name;
        std::string text;
        Refusal refusal;
    };
    // The order of the reader's checks shows in the results. The two length cases carry no data
    // behind the header, yet the length is refused before the missing data is noticed. The
    // 11-digit version does not fit 32 bits and must still count as newer, not wrap round to an
    // old one. The changed character is 'C' where the code already has 'B', so the text always
    // differs.
    const std::vector<Case> cases{
        {"no code at all", "just a picture of my 4-4-2", Refusal::NoCode},
        {"an unknown marker", "XW1." + code.substr(4), Refusal::NoCode},
        {"the marker inside a word", "APW1." + code.substr(4), Refusal::NoCode},
        {"version 0", "PW0." + code.substr(4), Refusal::NoCode},
        {"a newer version", "PW2." + code.substr(4), Refusal::NewerVersion},
        {"a much newer version", "PW12345678901." + code.substr(4), Refusal::NewerVersion},
        {"cut short", code.substr(0, code.size() - 10), Refusal::CutShort},
        {"only the marker", "PW1.", Refusal::CutShort},
        {"a character changed", code.substr(0, 40) + (code[40] == 'B' ? 'C' : 'B') + code.substr(41),
         Refusal::CheckFailed},
        // Length 1460 (B4 0B), deflated length 1: "PW1." + base64url(B4 0B 01).
        {"a length under a tactic's", "PW1.tAsB", Refusal::UnacceptedLength},
        // Length 2^21 - 1 (FF FF 7F): refused before anything else is read.
        {"a huge length", "PW1.__9_", Refusal::UnacceptedLength},
        // Length 1461 (B5 0B), deflated length 16383 (FF 7F): more than a
        // file of 1461 bytes can deflate to.
        {"a huge deflated length", "PW1.tQv_fw", Refusal::CheckFailed},
    };
    for (const Case& c : cases) {
        const share_code::DecodeResult read = share_code::Decode(c.text);
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
        EXPECT_TRUE(read.bytes.empty()) << c.name;
    }
    EXPECT_EQ(share_code::RefusalText(Refusal::NewerVersion), "The share code was made by a newer version of pitchwright.");
}

TEST(ShareCodeTest, FilesOfOtherLengthsHaveNoCode) {
    std::string code, reason;
    // A refusal leaves `code` empty, and the reason must name the length found.
    EXPECT_FALSE(share_code::Encode(std::string(1460, '\0'), code, reason));
    EXPECT_TRUE(code.empty());
    EXPECT_NE(reason.find("1460"), std::string::npos) << reason;
    EXPECT_FALSE(share_code::Encode(std::string(share_code::kMaxFileSize + 1, '\0'), code, reason));
    EXPECT_TRUE(code.empty());
}

TEST(ShareCodeTest, TheSameFileAlwaysGivesTheSameCode) {
    const std::string file = StringOf(WordsOverRandom(6, 1461));
    EXPECT_EQ(CodeOf(file), CodeOf(file));
    std::string other = file;
    // Flipping one bit must change the code: bytes without a known meaning are carried along, not
    // normalised.
    other[100] ^= 1;  // a byte the editor does not interpret
    EXPECT_NE(CodeOf(file), CodeOf(other));
}
