#include "editor/pitch/SpriteLayer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace pitch {

namespace {

uint64_t NextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

inline long long Area(const QRect& r) { return static_cast<long long>(r.width()) * r.height(); }

// Each rectangle costs bookkeeping of its own in the restore and the repaint
// (a row copy per row, a band of the region): two rectangles close together
// are cheaper joined, but each pixel joined in is copied twice for nothing.
// For a glide's frame, 800 measured best of 0 to 3000, both in instructions
// and in time.
constexpr long long kJoinSlack = 800;

}  // namespace

// ---- ChangedArea ------------------------------------------------------------------------

namespace {

// QRect's own tests are out of line; these are called many times per frame.
inline bool Holds(const QRect& a, const QRect& b) {
    return a.left() <= b.left() && a.top() <= b.top() && a.right() >= b.right() && a.bottom() >= b.bottom();
}
inline QRect Join(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}


inline bool WorthJoining(const QRect& a, const QRect& b) {
    return Holds(a, b) || Holds(b, a) || Area(Join(a, b)) <= Area(a) + Area(b) + kJoinSlack;
}

}  // namespace

void ChangedArea::Add(const QRect& rect) {
    if (rect.isEmpty()) return;
    // The rectangle being added as its edges, grown by every join.
    int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    long long area = Area(rect);
    // Swallow the rectangles it holds, or join one when the join covers at
    // most kJoinSlack pixels more than the two do apart (a marker moved a few
    // pixels, a marker beside its ring). A rectangle grown by a join may now
    // join others: scan again until nothing joins. The join's area tells all
    // three apart: a held rectangle that holds the new one is its own join.
    for (bool joined = true; joined;) {
        joined = false;
        // A rectangle whose gap from this one, across or down, times this
        // one's height or width, exceeds kJoinSlack would join into more than
        // the slack: most held rectangles are told off by that alone. (The
        // edges' difference is the gap plus one.)
        const int farAcross = static_cast<int>(kJoinSlack / (bottom - top + 1)) + 1;
        const int farDown = static_cast<int>(kJoinSlack / (right - left + 1)) + 1;
        for (size_t i = 0; i < count_;) {
            const QRect& held = rects_[i];
            if (held.left() - right > farAcross || left - held.right() > farAcross || held.top() - bottom > farDown ||
                top - held.bottom() > farDown) {
                ++i;
                continue;
            }
            const int joinLeft = std::min(held.left(), left), joinTop = std::min(held.top(), top);
            const int joinRight = std::max(held.right(), right), joinBottom = std::max(held.bottom(), bottom);
            const long long joinArea =
                static_cast<long long>(joinRight - joinLeft + 1) * (joinBottom - joinTop + 1);
            if (joinArea > Area(held) + area + kJoinSlack) {
                ++i;
                continue;
            }
            if (joinArea == Area(held)) return;  // already held
            left = joinLeft, top = joinTop, right = joinRight, bottom = joinBottom;
            area = joinArea;
            rects_[i] = rects_[--count_];
            joined = true;
        }
    }
    const QRect adding(QPoint(left, top), QPoint(right, bottom));
    bounds_ = bounds_.isEmpty() ? adding : Join(bounds_, adding);
    if (count_ >= kMaxRects) {
        rects_[0] = bounds_;
        count_ = 1;
        return;
    }
    rects_[count_++] = adding;
}

void ChangedArea::Add(const ChangedArea& other) {
    for (const QRect& r : other.Rects()) Add(r);
}

ChangedArea ChangedArea::Intersected(const QRect& rect) const {
    if (bounds_.isEmpty() || Holds(rect, bounds_)) return *this;  // all of it inside
    ChangedArea clipped;
    for (const QRect& r : Rects()) clipped.Add(Meet(r, rect));
    return clipped;
}

