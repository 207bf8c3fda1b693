// The reusing pitch renderer against the full redraw, pixel for pixel: a
// generated run of a few thousand frames (drag moves all over and beyond the
// picture, releases, zone, mode and tab changes, colour schemes and custom
// colours, drag options, logo frames that make the numbers bold, the logo
// hidden, other font faces, the language of the logo lines, a stray pixel
// drawn by someone else) is played on two surfaces, one drawn through the
// renderer, one in reference mode (DrawPitch and DrawDragFeedback every time).
// Drag moves may carry followers (other selected players' markers on cells
// of their own). After every frame the surfaces, the snapshots and the canvas
// settings are the same, and every pixel the renderer changed lies in one of
// the rectangles it reported.
#include <QPainter>
#include <QtTest>
#include <array>
#include <functional>
#include <algorithm>
#include <random>

#include "editor/tactic/Captions.h"
#include "editor/pitch/ColorSchemes.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/pitch/PitchRenderer.h"
#include "editor/pitch/SpriteLayer.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/PitchPicture.h"

using namespace pitch;
using testing_support::DescribeDifference;

namespace {

constexpr int kFrames = 2000;

// One picture as the window keeps it: surface, snapshot, canvas, tactics.
struct Side {
    QImage surface{kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32};
    QImage snapshot;
    pitch::Canvas canvas{&surface};
    TCmTactic mainTactic;
    TCmTactic secondTactic;
    PitchRenderer renderer;
    ChangedArea reported;  // every area reported by the last frame

    Side() {
        surface.fill(Qt::white);
        canvas.SetFontName(QStringLiteral("Comic Sans MS"));
    }
};

bool SameState(const pitch::Canvas::State& a, const pitch::Canvas::State& b) {
    return a.penColor == b.penColor && a.penWidth == b.penWidth && a.penStyle == b.penStyle &&
           a.brushColor == b.brushColor && a.brushStyle == b.brushStyle &&
           a.fontName == b.fontName && a.fontHeight == b.fontHeight &&
           a.fontColor == b.fontColor && a.fontBold == b.fontBold;
}

QString Where(const QImage& a, const QImage& b) { return DescribeDifference(a, b); }

// Pixels that differ between two pictures, outside every rectangle of `allowed`.
int ChangedOutside(const QImage& before, const QImage& after, const ChangedArea& allowed) {
    int n = 0;
    for (int y = 0; y < after.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] == b[x]) continue;
            const bool inside = std::any_of(allowed.Rects().begin(), allowed.Rects().end(),
                                            [&](const QRect& r) { return r.contains(x, y); });
            n += !inside;
        }
    }
    return n;
}

}  // namespace

class PitchRendererTest : public QObject {
    Q_OBJECT
private slots:
    void generatedFramesMatchTheFullRedraw();
    void aRedrawAfterAnOutsideDrawingShowsThePictureAgain();
    void cachesStayBoundedAndGoWithTheFont();
    void keyboardStepsAndRingsMatchTheFullRedraw();
    void spriteLayerFramesMatchEveryEntryLaidAgain();
};

