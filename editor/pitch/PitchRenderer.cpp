/*
 * Repaints the pitch picture, drag feedback and selection rings by copying kept pixels where
 * possible, and by the painter's direct drawing otherwise. Redraw leaves the complete picture in
 * the caller's snapshot; later drawing over the surface is recorded in dirty_, or in ringsShown_
 * for the first rings, so that the next Redraw puts back only those areas. QImage cache keys carry
 * the scheme: when surfaceKey_ or snapshotKey_ no longer matches, someone else changed the image,
 * and a whole copy or a full drawing follows. Feedback, rings and DrawOver are meant to come after
 * a Redraw.
 */
#include "editor/pitch/PitchRenderer.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

// Has to equal the painter's half side, or the kept markers would differ in size from those drawn
// directly.
constexpr int kMarkerHalfSide = static_cast<int>(kMarkerRadius);
// Room around a text or marker drawn for a picture: anything reaching the
// edge of it means the picture cannot be trusted, and it is drawn directly.
constexpr int kTextMargin = 16;
// The scratch square must hold the largest sprite about its middle at 32: a ring reaching 17
// pixels spans 15 to 49 of the 64.
constexpr int kMarkerBox = 64;
constexpr int kMarkerOrigin = kMarkerBox / 2;
// Each sprite is drawn once on each of these colours; the text picture uses them as its background
// and its ink.
constexpr QRgb kBackA = Sprite::kBackA;
constexpr QRgb kBackB = Sprite::kBackB;
// Every feedback text of one font: 27 x 36 cells.
constexpr size_t kTextCount = static_cast<size_t>(kGridColumns) * kGridRows;
// At this count FeedbackMarkerPicture empties its whole list, which bounds both the memory and the
// length of its linear search.
constexpr size_t kMaxMarkers = 64;

// Cells are counted column by column: with 36 rows, x = 2 and y = 5 give 2 * 36 + 5 = 77. The
// result stays below kTextCount while x and y are inside the grid.
int CellIndex(GridCell cell) { return cell.x * kGridRows + cell.y; }

// The surface's format and resolution are taken over so that text comes out as it would on the
// surface and the pixels fit it without conversion. The fill is needed because a new QImage has
// uninitialised pixels.
QImage ScratchLike(const QImage& surface, int width, int height, QRgb fill) {
    QImage image(width, height, surface.format());
    image.setDotsPerMeterX(surface.dotsPerMeterX());
    image.setDotsPerMeterY(surface.dotsPerMeterY());
    image.fill(fill);
    return image;
}

// The drawing of a marker-sized scratch pair as a sprite centred on the box's middle.
Sprite SpriteOf(const std::array<QImage, 2>& drawn) {
    return Sprite::FromDrawings(drawn[0], drawn[1], QPoint(kMarkerOrigin, kMarkerOrigin));
}

// Row y of a 32-bit picture from its first byte: QImage::scanLine() checks for
// sharing on every call.
inline QRgb* Row(uchar* bits, qsizetype bytesPerLine, int y) {
    // Rows lie bytesPerLine apart, which can be more than the width in pixels needs. The pointer
    // has to come from a non-const bits() call, which has already ended any sharing of the buffer.
    return reinterpret_cast<QRgb*>(bits + bytesPerLine * y);
}

void CopyWhole(const QImage& source, QImage& target) {
    if (target.size() == source.size() && target.format() == source.format() &&
        target.bytesPerLine() == source.bytesPerLine()) {
        std::memcpy(target.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
    } else {
        // A deep copy on purpose: plain assignment would share the buffer, and the next write to
        // either image would have to detach it first. An empty target, such as base_ at first,
        // also comes this way.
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
        // The end is left plus width because QRect::right() names the last pixel inside, not the
        // one after it.
        std::fill(row + r.left(), row + r.left() + r.width(), color);
    }
}

}  // namespace

