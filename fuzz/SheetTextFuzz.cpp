// The tactic as text and the tactic sheet's layout on arbitrary tactic bytes:
// never a crash; the texts keep their shape (one position line per zone and
// mode listing every slot, a zone grid of 38 lines of 57 characters), and
// every marker's place on the sheet is a finite point, inside its small pitch
// exactly when its disc is. The same bytes as a small picture make a PNG file
// of the sheet's writer: whole chunks, their CRCs right, never a write past
// the file.
#include <cmath>
#include <cstring>
#include <vector>
#include <string>

#include "editor/pitch/PngEncoder.h"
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

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The bytes as pixels of a picture as wide as the first byte says (the rows
// that fit), then their PNG file checked chunk by chunk.
void CheckPng(const uint8_t* data, size_t size) {
    if (size < 5) return;
    const int width = 1 + data[0] % 64;
    const size_t pixelCount = (size - 1) / 4;
    const int height = int(pixelCount / size_t(width));
    if (height < 1) return;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    std::memcpy(pixels.data(), data + 1, pixels.size() * 4);
    png_encoder::RgbPicture picture;
    picture.pixels = pixels.data();
    picture.width = width;
    picture.height = height;
    picture.bytesPerLine = size_t(width) * 4;
    picture.pixelsPerMetreX = data[1];
    picture.pixelsPerMetreY = data[1];
    const std::vector<uint8_t> file = png_encoder::EncodeRgb(picture);
    Check(file.size() > 8 && file[0] == 0x89 && file[1] == 'P');
    size_t at = 8;
    int chunks = 0;
    while (at < file.size()) {
        Check(at + 12 <= file.size());
        const size_t length = Read32(file, at);
        Check(at + 12 + length <= file.size());
        Check(Read32(file, at + 8 + length) == png_encoder::Crc32(&file[at + 4], 4 + length));
        at += 12 + length;
        ++chunks;
    }
    Check(chunks == (data[1] > 0 ? 4 : 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckPng(data, size);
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
