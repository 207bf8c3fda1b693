#include "editor/pitch/GifWriter.h"

#include "editor/pitch/GifLzw.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Which of four pixels of each row are equal: one bit per pixel, bit 0 for
// the first.
inline unsigned EqualFour(const QRgb* a, const QRgb* b) {
#if defined(__SSE2__)
    const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
#else
    return unsigned{a[0] == b[0]} | unsigned{a[1] == b[1]} << 1 | unsigned{a[2] == b[2]} << 2 |
           unsigned{a[3] == b[3]} << 3;
#endif
}

// The first x in [from, to) where the rows differ; `to` when none.
inline int FirstDifference(const QRgb* a, const QRgb* b, int from, int to) {
    int x = from;
    for (; x + 4 <= to; x += 4) {
        const unsigned equal = EqualFour(a + x, b + x);
        if (equal != 0xf) return x + std::countr_one(equal);
    }
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// The last x in [from, to) where the rows differ; from - 1 when none.
inline int LastDifference(const QRgb* a, const QRgb* b, int from, int to) {
    int x = to;
    for (; x - 4 >= from; x -= 4) {
        const unsigned equal = EqualFour(a + x - 4, b + x - 4);
        if (equal != 0xf) return x - 1 - std::countl_one(static_cast<uint8_t>(equal << 4));
    }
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
    const QRect whole(0, 0, width_, height_);
    return AddComparedFrame(picture, delayCentiseconds, {&whole, 1});
}

bool GifAnimation::AddFrame(const QImage& picture, int delayCentiseconds, std::span<const QRect> mayHaveChanged) {
    return AddComparedFrame(picture, delayCentiseconds, mayHaveChanged);
}

void GifAnimation::ReadRow(const QRgb* row, const QRgb* before, std::span<const Span> compared, RowChange& change) {
    const size_t rowStart = change.runsFrom = rowRuns_.size();
    change.runsTo = rowStart;
    const auto putRowRun = [this, rowStart](uint16_t value, uint32_t count) {
        if (rowRuns_.size() > rowStart && rowRuns_.back().value == value) rowRuns_.back().count += count;
        else rowRuns_.push_back(PixelRun{value, count});
    };
    QRgb lastColor = width_ > 0 ? row[0] : 0;
    uint8_t lastIndex = CachedIndexOf(lastColor);
    const auto indexOf = [this, &lastColor, &lastIndex](QRgb color) {
        if (color != lastColor) {
            lastColor = color;
            lastIndex = CachedIndexOf(color);
        }
        return lastIndex;
    };
    if (!before) {  // the first frame: every pixel
        change.from = 0;
        change.to = width_;
        for (int x = 0; x < width_;) {
            const QRgb color = row[x];
            const int from = x++;
            while (x < width_ && row[x] == color) ++x;
            putRowRun(indexOf(color), static_cast<uint32_t>(x - from));
        }
        change.runsTo = rowRuns_.size();
        return;
    }
    // The first and the last pixel that differ; outside the compared
    // stretches none does.
    size_t first = 0;
    int from = width_;
    for (; first < compared.size(); ++first) {
        const Span& span = compared[first];
        if (std::memcmp(before + span.from, row + span.from, static_cast<size_t>(span.to - span.from) * sizeof(QRgb)) == 0)
            continue;
        from = FirstDifference(before, row, span.from, span.to);
        break;
    }
    if (first == compared.size()) {
        change.from = change.to = width_;
        return;
    }
    int to = from + 1;
    for (size_t i = compared.size(); i-- > first;) {
        const int last = LastDifference(before, row, std::max(from, compared[i].from), compared[i].to);
        if (last >= compared[i].from && last >= from) {
            to = last + 1;
            break;
        }
    }
    change.from = from;
    change.to = to;
    // The next differing pixel at or after x, before `to`.
    size_t at = first;
    const auto nextDifference = [&](int x) {
        for (; at < compared.size(); ++at) {
            const int start = std::max(x, compared[at].from), stop = std::min(compared[at].to, to);
            if (start >= to) return to;
            if (start >= stop) continue;
            const int found = FirstDifference(before, row, start, stop);
            if (found < stop) return found;
        }
        return to;
    };
    for (int x = from; x < to;) {
        // Changed pixels, a stretch of one colour at a time.
        while (x < to && before[x] != row[x]) {
            const QRgb color = row[x];
            const int start = x++;
            while (x < to && row[x] == color && before[x] != color) ++x;
            putRowRun(indexOf(color), static_cast<uint32_t>(x - start));
        }
        const int same = x;
        if (x < to) x = nextDifference(x);
        if (x > same) putRowRun(kSame, static_cast<uint32_t>(x - same));
    }
    change.runsTo = rowRuns_.size();
}

bool GifAnimation::AddComparedFrame(const QImage& picture, int delayCentiseconds, std::span<const QRect> compared) {
    if (picture.width() != width_ || picture.height() != height_) return false;
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    const int delay = std::max(1, delayCentiseconds);
    const bool first = frames_.empty();
    const QRect whole(0, 0, width_, height_);
    if (first) compared = {&whole, 1};
    // Bands of rows that the same rectangles cross: each row of a band is
    // compared over the same stretches.
    bandEdges_.assign({0, height_});
    for (const QRect& rect : compared) {
        const QRect clipped = rect & whole;
        if (clipped.isEmpty()) continue;
        bandEdges_.push_back(clipped.top());
        bandEdges_.push_back(clipped.bottom() + 1);
    }
    std::sort(bandEdges_.begin(), bandEdges_.end());
    bandEdges_.erase(std::unique(bandEdges_.begin(), bandEdges_.end()), bandEdges_.end());
    rowRuns_.clear();
    int top = height_, bottom = -1, left = width_, right = -1;
    for (size_t band = 0; band + 1 < bandEdges_.size(); ++band) {
        const int bandTop = bandEdges_[band], bandEnd = bandEdges_[band + 1];
        spans_.clear();
        for (const QRect& rect : compared) {
            const QRect clipped = rect & whole;
            if (!clipped.isEmpty() && clipped.top() <= bandTop && clipped.bottom() >= bandTop)
                spans_.push_back(Span{clipped.left(), clipped.right() + 1});
        }
        std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        size_t merged = 0;
        for (const Span& span : spans_) {
            if (merged > 0 && span.from <= spans_[merged - 1].to) spans_[merged - 1].to = std::max(spans_[merged - 1].to, span.to);
            else spans_[merged++] = span;
        }
        spans_.resize(merged);
        for (int y = bandTop; y < bandEnd; ++y) {
            RowChange& change = rowChanges_[y];
            if (spans_.empty()) {
                change = RowChange{width_, width_, rowRuns_.size(), rowRuns_.size()};
                continue;
            }
            ReadRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)),
                    first ? nullptr : reinterpret_cast<const QRgb*>(last_.constScanLine(y)), spans_, change);
            if (change.runsTo == change.runsFrom) continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, change.from);
            right = std::max(right, change.to - 1);
        }
    }
    if (bottom < 0 && !first) {  // the same picture: the one before stays longer
        frames_.back().delay += delay;
        return true;
    }
    StoredFrame frame;
    frame.delay = delay;
    frame.changed = first ? whole : QRect(QPoint(left, top), QPoint(right, bottom));
    // The rectangle's rows: the same before and after each row's runs.
    const auto put = [&frame](uint16_t value, uint32_t count) {
        if (count == 0) return;
        if (!frame.runs.empty() && frame.runs.back().value == value) frame.runs.back().count += count;
        else frame.runs.push_back(PixelRun{value, count});
    };
    const int end = right + 1;
    for (int y = top; y <= bottom; ++y) {
        const RowChange& change = rowChanges_[y];
        if (change.runsTo == change.runsFrom) {
            put(kSame, static_cast<uint32_t>(end - left));
            continue;
        }
        put(kSame, static_cast<uint32_t>(change.from - left));
        for (size_t i = change.runsFrom; i < change.runsTo; ++i) put(rowRuns_[i].value, rowRuns_[i].count);
        put(kSame, static_cast<uint32_t>(end - change.to));
    }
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
            // One run for each: runs side by side differ, and so do their indices.
            runs.resize(frame.runs.size());
            for (size_t i = 0; i < frame.runs.size(); ++i) {
                const PixelRun& run = frame.runs[i];
                runs[i] = gif_lzw::Run{run.value == kSame ? static_cast<uint8_t>(transparent) : remap[run.value], run.count};
            }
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
