/*
 * Collects pictures as frames that hold just their changed rectangle, as runs of colour indices,
 * and writes them as one looping GIF through giflib. AddFrame compares a picture with last_ row by
 * row: ReadRow and PutStretchRuns turn the compared stretches into runs in rowRuns_, and the rows'
 * runs are then joined into the stored frame. IndexOf gives colours their places in one table
 * shared by the frames, in order of arrival. Write sorts that table, compresses each frame's runs
 * and packs the codes into sub-blocks. It leaves the stored frames as they are, so more can be
 * added and written later.
 */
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
    // giflib takes any count other than `length` as a failed write, so a short write is reported
    // as 0 and makes the giflib call return an error.
    return written == length ? length : 0;
}

int SquaredDistance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    // At most 3 * 255 * 255 = 195075, well inside an int. The root is not needed, as the distances
    // are only compared with each other.
    return r * r + g * g + bl * bl;
}

// Closes the file (writing the trailer when asked) exactly once.
struct GifCloser {
    // Runs on the early returns of Write, where the result no longer matters; the successful path
    // releases the pointer and closes the file itself to see the result.
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

}  // namespace

GifAnimation::GifAnimation(int width, int height)
    : width_(width), height_(height), rowChanges_(static_cast<size_t>(std::max(0, height))) {}

// The index of a colour in colors_, adding it while there is room. The alpha byte is set first, so
// pixels that differ only in alpha share an entry. An index once given never changes, which the
// runs of stored frames depend on.
uint8_t GifAnimation::IndexOf(QRgb color) {
    color |= 0xff000000u;
    const auto found = index_.find(color);
    if (found != index_.end()) return found->second;
    uint8_t index = 0;
    if (colors_.size() < static_cast<size_t>(kMaxColors)) {
        index = static_cast<uint8_t>(colors_.size());
        colors_.push_back(color);
    } else {
        // The table is full: the nearest colour stands in, the lowest index on a tie. The result
        // goes into index_ as well, so this scan runs once per new colour and not once per pixel.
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
    return AddFrame(picture, delayCentiseconds, {&whole, 1});
}

void GifAnimation::PutStretchRuns(const QRgb* row, const QRgb* before, int from, int to) {
    // Each pixel's key: 0 where it equals the frame before, else its colour
    // with the alpha byte set (never 0); then a run wherever the key changes.
    const int count = to - from;
    // The buffer only grows and is used again by later rows; entries past `count` are leftovers
    // and must not be read.
    if (keys_.size() < static_cast<size_t>(count) + 1) keys_.resize(static_cast<size_t>(count) + 1);
    uint32_t* const keys = keys_.data();
    int x = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i now = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + x)), alpha);
        __m128i key = now;
        if (before) {
            const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from + x)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + from + x)));
            key = _mm_andnot_si128(equal, now);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + x), key);
    }
#endif
    // The pixels left over from the groups of four, or all of them without SSE2; of 10 pixels the
    // last 2 come here. Both loops must make the same keys, or a run would break where they meet.
    for (; x < count; ++x)
        keys[x] = before && before[from + x] == row[from + x] ? 0u : (row[from + x] | 0xff000000u);
    // The boundaries of up to 64 keys at a time, one bit each, walked bit by bit.
    int start = 0;
    const auto put = [this, keys](int runFrom, int runTo) {
        PutRun(CachedValueOf(keys[runFrom]), static_cast<uint32_t>(runTo - runFrom));
    };
    for (int block = 1; block < count; block += 64) {
        const int blockEnd = std::min(count, block + 64);
        uint64_t changes = 0;
        int i = block;
#if defined(__SSE2__)
        for (; i + 4 <= blockEnd; i += 4) {
            const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + i)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + i - 1)));
            changes |= static_cast<uint64_t>(~_mm_movemask_ps(_mm_castsi128_ps(equal)) & 0xf) << (i - block);
        }
