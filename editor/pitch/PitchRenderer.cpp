#include "editor/pitch/PitchRenderer.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

constexpr int kMarkerHalfSide = static_cast<int>(kMarkerRadius);
// Room around a text or marker drawn for a picture: anything reaching the
// edge of it means the picture cannot be trusted, and it is drawn directly.
constexpr int kTextMargin = 16;
constexpr int kMarkerBox = 64;
constexpr int kMarkerOrigin = kMarkerBox / 2;
constexpr QRgb kBackA = 0xFF000000u;
constexpr QRgb kBackB = 0xFFFFFFFFu;
// Every feedback text of one font: 27 x 36 cells.
constexpr size_t kTextCount = static_cast<size_t>(kGridColumns) * kGridRows;
constexpr size_t kMaxMarkers = 64;

int CellIndex(GridCell cell) { return cell.x * kGridRows + cell.y; }

QImage ScratchLike(const QImage& surface, int width, int height, QRgb fill) {
    QImage image(width, height, surface.format());
    image.setDotsPerMeterX(surface.dotsPerMeterX());
    image.setDotsPerMeterY(surface.dotsPerMeterY());
    image.fill(fill);
    return image;
}

// The pixels a drawing leaves in a marker-sized box, drawn once on each of
// two backgrounds (kBackA, kBackB): a pixel is the drawing's where both
// agree and differ from their backgrounds. `usable` is false, and `pixels`
// null, when the drawing blends with its background or reaches the box's
// edge; `drawn` is the part of the box drawn.
void TakeDrawnPixels(const std::array<QImage, 2>& drawn, bool& usable, QImage& pixels, QRect& drawnPart) {
    pixels = QImage(kMarkerBox, kMarkerBox, QImage::Format_ARGB32);
    pixels.fill(0);
    usable = true;
    for (int y = 0; y < kMarkerBox && usable; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(drawn[0].constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(drawn[1].constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < kMarkerBox; ++x) {
            if (a[x] == kBackA && b[x] == kBackB) continue;  // not drawn
            const bool edge = x == 0 || y == 0 || x == kMarkerBox - 1 || y == kMarkerBox - 1;
            if (a[x] != b[x] || edge) {
                usable = false;
                break;
            }
            out[x] = a[x] | 0xFF000000u;
            drawnPart = drawnPart.united(QRect(x, y, 1, 1));
        }
    }
    if (!usable) pixels = QImage();
}

// Row y of a 32-bit picture from its first byte: QImage::scanLine() checks for
// sharing on every call.
inline QRgb* Row(uchar* bits, qsizetype bytesPerLine, int y) {
    return reinterpret_cast<QRgb*>(bits + bytesPerLine * y);
}

// The surface's pixels of `rect` (clipped) set from the same place of `source`.
void CopyRect(const QImage& source, QImage& target, const QRect& rect) {
    const QRect r = rect.intersected(target.rect()).intersected(source.rect());
    if (r.isEmpty()) return;
    const size_t bytes = static_cast<size_t>(r.width()) * 4;
    uchar* bits = target.bits();
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(Row(bits, target.bytesPerLine(), y) + r.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(y)) + r.left(), bytes);
}

void CopyWhole(const QImage& source, QImage& target) {
    if (target.size() == source.size() && target.format() == source.format() &&
        target.bytesPerLine() == source.bytesPerLine()) {
        std::memcpy(target.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
    } else {
        target = source.copy();
    }
}

bool SameFormat(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine();
}

void FillClipped(QImage& surface, const QRect& rect, QRgb color) {
    const QRect r = rect.intersected(surface.rect());
    if (r.isEmpty()) return;
    uchar* bits = surface.bits();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = Row(bits, surface.bytesPerLine(), y);
        std::fill(row + r.left(), row + r.left() + r.width(), color);
    }
}

}  // namespace

bool PitchRenderer::SceneKey::operator==(const SceneKey& o) const {
    return mainTactic == o.mainTactic && secondTactic == o.secondTactic && zone == o.zone &&
           withBall == o.withBall && tab == o.tab && colors == o.colors &&
           background == o.background && backgroundKey == o.backgroundKey &&
           surfaceSize == o.surfaceSize && fontBold == o.fontBold && fontName == o.fontName &&
           std::memcmp(mainPositions.data(), o.mainPositions.data(), sizeof mainPositions) == 0 &&
           std::memcmp(secondPositions.data(), o.secondPositions.data(), sizeof secondPositions) ==
               0 &&
           mainNumbers == o.mainNumbers && secondNumbers == o.secondNumbers;
}

