// The ball and the players' glide through the real window, offscreen: the
// ball drawn only while shown, its drag making the zone under it current
// exactly where a zone's edge is crossed and never writing the tactic, the
// first frame of a glide pixel for pixel the old picture, a middle frame
// with each marker between its two places, the last frame the new picture
// (the renderer in reference mode), and a press stopping a glide first. The
// settings live in a scratch folder.
#include <QAction>
#include <QCheckBox>
#include <QPaintEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

#include "editor/Mainunit.h"
#include "editor/ViewSettings.h"
#include "editor/BallAndPlay.h"
#include "editor/PitchImage.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/ZoneTools.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/EditorWindowFixture.h"
#include "tests/support/EditorWindowDriver.h"
#include "tests/support/GameInstall.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;
using testing_support::ClickAnsweringOpen;
using testing_support::TacticBytes;

namespace fs = std::filesystem;

namespace {

// Adds up the area of the paint events a control receives.
class PaintArea : public QObject {
public:
    long long pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(r.width()) * r.height();
        return false;
    }
};

int CountDifferent(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A formation spread over the pitch that moves with the ball's zone and
// stands higher with the ball, so that every marker travels on a change.
TacticBytes Formation() {
    TacticBytes bytes = TacticBytes::WellFormed();
    const int base[11][2] = {{13, 1},  {3, 8},   {10, 7},  {16, 7},  {23, 8}, {3, 17},
                             {10, 16}, {16, 16}, {23, 17}, {9, 26},  {17, 26}};
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone) {
            const int column = (zone - 1) / 4, row = (zone - 1) % 4;
            for (const bool withBall : {false, true})
                bytes.SetPosition(slot, zone, withBall, base[slot - 1][0] + (column - 1),
                                  base[slot - 1][1] + row + (withBall ? 4 : 0));
        }
    return bytes;
}

}  // namespace

class BallGlideTest : public QObject, protected testing_support::EditorWindowFixture {
    Q_OBJECT

private:
    QTemporaryDir settingsDir_;
    std::string path_;

    const QImage& Picture() { return form_->Image->canvas().Surface(); }

    pitch::PitchScene Scene() const {
        pitch::PitchScene scene;
        scene.mainTactic = &form_->MainTactic();
        scene.secondTactic = &form_->SecondTactic();
        scene.currentZone = form_->CurrentZone();
        scene.withBall = form_->WithBall->isChecked();
        scene.tab = pitch::PitchTab::General;
        scene.mainBrushColor = form_->View().MainBrushColor();
        scene.mainPenColor = form_->View().MainPenColor();
        scene.secondBrushColor = form_->View().SecondBrushColor();
        scene.secondPenColor = form_->View().SecondPenColor();
        return scene;
    }

    pitch::GlidePlaces Places() const { return pitch::PlacesOf(Scene(), pitch::kSurfaceWidth, pitch::kSurfaceHeight); }

    void LoadWithBallShown() {
        path_ = (testing_support::TacticsFolder(dir_->path() / "prefix") / "Formation.tct").string();
        Formation().WriteTo(path_);
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path_);
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        form_->Renderer().SetReferenceOnly(true);
        form_->ActionShowBall->trigger();
        QVERIFY(form_->ActionShowBall->isChecked());
    }

    // The main markers of a frame between `from` and `to` at the fraction:
    // the marker's fill left of its number at each in-between centre that no
    // other marker comes near. Returns how many were looked at.
    int CheckMarkersBetween(const pitch::GlidePlaces& from, const pitch::GlidePlaces& to, double fraction) {
        int checked = 0;
        for (int slot = 0; slot < 11; ++slot) {
            if (from.main[slot] == to.main[slot]) continue;
            const pitch::PixelPoint p = ball_glide::Between(from.main[slot], to.main[slot], fraction);
            bool alone = true;
            for (int other = 0; other < 11; ++other) {
                if (other == slot) continue;
                const pitch::PixelPoint q = ball_glide::Between(from.main[other], to.main[other], fraction);
                if (std::abs(q.x - p.x) < 26 && std::abs(q.y - p.y) < 26) alone = false;
            }
            const pitch::PixelPoint ball = form_->Ball().BallPlace();
            if (std::abs(ball.x - p.x) < 20 && std::abs(ball.y - p.y) < 20) alone = false;
            if (!alone) continue;
            // Neither end: the marker is on its way.
            if (p == from.main[slot] || p == to.main[slot]) return -1;
            if (QColor(Picture().pixel(p.x - 8, p.y)) != form_->View().MainBrushColor()) return -100 - slot;
            ++checked;
        }
        return checked;
    }

