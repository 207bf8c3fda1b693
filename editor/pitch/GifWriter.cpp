#include "editor/pitch/GifWriter.h"

#include "editor/pitch/GifLzw.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>

namespace gif_writer {
namespace {

int WriteToDevice(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<QIODevice*>(gif->UserData);
    const qint64 written = out->write(reinterpret_cast<const char*>(bytes), length);
    return written == length ? length : 0;
}

int SquaredDistance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Closes the file (writing the trailer when asked) exactly once.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// Four pixels of each row compared as two 64-bit words.
inline bool SameFour(const QRgb* a, const QRgb* b) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 2, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 2, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// The first x in [from, to) where the rows differ; `to` when none.
inline int FirstDifference(const QRgb* a, const QRgb* b, int from, int to) {
    int x = from;
    while (x + 4 <= to && SameFour(a + x, b + x)) x += 4;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// The last x in [from, to) where the rows differ; from - 1 when none.
inline int LastDifference(const QRgb* a, const QRgb* b, int from, int to) {
    int x = to;
    while (x - 4 >= from && SameFour(a + x - 4, b + x - 4)) x -= 4;
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x - 1;
}

}  // namespace

GifAnimation::GifAnimation(int width, int height)
    : width_(width), height_(height), rowChanges_(static_cast<size_t>(std::max(0, height))) {}

uint8_t GifAnimation::IndexOf(QRgb color) {
    color |= 0xff000000u;
    const auto found = index_.find(color);
    if (found != index_.end()) return found->second;
    uint8_t index = 0;
    if (colors_.size() < static_cast<size_t>(kMaxColors)) {
        index = static_cast<uint8_t>(colors_.size());
        colors_.push_back(color);
    } else {
        int best = SquaredDistance(colors_[0], color);
        for (size_t i = 1; i < colors_.size(); ++i) {
            const int distance = SquaredDistance(colors_[i], color);
            if (distance < best) best = distance, index = static_cast<uint8_t>(i);
        }
    }
    index_.emplace(color, index);
    return index;
}

bool GifAnimation::AddFrame(const QImage& picture, int delayCentiseconds) {
    if (picture.width() != width_ || picture.height() != height_) return false;
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    const int delay = std::max(1, delayCentiseconds);
    const bool first = frames_.empty();
    QRect changed(0, 0, width_, height_);
    if (!first) {
        // The rows that differ from the frame before, and in each the first
        // and last pixel that differ.
        int top = height_, bottom = -1, left = width_, right = -1;
        const size_t rowBytes = static_cast<size_t>(width_) * sizeof(QRgb);
        for (int y = 0; y < height_; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(last_.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            if (std::memcmp(a, b, rowBytes) == 0) {
                rowChanges_[y] = {width_, width_};
                continue;
            }
            const int firstChange = FirstDifference(a, b, 0, width_);
            const int lastChange = LastDifference(a, b, firstChange, width_);
            rowChanges_[y] = {firstChange, lastChange + 1};
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, firstChange);
            right = std::max(right, lastChange);
        }
        if (bottom < 0) {  // the same picture: the one before stays longer
            frames_.back().delay += delay;
            return true;
        }
        changed = QRect(QPoint(left, top), QPoint(right, bottom));
    } else {
        std::fill(rowChanges_.begin(), rowChanges_.end(), std::make_pair(0, width_));
    }
    StoredFrame frame;
    frame.delay = delay;
    frame.changed = changed;
    // Runs of equal values joined as they come.
    uint16_t runValue = 0;
    uint32_t runCount = 0;
    const auto put = [&frame, &runValue, &runCount](uint16_t value, uint32_t count) {
        if (runCount != 0 && value == runValue) {
            runCount += count;
            return;
        }
        if (runCount != 0) frame.runs.push_back(PixelRun{runValue, runCount});
        runValue = value;
        runCount = count;
    };
    QRgb lastColor = rgb.pixel(changed.topLeft());
    uint8_t lastIndex = CachedIndexOf(lastColor);
    const int left = changed.left(), end = changed.right() + 1;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* before = first ? nullptr : reinterpret_cast<const QRgb*>(last_.constScanLine(y));
        // Only the stretch from the row's first change to its last is
        // looked at again; around it the row is as before.
        const int from = std::clamp(rowChanges_[y].first, left, end);
        const int to = std::clamp(rowChanges_[y].second, from, end);
        if (from > left) put(kSame, static_cast<uint32_t>(from - left));
        int x = from;
        while (x < to) {
            if (before) {
                const int same = x;
                x = FirstDifference(before, row, x, to);
                if (x > same) put(kSame, static_cast<uint32_t>(x - same));
                if (x == to) break;
            }
            // A pixel that changed (every pixel of the first frame).
            const QRgb color = row[x++];
            if (color != lastColor) {
                lastColor = color;
                lastIndex = CachedIndexOf(color);
            }
            put(lastIndex, 1);
        }
        if (to < end) put(kSame, static_cast<uint32_t>(end - to));
    }
    if (runCount != 0) frame.runs.push_back(PixelRun{runValue, runCount});
    last_ = rgb;
    frames_.push_back(std::move(frame));
    return true;
}

int GifAnimation::TotalCentiseconds() const {
    return std::accumulate(frames_.begin(), frames_.end(), 0,
                           [](int sum, const StoredFrame& frame) { return sum + frame.delay; });
}

QRect GifAnimation::StoredRect(int index) const {
    return index >= 0 && index < FrameCount() ? frames_[index].changed : QRect();
}

bool GifAnimation::Write(QIODevice& out) const {
    if (frames_.empty()) return false;
    // The table sorted by colour; indices remapped to it.
    std::vector<int> order(colors_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return colors_[a] < colors_[b]; });
    std::array<uint8_t, kMaxColors> remap{};
    for (size_t i = 0; i < order.size(); ++i) remap[order[i]] = static_cast<uint8_t>(i);
    // A free entry, when there is one, marks the pixels a frame leaves alone.
    const bool transparency = colors_.size() < static_cast<size_t>(kMaxColors);
    const int transparent = static_cast<int>(colors_.size());
    const int entries = static_cast<int>(colors_.size()) + (transparency ? 1 : 0);
    int bits = 1;
    while ((1 << bits) < entries) ++bits;
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(1 << bits, nullptr),
                                                                  GifFreeMapObject);
    if (!map) return false;
    for (int i = 0; i < (1 << bits); ++i) map->Colors[i] = GifColorType{0, 0, 0};
    for (size_t i = 0; i < order.size(); ++i) {
        const QRgb color = colors_[order[i]];
        map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(color)), static_cast<GifByteType>(qGreen(color)),
                                      static_cast<GifByteType>(qBlue(color))};
    }

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, WriteToDevice, &error));
    if (!gif) return false;
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width_, height_, bits, 0, map.get()) != GIF_OK) return false;
    // Loop forever: NETSCAPE2.0, sub-block 1, count 0.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif.get(), sizeof kApplication, kApplication) != GIF_OK ||
        EGifPutExtensionBlock(gif.get(), sizeof kLoop, kLoop) != GIF_OK ||
        EGifPutExtensionTrailer(gif.get()) != GIF_OK)
        return false;

    // Each image's pixels as runs of table indices, compressed here and
    // handed to giflib as its data sub-blocks.
    gif_lzw::Encoder encoder(std::max(2, bits));
    std::vector<gif_lzw::Run> runs;
    std::vector<uint8_t> codes;
    // The picture so far as indices into colors_, for the frames' unchanged
    // pixels when there is no transparent entry to show them with.
    std::vector<uint8_t> shown;
    if (!transparency) shown.resize(static_cast<size_t>(width_) * height_);
    const auto add = [&runs](uint8_t index, uint32_t count) {
        if (!runs.empty() && runs.back().index == index) runs.back().count += count;
        else runs.push_back(gif_lzw::Run{index, count});
    };
    for (size_t f = 0; f < frames_.size(); ++f) {
        const StoredFrame& frame = frames_[f];
        const bool clear = f > 0 && transparency;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = frame.delay;
        control.TransparentColor = clear ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
            return false;
        const QRect& r = frame.changed;
        if (EGifPutImageDesc(gif.get(), r.x(), r.y(), r.width(), r.height(), false, nullptr) != GIF_OK)
            return false;
        runs.clear();
        if (transparency) {
            for (const PixelRun& run : frame.runs)
                add(run.value == kSame ? static_cast<uint8_t>(transparent) : remap[run.value], run.count);
        } else {
            // Pixel by pixel through the picture so far.
            int x = 0, y = 0;
            for (const PixelRun& run : frame.runs) {
                for (uint32_t i = 0; i < run.count; ++i) {
                    uint8_t& at = shown[static_cast<size_t>(r.y() + y) * width_ + r.x() + x];
                    if (run.value != kSame) at = static_cast<uint8_t>(run.value);
                    add(remap[at], 1);
                    if (++x == r.width()) x = 0, ++y;
                }
            }
        }
        encoder.Compress(runs, codes);
        // Sub-blocks of at most 255 bytes, each after its length.
        GifByteType block[256];
        for (size_t at = 0; at < codes.size(); at += 255) {
            const size_t size = std::min<size_t>(255, codes.size() - at);
            block[0] = static_cast<GifByteType>(size);
            std::memcpy(block + 1, codes.data() + at, size);
            const int put = at == 0 ? EGifPutCode(gif.get(), encoder.MinCodeSize(), block)
                                    : EGifPutCodeNext(gif.get(), block);
            if (put != GIF_OK) return false;
        }
        if (EGifPutCodeNext(gif.get(), nullptr) != GIF_OK) return false;
    }
    // The trailer is written by the close; a failed close is a failed write.
    GifFileType* raw = gif.release();
    return EGifCloseFile(raw, &error) == GIF_OK;
}

QByteArray GifAnimation::Bytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !Write(buffer)) return QByteArray();
    return bytes;
}

}  // namespace gif_writer