void PitchRendererTest::generatedFramesMatchTheFullRedraw() {
    const QImage background = testing_support::MakePitchPicture();
    Side fast, full;
    full.renderer.SetReferenceOnly(true);
    std::mt19937 random(20240601);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    // Positions spread over the grid, a few outside it as a damaged file has them.
    const auto scatter = [&](TCmTactic& tactic, int seed) {
        std::mt19937 r(seed);
        for (TCmPlayer& player : tactic.Players)
            for (int z = 0; z < kZoneCount; ++z) {
                const bool odd = r() % 40 == 0;
                player.PosWithBall[z] = {static_cast<int32_t>(r() % (odd ? 40 : 27)),
                                         static_cast<int32_t>(r() % (odd ? 50 : 36))};
                player.PosWithoutBall[z] = {static_cast<int32_t>(r() % 27),
                                            static_cast<int32_t>(r() % 36)};
            }
    };
    for (Side* side : {&fast, &full}) {
        scatter(side->mainTactic, 1);
        scatter(side->secondTactic, 2);
    }

    PitchScene scene;
    int dragSlot = 0;
    // Selected players carried along by the drag, on cells of their own.
    std::vector<FollowerCell> followers;
    bool smoothMove = false, clearBack = false;
    int logoTop = 410;
    LogoLineTexts logoLines;
    const auto setLanguage = [&logoLines](Language language) {
        const std::array<std::string, 7> start = InitialLogoLines();
        for (int n = 1; n <= kLogoLineCount; ++n) logoLines[n - 1] = QString::fromStdString(start[n]);
        const LogoCredits credits = LogoCreditsFor(language);
        logoLines[1] = QString::fromStdString(credits.line2);
        logoLines[2] = QString::fromStdString(credits.line3);
        logoLines[5] = QString::fromStdString(credits.line6);
    };
    setLanguage(Language::English);
    const std::array<QString, 3> faces = {QStringLiteral("Comic Sans MS"),
                                          QStringLiteral("MS Sans Serif"),
                                          QStringLiteral("Lucida Console")};
    const auto randomColor = [&] { return QColor(pick(0, 255), pick(0, 255), pick(0, 255)); };

    const auto redraw = [&](Side& side) {
        PitchScene s = scene;
        s.mainTactic = &side.mainTactic;
        s.secondTactic = &side.secondTactic;
        side.reported.Add(side.renderer.Redraw(side.canvas, background, s, &side.snapshot));
    };
    const auto move = [&](Side& side, int x, int y) {
        redraw(side);
        side.reported.Add(side.renderer.DrawDragFeedback(side.canvas, side.mainTactic, dragSlot, x, y, smoothMove,
                                                         clearBack, scene.mainBrushColor, scene.mainPenColor,
                                                         followers));
    };

    for (Side* side : {&fast, &full}) redraw(*side);
    int moves = 0;
    int partialMoves = 0;  // moves that touched less than the whole picture
    for (int frame = 0; frame < kFrames; ++frame) {
        const QImage before = fast.surface;
        fast.reported = full.reported = ChangedArea();
        const int action = pick(0, 99);
        QString what;
        if (action < 70) {
            // A drag move: mostly on the grid, sometimes beyond the picture.
            const bool beyond = pick(0, 9) == 0;
            const int x = beyond ? pick(-30, 360) : pick(0, kSurfaceWidth - 1);
            const int y = beyond ? pick(-30, 430) : pick(0, kSurfaceHeight - 1);
            for (Side* side : {&fast, &full}) move(*side, x, y);
            what = QStringLiteral("move to (%1, %2)").arg(x).arg(y);
            ++moves;
            if (fast.reported.Pixels() < kSurfaceWidth * kSurfaceHeight / 4) ++partialMoves;
        } else if (action < 74) {
            // The release stores the cell under the pointer, then redraws.
            const int x = pick(0, kSurfaceWidth - 1), y = pick(0, kSurfaceHeight - 1);
            if (const std::optional<GridCell> cell = PixelToGrid(x, y))
                for (Side* side : {&fast, &full}) {
                    TCmPlayer& player = side->mainTactic.Players[dragSlot];
                    (scene.withBall ? player.PosWithBall : player.PosWithoutBall)[scene.currentZone] =
                        {cell->x, cell->y};
                }
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("release at (%1, %2)").arg(x).arg(y);
        } else if (action < 77) {
            scene.currentZone = pick(0, kZoneCount - 1);
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("zone %1").arg(scene.currentZone);
        } else if (action < 80) {
            scene.withBall = !scene.withBall;
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("mode");
        } else if (action < 84) {
            scene.tab = static_cast<PitchTab>(pick(0, 3));
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("tab %1").arg(static_cast<int>(scene.tab));
        } else if (action < 87) {
            const bool main = pick(0, 1) == 0;
            const int item = pick(0, kSchemeCount - 1);
            MarkerColors colors{};
            if (const auto preset = PresetScheme(main ? ColorGroup::Main : ColorGroup::Second, item)) {
                colors = *preset;
                (main ? scene.mainBrushColor : scene.secondBrushColor) = ToQColor(colors.brush);
                (main ? scene.mainPenColor : scene.secondPenColor) = ToQColor(colors.pen);
            } else {
                (main ? scene.mainBrushColor : scene.secondBrushColor) = randomColor();
                (main ? scene.mainPenColor : scene.secondPenColor) = randomColor();
            }
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("colours");
        } else if (action < 90) {
            smoothMove = pick(0, 1);
            clearBack = pick(0, 1);
            dragSlot = pick(0, 10);
            followers.clear();
            if (pick(0, 1))
                for (int n = pick(1, 10); n > 0; --n)
                    followers.push_back({pick(-1, 11), {pick(0, kGridColumns - 1), pick(0, kGridRows - 1)}});
            what = QStringLiteral("options");
        } else if (action < 93) {
            // A logo frame: drawn over the snapshot, leaves the font bold.
            int top = logoTop;
            for (Side* side : {&fast, &full}) {
                top = logoTop;
                DrawLogoFrame(side->canvas, side->snapshot, top, 10, logoLines);
            }
            logoTop = top;
            what = QStringLiteral("logo frame");
        } else if (action < 94) {
            for (Side* side : {&fast, &full}) side->canvas.Draw(0, 0, side->snapshot);
            what = QStringLiteral("logo hidden");
        } else if (action < 95) {
            const QString face = faces[pick(0, faces.size() - 1)];
            const bool bold = pick(0, 1);
            for (Side* side : {&fast, &full}) {
                side->canvas.SetFontName(face);
                side->canvas.SetFontBold(bold);
            }
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("font %1%2").arg(face, bold ? " bold" : "");
        } else if (action < 96) {
            setLanguage(pick(0, 1) ? Language::Russian : Language::English);
            what = QStringLiteral("language");
        } else if (action < 97) {
            // Someone else draws on the surface; the next redraw covers it.
            const int x = pick(0, kSurfaceWidth - 1), y = pick(0, kSurfaceHeight - 1);
            for (Side* side : {&fast, &full}) side->canvas.SetPixel(x, y, QColor(1, 2, 3));
            what = QStringLiteral("stray pixel");
        } else {
            // Another tactic loaded into the second slot.
            const int seed = pick(3, 1000);
            for (Side* side : {&fast, &full}) scatter(side->secondTactic, seed);
            for (Side* side : {&fast, &full}) redraw(*side);
            what = QStringLiteral("second tactic");
        }

        const QString at = QStringLiteral("frame %1 (%2): ").arg(frame).arg(what);
        QVERIFY2(fast.surface == full.surface,
                 qPrintable(at + "surface " + Where(fast.surface, full.surface)));
        QVERIFY2(fast.snapshot == full.snapshot,
                 qPrintable(at + "snapshot " + Where(fast.snapshot, full.snapshot)));
        QVERIFY2(SameState(fast.canvas.GetState(), full.canvas.GetState()),
                 qPrintable(at + "canvas settings differ"));
        if (what != QLatin1String("logo frame") && what != QLatin1String("logo hidden") &&
            what != QLatin1String("stray pixel")) {
            const int outside = ChangedOutside(before, fast.surface, fast.reported);
            QVERIFY2(outside == 0, qPrintable(at + QString::number(outside) +
                                              " changed pixels outside the reported rectangles"));
        }
    }
    QVERIFY2(moves > kFrames / 2, "most frames are drag moves");
    // The reuse is really exercised: most moves change a small part only.
    QVERIFY2(partialMoves > moves / 2,
             qPrintable(QString::number(partialMoves) + " of " + QString::number(moves) +
                        " moves changed a small part"));
}