private slots:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }

    void init() {
        StoreViewSettings(ViewSettings{});
        StartEditorWindow();
    }

    void cleanup() { StopEditorWindow(); }

    void theBallIsDrawnOnlyWhileShownAndRemembered() {
        path_ = (testing_support::TacticsFolder(dir_->path() / "prefix") / "Formation.tct").string();
        Formation().WriteTo(path_);
        ClickAnsweringOpen(openAnswers_, form_->Browse1, path_);
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        const QImage plain = Picture().copy();
        form_->ActionShowBall->trigger();
        const pitch::PixelPoint c = ball_glide::BallCentre(5);
        QCOMPARE(QColor(Picture().pixel(c.x, c.y)), QColor(Qt::white));
        QVERIFY(Picture().pixel(c.x, c.y) != plain.pixel(c.x, c.y));
        QCOMPARE(LoadViewSettings().showBall, true);
        form_->ActionShowBall->trigger();
        QCOMPARE(CountDifferent(plain, Picture()), 0);
        QCOMPARE(LoadViewSettings().showBall, false);
    }

    void draggingTheBallChangesTheZoneExactlyAtItsEdge_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("right") << 1 << 0;
        QTest::newRow("left") << -1 << 0;
        QTest::newRow("up") << 0 << -1;
        QTest::newRow("down") << 0 << 1;
    }

    void draggingTheBallChangesTheZoneExactlyAtItsEdge() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        LoadWithBallShown();
        const pitch::PixelPoint c = ball_glide::BallCentre(5);
        // The last pixel of zone 5 on the way, and the first beyond it.
        pitch::PixelPoint last = c;
        while (pitch::ZoneAtPixel(last.x + dx, last.y + dy) == 5) last = {last.x + dx, last.y + dy};
        const pitch::PixelPoint beyond{last.x + dx, last.y + dy};
        const int next = pitch::ZoneAtPixel(beyond.x, beyond.y);
        QVERIFY(next != 5);

        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(c.x, c.y));
        QVERIFY(!form_->View().DragActive());  // the ball, not a player
        QTest::mouseMove(form_->Image, QPoint(last.x, last.y));
        QCOMPARE(form_->CurrentZone(), 5);
        QVERIFY(!form_->Ball().Glide().Running());
        QCOMPARE(form_->Ball().BallPlace(), last);
        QTest::mouseMove(form_->Image, QPoint(beyond.x, beyond.y));
        QCOMPARE(form_->CurrentZone(), next);
        QVERIFY(form_->Ball().Glide().Running());
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(beyond.x, beyond.y));
        QCOMPARE(form_->Ball().BallPlace(), ball_glide::BallCentre(next));
        form_->Ball().Glide().JumpTo(1.0);  // the glide's time runs out
        QVERIFY(!form_->Ball().Glide().Running());
        // Nothing was written: the tactic unchanged, the file as it was.
        QVERIFY(!form_->isWindowModified());
        QCOMPARE(TacticBytes::ReadFile(path_), Formation().bytes());
    }

    void aModeChangeGlidesFromTheOldPictureToTheNew() {
        LoadWithBallShown();
        const QImage before = Picture().copy();
        const pitch::GlidePlaces from = Places();
        form_->WithoutBall->click();
        QVERIFY(form_->Ball().Glide().Running());
        const pitch::GlidePlaces to = Places();

        form_->Ball().Glide().JumpTo(0.0);
        QCOMPARE(CountDifferent(before, Picture()), 0);

        form_->Ball().Glide().JumpTo(0.5);
        const int checked = CheckMarkersBetween(from, to, 0.5);
        QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));

        form_->Ball().Glide().JumpTo(1.0);
        QVERIFY(!form_->Ball().Glide().Running());
        const QImage after = Picture().copy();
        // The last frame as the glide draws it is the picture the redraw made.
        pitch::DrawGlideFrame(form_->Image->canvas(), form_->PitchBackground(), Scene(), pitch::PlacesBetween(from, to, 1.0));
        pitch::DrawBall(form_->Image->canvas().Surface(), ball_glide::BallCentre(form_->CurrentZone()));
        QCOMPARE(CountDifferent(after, Picture()), 0);
        QVERIFY(CountDifferent(before, after) > 0);
    }

    void framesFromCachedPicturesAreTheDrawnFrames_data() {
        QTest::addColumn<bool>("bothTactics");
        QTest::addColumn<int>("tab");
        QTest::newRow("main, General") << false << 0;
        QTest::newRow("both, Compare") << true << 1;
        QTest::newRow("both, Anti") << true << 2;
    }

    void framesFromCachedPicturesAreTheDrawnFrames() {
        QFETCH(bool, bothTactics);
        QFETCH(int, tab);
        LoadWithBallShown();
        form_->Renderer().SetReferenceOnly(false);
        if (bothTactics) {
            TacticBytes second = Formation();
            for (int slot = 1; slot <= 11; ++slot) second.SetPosition(slot, 7, false, 26 - slot, 30 - slot);
            const std::string path = (testing_support::TacticsFolder(dir_->path() / "prefix") / "Second.tct").string();
            second.WriteTo(path);
            ClickAnsweringOpen(openAnswers_, form_->Browse2, path);
        }
        QWidget* const pages[] = {form_->TabGeneral, form_->TabCompare, form_->TabAnti};
        form_->PageControl->setCurrentWidget(pages[tab]);
        form_->WithoutBall->click();
        QVERIFY(form_->Ball().Glide().Running());
        for (const double fraction : {0.0, 0.25, 0.5, 0.75}) {
            form_->Ball().Glide().JumpTo(fraction);
            const QImage cached = Picture().copy();
            pitch::PitchScene scene = Scene();
            scene.tab = tab == 0 ? pitch::PitchTab::General : tab == 1 ? pitch::PitchTab::Compare : pitch::PitchTab::Anti;
            pitch::DrawGlideFrame(form_->Image->canvas(), form_->PitchBackground(), scene, form_->Ball().Glide().PlacesNow());
            pitch::DrawBall(form_->Image->canvas().Surface(), form_->Ball().BallPlace());
            QVERIFY2(CountDifferent(cached, Picture()) == 0, qPrintable(QString::number(fraction)));
        }
    }

    // Frame after frame of one glide, each drawn over the last (only what
    // moved restored and repainted), equals the frame drawn in full, on the
    // surface and on screen, and the ball dragged on during the glide too.
    void incrementalFramesEqualFramesDrawnInFull_data() { framesFromCachedPicturesAreTheDrawnFrames_data(); }

    void incrementalFramesEqualFramesDrawnInFull() {
        QFETCH(bool, bothTactics);
        QFETCH(int, tab);
        LoadWithBallShown();
        form_->Renderer().SetReferenceOnly(false);
        if (bothTactics) {
            TacticBytes second = Formation();
            for (int slot = 1; slot <= 11; ++slot) second.SetPosition(slot, 7, false, 26 - slot, 30 - slot);
            const std::string path = (testing_support::TacticsFolder(dir_->path() / "prefix") / "Second.tct").string();
            second.WriteTo(path);
            ClickAnsweringOpen(openAnswers_, form_->Browse2, path);
        }
        QWidget* const pages[] = {form_->TabGeneral, form_->TabCompare, form_->TabAnti};
        form_->PageControl->setCurrentWidget(pages[tab]);
        PaintArea painted;
        form_->Image->installEventFilter(&painted);
        QCoreApplication::processEvents();

        // The frame drawn in full on a picture of its own.
        const auto drawnInFull = [&] {
            QImage picture(Picture().size(), Picture().format());
            pitch::Canvas canvas(&picture);
            canvas.SetState(form_->Image->canvas().GetState());
            pitch::PitchScene scene = Scene();
            scene.tab = tab == 0 ? pitch::PitchTab::General : tab == 1 ? pitch::PitchTab::Compare : pitch::PitchTab::Anti;
            pitch::DrawGlideFrame(canvas, form_->PitchBackground(), scene, form_->Ball().Glide().PlacesNow());
            pitch::DrawBall(picture, form_->Ball().BallPlace());
            return picture;
        };
        // What the repaints have put on screen: the offscreen platform grabs a
        // window from its backing store, not from a fresh rendering.
        const auto shown = [&] {
            const QPoint at = form_->Image->mapTo(form_.get(), QPoint(0, 0));
            return form_->screen()
                ->grabWindow(form_->winId(), at.x(), at.y(), Picture().width(), Picture().height())
                .toImage()
                .convertToFormat(Picture().format());
        };
        const long long whole = static_cast<long long>(Picture().width()) * Picture().height();
        // A long glide, so that its own clock moves it on by no more than a
        // little while the frames are compared.
        form_->Ball().Glide().SetMilliseconds(120000);
        // The ball dragged into the next zone up starts the glide; it is moved
        // on within that zone while the players glide.
        const pitch::PixelPoint from = ball_glide::BallCentre(5), to = ball_glide::BallCentre(6);
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(from.x, from.y));
        QTest::mouseMove(form_->Image, QPoint(to.x, to.y));
        QCOMPARE(form_->CurrentZone(), 6);
        QVERIFY(form_->Ball().Glide().Running());
        QCoreApplication::processEvents();
        int repainted = 0;
        constexpr int kSteps = 24;
        for (int step = 1; step < kSteps; ++step) {
            painted.pixels = 0;
            if (step % 3 == 0) QTest::mouseMove(form_->Image, QPoint(to.x + step, to.y - step / 2));
            form_->Ball().Glide().JumpTo(static_cast<double>(step) / kSteps);
            QCoreApplication::processEvents();
            QVERIFY(form_->Ball().Glide().Running());
            const QImage expected = drawnInFull();
            QVERIFY2(Picture() == expected, qPrintable(QStringLiteral("step %1: ").arg(step) +
                                                       testing_support::DescribeDifference(Picture(), expected)));
            const QImage screen = shown();
            QVERIFY2(screen == expected, qPrintable(QStringLiteral("step %1, on screen: ").arg(step) +
                                                    testing_support::DescribeDifference(screen, expected)));
            // After the first frame (the whole picture), each repaints only the
            // rectangles of what moved: here well short of the whole.
            if (step > 1)
                QVERIFY2(painted.pixels < whole * 3 / 4, qPrintable(QStringLiteral("step %1: %2 pixels repainted")
                                                                    .arg(step)
                                                                    .arg(painted.pixels)));
            repainted += painted.pixels > 0;
        }
        QVERIFY2(repainted > kSteps / 2, qPrintable(QString::number(repainted)));
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(to.x, to.y));
        QCOMPARE(form_->Ball().BallPlace(), ball_glide::BallCentre(6));
        form_->Ball().Glide().JumpTo(1.0);
        QVERIFY(!form_->Ball().Glide().Running());
    }

    void aZoneChangeGlidesThroughMiddleFramesToTheNewPicture() {
        LoadWithBallShown();
        const pitch::GlidePlaces from = Places();
        const pitch::PixelPoint c = ball_glide::BallCentre(5);
        const pitch::PixelPoint target = ball_glide::BallCentre(10);
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(c.x, c.y));
        QTest::mouseMove(form_->Image, QPoint(target.x, target.y));
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(target.x, target.y));
        QCOMPARE(form_->CurrentZone(), 10);
        const pitch::GlidePlaces to = Places();
        form_->Ball().Glide().JumpTo(0.5);
        const int checked = CheckMarkersBetween(from, to, 0.5);
        QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));
        form_->Ball().Glide().JumpTo(1.0);
        const QImage after = Picture().copy();
        pitch::DrawGlideFrame(form_->Image->canvas(), form_->PitchBackground(), Scene(), to);
        pitch::DrawBall(form_->Image->canvas().Surface(), ball_glide::BallCentre(10));
        QCOMPARE(CountDifferent(after, Picture()), 0);
    }

    void playVisitsTheRouteInOrderAndNeverWritesTheTactic_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<QList<int>>("zones");
        QTest::newRow("up the right") << 2 << QList<int>{8, 9, 10, 11};
        QTest::newRow("across the third quarter") << 5 << QList<int>{2, 6, 10};
    }

    void playVisitsTheRouteInOrderAndNeverWritesTheTactic() {
        QFETCH(int, route);
        QFETCH(QList<int>, zones);
        LoadWithBallShown();
        form_->ActionShowBall->trigger();  // Play shows the ball by itself
        form_->ActionRoutes[route]->trigger();
        QCOMPARE(LoadViewSettings().playRoute, route);
        // Play's clock and the glides' are the test's: it advances them.
        form_->Ball().Play().SetStepMilliseconds(24 * 3600 * 1000);
        form_->Ball().Glide().SetMilliseconds(24 * 3600 * 1000);
        QList<int> visited;
        QList<bool> glided;
        connect(&form_->Ball().Play(), &BallPlay::Step, this, [&] {
            visited << form_->CurrentZone();
            glided << form_->Ball().Glide().Running();
        });
        form_->ActionPlay->trigger();
        QVERIFY(form_->Ball().Play().Playing());
        QVERIFY(form_->ActionStopPlay->isEnabled());
        for (int step = 0; step < 30 && form_->Ball().Play().Active(); ++step) {
            if (form_->Ball().Glide().Running()) form_->Ball().Glide().JumpTo(1.0);
            form_->Ball().Play().Advance();
        }
        QVERIFY(!form_->Ball().Play().Active());
        QCOMPARE(visited, zones);
        QCOMPARE(form_->CurrentZone(), zones.last());  // the ball stays at the route's end
        for (int i = 1; i < glided.size(); ++i) QVERIFY(glided[i]);
        QVERIFY(!form_->isWindowModified());
        QCOMPARE(TacticBytes::ReadFile(path_), Formation().bytes());
        if (form_->Ball().Glide().Running()) form_->Ball().Glide().JumpTo(1.0);
        QVERIFY(!form_->Ball().Glide().Running());
        // The ball is gone with Play: the picture is the plain redraw's.
        const QImage after = Picture().copy();
        form_->UpdateFields();
        QCOMPARE(CountDifferent(after, Picture()), 0);
        QVERIFY(QColor(Picture().pixel(ball_glide::BallCentre(form_->CurrentZone()).x, ball_glide::BallCentre(form_->CurrentZone()).y)) !=
                QColor(Qt::white));
    }

    void spacePausesAndGoesOnEscapeStopsWhereItIs() {
        LoadWithBallShown();
        form_->ActionRoutes[7]->trigger();  // all twelve zones
        form_->Ball().Play().SetStepMilliseconds(60000);
        QTest::keyClick(form_.get(), Qt::Key_Space);
        QVERIFY(form_->Ball().Play().Playing());
        QCOMPARE(form_->CurrentZone(), 0);
        QTest::keyClick(form_.get(), Qt::Key_Space);
        QVERIFY(form_->Ball().Play().Paused());
        QTest::keyClick(form_.get(), Qt::Key_Space);
        QVERIFY(form_->Ball().Play().Playing());
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QVERIFY(!form_->Ball().Play().Active());
        QCOMPARE(form_->CurrentZone(), 0);
        QVERIFY(!form_->ActionStopPlay->isEnabled());
    }

    // A focused control that has its own use for Space keeps it: no Play.
    void spaceOnAFocusedControlIsTheControls() {
        LoadWithBallShown();
        form_->PageControl->setCurrentWidget(form_->TabGeneral);
        form_->HideNo->setFocus();
        const bool before = form_->HideNo->isChecked();
        QTest::keyClick(form_->HideNo, Qt::Key_Space);
        QCOMPARE(form_->HideNo->isChecked(), !before);
        QVERIFY(!form_->Ball().Play().Active());
    }

    void aPressOnAPlayerStopsPlayFirst() {
        LoadWithBallShown();
        form_->ActionRoutes[7]->trigger();
        form_->Ball().Play().SetStepMilliseconds(60000);
        form_->ActionPlay->trigger();
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), true);
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        form_->Ball().Glide().JumpTo(1.0);
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
        QVERIFY(!form_->Ball().Play().Active());
        QVERIFY(form_->View().DragActive());
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(!form_->isWindowModified());
    }

    void aPressOnAPlayerStopsTheGlideFirst() {
        LoadWithBallShown();
        form_->WithoutBall->click();
        QVERIFY(form_->Ball().Glide().Running());
        const TPitchPos p = zone_tools::PositionOf(form_->MainTactic(), 6, form_->CurrentZone(), false);
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        QTest::mousePress(form_->Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
        QVERIFY(!form_->Ball().Glide().Running());
        QVERIFY(form_->View().DragActive());
        QCOMPARE(form_->View().DragSlot(), 6);
        QTest::mouseRelease(form_->Image, Qt::LeftButton, {}, QPoint(-5, -5));  // outside: nothing stored
        QVERIFY(!form_->View().DragActive());
        QVERIFY(!form_->isWindowModified());
    }
};

QTEST_MAIN(BallGlideTest)
#include "BallGlideTest.moc"