#endif
        for (; i < blockEnd; ++i) changes |= static_cast<uint64_t>(keys[i] != keys[i - 1]) << (i - block);
        // Bit n stands for a change at key block + n. With keys 0 0 5 5 7, block is 1 and bits 1
        // and 3 are set, so runs end at 2 and 4; the last run, from 4 to 5, is put after the loop.
        // A run may span blocks, since `start` is carried over.
        while (changes != 0) {
            const int at = block + std::countr_zero(changes);
            put(start, at);
            start = at;
            changes &= changes - 1;
        }
    }
    if (count > 0) put(start, count);
}

// Appends one row's runs to rowRuns_ and notes in `change` where they lie and which columns they
// cover. With a row before, `compared` must be non-empty, sorted and without overlaps, as
// AddFrame's merging leaves it.
void GifAnimation::ReadRow(const QRgb* row, const QRgb* before, std::span<const Span> compared, RowChange& change) {
    rowStart_ = change.runsFrom = rowRuns_.size();
    leadingSame_ = 0;
    if (!before) {  // the first frame: every pixel
        PutStretchRuns(row, nullptr, 0, width_);
        change.from = 0;
        change.to = width_;
        change.runsTo = rowRuns_.size();
        return;
    }
    // The compared stretches' runs; between them, pixels as before. The
    // pixels as before at either end are not kept: the row's change lies
    // between them.
    int x = compared.front().from;
    for (const Span& span : compared) {
        PutRun(kSame, static_cast<uint32_t>(span.from - x));
        PutStretchRuns(row, before, span.from, span.to);
        x = span.to;
    }
    // An empty range of runs is the mark of an unchanged row, which AddFrame tests for.
    if (rowRuns_.size() == rowStart_) {  // the same row
        change.from = change.to = width_;
        change.runsTo = rowStart_;
        return;
    }
    // Example: stretch 2 to 8 with only pixels 4 and 5 changed. Two leading pixels are the same,
    // so from = 2 + 2 = 4; the trailing run of two is dropped, so to = 8 - 2 = 6.
    change.from = compared.front().from + static_cast<int>(leadingSame_);
    change.to = x;
    if (rowRuns_.back().value == kSame) {
        change.to -= static_cast<int>(rowRuns_.back().count);
        rowRuns_.pop_back();
    }
    change.runsTo = rowRuns_.size();
}