// Tells a move of main markers, which can be patched, from any other change, which needs the full
// drawing. A tactic can be edited behind the same pointer, so the second tactic's positions and
// both sets of numbers are compared by value too.
bool PitchRenderer::SceneKey::SameButMainPositions(const SceneKey& o) const {
    return mainTactic == o.mainTactic && secondTactic == o.secondTactic && zone == o.zone &&
           withBall == o.withBall && tab == o.tab && colors == o.colors &&
           background == o.background && backgroundKey == o.backgroundKey &&
           surfaceSize == o.surfaceSize && fontBold == o.fontBold && fontName == o.fontName &&
           std::memcmp(secondPositions.data(), o.secondPositions.data(), sizeof secondPositions) ==
               0 &&
           mainNumbers == o.mainNumbers && secondNumbers == o.secondNumbers;
}

bool PitchRenderer::SceneKey::operator==(const SceneKey& o) const {
    return std::memcmp(mainPositions.data(), o.mainPositions.data(), sizeof mainPositions) == 0 &&
           SameButMainPositions(o);
}

// Dropped on switching either way: direct drawing keeps no keys or dirty areas up to date, so
// nothing remembered from before it may be used afterwards.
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
    ringsShown_ = {};
    // restoredNow_ needs no reset beside this flag, since it is read only while the flag is true.
    ringsKept_ = false;
    snapshot_ = nullptr;
    // -1 stands for a surface in an unknown state, so drawing is not tracked until a Redraw with a
    // snapshot records a real key.
    surfaceKey_ = -1;
    dirty_ = ChangedArea();
    // Must go together with texts_: UseFont refills the list only when the font key is missing or
    // different, and FeedbackTextPicture would otherwise index an empty vector.
    font_.reset();
    texts_.clear();
    textBytes_ = 0;
    markers_.clear();
}

// Counts the text and marker pictures; base_ and the ring's sprite are not included.
size_t PitchRenderer::CacheBytes() const {
    size_t bytes = textBytes_ + texts_.capacity() * sizeof(std::optional<TextPicture>);
    for (const MarkerPicture& marker : markers_) bytes += sizeof marker + marker.sprite.Bytes();
    for (const auto& marker : mainMarkers_)
        if (marker) bytes += sizeof *marker + marker->sprite.Bytes();
    return bytes;
}