void PitchRenderer::SetReferenceOnly(bool on) {
    referenceOnly_ = on;
    DropCaches();
}

void PitchRenderer::DropCaches() {
    pictureValid_ = false;
    baseValid_ = false;
    base_ = QImage();
    mainMarkerFont_.reset();
    for (auto& marker : mainMarkers_) marker.reset();
    ring_.reset();
    snapshot_ = nullptr;
    surfaceKey_ = -1;
    dirty_ = QRect();
    font_.reset();
    texts_.clear();
    textBytes_ = 0;
    markers_.clear();
}

size_t PitchRenderer::CacheBytes() const {
    size_t bytes = textBytes_ + texts_.capacity() * sizeof(std::optional<TextPicture>);
    for (const MarkerPicture& marker : markers_) bytes += sizeof marker + marker.pixels.sizeInBytes();
    for (const auto& marker : mainMarkers_)
        if (marker) bytes += sizeof *marker + static_cast<size_t>(marker->pixels.sizeInBytes());
    return bytes;
}

PitchRenderer::SceneKey PitchRenderer::MakeKey(const platform::Canvas& canvas,
                                               const QImage& background,
                                               const PitchScene& scene) const {
    SceneKey key;
    key.mainTactic = scene.mainTactic;
    key.secondTactic = scene.secondTactic;
    key.zone = scene.currentZone;
    key.withBall = scene.withBall;
    key.tab = scene.tab;
    key.colors = {scene.mainBrushColor.rgba(), scene.mainPenColor.rgba(),
                  scene.secondBrushColor.rgba(), scene.secondPenColor.rgba()};
    key.background = &background;
    key.backgroundKey = background.cacheKey();
    key.surfaceSize = canvas.Surface().size();
    key.fontName = canvas.FontName();
    key.fontBold = canvas.FontBold();
    const auto fill = [](const TCmTactic& tactic, int zone, bool withBall,
                         std::array<TPitchPos, 11>& positions,
                         std::array<std::string, 11>& numbers) {
        if (zone < 0 || zone >= kZoneCount) return;
        for (size_t i = 0; i < positions.size() && i < tactic.Players.size(); ++i) {
            const TCmPlayer& player = tactic.Players[i];
            positions[i] = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
            numbers[i] = player.Number;
        }
    };
    if (scene.mainTactic)
        fill(*scene.mainTactic, scene.currentZone, scene.withBall, key.mainPositions,
             key.mainNumbers);
    const SecondTacticView second = SecondTacticViewFor(scene.tab, scene.currentZone, scene.withBall);
    if (second.drawn && scene.secondTactic)
        fill(*scene.secondTactic, second.zone, second.withBall, key.secondPositions,
             key.secondNumbers);
    return key;
}

void PitchRenderer::MarkDirty(const QRect& rect) { dirty_ = dirty_.united(rect); }

QRect PitchRenderer::Redraw(platform::Canvas& canvas, const QImage& background,
                            const PitchScene& scene, QImage* snapshot) {
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    if (referenceOnly_) {
        DrawPitch(canvas, background, scene);
        if (snapshot) CopyWhole(surface, *snapshot);
        return whole;
    }

    SceneKey key = MakeKey(canvas, background, scene);
    if (pictureValid_ && snapshot && snapshot == snapshot_ && snapshot->cacheKey() == snapshotKey_ &&
        SameFormat(*snapshot, surface) && key == pictureKey_) {
        // The last complete picture is the picture of this redraw.
        QRect changed;
        if (surface.cacheKey() == surfaceKey_) {
            changed = dirty_.intersected(whole);
            CopyRect(*snapshot, canvas.Surface(), changed);
        } else {
            changed = whole;
            CopyWhole(*snapshot, canvas.Surface());
        }
        canvas.SetState(stateAfterPicture_);
        dirty_ = QRect();
        surfaceKey_ = surface.cacheKey();
        return changed;
    }

    if (pictureValid_ && baseValid_ && snapshot && snapshot == snapshot_ &&
        snapshot->cacheKey() == snapshotKey_ && SameFormat(*snapshot, surface) &&
        surface.cacheKey() == surfaceKey_) {
        if (const std::optional<QRect> changed = RedrawMovedMainMarkers(canvas, scene, key, *snapshot)) {
            pictureKey_ = std::move(key);
            return *changed;
        }
    }

    // The full drawing, keeping the picture before the main tactic.
    DrawPitchBase(canvas, background, scene);
    baseValid_ = snapshot != nullptr;
    if (baseValid_) CopyWhole(surface, base_);
    if (scene.mainTactic)
        DrawTactic(canvas, *scene.mainTactic, scene.currentZone, scene.withBall, true, false,
                   scene.mainBrushColor, scene.mainPenColor);
    dirty_ = QRect();
    if (!snapshot) {
        pictureValid_ = false;
        surfaceKey_ = -1;
        return whole;
    }
    CopyWhole(surface, *snapshot);
    pictureValid_ = true;
    pictureKey_ = std::move(key);
    stateAfterPicture_ = canvas.GetState();
    snapshot_ = snapshot;
    snapshotKey_ = snapshot->cacheKey();
    surfaceKey_ = surface.cacheKey();
    return whole;
}