// The rectangles must cover every difference from the picture before. A change outside them is not
// stored, yet it enters last_, so later frames will not find it either. They may overlap or reach
// outside the picture; an empty list on a later frame means nothing changed.
bool GifAnimation::AddFrame(const QImage& picture, int delayCentiseconds, std::span<const QRect> compared) {
    if (picture.width() != width_ || picture.height() != height_) return false;
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    const int delay = std::max(1, delayCentiseconds);
    const bool first = frames_.empty();
    const QRect whole(0, 0, width_, height_);
    // The first frame has nothing to be compared with, so it is stored whole whatever the caller
    // passed.
    if (first) compared = {&whole, 1};
    // The rectangles inside the picture, as stretches of rows and columns.
    clipped_.clear();
    for (const QRect& rect : compared) {
        const int rectTop = std::max(rect.top(), 0), rectBottom = std::min(rect.bottom(), height_ - 1);
        const int rectLeft = std::max(rect.left(), 0), rectRight = std::min(rect.right(), width_ - 1);
        if (rectTop <= rectBottom && rectLeft <= rectRight)
            clipped_.push_back(ClippedRect{rectTop, rectBottom + 1, Span{rectLeft, rectRight + 1}});
    }
    // Bands of rows that the same rectangles cross: each row of a band is
    // compared over the same stretches.
    bandEdges_.assign({0, height_});
    // Example: height 100 with rectangles over rows 10 to 20 and 15 to 30 gives the edges 0, 10,
    // 15, 21, 31, 100, thus five bands, the first and last crossed by no rectangle.
    for (const ClippedRect& rect : clipped_) {
        bandEdges_.push_back(rect.top);
        bandEdges_.push_back(rect.end);
    }
    std::sort(bandEdges_.begin(), bandEdges_.end());
    bandEdges_.erase(std::unique(bandEdges_.begin(), bandEdges_.end()), bandEdges_.end());
    const uchar* const rows = rgb.constBits();
    const uchar* const rowsBefore = first ? nullptr : last_.constBits();
    const qsizetype bytesPerLine = rgb.bytesPerLine(), bytesPerLineBefore = first ? 0 : last_.bytesPerLine();
    rowRuns_.clear();
    int top = height_, bottom = -1, left = width_, right = -1;
    for (size_t band = 0; band + 1 < bandEdges_.size(); ++band) {
        const int bandTop = bandEdges_[band], bandEnd = bandEdges_[band + 1];
        spans_.clear();
        for (const ClippedRect& rect : clipped_)
            if (rect.top <= bandTop && rect.end > bandTop) spans_.push_back(rect.columns);
        std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        size_t merged = 0;
        // Joins stretches that overlap or touch, in place: 2 to 5 and 5 to 9 become 2 to 9. This
        // needs the sort by start, and keeps any pixel from being read twice in a row.
        for (const Span& span : spans_) {
            if (merged > 0 && span.from <= spans_[merged - 1].to) spans_[merged - 1].to = std::max(spans_[merged - 1].to, span.to);
            else spans_[merged++] = span;
        }
        spans_.resize(merged);
        for (int y = bandTop; y < bandEnd; ++y) {
            RowChange& change = rowChanges_[y];
            if (spans_.empty()) {
                // rowChanges_ keeps its entries from frame to frame, so a row that is not compared
                // must be marked unchanged too, or the joining below would use the old entry.
                change = RowChange{width_, width_, rowRuns_.size(), rowRuns_.size()};
                continue;
            }
            ReadRow(reinterpret_cast<const QRgb*>(rows + y * bytesPerLine),
                    rowsBefore ? reinterpret_cast<const QRgb*>(rowsBefore + y * bytesPerLineBefore) : nullptr, spans_,
                    change);
            if (change.runsTo == change.runsFrom) continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, change.from);
            // `to` is one past the last changed column, while QRect's right edge is the last
            // column itself.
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
    // The rectangle's rows, each its runs between pixels as before (a row
    // neither starts nor ends its runs with such pixels, so they join
    // with the next row's before it).
    const int rectLeft = frame.changed.left(), rectEnd = frame.changed.right() + 1;
    frame.runs.reserve(rowRuns_.size() + static_cast<size_t>(frame.changed.height()) + 1);
    // Unchanged pixels waiting to be put as one run, carried across row ends. With the rectangle's
    // columns 3 to 6, a row changed from 4 to 6 leaves 7 - 6 = 1 pixel; if the next row changes
    // from 5 on, its 5 - 3 = 2 are added and a single run of 3 is put.
    uint32_t same = 0;
    for (int y = frame.changed.top(); y <= frame.changed.bottom(); ++y) {
        const RowChange& change = rowChanges_[y];
        if (change.runsTo == change.runsFrom) {
            same += static_cast<uint32_t>(rectEnd - rectLeft);
            continue;
        }
        same += static_cast<uint32_t>(change.from - rectLeft);
        auto runs = rowRuns_.cbegin() + static_cast<std::ptrdiff_t>(change.runsFrom);
        if (same != 0) frame.runs.push_back(PixelRun{kSame, same});
        else if (!frame.runs.empty() && frame.runs.back().value == runs->value) frame.runs.back().count += (runs++)->count;
        frame.runs.insert(frame.runs.end(), runs, rowRuns_.cbegin() + static_cast<std::ptrdiff_t>(change.runsTo));
        same = static_cast<uint32_t>(rectEnd - change.to);
    }
    if (same != 0) frame.runs.push_back(PixelRun{kSame, same});
    last_ = rgb;
    frames_.push_back(std::move(frame));
    return true;
}

// A repeated picture adds its delay to the last frame, so the sum covers the accepted pictures,
// including those that made no frame.
int GifAnimation::TotalCentiseconds() const {
    return std::accumulate(frames_.begin(), frames_.end(), 0,
                           [](int sum, const StoredFrame& frame) { return sum + frame.delay; });
}

QRect GifAnimation::StoredRect(int index) const {
    return index >= 0 && index < FrameCount() ? frames_[index].changed : QRect();
}

// On failure the device may already hold part of the file; nothing is taken back.
bool GifAnimation::Write(QIODevice& out) const {
    if (frames_.empty()) return false;
    // The table sorted by colour; indices remapped to it.
    std::vector<int> order(colors_.size());
    std::iota(order.begin(), order.end(), 0);
    // The entries all have alpha 255, so this orders by red, then green, then blue. If blue was
    // stored first and black second, order is 1, 0 and remap sends 0 to 1 and 1 to 0.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return colors_[a] < colors_[b]; });
    std::array<uint8_t, kMaxColors> remap{};
    for (size_t i = 0; i < order.size(); ++i) remap[order[i]] = static_cast<uint8_t>(i);
    // A free entry, when there is one, marks the pixels a frame leaves alone.
    const bool transparency = colors_.size() < static_cast<size_t>(kMaxColors);
    const int transparent = static_cast<int>(colors_.size());
    std::array<uint8_t, gif_lzw::kValues> indexOf{};
    std::copy(remap.begin(), remap.end(), indexOf.begin());
    // The transparent entry lies just behind the sorted colours. indexOf is used only when that
    // entry exists.
    indexOf[kSame] = static_cast<uint8_t>(transparent);
    const int entries = static_cast<int>(colors_.size()) + (transparency ? 1 : 0);
    // A GIF colour table has a power of two entries: 5 colours and the transparent one make 6, so
    // bits is 3 and the 2 spare entries stay black.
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
    // The loop and delay extensions belong to GIF89a, and the version has to be set before the
    // screen descriptor writes the header.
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
        // The first frame covers the whole picture and has nothing beneath it to show through.
        const bool clear = f > 0 && transparency;
        GraphicsControlBlock control{};
        // Each frame stays in place under the next, which holds only the changed rectangle and
        // relies on the rest still being there.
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
        if (transparency) {
            encoder.Compress(frame.runs, indexOf, codes);
        } else {
            // Pixel by pixel through the picture so far.
            runs.clear();
            int x = 0, y = 0;
            for (const PixelRun& run : frame.runs) {
                for (uint32_t i = 0; i < run.count; ++i) {
                    // `shown` holds indices into colors_ and is remapped only on the way out. The
                    // first frame sets every entry, so a later unchanged pixel reads the colour
                    // last put there.
                    uint8_t& at = shown[static_cast<size_t>(r.y() + y) * width_ + r.x() + x];
                    if (run.value != kSame) at = static_cast<uint8_t>(run.value);
                    add(remap[at], 1);
                    if (++x == r.width()) x = 0, ++y;
                }
            }
            encoder.Compress(runs, codes);
        }
        // Sub-blocks of at most 255 bytes, each after its length.
        GifByteType block[256];
        // 600 bytes of codes go out as blocks of 255, 255 and 90. There is always a first block,
        // as even an image without pixels has its clear and end codes.
        for (size_t at = 0; at < codes.size(); at += 255) {
            const size_t size = std::min<size_t>(255, codes.size() - at);
            block[0] = static_cast<GifByteType>(size);
            std::memcpy(block + 1, codes.data() + at, size);
            const int put = at == 0 ? EGifPutCode(gif.get(), encoder.MinCodeSize(), block)
                                    : EGifPutCodeNext(gif.get(), block);
            if (put != GIF_OK) return false;
        }
        // The null block writes the zero length that ends this image's data; the next frame's
        // extension can only follow after it.
        if (EGifPutCodeNext(gif.get(), nullptr) != GIF_OK) return false;
    }
    // The trailer is written by the close; a failed close is a failed write.
    GifFileType* raw = gif.release();
    return EGifCloseFile(raw, &error) == GIF_OK;
}

QByteArray GifAnimation::Bytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed write gives an empty array, so the caller never gets a partial file.
    if (!buffer.open(QIODevice::WriteOnly) || !Write(buffer)) return QByteArray();
    return bytes;
}

}  // namespace gif_writer