PitchRenderer::SceneKey PitchRenderer::MakeKey(const pitch::Canvas& canvas,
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
    // The address alone would miss a background whose pixels were replaced in the same QImage
    // object; the cache key changes with the content.
    key.backgroundKey = background.cacheKey();
    key.surfaceSize = canvas.Surface().size();
    key.fontName = canvas.FontName();
    key.fontBold = canvas.FontBold();
    // Follows DrawTactic's limits: for a zone out of range nothing is drawn, so positions and
    // numbers keep their defaults and cannot make two keys differ.
    const auto fill = [](const TCmTactic& tactic, int zone, bool withBall,
                         std::array<TPitchPos, tactic_file::kSlotCount>& positions,
                         std::array<std::string, tactic_file::kSlotCount>& numbers) {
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
    // The second tactic's positions count only when the tab shows it, so editing them while it is
    // hidden does not force a new drawing.
    if (second.drawn && scene.secondTactic)
        fill(*scene.secondTactic, second.zone, second.withBall, key.secondPositions,
             key.secondNumbers);
    return key;
}

void PitchRenderer::MarkDirty(const ChangedArea& area) { dirty_.Add(area); }

// Tries the cheapest way first: the scene is unchanged and the snapshot is copied back, only main
// markers moved and the snapshot is patched, or everything is drawn anew. The result is the area
// of the surface that was written.
ChangedArea PitchRenderer::Redraw(pitch::Canvas& canvas, const QImage& background,
                                  const PitchScene& scene, QImage* snapshot, const RingSet* ringsToCome) {
    // Kept as a reference so that cacheKey() read after drawing gives the new key; a QImage copy
    // would share the pixels and force a detach on the next write.
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    if (referenceOnly_) {
        DrawPitch(canvas, background, scene);
        if (snapshot) CopyWhole(surface, *snapshot);
        return whole;
    }

    SceneKey key = MakeKey(canvas, background, scene);
    // The snapshot must be the same object, unchanged since it was filled and laid out like the
    // surface; otherwise its pixels cannot stand for the last picture.
    const bool sameScene = pictureValid_ && snapshot && snapshot == snapshot_ &&
                           snapshot->cacheKey() == snapshotKey_ && SameFormat(*snapshot, surface) &&
                           key == pictureKey_;
    // The rings shown are kept only when the same are promised over the same picture.
    const bool keepRings = sameScene && surface.cacheKey() == surfaceKey_ && ringsToCome &&
                           !ringsShown_.rings.centres.empty() && *ringsToCome == ringsShown_.rings;
    if (!keepRings) {
        // Rings that are not kept join the dirty area, so the copy from the snapshot wipes them
        // off.
        dirty_.Add(ringsShown_.area);
        ringsShown_.rings.centres.clear();  // keeps its room for the next rings
        ringsShown_.rings.color = 0;
        ringsShown_.area = ChangedArea();
    }
    ringsKept_ = false;
    if (sameScene) {
        // The last complete picture is the picture of this redraw.
        ChangedArea changed;
        // With a known surface only the areas drawn over since the last picture need copying. A
        // key that differs means unknown changes anywhere, hence the whole copy below.
        if (surface.cacheKey() == surfaceKey_) {
            changed = dirty_.Intersected(whole);
            for (const QRect& r : changed.Rects()) CopyRect(*snapshot, canvas.Surface(), r);
        } else {
            changed = whole;
            CopyWhole(*snapshot, canvas.Surface());
        }
        // No drawing calls ran on this path, so the pen, brush and font that a real drawing leaves
        // behind are put back for whoever draws next.
        canvas.SetState(stateAfterPicture_);
        dirty_ = ChangedArea();
        // Read after the copying, because writing to a QImage changes its key; one taken earlier
        // would not match next time.
        surfaceKey_ = surface.cacheKey();
        ringsKept_ = keepRings;
        // DrawSelectionRings uses this area to mend kept rings that the copy has cut into.
        restoredNow_ = changed;
        return changed;
    }

    // Patching writes only the moved and dirty areas, so the surface must be known here as well;
    // the same-scene path can do without that by copying everything.
    if (pictureValid_ && baseValid_ && snapshot && snapshot == snapshot_ &&
        snapshot->cacheKey() == snapshotKey_ && SameFormat(*snapshot, surface) &&
        surface.cacheKey() == surfaceKey_) {
        if (std::optional<ChangedArea> changed = RedrawMovedMainMarkers(canvas, scene, key, *snapshot)) {
            pictureKey_ = std::move(key);
            return *changed;
        }
    }

    // The full drawing, keeping the picture before the main tactic.
    DrawPitchBase(canvas, background, scene);
    baseValid_ = snapshot != nullptr;
    // Taken between the base and the main tactic, the one moment when the surface shows all but
    // the main markers. Later moves uncover the ground under a marker from this copy.
    if (baseValid_) CopyWhole(surface, base_);
    if (scene.mainTactic)
        DrawTactic(canvas, *scene.mainTactic, scene.currentZone, scene.withBall, true, false,
                   scene.mainBrushColor, scene.mainPenColor);
    dirty_ = ChangedArea();
    if (!snapshot) {
        pictureValid_ = false;
        // Without a snapshot there is nothing to restore from, so what is drawn next is not
        // tracked and the following Redraw draws in full.
        surfaceKey_ = -1;
        return whole;
    }
    CopyWhole(surface, *snapshot);
    pictureValid_ = true;
    pictureKey_ = std::move(key);
    // Stored right after the drawing, before feedback or rings can change the settings.
    stateAfterPicture_ = canvas.GetState();
    snapshot_ = snapshot;
    snapshotKey_ = snapshot->cacheKey();
    surfaceKey_ = surface.cacheKey();
    return whole;
}

// Font height is no part of the key, since MainMarker sets it to kMarkerFontHeight itself. The
// numbers are not either: each slot's picture is checked against its own number.
void PitchRenderer::UseMainMarkerFont(const pitch::Canvas& canvas, const QColor& brush, const QColor& pen) {
    const QImage& surface = canvas.Surface();
    const MarkerFontKey font{canvas.FontName(), canvas.FontBold(), surface.dotsPerMeterX(),
                             surface.dotsPerMeterY(), brush.rgba(), pen.rgba()};
    if (!mainMarkerFont_ || !(*mainMarkerFont_ == font)) {
        mainMarkerFont_ = font;
        for (auto& marker : mainMarkers_) marker.reset();
    }
}

const PitchRenderer::MainMarkerPicture& PitchRenderer::MainMarker(const pitch::Canvas& canvas, int slot,
                                                                 const std::string& number,
                                                                 const QColor& brush, const QColor& pen) {
    // One picture per slot, replaced when the slot's number changes. The array does not move its
    // elements, so sprite pointers taken for other slots stay valid while this one is made.
    std::optional<MainMarkerPicture>& cached = mainMarkers_[static_cast<size_t>(slot)];
    if (cached && cached->number == number) return *cached;

    const QImage& surface = canvas.Surface();
    MainMarkerPicture marker;
    marker.number = number;
    // DrawTactic's calls for one main marker, on two backgrounds.
    std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                   ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
    for (QImage& image : drawn) {
        pitch::Canvas drawer(&image);
        drawer.SetFontName(canvas.FontName());
        drawer.SetFontBold(canvas.FontBold());
        // Set explicitly because the canvas may have another height at this moment, for example
        // after a logo frame.
        drawer.SetFontHeight(kMarkerFontHeight);
        drawer.SetBrushColor(brush);
        drawer.SetPenWidth(kMainPenWidth);
        drawer.SetPenColor(pen);
        drawer.SetFontColor(pen);
        drawer.SetPenStyle(pitch::PenStyle::Solid);
        drawer.Ellipse(kMarkerOrigin - kMarkerHalfSide, kMarkerOrigin - kMarkerHalfSide,
                       kMarkerOrigin + kMarkerHalfSide, kMarkerOrigin + kMarkerHalfSide);
        // The slot index is passed as in the painter because the number's corner depends on it.
        const PixelPoint corner = NumberCorner({kMarkerOrigin, kMarkerOrigin}, slot);
        drawer.TextOut(corner.x, corner.y, QString::fromStdString(number));
    }
    marker.sprite = SpriteOf(drawn);
    cached = std::move(marker);
    return *cached;
}

// Every nullopt is returned before the first pixel is written, so Redraw can still go on to the
// full drawing with surface and snapshot intact.
std::optional<ChangedArea> PitchRenderer::RedrawMovedMainMarkers(pitch::Canvas& canvas,
                                                                 const PitchScene& scene, const SceneKey& key,
                                                                 QImage& snapshot) {
    if (!scene.mainTactic || key.zone < 0 || key.zone >= kZoneCount) return std::nullopt;
    // Everything but the main positions as in the last complete picture.
    if (!key.SameButMainPositions(pictureKey_)) return std::nullopt;
    if (base_.size() != snapshot.size() || base_.format() != snapshot.format()) return std::nullopt;

    QImage& surface = canvas.Surface();
    const QRect whole = surface.rect();
    const int width = canvas.Width(), height = canvas.Height();
    UseMainMarkerFont(canvas, scene.mainBrushColor, scene.mainPenColor);
    std::array<const Sprite*, tactic_file::kSlotCount> markers{};
    std::array<PixelPoint, tactic_file::kSlotCount> centres{};
    ChangedArea moved;
    for (size_t i = 0; i < markers.size(); ++i) {
        markers[i] = &MainMarker(canvas, static_cast<int>(i), key.mainNumbers[i], scene.mainBrushColor,
                                 scene.mainPenColor)
                          .sprite;
        // One unusable sprite is enough to give up, as any marker may have to be laid again where
        // another one moved.
        if (!markers[i]->Usable()) return std::nullopt;
        const TPitchPos& before = pictureKey_.mainPositions[i];
        const TPitchPos& after = key.mainPositions[i];
        // Worked out before the check for an unmoved marker: a marker that stays put can still
        // overlap a moved area and must then be laid again.
        centres[i] = GridToPixel(after.x, after.y, false, width, height);
        if (before.x == after.x && before.y == after.y) continue;
        // The old place has to be uncovered and the new one painted, so both count as moved.
        moved.Add(markers[i]->DrawnAt(GridToPixel(before.x, before.y, false, width, height)));
        moved.Add(markers[i]->DrawnAt(centres[i]));
    }
    moved = moved.Intersected(whole);

    // Where markers moved, the snapshot is put together anew: the picture
    // before the main tactic, then every main marker in slot order. Elsewhere
    // it holds the picture already. The surface takes it back where markers
    // moved and where anything was drawn over the picture since (the last
    // feedback, rings), each pixel copied once.
    for (const QRect& r : moved.Rects()) CopyRect(base_, snapshot, r);
    // Slot order is kept so that where markers overlap the higher slot lies on top, as in
    // DrawTacticAt.
    for (size_t i = 0; i < markers.size(); ++i) {
        const QRect box = markers[i]->DrawnAt(centres[i]);
        // Each marker is laid clipped to the moved rectangle, since pixels outside it already show
        // the right picture in the snapshot.
        for (const QRect& r : moved.Rects())
            if (!box.isEmpty() && RectsOverlap(r, box)) markers[i]->LayOn(snapshot, centres[i], r);
    }
    ChangedArea changed = dirty_.Intersected(whole);
    changed.Add(moved);
    for (const QRect& r : changed.Rects()) CopyRect(snapshot, surface, r);
    canvas.SetState(stateAfterPicture_);
    dirty_ = ChangedArea();
    // The snapshot was written to as well, so its key is renewed; without this the next Redraw
    // would take it for changed by someone else and draw in full.
    snapshotKey_ = snapshot.cacheKey();
    surfaceKey_ = surface.cacheKey();
    return changed;
}

// The callback must return a rectangle covering all it touched: the next Redraw restores only that
// area, and pixels outside it would stay on the surface.
QRect PitchRenderer::DrawOver(pitch::Canvas& canvas,
                              const std::function<QRect(pitch::Canvas&)>& draw) {
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    // Asked before drawing, because the drawing itself changes the surface's key.
    const bool tracked = !referenceOnly_ && surface.cacheKey() == surfaceKey_;
    ringsKept_ = false;  // rings drawn after this go over it: laid whole again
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

ChangedArea PitchRenderer::DrawSelectionRings(pitch::Canvas& canvas, const std::vector<PixelPoint>& centres,
                                              const QColor& color) {
    const auto direct = [&](pitch::Canvas& c) {
        QRect drawn;
        // Uniting with an empty QRect gives the other one, so the first ring sets the area, and no
        // centres at all give an empty result.
        for (const PixelPoint& centre : centres) drawn = drawn.united(DrawSelectionRing(c, centre, color));
        return drawn;
    };
    if (referenceOnly_) return DrawOver(canvas, direct);
    // Only the last colour's ring is kept; another colour replaces it.
    if (!ring_ || ring_->color != color.rgba()) {
        RingPicture ring;
        ring.color = color.rgba();
        const QImage& surface = canvas.Surface();
        std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                       ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
        for (QImage& image : drawn) {
            pitch::Canvas drawer(&image);
            DrawSelectionRing(drawer, {kMarkerOrigin, kMarkerOrigin}, color);
        }
        ring.sprite = SpriteOf(drawn);
        ring_ = std::move(ring);
    }
    if (!ring_->sprite.Usable()) return DrawOver(canvas, direct);
    QImage& target = canvas.Surface();
    const QRect whole = target.rect();
    const bool tracked = target.cacheKey() == surfaceKey_;
    const bool sameRings = ringsShown_.rings.color == color.rgba() && ringsShown_.rings.centres == centres;
    if (ringsKept_ && tracked && sameRings) {
        // Still shown: mended where the redraw restored across them.
        ringsKept_ = false;
        // The rings outside the restored areas are still on the surface, so each is laid clipped
        // to those areas only. The empty result is right because Redraw has already reported them
        // as changed.
        for (const PixelPoint& centre : centres)
            for (const QRect& r : restoredNow_.Rects()) ring_->sprite.LayOn(target, centre, r);
        surfaceKey_ = target.cacheKey();
        return ChangedArea();
    }
    ringsKept_ = false;
    ChangedArea drawn;
    for (const PixelPoint& centre : centres) {
        ring_->sprite.LayOn(target, centre, whole);
        drawn.Add(ring_->sprite.DrawnAt(centre).intersected(whole));
    }
    if (tracked) {
        // The first rings over a picture are kept apart: the next redraw may keep them.
        if (ringsShown_.rings.centres.empty() && !centres.empty()) {
            // This area stays out of dirty_ so that a Redraw promised the same rings can leave
            // them standing; if it does not keep them, it adds the area itself. Rings drawn while
            // others are on record go to dirty_ at once.
            ringsShown_.rings.centres = centres;
            ringsShown_.rings.color = color.rgba();
            ringsShown_.area = drawn;
        } else
            MarkDirty(drawn);
        surfaceKey_ = target.cacheKey();
    } else {
        surfaceKey_ = -1;  // the surface holds more than this renderer knows of
    }
    return drawn;
}

// Reads the font height from the canvas, so the caller must have set it first. Any change of face,
// height, weight or resolution drops the texts and the feedback markers, whose numbers use the
// same font.
void PitchRenderer::UseFont(const pitch::Canvas& canvas) {
    const QImage& surface = canvas.Surface();
    const FontKey key{canvas.FontName(), canvas.FontHeight(), canvas.FontBold(),
                      surface.dotsPerMeterX(), surface.dotsPerMeterY()};
    if (font_ && *font_ == key) return;
    font_ = key;
    texts_.clear();
    // Makes an empty place for each grid cell; a text is drawn only when the pointer first reaches
    // its cell.
    texts_.resize(kTextCount);
    textBytes_ = 0;
    markers_.clear();
    const QFontMetrics metrics(canvas.CurrentFont(), &surface);
    // The font's real height can exceed the requested one; the larger value sizes both the filled
    // cell behind the text and the scratch image.
    cellHeight_ = std::max(canvas.FontHeight(), metrics.height());
}

const PitchRenderer::TextPicture& PitchRenderer::FeedbackTextPicture(const pitch::Canvas& canvas,
                                                                     GridCell cell) {
    // The reference returned stays valid until UseFont or DropCaches clears the list, because the
    // vector does not grow in between.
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
    pitch::Canvas drawer(&scratch);
    drawer.SetFontName(canvas.FontName());
    drawer.SetFontHeight(canvas.FontHeight());
    drawer.SetFontBold(canvas.FontBold());
    // The ink is a fixed colour because only the glyphs' shape is kept; the caller fills the spans
    // with the pen colour, so a colour change needs no new text pictures.
    drawer.SetFontColor(QColor(kBackB));
    drawer.SetBrushStyle(pitch::BrushStyle::Clear);
    drawer.TextOut(kTextMargin, kTextMargin, text);

    picture.usable = true;
    for (int y = 0; y < scratch.height() && picture.usable; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (row[x] == kBackA) continue;
            const bool edge = x == 0 || y == 0 || x == scratch.width() - 1 || y == scratch.height() - 1;
            // A span can hold only full ink, so a blended pixel rules the picture out, and ink on
            // the border may mean that a glyph was cut off.
            if (row[x] != kBackB || edge) {
                picture.usable = false;  // blended pixels, or a glyph beyond the room given
                break;
            }
            int end = x;
            while (end < scratch.width() && row[end] == kBackB) ++end;
            // Spans are relative to the text's corner and end one past the last pixel: ink at x =
            // 20 to 23 in row 18 is stored as row 2, from 4 to 8. Negative values are possible for
            // a glyph that reaches left of or above the corner.
            picture.glyphs.push_back({static_cast<int16_t>(y - kTextMargin),
                                      static_cast<int16_t>(x - kTextMargin),
                                      static_cast<int16_t>(end - kTextMargin)});
            // The loop's own step then continues at end, the first pixel after the run.
            x = end - 1;
        }
    }
    // An unusable picture is stored too, without spans, so the attempt is not repeated on each
    // move over this cell.
    if (!picture.usable) picture.glyphs.clear();
    picture.glyphs.shrink_to_fit();
    textBytes_ += sizeof(TextPicture) + picture.glyphs.capacity() * sizeof(Span);
    slot = std::move(picture);
    return *slot;
}

const PitchRenderer::MarkerPicture& PitchRenderer::FeedbackMarkerPicture(
    const pitch::Canvas& canvas, int slot, const std::string& number, bool clearBack,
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
    pitch::Canvas::State state = canvas.GetState();
    const QImage& surface = canvas.Surface();
    std::array<QImage, 2> drawn = {ScratchLike(surface, kMarkerBox, kMarkerBox, kBackA),
                                   ScratchLike(surface, kMarkerBox, kMarkerBox, kBackB)};
    for (QImage& image : drawn) {
        pitch::Canvas drawer(&image);
        // The drawing follows the canvas's current settings; clearBack, brush and pen only label
        // the picture. The caller must therefore have set the canvas to match them before asking.
        drawer.SetState(state);
        drawer.Ellipse(kMarkerOrigin - kMarkerHalfSide, kMarkerOrigin - kMarkerHalfSide,
                       kMarkerOrigin + kMarkerHalfSide, kMarkerOrigin + kMarkerHalfSide);
        const PixelPoint corner = NumberCorner({kMarkerOrigin, kMarkerOrigin}, slot);
        drawer.TextOut(corner.x, corner.y, QString::fromStdString(number));
    }
    marker.sprite = SpriteOf(drawn);
    // Adding to the vector or clearing it can invalidate references returned earlier, so a result
    // may be used only until the next call.
    markers_.push_back(std::move(marker));
    return markers_.back();
}

ChangedArea PitchRenderer::DrawDragFeedback(pitch::Canvas& canvas, const TCmTactic& mainTactic,
                                            int dragSlot, int pointerX, int pointerY, bool smoothMove,
                                            bool clearBack, const QColor& mainBrushColor,
                                            const QColor& mainPenColor, const std::vector<FollowerCell>& followers) {
    const QImage& surface = std::as_const(canvas).Surface();
    const QRect whole = surface.rect();
    if (referenceOnly_) {
        return pitch::DrawDragFeedback(canvas, mainTactic, dragSlot, pointerX, pointerY, smoothMove, clearBack,
                                       mainBrushColor, mainPenColor, followers)
                   ? ChangedArea(whole)
                   : ChangedArea();
    }
    const int slotCount = static_cast<int>(mainTactic.Players.size());
    // As in the painter, the refusals come before any setting is changed, so a refused drag leaves
    // the canvas as it was.
    if (dragSlot < 0 || dragSlot >= slotCount) return ChangedArea();
    const std::optional<GridCell> cell = PixelToGrid(pointerX, pointerY, canvas.Height());
    if (!cell) return ChangedArea();
    const PixelPoint centre = smoothMove ? PixelPoint{pointerX, pointerY}
                                         : PointerSideCentre(cell->x, cell->y, canvas.Height());
    const PixelPoint textCorner = FeedbackTextCorner(centre);
    // Noted before anything is drawn, since the first write to the surface changes its key.
    const bool tracked = surface.cacheKey() == surfaceKey_;
    ringsKept_ = false;  // rings drawn after this go over it: laid whole again
    const auto drawnFollower = [&](const FollowerCell& f) { return f.slot != dragSlot && f.slot >= 0 && f.slot < slotCount; };

    // The settings DrawDragFeedback makes and leaves.
    canvas.SetBrushColor(mainBrushColor);
    canvas.SetPenWidth(kMainPenWidth);
    canvas.SetFontHeight(kMarkerFontHeight);
    canvas.SetFontColor(mainPenColor);
    canvas.SetBrushStyle(clearBack ? pitch::BrushStyle::Clear : pitch::BrushStyle::Solid);
    canvas.SetPenStyle(pitch::PenStyle::Dotted);
    canvas.SetPenColor(mainPenColor);

    // The font key, the text and the markers are all read from the canvas, so this has to come
    // after the settings above.
    UseFont(canvas);
    const TextPicture& text = FeedbackTextPicture(canvas, *cell);
    const auto markerOf = [&](int slot) -> const MarkerPicture& {
        return FeedbackMarkerPicture(canvas, slot, mainTactic.Players[slot].Number, clearBack, mainBrushColor,
                                     mainPenColor);
    };
    // Every picture made first: a marker that cannot be laid means drawing it all directly.
    bool usable = text.usable;
    // Once something is unusable, the && stops further markers from being made, as the direct
    // drawing will not need them.
    for (const FollowerCell& f : followers)
        if (drawnFollower(f)) usable = usable && markerOf(f.slot).sprite.Usable();
    usable = usable && markerOf(dragSlot).sprite.Usable();

    ChangedArea drawn;
    if (!usable) {
        pitch::DrawDragFeedback(canvas, mainTactic, dragSlot, pointerX, pointerY, smoothMove, clearBack,
                                mainBrushColor, mainPenColor, followers);
        // The direct drawing does not report what it touched, so the whole surface counts as
        // drawn.
        drawn = whole;
    } else {
        QImage& target = canvas.Surface();
        uchar* bits = target.bits();
        const qsizetype bytesPerLine = target.bytesPerLine();
        const QRect cellRect(textCorner.x, textCorner.y, text.advance, cellHeight_);
        // The fill comes before the glyphs and stands for the solid cell behind the text; with
        // clearBack the picture shows through between the letters.
        if (!clearBack) FillClipped(target, cellRect, mainBrushColor.rgba());
        const QRgb ink = mainPenColor.rgba();
        const int surfaceWidth = whole.width(), surfaceHeight = whole.height();  // asked once, not per span
        // The bounds start as the text's cell and grow where glyphs stick out. They are inclusive,
        // hence the x1 - 1: an advance of 150 gives right = 149, and a span ending at 152 moves it
        // to 151.
        int top = 0, bottom = cellHeight_ - 1, left = 0, right = text.advance - 1;
        for (const Span& span : text.glyphs) {
            top = std::min<int>(top, span.y);
            bottom = std::max<int>(bottom, span.y);
            left = std::min<int>(left, span.x0);
            right = std::max<int>(right, span.x1 - 1);
            const int y = textCorner.y + span.y;
            if (y < 0 || y >= surfaceHeight) continue;
            const int x0 = std::max(0, textCorner.x + span.x0);
            // Clipping at the surface's edge: with the corner at x = 180 and a width of 331, a
            // span from 150 to 154 fills only pixel 330.
            const int x1 = std::min(surfaceWidth, textCorner.x + span.x1);
            if (x0 >= x1) continue;
            QRgb* row = Row(bits, bytesPerLine, y);
            std::fill(row + x0, row + x1, ink);
        }
        drawn.Add(QRect(QPoint(textCorner.x + left, textCorner.y + top),
                        QPoint(textCorner.x + right, textCorner.y + bottom))
                      .intersected(whole));
        // The followers' markers, then the dragged one on top.
        const auto lay = [&](int slot, PixelPoint at) {
            // The sprite is looked up again for each marker instead of being held from the check
            // above, because making a later picture may have moved the earlier ones in memory.
            const Sprite& sprite = markerOf(slot).sprite;
            sprite.LayOn(target, at, whole);
            drawn.Add(sprite.DrawnAt(at).intersected(whole));
        };
        for (const FollowerCell& f : followers)
            if (drawnFollower(f)) lay(f.slot, PointerSideCentre(f.cell.x, f.cell.y, canvas.Height()));
        lay(dragSlot, centre);
    }
    if (tracked) {
        // The next Redraw puts the snapshot back over exactly this area, which takes the feedback
        // off again before the pointer's next position is drawn.
        MarkDirty(drawn);
        surfaceKey_ = surface.cacheKey();
    } else {
        surfaceKey_ = -1;  // the surface holds more than this renderer drew
    }
    return drawn;
}

}  // namespace pitch
