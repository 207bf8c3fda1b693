// The animated GIF of File > Export Animation… and --export-animation, made
// in this process and read back by giflib's reader: frame count and delays
// against the plan, the loop, one colour table, the resting frames against
// the pitch as Export Picture draws it with the ball, a middle frame against
// the glide's own frame at that time drawn directly, the same bytes from two
// exports, and the export job's progress, Cancel (no file) and result.
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include "editor/AnimationExport.h"
#include "editor/AnimationExportJob.h"
#include "editor/PictureExport.h"
#include "editor/pitch/BallGlide.h"
#include "editor/pitch/Canvas.h"
#include "editor/pitch/GlideFrame.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/GifFrames.h"
#include "tests/support/TacticBytes.h"

using testing_support::DecodedGif;
using testing_support::DecodeGif;
using testing_support::TacticBytes;

class AnimationExportTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    TCmTactic main_;
    TCmTactic second_;
    QImage background_;

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Font() const { return QGuiApplication::font().family(); }

    pitch::PitchScene Scene(pitch::PitchTab tab = pitch::PitchTab::General) {
        pitch::PitchScene scene;
        scene.mainTactic = &main_;
        scene.secondTactic = tab == pitch::PitchTab::General ? nullptr : &second_;
        scene.tab = tab;
        return scene;
    }

    // The pitch of one zone as --export-picture --ball draws it.
    QImage StillPicture(pitch::PitchScene scene, int zone, bool withBall) {
        QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
        surface.fill(Qt::white);
        pitch::Canvas canvas(&surface);
        canvas.SetFontName(Font());
        scene.currentZone = zone;
        scene.withBall = withBall;
        pitch::DrawPitch(canvas, background_, scene);
        pitch::DrawBall(surface, ball_glide::BallCentre(zone));
        return picture_export::ExportedPicture(surface, background_);
    }

    QByteArray Export(const pitch::PitchScene& scene, const animation_plan::PlanOptions& options,
                      animation_export::AnimationExport** kept = nullptr) {
        static std::unique_ptr<animation_export::AnimationExport> last;
        last = std::make_unique<animation_export::AnimationExport>(scene, background_, Font(), options);
        while (last->Step()) {
        }
        if (kept) *kept = last.get();
        return last->Gif().Bytes();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Every player on the pitch, in another place in each zone and mode.
        TacticBytes::WellFormed().WriteTo(Path("Main.tct").toStdString());
        TacticBytes rival = TacticBytes::WellFormed();
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone)
                for (const bool withBall : {false, true})
                    rival.SetPosition(slot, zone, withBall, (slot * 2 + zone * 5 + withBall) % 27,
                                      (slot * 3 + zone * 2) % 36);
        rival.WriteTo(Path("Rival.tct").toStdString());
        QVERIFY(main_.Load(Path("Main.tct").toStdString()));
        QVERIFY(second_.Load(Path("Rival.tct").toStdString()));
        background_ = pitch::StoredPitchPicture();
    }

    void framesDelaysLoopAndTable_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<bool>("possession");
        QTest::addColumn<int>("tab");
        QTest::newRow("up the left") << 0 << false << int(pitch::PitchTab::General);
        QTest::newRow("across quarter 2, possession, overlaid") << 4 << true << int(pitch::PitchTab::Compare);
        QTest::newRow("up the right, opponent") << 2 << false << int(pitch::PitchTab::Anti);
    }

    void framesDelaysLoopAndTable() {
        QFETCH(int, route);
        QFETCH(bool, possession);
        QFETCH(int, tab);
        animation_plan::PlanOptions options;
        options.route = static_cast<ball_glide::PlayRoute>(route);
        options.possession = possession;
        const pitch::PitchScene scene = Scene(static_cast<pitch::PitchTab>(tab));
        animation_export::AnimationExport* exporter = nullptr;
        const QByteArray bytes = Export(scene, options, &exporter);
        const animation_plan::Plan plan = animation_plan::MakePlan(options);
        const DecodedGif gif = DecodeGif(bytes);
        QVERIFY(gif.ok);
        QCOMPARE(gif.version, QStringLiteral("GIF89a"));
        QCOMPARE(QSize(gif.width, gif.height), QSize(331, 401));
        QCOMPARE(gif.loopCount, 0);  // forever
        QVERIFY(!gif.anyLocalTable);
        QVERIFY(gif.globalColors >= 2 && gif.globalColors <= 256);
        // Every frame of the plan is stored: each differs from the one before.
        QCOMPARE(int(gif.frames.size()), int(plan.frames.size()));
        for (size_t i = 0; i < plan.frames.size(); ++i) {
            QCOMPARE(gif.delays[i], plan.frames[i].delayCentiseconds);
            QCOMPARE(gif.disposals[i], int(DISPOSE_DO_NOT));
        }
        QCOMPARE(std::accumulate(gif.delays.begin(), gif.delays.end(), 0), plan.totalCentiseconds);
        QCOMPARE(plan.totalCentiseconds, (plan.totalMilliseconds + 5) / 10);
        // Later frames are the rectangles that changed, smaller than the picture.
        QCOMPARE(gif.rects[0], QRect(0, 0, 331, 401));
        for (size_t i = 1; i < gif.rects.size(); ++i) QVERIFY(gif.rects[i].width() * gif.rects[i].height() < 331 * 401);
        // Each resting frame is the still picture with the ball, pixel for pixel.
        for (size_t i = 0; i < plan.frames.size(); ++i) {
            const animation_plan::Frame& frame = plan.frames[i];
            if (!frame.resting) continue;
            const QImage still = StillPicture(scene, frame.to.zone, frame.to.withBall);
            QVERIFY2(gif.frames[i] == still, qPrintable(QStringLiteral("resting frame %1").arg(i)));
        }
    }

    void middleFrameIsTheGlidesFrame() {
        animation_plan::PlanOptions options;
        options.route = ball_glide::PlayRoute::UpTheMiddle;
        const pitch::PitchScene scene = Scene(pitch::PitchTab::Compare);
        const DecodedGif gif = DecodeGif(Export(scene, options));
        const animation_plan::Plan plan = animation_plan::MakePlan(options);
        QVERIFY(gif.ok);
        int checked = 0;
        for (size_t i = 0; i < plan.frames.size(); ++i) {
            const animation_plan::Frame& frame = plan.frames[i];
            if (frame.resting || frame.fraction != 0.5) continue;
            // The glide's frame at half its time, drawn directly (not from the
            // cache's pictures), the ball in the zone glided to.
            QImage surface(pitch::kSurfaceWidth, pitch::kSurfaceHeight, QImage::Format_RGB32);
            surface.fill(Qt::white);
            pitch::Canvas canvas(&surface);
            canvas.SetFontName(Font());
            pitch::PitchScene from = scene, to = scene;
            from.currentZone = frame.from.zone;
            to.currentZone = frame.to.zone;
            const pitch::GlidePlaces places =
                pitch::PlacesBetween(pitch::PlacesOf(from, surface.width(), surface.height()),
                                     pitch::PlacesOf(to, surface.width(), surface.height()), 0.5);
            pitch::DrawGlideFrame(canvas, background_, to, places);
            pitch::DrawBall(surface, ball_glide::BallCentre(frame.to.zone));
            const QImage expected = picture_export::ExportedPicture(surface, background_);
            QVERIFY2(gif.frames[i] == expected, qPrintable(QStringLiteral("frame %1").arg(i)));
            // And it is neither end.
            QVERIFY(gif.frames[i] != StillPicture(scene, frame.from.zone, true));
            QVERIFY(gif.frames[i] != StillPicture(scene, frame.to.zone, true));
            ++checked;
        }
        QCOMPARE(checked, 3);  // one in each of the three glides
    }

    void twoExportsGiveTheSameBytes() {
        animation_plan::PlanOptions options;
        options.route = ball_glide::PlayRoute::AllZones;
        options.possession = true;
        const QByteArray first = Export(Scene(pitch::PitchTab::Anti), options);
        const QByteArray second = Export(Scene(pitch::PitchTab::Anti), options);
        QVERIFY(!first.isEmpty());
        QVERIFY(first == second);
        QString error;
        QVERIFY2(animation_export::WriteAnimation(Scene(pitch::PitchTab::Anti), background_, Font(), options,
                                                  Path("a.gif"), error),
                 qPrintable(error));
        QFile file(Path("a.gif"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == first);
    }

    // The export compares only what the renderer says it redrew (the moved
    // markers, the ball, the sides of the zones' rectangles); comparing the
    // whole pictures instead gives the same file.
    void comparingWholePicturesGivesTheSameFile() {
        animation_plan::PlanOptions options;
        options.route = ball_glide::PlayRoute::AllZones;
        options.possession = true;
        animation_export::AnimationFrames frames(Scene(pitch::PitchTab::Anti), background_, Font(),
                                                 animation_plan::MakePlan(options));
        gif_writer::GifAnimation whole(picture_export::kWidth, picture_export::kHeight);
        long long told = 0;
        for (int i = 0; i < frames.Count(); ++i) {
            const animation_export::AnimationFrames::Drawn drawn = frames.Draw(i);
            if (i > 0) told += drawn.changed.Pixels();
            QVERIFY(whole.AddFrame(drawn.picture, frames.Plan().frames[i].delayCentiseconds));
        }
        QVERIFY(whole.Bytes() == Export(Scene(pitch::PitchTab::Anti), options));
        // Far less than every picture whole: the areas are the markers'.
        QVERIFY(told < 4LL * picture_export::kWidth * picture_export::kHeight * frames.Count() / 10);
    }

    void jobReportsProgressAndWrites() {
        animation_plan::PlanOptions options;
        AnimationExportJob job(Scene(), background_, Font(), options, Path("job.gif"));
        job.SetFramesPerTurn(1);
        QSignalSpy progress(&job, &AnimationExportJob::Progress);
        QSignalSpy finished(&job, &AnimationExportJob::Finished);
        job.Start();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(progress.size(), job.Total());
        QCOMPARE(progress.last().at(0).toInt(), job.Total());
        QVERIFY(QFile::exists(Path("job.gif")));
        QVERIFY(DecodeGif([&] { QFile f(Path("job.gif")); f.open(QIODevice::ReadOnly); return f.readAll(); }()).ok);
    }

    void cancelledJobLeavesNoFile() {
        animation_plan::PlanOptions options;
        options.route = ball_glide::PlayRoute::AllZones;
        AnimationExportJob job(Scene(), background_, Font(), options, Path("cancelled.gif"));
        job.SetFramesPerTurn(1);
        QSignalSpy cancelled(&job, &AnimationExportJob::Cancelled);
        QSignalSpy finished(&job, &AnimationExportJob::Finished);
        QSignalSpy progress(&job, &AnimationExportJob::Progress);
        // Cancel at the third frame, as the progress bar's button would.
        connect(&job, &AnimationExportJob::Progress, &job, [&job](int done, int) {
            if (done == 3) job.Cancel();
        });
        job.Start();
        QVERIFY(cancelled.wait(20000));
        // Stopped where it was: no more frames, no Finished, no file.
        QCOMPARE(progress.size(), 3);
        QCOMPARE(finished.size(), 0);
        QVERIFY(!job.Running());
        QVERIFY(!QFile::exists(Path("cancelled.gif")));
        QCOMPARE(QDir(dir_.path()).entryList({"cancelled*"}, QDir::Files | QDir::Hidden).size(), 0);
    }

    void failedWriteGivesASentence() {
        QString error;
        QVERIFY(!animation_export::WriteAnimation(Scene(), background_, Font(), {}, Path("no/x.gif"), error));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write")), qPrintable(error));
        QVERIFY(!QFile::exists(Path("no/x.gif")));
    }
};

QTEST_MAIN(AnimationExportTest)
#include "AnimationExportTest.moc"