const PitchRenderer::MainMarkerPicture& PitchRenderer::MainMarker(const platform::Canvas& canvas, int slot,
                                                                 const std::string& number,
                                                                 const QColor& brush, const QColor& pen) {
    const QImage& surface = canvas.Surface();
    const MarkerFontKey font{canvas.FontName(), canvas.FontBold(), surface.dotsPerMeterX(),
                             surface.dotsPerMeterY(), brush.rgba(), pen.rgba()};
    if (!mainMarkerFont_ || !(*mainMarkerFont_ == font)) {
        mainMarkerFont_ = font;
        for (auto& marker : mainMarkers_) marker.reset();
    }
    std::optional<MainMarkerPicture>& cached = mainMarkers_[static_cast<size_t>(slot)];
    if (cached && cached->number == number) return *cached;

    MainMarkerPicture marker;
    marker.number = number;
    // DrawTactic's calls for one main marker, on two backgrounds.
    std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                   ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
    for (QImage& image : drawn) {
        platform::Canvas drawer(&image);
        drawer.SetFontName(canvas.FontName());
        drawer.SetFontBold(canvas.FontBold());
        drawer.SetFontHeight(kMarkerFontHeight);
        drawer.SetBrushColor(brush);
        drawer.SetPenWidth(kMainPenWidth);
        drawer.SetPenColor(pen);
        drawer.SetFontColor(pen);
        drawer.SetPenStyle(platform::PenStyle::Solid);
        drawer.Ellipse(kMarkerOrigin - kMarkerHalfSide, kMarkerOrigin - kMarkerHalfSide,
                       kMarkerOrigin + kMarkerHalfSide, kMarkerOrigin + kMarkerHalfSide);
        const PixelPoint corner = NumberCorner({kMarkerOrigin, kMarkerOrigin}, slot);
        drawer.TextOut(corner.x, corner.y, QString::fromStdString(number));
    }
    TakeDrawnPixels(drawn, marker.usable, marker.pixels, marker.drawn);
    cached = std::move(marker);
    return *cached;
}