QRegion ChangedArea::Region() const {
    if (count_ <= 1) return count_ == 0 ? QRegion() : QRegion(rects_[0]);
    // QRegion's union of one rectangle at a time costs more than the rest of
    // a frame's bookkeeping; the rectangles are cut into bands instead (rows
    // between two edges, each with its runs of columns, left to right), the
    // form a region keeps, and handed over in one piece. Going down the bands,
    // the rectangles crossing the band are kept at hand: a rectangle joins
    // them at the band of its top and leaves after the band of its bottom.
    std::array<QRect, kMaxRects> byTop;
    std::copy(rects_.begin(), rects_.begin() + count_, byTop.begin());
    std::sort(byTop.begin(), byTop.begin() + count_,
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::array<int, 2 * kMaxRects> edges;
    size_t edgeCount = 0;
    for (const QRect& r : Rects()) {
        edges[edgeCount++] = r.top();
        edges[edgeCount++] = r.bottom() + 1;
    }
    std::sort(edges.begin(), edges.begin() + edgeCount);
    edgeCount = static_cast<size_t>(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
    std::vector<QRect> bands;
    bands.reserve(4 * count_);
    size_t lastBand = 0;  // where the last band's runs begin in `bands`
    std::array<const QRect*, kMaxRects> crossing;
    size_t crossingCount = 0, nextByTop = 0;
    std::array<std::pair<int, int>, kMaxRects> runs;
    for (size_t e = 0; e + 1 < edgeCount; ++e) {
        const int top = edges[e], bottom = edges[e + 1] - 1;
        size_t kept = 0;
        for (size_t i = 0; i < crossingCount; ++i)
            if (crossing[i]->bottom() >= top) crossing[kept++] = crossing[i];
        crossingCount = kept;
        while (nextByTop < count_ && byTop[nextByTop].top() <= top) crossing[crossingCount++] = &byTop[nextByTop++];
        if (crossingCount == 0) continue;
        for (size_t i = 0; i < crossingCount; ++i) runs[i] = {crossing[i]->left(), crossing[i]->right()};
        std::sort(runs.begin(), runs.begin() + crossingCount);
        size_t merged = 0;
        for (size_t i = 1; i < crossingCount; ++i) {
            if (runs[i].first <= runs[merged].second + 1)
                runs[merged].second = std::max(runs[merged].second, runs[i].second);
            else
                runs[++merged] = runs[i];
        }
        ++merged;
        // The same runs right below the last band: that band grows down.
        const size_t lastCount = bands.size() - lastBand;
        bool same = lastCount == merged && bands.back().bottom() + 1 == top;
        for (size_t i = 0; same && i < merged; ++i)
            same = bands[lastBand + i].left() == runs[i].first && bands[lastBand + i].right() == runs[i].second;
        if (same) {
            for (size_t i = lastBand; i < bands.size(); ++i) bands[i].setBottom(bottom);
            continue;
        }
        lastBand = bands.size();
        for (size_t i = 0; i < merged; ++i)
            bands.push_back(QRect(QPoint(runs[i].first, top), QPoint(runs[i].second, bottom)));
    }
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

long long ChangedArea::Pixels() const {
    long long n = 0;
    for (const QRect& r : Rects()) n += Area(r);
    return n;
}

// ---- Sprite ----------------------------------------------------------------------------------

Sprite Sprite::FromDrawings(const QImage& onBackA, const QImage& onBackB, QPoint origin) {
    Sprite sprite;
    sprite.serial_ = NextSerial();
    if (onBackA.size() != onBackB.size() || onBackA.depth() != 32 || onBackB.depth() != 32) return sprite;
    const int width = onBackA.width(), height = onBackA.height();
    sprite.usable_ = true;
    for (int y = 0; y < height && sprite.usable_; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(onBackA.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(onBackB.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (a[x] == kBackA && b[x] == kBackB) continue;  // not drawn
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (a[x] != b[x] || edge) {
                sprite.usable_ = false;
                break;
            }
            const bool continues = !sprite.runs_.empty() && sprite.runs_.back().y == y - origin.y() &&
                                   sprite.runs_.back().x1 == x - origin.x();
            if (continues) {
                ++sprite.runs_.back().x1;
            } else {
                sprite.runs_.push_back({static_cast<int16_t>(y - origin.y()), static_cast<int16_t>(x - origin.x()),
                                        static_cast<int16_t>(x - origin.x() + 1),
                                        static_cast<int32_t>(sprite.colors_.size())});
            }
            sprite.colors_.push_back(a[x] | 0xFF000000u);
            sprite.drawn_ = sprite.drawn_.united(QRect(x - origin.x(), y - origin.y(), 1, 1));
        }
    }
    if (!sprite.usable_) {
        sprite.runs_.clear();
        sprite.colors_.clear();
        sprite.drawn_ = QRect();
    }
    sprite.runs_.shrink_to_fit();
    sprite.colors_.shrink_to_fit();
    return sprite;
}

Sprite Sprite::FromOpaquePixels(const QImage& argb, QPoint origin) {
    const QImage image = argb.convertToFormat(QImage::Format_ARGB32);
    // Surrounded by a pixel of each background, so that the edge holds nothing drawn.
    QImage onA(image.width() + 2, image.height() + 2, QImage::Format_RGB32);
    QImage onB(image.width() + 2, image.height() + 2, QImage::Format_RGB32);
    onA.fill(kBackA);
    onB.fill(kBackB);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* a = reinterpret_cast<QRgb*>(onA.scanLine(y + 1));
        QRgb* b = reinterpret_cast<QRgb*>(onB.scanLine(y + 1));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(in[x]) == 255) a[x + 1] = b[x + 1] = in[x];
    }
    return FromDrawings(onA, onB, origin + QPoint(1, 1));
}

void Sprite::LayOn(QImage& surface, PixelPoint centre, const QRect& clip) const {
    if (surface.depth() != 32) return;
    LayOn({surface.bits(), surface.bytesPerLine(), surface.rect()}, centre, clip);
}

void Sprite::LayOn(const Pixels& surface, PixelPoint centre, const QRect& clip) const {
    const QRect drawn = DrawnAt(centre);
    const QRect area = Meet(Meet(clip, surface.rect), drawn);
    if (area.isEmpty()) return;
    const qsizetype bytesPerLine = surface.bytesPerLine;
    const QRgb* const colors = colors_.data();
    if (area == drawn) {  // all of it
        QRgb* const origin = reinterpret_cast<QRgb*>(surface.bits + bytesPerLine * centre.y) + centre.x;
        for (const Run& run : runs_)
            std::memcpy(reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(origin) + bytesPerLine * run.y) + run.x0,
                        colors + run.first, static_cast<size_t>(run.x1 - run.x0) * sizeof(QRgb));
        return;
    }
    for (const Run& run : runs_) {
        const int y = centre.y + run.y;
        if (y < area.top()) continue;
        if (y > area.bottom()) break;  // runs go down row by row
        const int start = centre.x + run.x0;
        const int x0 = std::max(start, area.left());
        const int x1 = std::min(centre.x + run.x1, area.right() + 1);
        if (x0 >= x1) continue;
        std::memcpy(reinterpret_cast<QRgb*>(surface.bits + bytesPerLine * y) + x0, colors + run.first + (x0 - start),
                    static_cast<size_t>(x1 - x0) * sizeof(QRgb));
    }
}

// ---- SpriteLayer -------------------------------------------------------------------------

namespace {

void CopyRows(const uchar* from, qsizetype fromLine, uchar* to, qsizetype toLine, const QRect& r) {
    const size_t bytes = static_cast<size_t>(r.width()) * sizeof(QRgb);
    from += fromLine * r.top() + static_cast<qsizetype>(sizeof(QRgb)) * r.left();
    to += toLine * r.top() + static_cast<qsizetype>(sizeof(QRgb)) * r.left();
    for (int y = r.top(); y <= r.bottom(); ++y, to += toLine, from += fromLine) std::memcpy(to, from, bytes);
}

}  // namespace

void CopyRect(const QImage& source, QImage& target, const QRect& rect) {
    const QRect r = Meet(Meet(rect, target.rect()), source.rect());
    if (r.isEmpty() || source.depth() != 32 || target.depth() != 32) return;
    CopyRows(source.constBits(), source.bytesPerLine(), target.bits(), target.bytesPerLine(), r);
}

void SpriteLayer::Forget() {
    laid_.clear();
    surfaceKey_ = -1;
    baseKey_ = -1;
    baseChanged_ = ChangedArea();
}

void SpriteLayer::BaseRedrawn(qint64 oldBaseKey, const QImage& newBase, const ChangedArea& area) {
    if (oldBaseKey != baseKey_) return;  // not the base laid last: the next Lay copies it whole
    baseKey_ = newBase.cacheKey();
    baseChanged_.Add(area.Intersected(newBase.rect()));
}

ChangedArea SpriteLayer::Lay(QImage& surface, const QImage& base, const std::vector<PlacedSprite>& entries) {
    const QRect whole = surface.rect();
    std::vector<Laid>& now = next_;
    now.clear();
    for (const PlacedSprite& entry : entries)
        now.push_back({entry.sprite->Serial(), entry.centre, Meet(entry.sprite->DrawnAt(entry.centre), whole)});

    ChangedArea changed = baseChanged_;
    baseChanged_ = ChangedArea();
    const bool sameShape = base.size() == surface.size() && base.format() == surface.format() &&
                           base.depth() == 32 && base.bytesPerLine() == surface.bytesPerLine();
    // Before bits(), which moves the cache key of the surface.
    const bool intact = surface.cacheKey() == surfaceKey_ && base.cacheKey() == baseKey_ && sameShape;
    const Pixels pixels{surface.bits(), surface.bytesPerLine(), whole};
    if (!intact) {
        if (sameShape)
            std::memcpy(pixels.bits, base.constBits(), static_cast<size_t>(base.sizeInBytes()));
        else
            CopyRect(base, surface, whole);
        changed = ChangedArea(whole);
    } else {
        for (size_t i = 0; i < std::max(now.size(), laid_.size()); ++i) {
            const bool same = i < now.size() && i < laid_.size() && now[i].serial == laid_[i].serial &&
                              now[i].centre == laid_[i].centre;
            if (same) continue;
            const QRect* was = i < laid_.size() ? &laid_[i].rect : nullptr;
            const QRect* is = i < now.size() ? &now[i].rect : nullptr;
            if (was && is && !was->isEmpty() && !is->isEmpty() && WorthJoining(*was, *is)) {
                changed.Add(Join(*was, *is));  // a few pixels on: one rectangle
                continue;
            }
            if (was) changed.Add(*was);
            if (is) changed.Add(*is);
        }
        // Every held rectangle lies inside the surface, the base's twin.
        const uchar* const from = base.constBits();
        for (const QRect& r : changed.Rects()) CopyRows(from, pixels.bytesPerLine, pixels.bits, pixels.bytesPerLine, r);
    }
    // Every entry touching a restored rectangle, in order, inside it.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (now[i].rect.isEmpty()) continue;
        for (const QRect& r : changed.Rects())
            if (RectsOverlap(r, now[i].rect)) entries[i].sprite->LayOn(pixels, entries[i].centre, r);
    }
    laid_.swap(next_);
    surfaceKey_ = surface.cacheKey();
    baseKey_ = base.cacheKey();
    return changed;
}

}  // namespace pitch