void PitchRendererTest::aRedrawAfterAnOutsideDrawingShowsThePictureAgain() {
    const QImage background = testing_support::MakePitchPicture();
    Side side;
    PitchScene scene;
    scene.mainTactic = &side.mainTactic;
    scene.secondTactic = &side.secondTactic;
    side.renderer.Redraw(side.canvas, background, scene, &side.snapshot);
    const QImage picture = side.surface;
    // Drawn over by something the renderer does not know of.
    side.surface.fill(Qt::black);
    const QRect changed = side.renderer.Redraw(side.canvas, background, scene, &side.snapshot);
    QCOMPARE(changed, side.surface.rect());
    QVERIFY2(side.surface == picture, qPrintable(Where(side.surface, picture)));
    // The snapshot changed behind the renderer's back: drawn again in full.
    side.snapshot.fill(Qt::black);
    side.renderer.Redraw(side.canvas, background, scene, &side.snapshot);
    QVERIFY2(side.surface == picture, qPrintable(Where(side.surface, picture)));
    QVERIFY2(side.snapshot == picture, qPrintable(Where(side.snapshot, picture)));
}

void PitchRendererTest::cachesStayBoundedAndGoWithTheFont() {
    const QImage background = testing_support::MakePitchPicture();
    Side side;
    PitchScene scene;
    scene.mainTactic = &side.mainTactic;
    scene.secondTactic = &side.secondTactic;
    QCOMPARE(side.renderer.CacheBytes(), size_t(0));  // nothing before the first feedback
    // Every cell of the grid once, with every slot and both backgrounds.
    for (int gx = 0; gx < kGridColumns; ++gx)
        for (int gy = 0; gy < kGridRows; ++gy) {
            const PixelPoint p = PointerSideCentre(gx, gy);
            side.renderer.Redraw(side.canvas, background, scene, &side.snapshot);
            side.renderer.DrawDragFeedback(side.canvas, side.mainTactic, (gx + gy) % 11, p.x, p.y,
                                           false, (gx * gy) % 2 == 0, scene.mainBrushColor,
                                           scene.mainPenColor);
        }
    const size_t full = side.renderer.CacheBytes();
    QVERIFY2(full > 0 && full < 4u * 1024 * 1024,
             qPrintable(QString::number(full) + " bytes for every feedback of one font"));
    // Another face: the pictures of the old one are dropped before new ones are made.
    side.canvas.SetFontName(QStringLiteral("Lucida Console"));
    side.renderer.Redraw(side.canvas, background, scene, &side.snapshot);
    side.renderer.DrawDragFeedback(side.canvas, side.mainTactic, 0, 100, 100, false, false,
                                   scene.mainBrushColor, scene.mainPenColor);
    QVERIFY2(side.renderer.CacheBytes() < full / 4,
             qPrintable(QString::number(side.renderer.CacheBytes()) + " bytes after a font change"));
}