std::optional<QRect> PitchRenderer::RedrawMovedMainMarkers(platform::Canvas& canvas, const PitchScene& scene,
                                                           const SceneKey& key, QImage& snapshot) {
    if (!scene.mainTactic || key.zone < 0 || key.zone >= kZoneCount) return std::nullopt;
    // Everything but the main positions as in the last complete picture.
    SceneKey same = key;
    same.mainPositions = pictureKey_.mainPositions;
    if (!(same == pictureKey_)) return std::nullopt;
    if (base_.size() != snapshot.size() || base_.format() != snapshot.format()) return std::nullopt;

    QImage& surface = canvas.Surface();
    const QRect whole = surface.rect();
    const auto centreOf = [&](const TPitchPos& p) {
        return GridToPixel(p.x, p.y, false, canvas.Width(), canvas.Height());
    };
    std::array<const MainMarkerPicture*, 11> markers{};
    QRect region = dirty_;
    for (size_t i = 0; i < markers.size(); ++i) {
        markers[i] = &MainMarker(canvas, static_cast<int>(i), key.mainNumbers[i], scene.mainBrushColor,
                                 scene.mainPenColor);
        if (!markers[i]->usable) return std::nullopt;
        const TPitchPos& before = pictureKey_.mainPositions[i];
        const TPitchPos& after = key.mainPositions[i];
        if (before.x == after.x && before.y == after.y) continue;
        for (const TPitchPos& p : {before, after}) {
            const PixelPoint c = centreOf(p);
            region = region.united(markers[i]->drawn.translated(c.x - kMarkerOrigin, c.y - kMarkerOrigin));
        }
    }
    region = region.intersected(whole);

    // The picture before the main tactic, then every main marker in slot order.
    CopyRect(base_, surface, region);
    uchar* bits = surface.bits();
    const qsizetype bytesPerLine = surface.bytesPerLine();
    for (size_t i = 0; i < markers.size(); ++i) {
        const PixelPoint c = centreOf(key.mainPositions[i]);
        const int ox = c.x - kMarkerOrigin, oy = c.y - kMarkerOrigin;
        const QRect box = markers[i]->drawn.translated(ox, oy).intersected(region);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(markers[i]->pixels.constScanLine(y - oy));
            QRgb* row = Row(bits, bytesPerLine, y);
            for (int x = box.left(); x <= box.right(); ++x)
                if (const QRgb p = in[x - ox]; p >> 24) row[x] = p;
        }
    }
    CopyRect(surface, snapshot, region);
    canvas.SetState(stateAfterPicture_);
    dirty_ = QRect();
    snapshotKey_ = snapshot.cacheKey();
    surfaceKey_ = surface.cacheKey();
    return region;
}

QRect PitchRenderer::DrawOver(platform::Canvas& canvas,
                              const std::function<QRect(platform::Canvas&)>& draw) {
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    const bool tracked = !referenceOnly_ && surface.cacheKey() == surfaceKey_;
    const QRect drawn = draw(canvas).intersected(whole);
    if (referenceOnly_) return whole;
    if (tracked) {
        MarkDirty(drawn);
        surfaceKey_ = surface.cacheKey();
    } else {
        surfaceKey_ = -1;  // the surface holds more than this renderer knows of
    }
    return drawn;
}

QRect PitchRenderer::DrawSelectionRings(platform::Canvas& canvas, const std::vector<PixelPoint>& centres,
                                        const QColor& color) {
    const auto direct = [&](platform::Canvas& c) {
        QRect drawn;
        for (const PixelPoint& centre : centres) drawn = drawn.united(DrawSelectionRing(c, centre, color));
        return drawn;
    };
    if (referenceOnly_) return DrawOver(canvas, direct);
    if (!ring_ || ring_->color != color.rgba()) {
        RingPicture ring;
        ring.color = color.rgba();
        const QImage& surface = canvas.Surface();
        std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                       ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
        for (QImage& image : drawn) {
            platform::Canvas drawer(&image);
            DrawSelectionRing(drawer, {kMarkerOrigin, kMarkerOrigin}, color);
        }
        TakeDrawnPixels(drawn, ring.usable, ring.pixels, ring.drawn);
        ring_ = std::move(ring);
    }
    if (!ring_->usable) return DrawOver(canvas, direct);
    return DrawOver(canvas, [this, &centres](platform::Canvas& c) {
        QImage& target = c.Surface();
        const QRect whole = target.rect();
        uchar* bits = target.bits();
        const qsizetype bytesPerLine = target.bytesPerLine();
        QRect drawn;
        for (const PixelPoint& centre : centres) {
            const int ox = centre.x - kMarkerOrigin, oy = centre.y - kMarkerOrigin;
            const QRect box = ring_->drawn.translated(ox, oy).intersected(whole);
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const QRgb* in = reinterpret_cast<const QRgb*>(ring_->pixels.constScanLine(y - oy));
                QRgb* row = Row(bits, bytesPerLine, y);
                for (int x = box.left(); x <= box.right(); ++x)
                    if (const QRgb p = in[x - ox]; p >> 24) row[x] = p;
            }
            drawn = drawn.united(box);
        }
        return drawn;
    });
}

void PitchRenderer::UseFont(const platform::Canvas& canvas) {
    const QImage& surface = canvas.Surface();
    const FontKey key{canvas.FontName(), canvas.FontHeight(), canvas.FontBold(),
                      surface.dotsPerMeterX(), surface.dotsPerMeterY()};
    if (font_ && *font_ == key) return;
    font_ = key;
    texts_.clear();
    texts_.resize(kTextCount);
    textBytes_ = 0;
    markers_.clear();
    const QFontMetrics metrics(canvas.CurrentFont(), &surface);
    cellHeight_ = std::max(canvas.FontHeight(), metrics.height());
}

