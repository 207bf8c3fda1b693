// The viewer's buffer offsets, summary and drawing on arbitrary buffers:
// nothing crashes or writes outside its picture, the summary is made of its
// column words only, a found player really stands on the cell, and writing a
// position changes exactly its four bytes.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzCheck.h"
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/ViewerBuffer.h"
#include "viewer/ViewerDrawing.h"

using namespace viewer;

namespace {

// The summary words in the order the line may hold them, each at most once.
const char* const kSummaryWords[] = {"       ", "Mixed  ", "Short  ", "Direct ", "Long   ",
                                     "       ", "Left   ", "Centre ", "Right  ", "TTB ",
                                     "    ",    "Cross ",  "      "};

// Whether line[at..] is some of the words from index `word` on, in order.
// Blank words of different widths can stand side by side, so every choice of
// taking or skipping a word is tried.
bool MatchesWords(const std::string& line, size_t at, size_t word) {
    if (at == line.size()) return true;
    if (word == std::size(kSummaryWords)) return false;
    const size_t length = std::strlen(kSummaryWords[word]);
    if (line.compare(at, length, kSummaryWords[word]) == 0 &&
        MatchesWords(line, at + length, word + 1))
        return true;
    return MatchesWords(line, at, word + 1);
}

bool IsSummaryLine(int slot, const std::string& line) {
    char head[8];
    std::snprintf(head, sizeof head, "%2d ", slot);
    return line.compare(0, 3, head) == 0 && MatchesWords(line, 3, 0);
}

// Draws into the middle of a larger canvas and checks the margin stays blank.
void DrawWithGuard(PictureKind kind, const TacticBuffer& main, const TacticBuffer& second, int tag,
                   OverlayMode mode) {
    const int width = kind == PictureKind::Thumbnail ? kThumbnailWidth : kLargeViewWidth;
    const int height = kind == PictureKind::Thumbnail ? kThumbnailHeight : kLargeViewHeight;
    const int margin = 4;
    const int stride = width + 2 * margin;
    std::vector<uint32_t> pixels(static_cast<size_t>(stride) * (height + 2 * margin), 0u);
    PixelView view{pixels.data() + margin * stride + margin, width, height, stride};
    DrawPicture(view, kind, main, second, tag, mode);
    for (int y = 0; y < height + 2 * margin; ++y)
        for (int x = 0; x < stride; ++x) {
            const bool inside = x >= margin && x < margin + width && y >= margin && y < margin + height;
            if (!inside) Check(pixels[static_cast<size_t>(y) * stride + x] == 0u);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TacticBuffer main{};
    TacticBuffer second{};
    std::memcpy(main.data(), data, std::min(size, main.size()));
    if (size > main.size())
        std::memcpy(second.data(), data + main.size(), std::min(size - main.size(), second.size()));

    const std::vector<std::string> lines = PlayerSummaryLines(main);
    Check(lines.size() == 11);
    for (int slot = 1; slot <= 11; ++slot) Check(IsSummaryLine(slot, lines[slot - 1]));

    const int tag = size > 0 ? data[0] % 26 : 1;  // 0..25, including the tags that name nothing
    const BufferPosition first = ReadPosition(main, 1, tag);
    const int found = FindPlayerAt(main, tag, first.x, first.y);
    if (IsPositionSlot(1, tag)) {
        Check(found == 1);
    } else {
        Check(found == 0);
    }
    for (int slot = 1; slot <= 11 && IsPositionSlot(slot, tag); ++slot) {
        const BufferPosition p = ReadPosition(main, slot, tag);
        const int at = FindPlayerAt(main, tag, p.x, p.y);
        Check(at >= 1 && at <= slot && ReadPosition(main, at, tag) == p);
    }

    TacticBuffer moved = main;
    WritePosition(moved, 11, tag, 26, 35);
    size_t changed = 0;
    for (size_t i = 0; i < main.size(); ++i) changed += moved[i] != main[i];
    if (IsPositionSlot(11, tag)) {
        Check(ReadPosition(moved, 11, tag) == (BufferPosition{26, 35}));
        for (size_t i = 0; i < main.size(); ++i)
            if (i < PositionOffset(11, tag) || i >= PositionOffset(11, tag) + 4) Check(moved[i] == main[i]);
    } else {
        Check(changed == 0);
    }

    if (IsPositionSlot(1, tag)) {
        const OverlayMode mode = static_cast<OverlayMode>(size > 1 ? data[1] % 3 : 0);
        DrawWithGuard(PictureKind::Thumbnail, main, second, tag, mode);
        DrawWithGuard(PictureKind::LargeView, main, second, tag, mode);
    }
    return 0;
}