// Keyboard steps: one or more main markers moved (now and then far off the
// grid), the selection ring drawn over the picture, the feedback of the new
// cell, mixed with zone, mode and colour changes, logo frames and stray
// pixels; the surfaces, snapshots and settings stay those of the full redraw.
void PitchRendererTest::keyboardStepsAndRingsMatchTheFullRedraw() {
    const QImage background = testing_support::MakePitchPicture();
    Side fast, full;
    full.renderer.SetReferenceOnly(true);
    std::mt19937 random(20261215);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (Side* side : {&fast, &full})
        for (int i = 0; i < 11; ++i)
            for (int z = 0; z < kZoneCount; ++z) {
                side->mainTactic.Players[i].PosWithBall[z] = {(i * 5 + z) % 27, (i * 3 + z * 2) % 36};
                side->mainTactic.Players[i].PosWithoutBall[z] = {(i * 7 + z) % 27, (i * 2 + z) % 36};
                side->secondTactic.Players[i].PosWithBall[z] = {(i * 4 + z) % 27, (i * 5 + z) % 36};
                side->secondTactic.Players[i].PosWithoutBall[z] = {(i * 3 + z) % 27, (i * 7 + z) % 36};
            }
    PitchScene scene;
    scene.tab = PitchTab::Anti;
    LogoLineTexts logoLines;
    for (QString& line : logoLines) line = QStringLiteral("Pitchwright");
    int logoTop = 410;
    const QColor ring(255, 140, 0);
    int slot = 0;
    int partial = 0, steps = 0;

    const auto position = [&](Side& side, int i) -> TPitchPos& {
        TCmPlayer& player = side.mainTactic.Players[i];
        return (scene.withBall ? player.PosWithBall : player.PosWithoutBall)[scene.currentZone];
    };
    for (int frame = 0; frame < 1500; ++frame) {
        const QImage before = fast.surface;
        fast.reported = ChangedArea();
        const int action = pick(0, 99);
        QString what;
        if (action < 75) {
            // One step of one player, or of several, as the keyboard makes them.
            const int count = pick(0, 4) == 0 ? pick(2, 11) : 1;
            slot = pick(0, 10);
            const bool far = pick(0, 30) == 0;
            const int dx = pick(-3, 3), dy = pick(-3, 3);
            for (Side* side : {&fast, &full})
                for (int k = 0; k < count; ++k) {
                    TPitchPos& p = position(*side, (slot + k) % 11);
                    p = far ? TPitchPos{200, -40} : TPitchPos{std::clamp(p.x + dx, 0, 26), std::clamp(p.y + dy, 0, 35)};
                }
            what = QStringLiteral("step of %1 from slot %2").arg(count).arg(slot);
            ++steps;
        } else if (action < 80) {
            scene.currentZone = pick(0, kZoneCount - 1);
            what = QStringLiteral("zone");
        } else if (action < 84) {
            scene.withBall = !scene.withBall;
            what = QStringLiteral("mode");
        } else if (action < 87) {
            scene.mainBrushColor = QColor(pick(0, 255), pick(0, 255), pick(0, 255));
            what = QStringLiteral("colour");
        } else if (action < 92) {
            for (Side* side : {&fast, &full}) {
                int top = logoTop;
                DrawLogoFrame(side->canvas, side->snapshot, top, 10, logoLines);
                if (side == &full) logoTop = top;
            }
            what = QStringLiteral("logo frame");
        } else if (action < 95) {
            const int x = pick(0, kSurfaceWidth - 1), y = pick(0, kSurfaceHeight - 1);
            for (Side* side : {&fast, &full}) side->canvas.SetPixel(x, y, QColor(1, 2, 3));
            what = QStringLiteral("stray pixel");
        } else {
            scene.tab = static_cast<PitchTab>(pick(0, 2));
            what = QStringLiteral("tab");
        }
        // The window's redraw, the ring, and after a step the feedback of the new cell.
        for (Side* side : {&fast, &full}) {
            PitchScene s = scene;
            s.mainTactic = &side->mainTactic;
            s.secondTactic = &side->secondTactic;
            const TPitchPos p = position(*side, slot);
            const PixelPoint centre = GridToPixel(p.x, p.y, false);
            // The rings through the renderer's picture of a ring, and in
            // reference mode through DrawSelectionRing itself; now and then
            // two, now and then none. Mostly promised to the redraw, which
            // keeps them when they are the ones shown.
            const TPitchPos q = position(*side, (slot + 5) % 11);
            std::vector<PixelPoint> rings{centre};
            if (frame % 7 == 0) rings.push_back(GridToPixel(q.x, q.y, false));
            if (frame % 11 == 0) rings.clear();
            const PitchRenderer::RingSet promised{rings, ring.rgba()};
            const bool promise = side == &fast && !rings.empty() && frame % 5 != 0;
            const ChangedArea changed =
                side->renderer.Redraw(side->canvas, background, s, &side->snapshot, promise ? &promised : nullptr);
            side->reported.Add(changed);
            if (!rings.empty()) side->reported.Add(side->renderer.DrawSelectionRings(side->canvas, rings, ring));
            if (what.startsWith(QLatin1String("step"))) {
                const PixelPoint pointer = PointerSideCentre(std::clamp(p.x, 0, 26), std::clamp(p.y, 0, 35));
                side->reported.Add(side->renderer.DrawDragFeedback(
                    side->canvas, side->mainTactic, slot, pointer.x + 1, pointer.y, false, false,
                    scene.mainBrushColor, scene.mainPenColor));
            }
            if (side == &fast && what.startsWith(QLatin1String("step")) &&
                changed.Bounds().width() * changed.Bounds().height() < kSurfaceWidth * kSurfaceHeight / 4)
                ++partial;
        }
        const QString at = QStringLiteral("frame %1 (%2): ").arg(frame).arg(what);
        QVERIFY2(fast.surface == full.surface, qPrintable(at + "surface " + Where(fast.surface, full.surface)));
        QVERIFY2(fast.snapshot == full.snapshot, qPrintable(at + "snapshot " + Where(fast.snapshot, full.snapshot)));
        QVERIFY2(SameState(fast.canvas.GetState(), full.canvas.GetState()), qPrintable(at + "canvas settings differ"));
        if (what != QLatin1String("logo frame") && what != QLatin1String("stray pixel")) {
            const int outside = ChangedOutside(before, fast.surface, fast.reported);
            QVERIFY2(outside == 0, qPrintable(at + QString::number(outside) + " changed pixels outside the reported rectangles"));
        }
    }
    // Most steps redraw a small part only: the moved markers are put together.
    QVERIFY2(partial > steps / 2, qPrintable(QString::number(partial) + " of " + QString::number(steps)));
}