const PitchRenderer::TextPicture& PitchRenderer::FeedbackTextPicture(const platform::Canvas& canvas,
                                                                     GridCell cell) {
    std::optional<TextPicture>& slot = texts_[CellIndex(cell)];
    if (slot) return *slot;
    TextPicture picture;
    const QString text = QString::fromStdString(FeedbackText(cell));
    const QImage& surface = canvas.Surface();
    const QFontMetrics metrics(canvas.CurrentFont(), &surface);
    picture.advance = metrics.horizontalAdvance(text);

    // The text alone, white without background on black.
    QImage scratch = ScratchLike(surface, picture.advance + 2 * kTextMargin,
                                 cellHeight_ + 2 * kTextMargin, kBackA);
    platform::Canvas drawer(&scratch);
    drawer.SetFontName(canvas.FontName());
    drawer.SetFontHeight(canvas.FontHeight());
    drawer.SetFontBold(canvas.FontBold());
    drawer.SetFontColor(QColor(kBackB));
    drawer.SetBrushStyle(platform::BrushStyle::Clear);
    drawer.TextOut(kTextMargin, kTextMargin, text);

    picture.usable = true;
    for (int y = 0; y < scratch.height() && picture.usable; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (row[x] == kBackA) continue;
            const bool edge = x == 0 || y == 0 || x == scratch.width() - 1 || y == scratch.height() - 1;
            if (row[x] != kBackB || edge) {
                picture.usable = false;  // blended pixels, or a glyph beyond the room given
                break;
            }
            int end = x;
            while (end < scratch.width() && row[end] == kBackB) ++end;
            picture.glyphs.push_back({static_cast<int16_t>(y - kTextMargin),
                                      static_cast<int16_t>(x - kTextMargin),
                                      static_cast<int16_t>(end - kTextMargin)});
            x = end - 1;
        }
    }
    if (!picture.usable) picture.glyphs.clear();
    picture.glyphs.shrink_to_fit();
    textBytes_ += sizeof(TextPicture) + picture.glyphs.capacity() * sizeof(Span);
    slot = std::move(picture);
    return *slot;
}

const PitchRenderer::MarkerPicture& PitchRenderer::FeedbackMarkerPicture(
    const platform::Canvas& canvas, int slot, const std::string& number, bool clearBack,
    const QColor& brush, const QColor& pen) {
    for (const MarkerPicture& marker : markers_)
        if (marker.slot == slot && marker.number == number && marker.clearBack == clearBack &&
            marker.brush == brush.rgba() && marker.pen == pen.rgba())
            return marker;
    // Pictures of other colours go: colours change by the user's choice, not per move.
    if (markers_.size() >= kMaxMarkers ||
        (!markers_.empty() && (markers_.front().brush != brush.rgba() ||
                               markers_.front().pen != pen.rgba())))
        markers_.clear();

    MarkerPicture marker;
    marker.slot = slot;
    marker.number = number;
    marker.clearBack = clearBack;
    marker.brush = brush.rgba();
    marker.pen = pen.rgba();

    // The canvas calls of the feedback's marker, on two backgrounds.
    platform::Canvas::State state = canvas.GetState();
    const QImage& surface = canvas.Surface();
    std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                   ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
    for (QImage& image : drawn) {
        platform::Canvas drawer(&image);
        drawer.SetState(state);
        drawer.Ellipse(kMarkerOrigin - kMarkerHalfSide, kMarkerOrigin - kMarkerHalfSide,
                       kMarkerOrigin + kMarkerHalfSide, kMarkerOrigin + kMarkerHalfSide);
        const PixelPoint corner = NumberCorner({kMarkerOrigin, kMarkerOrigin}, slot);
        drawer.TextOut(corner.x, corner.y, QString::fromStdString(number));
    }
    TakeDrawnPixels(drawn, marker.usable, marker.pixels, marker.drawn);
    markers_.push_back(std::move(marker));
    return markers_.back();
}

