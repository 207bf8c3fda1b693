// The tactic sheet: its layout (pure geometry), the page drawn on a picture
// (every small pitch's markers at their cells, the zone marks), the PDF (page
// size, the title and table texts in its text layer) and the files written.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/TacticSheet.h"
#include "editor/pitch/SheetLayout.h"
#include "editor/tactic/Cm_tactic.h"

using sheet::Box;

namespace {

// Every slot on a cell of its own, apart enough that no two markers touch,
// in a diagonal line up the pitch (leaning the other way for the second
// tactic, so that the two lines cross only once, whether overlaid or turned
// round), a row higher in every other zone.
TCmTactic Spread(int shift, bool otherWay = false) {
    TCmTactic t;
    t.Mentality = "Defensive";
    for (TCmPlayer& player : t.Players)
        for (int column = 1; column <= 13; ++column) player.Instructions[column] = "Team";
    t.Players[3].Instructions[5] = "Rarely";
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone) {
            const int y = 1 + 3 * slot + (zone + shift) % 2;
            t.Players[slot].PosWithBall[zone] = {otherWay ? 22 - 2 * slot : 2 * slot + 2, y};
            t.Players[slot].PosWithoutBall[zone] = {otherWay ? 2 + 2 * slot : 24 - 2 * slot, y};
        }
    return t;
}

bool Near(QRgb pixel, QColor colour, int tolerance = 40) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The zone mark's yellow, blended with the pitch's green where the dots are
// thinner than a pixel; neither the grass nor the lines nor a marker.
bool Yellowish(QRgb pixel) { return qRed(pixel) > 120 && qGreen(pixel) > 120 && qBlue(pixel) < 60; }

const QColor kMainBrush(255, 0, 255);
const QColor kSecondBrush(0, 255, 255);

tactic_sheet::SheetContent Content(const TCmTactic* main, const TCmTactic* second, pitch::PitchTab view) {
    tactic_sheet::SheetContent content;
    content.mainTactic = main;
    content.mainName = QStringLiteral("SPREAD");
    content.secondTactic = second;
    content.secondName = QStringLiteral("RIVAL");
    content.secondView = view;
    content.mainBrushColor = kMainBrush;
    content.secondBrushColor = kSecondBrush;
    content.background = tactic_sheet::StoredPitchBackground();
    return content;
}

QString PdfText(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000)) return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

}  // namespace

class TacticSheetTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Layout -----------------------------------------------------------------------

    void layoutKeepsEveryBoxOnThePageAndApart_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("A4 landscape, points") << 841.89 << 595.28;
        QTest::newRow("Letter landscape, points") << 792.0 << 612.0;
        QTest::newRow("A4 at 150 dpi") << 1754.0 << 1240.0;
        QTest::newRow("a printer's area at 1200 dpi") << 13628.0 << 9502.0;
    }

    void layoutKeepsEveryBoxOnThePageAndApart() {
        QFETCH(double, width);
        QFETCH(double, height);
        const sheet::SheetLayout layout = sheet::LayOutSheet(width, height);
        std::vector<std::pair<QString, Box>> boxes{
            {"title", layout.title},          {"team caption", layout.teamCaption},
            {"team table", layout.teamTable}, {"with caption", layout.withBallCaption},
            {"without caption", layout.withoutBallCaption}, {"players caption", layout.playersCaption},
            {"players table", layout.playersTable}};
        for (int zone = 0; zone < 12; ++zone) {
            boxes.push_back({QStringLiteral("with %1").arg(zone + 1), layout.withBall[zone]});
            boxes.push_back({QStringLiteral("without %1").arg(zone + 1), layout.withoutBall[zone]});
        }
        for (const auto& [name, box] : boxes) {
            QVERIFY2(layout.page.Contains(box), qPrintable(name));
            QVERIFY2(box.width > 0 && box.height > 0, qPrintable(name));
        }
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const QRectF ra(boxes[a].second.x, boxes[a].second.y, boxes[a].second.width, boxes[a].second.height);
                const QRectF rb(boxes[b].second.x, boxes[b].second.y, boxes[b].second.width, boxes[b].second.height);
                QVERIFY2(!ra.intersects(rb), qPrintable(boxes[a].first + " and " + boxes[b].first));
            }
        // The zones lie as on the pitch: zone 1 bottom left, zone 4 top left,
        // zone 12 top right; the small pitches keep the picture's shape.
        for (const auto* block : {&layout.withBall, &layout.withoutBall}) {
            const auto& p = *block;
            QVERIFY(p[0].y > p[3].y && qFuzzyCompare(p[0].x, p[3].x));
            QVERIFY(p[11].x > p[7].x && p[7].x > p[3].x && qFuzzyCompare(p[11].y, p[3].y));
            QVERIFY(std::abs(p[0].width / p[0].height - 331.0 / 401.0) < 1e-9);
        }
        QVERIFY(layout.withBall[0].x < layout.withoutBall[0].x);
        QVERIFY(layout.playersTable.width > 0.9 * width);
    }

    void markersStandWhereTheEditorDrawsThemScaled() {
        const Box pitch{100, 50, 331 * 0.5, 401 * 0.5};
        for (const auto& [x, y, mirrored, second] :
             std::vector<std::tuple<int, int, bool, bool>>{{0, 0, false, false}, {13, 17, false, false},
                                                           {26, 35, true, false}, {5, 30, true, true}}) {
            pitch::PixelPoint centre = pitch::GridToPixel(x, y, mirrored);
            if (second) centre = {centre.x + 2, centre.y + 2};
            const sheet::SheetMarker marker = sheet::MarkerOn(pitch, x, y, mirrored, second);
            QCOMPARE(marker.x, 100 + centre.x * 0.5);
            QCOMPARE(marker.y, 50 + centre.y * 0.5);
            QCOMPARE(marker.radius, 5.5);
            QVERIFY(marker.inside);
        }
        QVERIFY(!sheet::MarkerOn(pitch, 255, 200, false, false).inside);
        QVERIFY(!sheet::MarkerOn(pitch, 27, 36, false, false).inside);
        const Box zone6 = sheet::ZoneMarkOn(pitch, 5);
        QCOMPARE(zone6.x, 100 + 113 * 0.5);
        QCOMPARE(zone6.y, 50 + 203 * 0.5);
        QCOMPARE(zone6.width, 104 * 0.5);
        QCOMPARE(zone6.height, 94 * 0.5);
    }

    // ---- The page drawn --------------------------------------------------------------

    void everySmallPitchShowsItsMarkersAtTheirCells_data() {
        QTest::addColumn<int>("view");  // -1: no second tactic
        QTest::newRow("main tactic alone") << -1;
        QTest::newRow("second overlaid") << int(pitch::PitchTab::Compare);
        QTest::newRow("second as the opponent") << int(pitch::PitchTab::Anti);
    }

    void everySmallPitchShowsItsMarkersAtTheirCells() {
        QFETCH(int, view);
        const TCmTactic main = Spread(0);
        const TCmTactic second = Spread(1, true);
        const auto tab = view < 0 ? pitch::PitchTab::Compare : pitch::PitchTab(view);
        const tactic_sheet::SheetContent content = Content(&main, view < 0 ? nullptr : &second, tab);
        // At 300 dpi a marker is 17 pixels across: room to look inside it.
        const QImage page = tactic_sheet::SheetPicture(content, QPageSize::A4, 300);
        QCOMPARE(page.size(), QSize(3508, 2479));
        const sheet::SheetLayout layout = sheet::LayOutSheet(page.width(), page.height());
        int secondMarkersSeen = 0;
        for (int zone = 0; zone < 12; ++zone)
            for (const bool withBall : {true, false}) {
                const Box& box = withBall ? layout.withBall[zone] : layout.withoutBall[zone];
                for (int slot = 0; slot < 11; ++slot) {
                    const TPitchPos p = withBall ? main.Players[slot].PosWithBall[zone]
                                                 : main.Players[slot].PosWithoutBall[zone];
                    const sheet::SheetMarker m = sheet::MarkerOn(box, p.x, p.y, false, false);
                    // Left of the number, inside the disc.
                    const QRgb pixel = page.pixel(int(m.x - 0.7 * m.radius), int(m.y));
                    QVERIFY2(Near(pixel, kMainBrush),
                             qPrintable(QStringLiteral("zone %1 %2 slot %3: %4")
                                            .arg(zone + 1).arg(withBall).arg(slot + 1).arg(QColor(pixel).name())));
                }
                // The zone's dotted mark: yellow along its top edge (a pixel either side).
                const Box mark = sheet::ZoneMarkOn(box, zone);
                int yellow = 0;
                for (int x = int(mark.x) + 2; x < int(mark.Right()) - 2; ++x)
                    yellow += Yellowish(page.pixel(x, int(mark.y) - 1)) || Yellowish(page.pixel(x, int(mark.y))) ||
                              Yellowish(page.pixel(x, int(mark.y) + 1));
                QVERIFY2(yellow >= int(mark.width / 5), qPrintable(QStringLiteral("zone mark %1: %2 of %3 at y %4").arg(zone + 1).arg(yellow).arg(mark.width).arg(mark.y)));
                if (view >= 0) {
                    const pitch::SecondTacticView v = pitch::SecondTacticViewFor(tab, zone, withBall);
                    for (int slot = 0; slot < 11; ++slot) {
                        const TCmPlayer& player = second.Players[slot];
                        const TPitchPos p = v.withBall ? player.PosWithBall[v.zone] : player.PosWithoutBall[v.zone];
                        const sheet::SheetMarker m = sheet::MarkerOn(box, p.x, p.y, v.mirrored, true);
                        secondMarkersSeen += Near(page.pixel(int(m.x - 0.7 * m.radius), int(m.y)), kSecondBrush);
                    }
                }
            }
        // Where no main marker covers it, a second marker shows its colour.
        if (view >= 0) QVERIFY2(secondMarkersSeen > 24 * 11 / 2, qPrintable(QString::number(secondMarkersSeen)));
    }

    void badTacticsMakeASheetWithOffGridMarkersCutOff() {
        TCmTactic t = Spread(0);
        for (TCmPlayer& player : t.Players) {
            player.PosWithBall.fill({255, 255});  // far off the grid
            player.Instructions.fill("????");
        }
        t.Mentality = "?????";
        tactic_sheet::SheetContent content = Content(&t, nullptr, pitch::PitchTab::Compare);
        content.mainName = QStringLiteral("ТАКТИКА");
        const QImage page = tactic_sheet::SheetPicture(content, QPageSize::A4, 150);
        const sheet::SheetLayout layout = sheet::LayOutSheet(page.width(), page.height());
        // No marker colour outside the small pitches: the markers beyond the
        // grid are cut at their pitch's edge.
        QImage outside = page.copy();
        {
            QPainter blank(&outside);
            for (const Box& box : layout.withBall) blank.fillRect(QRectF(box.x, box.y, box.width, box.height), Qt::white);
            for (const Box& box : layout.withoutBall) blank.fillRect(QRectF(box.x, box.y, box.width, box.height), Qt::white);
        }
        for (int y = 0; y < outside.height(); y += 2)
            for (int x = 0; x < outside.width(); x += 2)
                QVERIFY2(!Near(outside.pixel(x, y), kMainBrush, 10), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }

    // ---- Files ---------------------------------------------------------------------------

    void pdfIsALandscapePageWithItsTextsAsText_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mediaBox");
        QTest::addColumn<bool>("russian");
        QTest::newRow("A4, English") << int(QPageSize::A4) << "842 595" << false;
        QTest::newRow("Letter, Russian") << int(QPageSize::Letter) << "792 612" << true;
    }

    void pdfIsALandscapePageWithItsTextsAsText() {
        QFETCH(int, size);
        QFETCH(QString, mediaBox);
        QFETCH(bool, russian);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        const TCmTactic main = Spread(0);
        const TCmTactic second = Spread(1);
        tactic_sheet::SheetContent content = Content(&main, &second, pitch::PitchTab::Anti);
        content.language = russian ? Language::Russian : Language::English;
        QString error;
        QVERIFY2(tactic_sheet::WriteSheetPdf(path, content, QPageSize::PageSizeId(size), error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // One page, landscape, in points (rounded).
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(bytes));
        QVERIFY2(match.hasMatch(), "a media box");
        QCOMPARE(QStringLiteral("%1 %2").arg(qRound(match.captured(1).toDouble())).arg(qRound(match.captured(2).toDouble())),
                 mediaBox);
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), qsizetype(1));
        // No picture of the page: text stays text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