// A run of frames of a few sprites (a disc, a ring, a square, one blended
// drawing that is not usable) moving, coming, going and changing order over
// a base picture, with now and then a stray pixel drawn by someone else or
// another base: each frame laid by the SpriteLayer equals the base with
// every entry laid on in order, and every changed pixel lies in a reported
// rectangle.
void PitchRendererTest::spriteLayerFramesMatchEveryEntryLaidAgain() {
    const auto drawn = [](const std::function<void(QPainter&)>& draw, bool blended) {
        std::array<QImage, 2> images;
        for (int i = 0; i < 2; ++i) {
            images[i] = QImage(40, 40, QImage::Format_RGB32);
            images[i].fill(i == 0 ? Sprite::kBackA : Sprite::kBackB);
            QPainter painter(&images[i]);
            painter.setRenderHint(QPainter::Antialiasing, blended);
            draw(painter);
        }
        return Sprite::FromDrawings(images[0], images[1], QPoint(20, 20));
    };
    const Sprite disc = drawn([](QPainter& p) { p.setBrush(Qt::red); p.setPen(Qt::blue); p.drawEllipse(QRect(9, 9, 22, 22)); }, false);
    const Sprite ring = drawn([](QPainter& p) { p.setPen(QPen(QColor(255, 140, 0), 2)); p.drawEllipse(QRect(5, 5, 30, 30)); }, false);
    const Sprite square = drawn([](QPainter& p) { p.fillRect(QRect(14, 16, 9, 5), Qt::black); }, false);
    const Sprite blended = drawn([](QPainter& p) { p.setPen(QPen(Qt::green, 3)); p.drawEllipse(QRect(6, 6, 25, 25)); }, true);
    QVERIFY(disc.Usable() && ring.Usable() && square.Usable());
    QVERIFY(!blended.Usable());  // reaches no further than it may, but blends with the background
    QCOMPARE(disc.Drawn(), QRect(-11, -11, 23, 23));
    const std::array<const Sprite*, 3> sprites = {&disc, &ring, &square};

    QImage base = testing_support::MakePitchPicture().copy(0, 0, kSurfaceWidth, kSurfaceHeight)
                      .convertToFormat(QImage::Format_RGB32);
    QImage surface(base.size(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    SpriteLayer layer;
    std::mt19937 random(7);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<PlacedSprite> entries;
    int partial = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        const int action = pick(0, 99);
        if (action < 60 && !entries.empty()) {
            // A few move a few pixels, as a glide's markers do.
            for (PlacedSprite& e : entries)
                if (pick(0, 2) == 0) e.centre = {e.centre.x + pick(-6, 6), e.centre.y + pick(-6, 6)};
        } else if (action < 70 && entries.size() < 24) {
            entries.insert(entries.begin() + pick(0, static_cast<int>(entries.size())),
                           {sprites[pick(0, 2)], {pick(-30, kSurfaceWidth + 30), pick(-30, kSurfaceHeight + 30)}});
        } else if (action < 78 && !entries.empty()) {
            entries.erase(entries.begin() + pick(0, static_cast<int>(entries.size()) - 1));
        } else if (action < 84 && entries.size() > 1) {
            std::swap(entries[pick(0, static_cast<int>(entries.size()) - 1)], entries[pick(0, static_cast<int>(entries.size()) - 1)]);
        } else if (action < 88 && !entries.empty()) {
            entries[pick(0, static_cast<int>(entries.size()) - 1)].sprite = sprites[pick(0, 2)];
        } else if (action < 91) {
            surface.setPixel(pick(0, kSurfaceWidth - 1), pick(0, kSurfaceHeight - 1), 0xFF010203u);
        } else if (action < 93) {
            base.setPixel(pick(0, kSurfaceWidth - 1), pick(0, kSurfaceHeight - 1), 0xFF040506u);
        }
        const QImage before = surface.copy();
        const ChangedArea changed = layer.Lay(surface, base, entries);
        QImage expected = base.copy();
        for (const PlacedSprite& e : entries) e.sprite->LayOn(expected, e.centre, expected.rect());
        const QString at = QStringLiteral("frame %1: ").arg(frame);
        QVERIFY2(surface == expected, qPrintable(at + Where(surface, expected)));
        if (action >= 88 && action < 93) continue;  // drawn on behind the layer's back: all of it again
        const int outside = ChangedOutside(before, surface, changed);
        QVERIFY2(outside == 0, qPrintable(at + QString::number(outside) + " changed pixels outside the reported rectangles"));
        partial += changed.Pixels() < kSurfaceWidth * kSurfaceHeight / 4;
        // The region handed to a repaint covers the rectangles and nothing else.
        QRegion united;
        for (const QRect& r : changed.Rects()) united += r;
        const QRegion region = changed.Region();
        QVERIFY2((region ^ united).isEmpty(), qPrintable(at + "the region is not the rectangles"));
        QCOMPARE(region.boundingRect(), changed.Bounds());
        for (const QRect& band : region)
            QVERIFY2(!band.isEmpty() && united.contains(band), qPrintable(at + "a band outside the rectangles"));
    }
    // The layer really restores parts: most frames changed a small area only.
    QVERIFY2(partial > 1000, qPrintable(QString::number(partial)));
}

QTEST_MAIN(PitchRendererTest)
#include "PitchRendererTest.moc"