QRect PitchRenderer::DrawDragFeedback(platform::Canvas& canvas, const TCmTactic& mainTactic,
                                      int dragSlot, int pointerX, int pointerY, bool smoothMove,
                                      bool clearBack, const QColor& mainBrushColor,
                                      const QColor& mainPenColor) {
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    if (referenceOnly_) {
        return pitch::DrawDragFeedback(canvas, mainTactic, dragSlot, pointerX, pointerY,
                                       smoothMove, clearBack, mainBrushColor, mainPenColor)
                   ? whole
                   : QRect();
    }
    if (dragSlot < 0 || dragSlot >= static_cast<int>(mainTactic.Players.size())) return QRect();
    const std::optional<GridCell> cell = PixelToGrid(pointerX, pointerY, canvas.Height());
    if (!cell) return QRect();
    const PixelPoint centre = smoothMove ? PixelPoint{pointerX, pointerY}
                                         : PointerSideCentre(cell->x, cell->y, canvas.Height());
    const PixelPoint textCorner = FeedbackTextCorner(centre);
    const bool tracked = surface.cacheKey() == surfaceKey_;

    // The settings DrawDragFeedback makes and leaves.
    canvas.SetBrushColor(mainBrushColor);
    canvas.SetPenWidth(kMainPenWidth);
    canvas.SetFontHeight(kMarkerFontHeight);
    canvas.SetFontColor(mainPenColor);
    canvas.SetBrushStyle(clearBack ? platform::BrushStyle::Clear : platform::BrushStyle::Solid);
    canvas.SetPenStyle(platform::PenStyle::Dotted);
    canvas.SetPenColor(mainPenColor);

    UseFont(canvas);
    const std::string& number = mainTactic.Players[dragSlot].Number;
    const TextPicture& text = FeedbackTextPicture(canvas, *cell);
    const MarkerPicture& marker =
        FeedbackMarkerPicture(canvas, dragSlot, number, clearBack, mainBrushColor, mainPenColor);

    QRect drawnRect;
    if (!text.usable || !marker.usable) {
        canvas.TextOut(textCorner.x, textCorner.y, QString::fromStdString(FeedbackText(*cell)));
        canvas.Ellipse(centre.x - kMarkerHalfSide, centre.y - kMarkerHalfSide,
                       centre.x + kMarkerHalfSide, centre.y + kMarkerHalfSide);
        const PixelPoint corner = NumberCorner(centre, dragSlot);
        canvas.TextOut(corner.x, corner.y, QString::fromStdString(number));
        drawnRect = whole;
    } else {
        QImage& target = canvas.Surface();
        uchar* bits = target.bits();
        const qsizetype bytesPerLine = target.bytesPerLine();
        const QRect cellRect(textCorner.x, textCorner.y, text.advance, cellHeight_);
        if (!clearBack) FillClipped(target, cellRect, mainBrushColor.rgba());
        const QRgb ink = mainPenColor.rgba();
        int top = 0, bottom = cellHeight_ - 1, left = 0, right = text.advance - 1;
        for (const Span& span : text.glyphs) {
            top = std::min<int>(top, span.y);
            bottom = std::max<int>(bottom, span.y);
            left = std::min<int>(left, span.x0);
            right = std::max<int>(right, span.x1 - 1);
            const int y = textCorner.y + span.y;
            if (y < 0 || y >= target.height()) continue;
            const int x0 = std::max(0, textCorner.x + span.x0);
            const int x1 = std::min(target.width(), textCorner.x + span.x1);
            if (x0 >= x1) continue;
            QRgb* row = Row(bits, bytesPerLine, y);
            std::fill(row + x0, row + x1, ink);
        }
        drawnRect = QRect(QPoint(textCorner.x + left, textCorner.y + top),
                          QPoint(textCorner.x + right, textCorner.y + bottom));

        const int ox = centre.x - kMarkerOrigin;
        const int oy = centre.y - kMarkerOrigin;
        const QRect box = marker.drawn.translated(ox, oy).intersected(whole);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(marker.pixels.constScanLine(y - oy));
            QRgb* row = Row(bits, bytesPerLine, y);
            for (int x = box.left(); x <= box.right(); ++x)
                if (const QRgb p = in[x - ox]; p >> 24) row[x] = p;
        }
        drawnRect = drawnRect.united(box);
    }
    drawnRect = drawnRect.intersected(whole);
    if (tracked) {
        MarkDirty(drawnRect);
        surfaceKey_ = surface.cacheKey();
    } else {
        surfaceKey_ = -1;  // the surface holds more than this renderer drew
    }
    return drawnRect;
}

}  // namespace pitch
