// An animation as a GIF file, written by giflib (the pixels compressed by
// gif_lzw and handed to it as code blocks): every GIF the editor writes.
//
// Frames are collected first (each compared with the one before row by row,
// or only inside the rectangles a renderer says it redrew, and only the
// rectangle that changed kept, as runs of indices of one colour table and of
// pixels unchanged), then written:
// GIF89a, one global colour table of exactly the colours the frames hold
// (sorted by value, so the same frames give the same table whatever their
// order), no dithering and no local tables, so no colour changes between
// frames; the NETSCAPE2.0 extension that loops forever; the first frame
// whole, each later one as the rectangle that changed since the frame
// before, its unchanged pixels transparent (when the table has a free
// entry) and left in place for the next (disposal "do not dispose").
// A frame equal to the one before only adds its delay to it. The bytes
// depend on nothing but the frames and delays.
//
// More than 256 colours: the colours met after the 256th are drawn in the
// nearest one met before (the pitch's pictures hold far fewer).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "editor/pitch/GifLzw.h"

class QIODevice;

namespace gif_writer {

inline constexpr int kMaxColors = 256;

class GifAnimation {
public:
    GifAnimation(int width, int height);

    // Adds a frame of the animation's size (converted to RGB32 when not)
    // shown for `delayCentiseconds` (1 or more). False (nothing added) for a
    // picture of another size.
    bool AddFrame(const QImage& picture, int delayCentiseconds);
    // The same, when the picture is known to equal the frame before outside
    // `mayHaveChanged` (what a renderer redrew): only those rectangles are
    // compared. The file is the same as AddFrame's without them.
    bool AddFrame(const QImage& picture, int delayCentiseconds, std::span<const QRect> mayHaveChanged);

    // Frames stored (equal ones joined) and colours met so far.
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int ColorCount() const { return static_cast<int>(colors_.size()); }
    int TotalCentiseconds() const;
    // The rectangle frame `index` is stored as (the whole picture for the first).
    QRect StoredRect(int index) const;

    // The GIF file onto `out`; false when there is no frame or the device
    // fails.
    bool Write(QIODevice& out) const;
    // The same file in memory; empty when it cannot be made.
    QByteArray Bytes() const;

private:
    // Pixels of a stored rectangle, row after row, as runs: `count` pixels
    // of index `value` into colors_, or kSame: as in the frame before.
    static constexpr uint16_t kSame = 0x100;
    using PixelRun = gif_lzw::ValueRun;
    // Per row of the frame being added: from its first changed pixel to
    // after its last, and its runs in rowRuns_ (none when nothing changed).
    struct RowChange {
        int from = 0, to = 0;
        size_t runsFrom = 0, runsTo = 0;
    };
    struct StoredFrame {
        std::vector<PixelRun> runs;  // the rectangle's
        int delay = 0;
        QRect changed;  // against the frame before; the whole picture for the first
    };
    // A stretch [from, to) of a row whose pixels are compared.
    struct Span {
        int from = 0, to = 0;
    };
    // The row's runs from its first change to its last, after rowRuns_, and
    // where they lie in `change` (from == to: the row is as before).
    void ReadRow(const QRgb* row, const QRgb* before, std::span<const Span> compared, RowChange& change);
    // Adds a run to the row being read, joined to one of the same value
    // before it; pixels as before at the row's start are only counted.
    void PutRun(uint16_t value, uint32_t count) {
        if (count == 0) return;
        if (rowRuns_.size() > rowStart_) {
            if (rowRuns_.back().value == value) rowRuns_.back().count += count;
            else rowRuns_.push_back(PixelRun{value, count});
        } else if (value == kSame) {
            leadingSame_ += count;
        } else {
            rowRuns_.push_back(PixelRun{value, count});
        }
    }
    // The runs of pixels [from, to) of a row after rowRuns_ (all of them
    // when `before` is null): kSame where they equal `before`'s.
    void PutStretchRuns(const QRgb* row, const QRgb* before, int from, int to);
    uint8_t IndexOf(QRgb color);
    // IndexOf through a small table of the keys met last at each slot; key
    // 0 (a pixel as in the frame before) gives kSame.
    uint16_t CachedValueOf(QRgb key) {
        CacheEntry& entry = cache_[(key * 2654435761u) >> 22];
        if (!entry.used || entry.color != key) entry = {key, key == 0 ? kSame : uint16_t{IndexOf(key)}, true};
        return entry.value;
    }
    struct CacheEntry {
        QRgb color = 0;
        uint16_t value = 0;
        bool used = false;
    };
    std::array<CacheEntry, 1024> cache_{};

    int width_;
    int height_;
    QImage last_;  // the last frame added, RGB32
    std::vector<QRgb> colors_;  // in the order met
    std::unordered_map<QRgb, uint8_t> index_;
    std::vector<StoredFrame> frames_;
    std::vector<RowChange> rowChanges_;
    struct ClippedRect {
        int top = 0, end = 0;  // rows
        Span columns;
    };
    std::vector<ClippedRect> clipped_;  // the compared rectangles of the frame being added
    std::vector<int> bandEdges_;  // where the rows compared over the same stretches start
    std::vector<Span> spans_;  // the compared stretches of a band of rows
    std::vector<uint32_t> keys_;  // of the stretch being read
    size_t rowStart_ = 0;  // where the runs of the row being read start
    uint32_t leadingSame_ = 0;  // its pixels as before, before its first run
    std::vector<PixelRun> rowRuns_;
};

}  // namespace gif_writer
