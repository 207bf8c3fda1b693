#include "editor/pitch/PitchPicture.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace pitch_picture {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// The picture's own colours first, then the rest of the 16-colour VGA set.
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

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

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

std::vector<uint8_t> BmpFile() {
    const std::vector<uint8_t> pixels = PixelIndexes();
    const uint32_t rowBytes = ((kWidth + 1) / 2 + 3) / 4 * 4;  // two pixels a byte, 4-byte rows
    const uint32_t headerBytes = 14 + 40 + 4 * 16;
    const uint32_t imageBytes = rowBytes * kHeight;
    std::vector<uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerBytes + imageBytes);
    Put32(out, 0);
    Put32(out, headerBytes);
    // Info header: 4 bits per pixel, uncompressed, bottom-up, 16 palette entries.
    Put32(out, 40);
    Put32(out, kWidth);
    Put32(out, kHeight);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 16);
    Put32(out, 0);
    for (const Rgb& c : kPalette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = kHeight - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t index = pixels[static_cast<std::size_t>(y) * kWidth + x];
            row[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

namespace {

// Where the parts of an uncompressed 4-bit bitmap lie; width 0 for other data.
struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t colours = 0;
    std::size_t paletteAt = 0;
    std::size_t pixelsAt = 0;
    std::size_t rowBytes = 0;
};

BmpLayout ReadLayout(std::span<const uint8_t> data) {
    const auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(data[at] | data[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return {};
    const uint32_t pixelsAt = u32(10);
    const uint32_t headerSize = u32(14);
    const int32_t width = static_cast<int32_t>(u32(18));
    const int32_t height = static_cast<int32_t>(u32(22));
    if (headerSize < 40 || u16(26) != 1 || u16(28) != 4 || u32(30) != 0) return {};
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
    uint32_t colours = u32(46);
    if (colours == 0 || colours > 16) colours = 16;
    const std::size_t paletteAt = 14 + static_cast<std::size_t>(headerSize);
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) + 1) / 2 + 3) & ~std::size_t(3);
    if (paletteAt + 4 * colours > data.size() || pixelsAt > data.size() ||
        data.size() - pixelsAt < rowBytes * static_cast<std::size_t>(height))
        return {};
    return {width, height, colours, paletteAt, pixelsAt, rowBytes};
}

// Row y from the top: the file keeps the bottom row first.
const uint8_t* RowFromTop(std::span<const uint8_t> data, const BmpLayout& layout, int32_t y) {
    return data.data() + layout.pixelsAt + layout.rowBytes * static_cast<std::size_t>(layout.height - 1 - y);
}

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> data) {
    const BmpLayout layout = ReadLayout(data);
    if (layout.width == 0) return {};
    const int32_t width = layout.width;
    const uint32_t colours = layout.colours;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = layout.height;
    for (uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = layout.paletteAt + 4 * i;
        bitmap.palette.push_back(static_cast<uint32_t>(data[at + 2]) << 16 |
                                 static_cast<uint32_t>(data[at + 1]) << 8 | data[at]);
    }
    bitmap.indexes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.height));
    for (int32_t y = 0; y < layout.height; ++y) {
        const uint8_t* row = RowFromTop(data, layout, y);
        // Two pixels a byte, the left one in the high half; an index past the
        // palette becomes 0.
        uint8_t* out = bitmap.indexes.data() + static_cast<std::size_t>(y) * width;
        const auto inPalette = [colours](uint8_t index) -> uint8_t { return index < colours ? index : 0; };
        int32_t x = 0;
        for (; x + 1 < width; x += 2) {
            const uint8_t pair = row[x / 2];
            out[x] = inPalette(pair >> 4);
            out[x + 1] = inPalette(pair & 0x0F);
        }
        if (x < width) out[x] = inPalette(row[x / 2] >> 4);
    }
    return bitmap;
}

Rgb32Bitmap DecodeBmpRgb32(std::span<const uint8_t> data) {
    const BmpLayout layout = ReadLayout(data);
    if (layout.width == 0) return {};
    const int32_t width = layout.width;
    // The colour of every index; an index past the palette is entry 0's.
    std::array<uint32_t, 16> colour{};
    for (uint32_t i = 0; i < layout.colours; ++i) {
        const std::size_t at = layout.paletteAt + 4 * i;
        colour[i] = 0xFF000000u | static_cast<uint32_t>(data[at + 2]) << 16 |
                    static_cast<uint32_t>(data[at + 1]) << 8 | data[at];
    }
    for (uint32_t i = layout.colours; i < colour.size(); ++i) colour[i] = colour[0];
    // Both pixels of every byte at once.
    std::array<std::array<uint32_t, 2>, 256> pair{};
    for (std::size_t byte = 0; byte < pair.size(); ++byte) pair[byte] = {colour[byte >> 4], colour[byte & 0x0F]};
    Rgb32Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = layout.height;
    bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.height));
    for (int32_t y = 0; y < layout.height; ++y) {
        const uint8_t* row = RowFromTop(data, layout, y);
        uint32_t* out = bitmap.pixels.data() + static_cast<std::size_t>(y) * width;
        const int32_t pairs = width / 2;
        for (int32_t i = 0; i < pairs; ++i) std::memcpy(out + 2 * i, pair[row[i]].data(), 8);
        if (width % 2 != 0) out[width - 1] = colour[row[pairs] >> 4];
    }
    return bitmap;
}

}  // namespace pitch_picture