#ifdef Q_OS_WIN
            QSKIP("pdftotext is not there on Windows");
#else
            QFAIL("pdftotext (poppler-utils, installed by scripts/setup.sh) is needed to read the text layer");
#endif
        }
        const QString text = PdfText(path);
        const QStringList expected =
            russian ? QStringList{"SPREAD", "RIVAL", "как соперник", "С мячом", "Без мяча", "Командные установки",
                                  "Установки игрокам", "Defensive", "Rarely", "RunWBall", "Marking"}
                    : QStringList{"SPREAD", "RIVAL", "as the opponent", "With Ball", "Without Ball",
                                  "Team instructions", "Players instructions", "Mentality", "Defensive", "Rarely",
                                  "RunWBall", "Marking"};
        for (const QString& word : expected) QVERIFY2(text.contains(word), qPrintable(word + "\n" + text));
    }

    void filesAreWrittenWholeOrNotAtAll() {
        QTemporaryDir dir;
        const TCmTactic main = Spread(0);
        const tactic_sheet::SheetContent content = Content(&main, nullptr, pitch::PitchTab::Compare);
        QString error;
        const QString png = dir.filePath(QStringLiteral("sheet.png"));
        QVERIFY2(tactic_sheet::WriteSheetPng(png, content, QPageSize::A4, 300, error), qPrintable(error));
        const QImage written(png);
        // 297 x 210 mm at 300 dpi; Qt counts the height from whole points (595).
        QCOMPARE(written.size(), QSize(3508, 2479));
        QCOMPARE(qRound(written.dotsPerMeterX() * 0.0254), 300);
        QCOMPARE(qRound(written.dotsPerMeterY() * 0.0254), 300);
        // The file holds the page as drawn, pixel for pixel.
        QVERIFY(written.convertToFormat(QImage::Format_RGB32) == tactic_sheet::SheetPicture(content, QPageSize::A4, 300));
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/sheet.pdf"));
        QVERIFY(!tactic_sheet::WriteSheetPdf(missing, content, QPageSize::A4, error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        QVERIFY(!tactic_sheet::WriteSheetPng(dir.filePath(QStringLiteral("no/sheet.png")), content, QPageSize::A4, 150, error));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no"))));
    }
};

QTEST_MAIN(TacticSheetTest)
#include "TacticSheetTest.moc"
