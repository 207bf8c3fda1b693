#include "editor/pitch/PitchPicture.h"

#include <array>
#include <cstddef>

namespace pitch_picture {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// The colours by palette index: the picture's own first, then the rest of
// the 16-colour VGA set.
constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},       {0, 64, 0},    {1, 57, 1},    {60, 158, 60},
    {255, 255, 255}, {128, 128, 128}, {192, 192, 192}, {128, 0, 0},
    {0, 128, 0},     {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {255, 0, 0},   {0, 0, 255},   {255, 255, 0},
}};

// x where the grass stripes change colour; the leftmost stripe is kStripeDark.
constexpr std::array<int, 6> kStripeEdges = {47, 95, 141, 189, 235, 283};

class Picture {
public:
    Picture() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, kStripeDark) {}

    void Set(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            pixels_[static_cast<std::size_t>(y) * kWidth + x] = colour;
    }
    void HLine(int x1, int x2, int y, uint8_t colour) {
        for (int x = x1; x <= x2; ++x) Set(x, y, colour);
    }
    void VLine(int x, int y1, int y2, uint8_t colour) {
        for (int y = y1; y <= y2; ++y) Set(x, y, colour);
    }
    // Midpoint circle of radius r about (cx, cy); only points for which keep(y) holds.
    template <typename Keep>
    void Circle(int cx, int cy, int r, Keep keep) {
        int x = r, y = 0, err = 1 - r;
        while (x >= y) {
            const int points[8][2] = {{cx + x, cy + y}, {cx + y, cy + x}, {cx - y, cy + x},
                                      {cx - x, cy + y}, {cx - x, cy - y}, {cx - y, cy - x},
                                      {cx + y, cy - x}, {cx + x, cy - y}};
            for (const auto& p : points)
                if (keep(p[1])) Set(p[0], p[1], kLine);
            ++y;
            if (err < 0) {
                err += 2 * y + 1;
            } else {
                --x;
                err += 2 * (y - x) + 1;
            }
        }
    }
    // A spot: its centre and the four pixels beside it.
    void Spot(int x, int y) {
        Set(x, y, kLine);
        Set(x - 1, y, kLine);
        Set(x + 1, y, kLine);
        Set(x, y - 1, kLine);
        Set(x, y + 1, kLine);
    }
    std::vector<uint8_t> Pixels() const { return pixels_; }

private:
    std::vector<uint8_t> pixels_;
};

}  // namespace

std::vector<uint8_t> PixelIndexes() {
    Picture p;
    for (int x = 0; x < kWidth; ++x) {
        int edgesPassed = 0;
        for (int edge : kStripeEdges) edgesPassed += x >= edge ? 1 : 0;
        p.VLine(x, 0, kHeight - 1, edgesPassed % 2 == 0 ? kStripeDark : kStripeDarker);
    }
    // Touchlines, goal lines, halfway line.
    p.VLine(8, 8, 392, kLine);
    p.VLine(322, 8, 392, kLine);
    p.HLine(8, 322, 8, kLine);
    p.HLine(8, 322, 392, kLine);
    p.HLine(8, 322, 200, kLine);
    p.Circle(165, 200, 39, [](int) { return true; });
    // Penalty areas and goal areas at both ends.
    p.VLine(77, 8, 80, kLine);
    p.VLine(253, 8, 80, kLine);
    p.HLine(77, 253, 80, kLine);
    p.VLine(77, 320, 392, kLine);
    p.VLine(253, 320, 392, kLine);
    p.HLine(77, 253, 320, kLine);
    p.VLine(125, 8, 32, kLine);
    p.VLine(205, 8, 32, kLine);
    p.HLine(125, 205, 32, kLine);
    p.VLine(125, 368, 392, kLine);
    p.VLine(205, 368, 392, kLine);
    p.HLine(125, 205, 368, kLine);
    // Penalty spots and the arcs about them outside the penalty areas.
    p.Spot(165, 56);
    p.Spot(165, 344);
    p.Circle(165, 56, 39, [](int y) { return y > 80; });
    p.Circle(165, 344, 39, [](int y) { return y < 320; });
    // Bevel: light top row and left column, then dark right column and bottom row.
    p.HLine(0, kWidth - 1, 0, kBevelLight);
    p.VLine(0, 0, kHeight - 1, kBevelLight);
    p.VLine(kWidth - 1, 0, kHeight - 1, kBevelDark);
    p.HLine(0, kWidth - 1, kHeight - 1, kBevelDark);
    return p.Pixels();
}

std::vector<uint32_t> Rgb32Pixels() {
    const std::vector<uint8_t> indexes = PixelIndexes();
    std::vector<uint32_t> pixels(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const Rgb& c = kPalette[indexes[i]];
        pixels[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    return pixels;
}

}  // namespace pitch_picture
