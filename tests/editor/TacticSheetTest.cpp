// The tactic sheet: its layout (pure geometry), the page drawn on a picture
// (every small pitch's markers at their cells, the zone marks), the PDF (page
// size, the title and table texts in its text layer, its markers against the
// picture's) and the files written.
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <array>

#include "editor/pitch/StoredPitchPicture.h"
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
    content.background = pitch::StoredPitchPicture();
    return content;
}

// Players on neighbouring cells, so that markers of one tactic lie over one
// another (each on the one before), in a block of 4 x 3 cells shifted a
// cell right in every zone.
TCmTactic Crowded(int firstColumn) {
    TCmTactic t = Spread(0);
    for (int slot = 0; slot < 11; ++slot)
        for (int zone = 0; zone < 12; ++zone) {
            const TPitchPos p{firstColumn + zone % 6 + slot % 4, 12 + slot / 4 + zone / 6};
            t.Players[slot].PosWithBall[zone] = p;
            t.Players[slot].PosWithoutBall[zone] = {p.x, p.y + 8};
        }
    return t;
}

// The page of a PDF at `dpi`, through pdftoppm; a null picture without it.
QImage PdfPage(const QString& path, int dpi) {
    const QString out = path + QStringLiteral(".page");
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                path, out});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return QImage();
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The PDF's text laid out as on the page, or (`layout` false) in the order
// the page writes it.
QString PdfText(const QString& path, bool layout = true) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), path, QStringLiteral("-")});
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
        // Worked out by hand: the editor's centre of the cell (a = trunc(x *
        // 11.6666 + 13.8333), b = trunc(y * 10.6666 + 13.3333); plain (a, 399 - b),
        // mirrored (331 - a, b); the second tactic's moved by (+2, +2)), then
        // halved and placed at (100, 50).
        struct Case {
            int x, y;
            bool mirrored, second;
            double sheetX, sheetY;
        };
        const Case cases[] = {
            {0, 0, false, false, 106.5, 243.0},   // centre (13, 386)
            {13, 17, false, false, 182.5, 152.5},  // a = trunc(165.50) = 165, b = trunc(194.67) = 194: (165, 205)
            {26, 35, true, false, 107.0, 243.0},   // a = 317, b = 386: (14, 386)
            {5, 30, true, true, 230.5, 217.5},     // a = 72, b = 333: (259, 333) + 2 = (261, 335)
            {0, 0, false, true, 107.5, 244.0},     // (13, 386) + 2 = (15, 388)
        };
        for (const Case& c : cases) {
            const QString name = QStringLiteral("(%1, %2)%3%4").arg(c.x).arg(c.y)
                                     .arg(c.mirrored ? " mirrored" : "").arg(c.second ? " second" : "");
            const sheet::SheetMarker marker = sheet::MarkerOn(pitch, c.x, c.y, c.mirrored, c.second);
            QVERIFY2(marker.x == c.sheetX, qPrintable(name + QStringLiteral(": x %1").arg(marker.x)));
            QVERIFY2(marker.y == c.sheetY, qPrintable(name + QStringLiteral(": y %1").arg(marker.y)));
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

    // Each marker is drawn where its place says, to the pixel: against the
    // same page with every marker far off its pitch, the pixels a marker
    // changes along its centre row and column reach as far on either side
    // of its centre (the markers of Spread stand apart).
    void everyMarkerIsDrawnCentredOnItsPlace() {
        const TCmTactic main = Spread(0);
        TCmTactic away = main;
        for (TCmPlayer& player : away.Players) {
            player.PosWithBall.fill({500, 500});
            player.PosWithoutBall.fill({500, 500});
        }
        const QImage page = tactic_sheet::SheetPicture(Content(&main, nullptr, pitch::PitchTab::Compare), QPageSize::A4, 300);
        const QImage bare = tactic_sheet::SheetPicture(Content(&away, nullptr, pitch::PitchTab::Compare), QPageSize::A4, 300);
        const sheet::SheetLayout layout = sheet::LayOutSheet(page.width(), page.height());
        double worst = 0;
        for (int zone = 0; zone < 12; ++zone)
            for (const bool withBall : {true, false}) {
                const Box& box = withBall ? layout.withBall[zone] : layout.withoutBall[zone];
                for (int slot = 0; slot < 11; ++slot) {
                    const TPitchPos p = withBall ? main.Players[slot].PosWithBall[zone]
                                                 : main.Players[slot].PosWithoutBall[zone];
                    const sheet::SheetMarker m = sheet::MarkerOn(box, p.x, p.y, false, false);
                    const int cx = int(m.x), cy = int(m.y), reach = int(m.radius) + 4;
                    const auto changed = [&](int x, int y) { return page.pixel(x, y) != bare.pixel(x, y); };
                    int left = cx, right = cx, top = cy, bottom = cy;
                    for (int d = 0; d <= reach; ++d) {
                        if (changed(cx - d, cy)) left = cx - d;
                        if (changed(cx + d, cy)) right = cx + d;
                        if (changed(cx, cy - d)) top = cy - d;
                        if (changed(cx, cy + d)) bottom = cy + d;
                    }
                    // The middle of the pixels changed, as a place: pixel i spans i..i+1.
                    const double dx = (left + right + 1) / 2.0 - m.x, dy = (top + bottom + 1) / 2.0 - m.y;
                    worst = std::max({worst, std::abs(dx), std::abs(dy)});
                    QVERIFY2(std::abs(dx) <= 0.75 && std::abs(dy) <= 0.75,
                             qPrintable(QStringLiteral("zone %1 %2 slot %3: drawn %4, %5 off its place")
                                            .arg(zone + 1).arg(withBall).arg(slot + 1).arg(dx).arg(dy)));
                }
            }
        qInfo("largest distance of a drawn marker from its place: %.2f pixels", worst);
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
        // Written in reading order: each team instruction's name before its
        // word, the table row by row.
        const QString written = PdfText(path, false).simplified();
        for (const QString& run : {QStringLiteral("Mentality Defensive"),
                                   QStringLiteral("Passing PassTo Tackling Pressing"),
                                   QStringLiteral("Team Team Team Team Team Team Team Team Team Team Team Team Team 4 ")})
            if (!russian || !run.startsWith(QLatin1String("Mentality")))
                QVERIFY2(written.contains(run), qPrintable(run + "\n" + written));
    }

    void pdfDrawsTheMarkersAsThePictureDoes_data() {
        QTest::addColumn<bool>("crowded");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("brushAlpha");
        QTest::addColumn<bool>("printed");  // through a printer writing a PDF, the sheet on the whole page
        QTest::newRow("spread, second as the opponent") << false << int(pitch::PitchTab::Anti) << 255 << false;
        QTest::newRow("crowded, second overlaid") << true << int(pitch::PitchTab::Compare) << 255 << false;
        QTest::newRow("see-through fills") << false << int(pitch::PitchTab::Compare) << 128 << false;
        QTest::newRow("crowded, printed") << true << int(pitch::PitchTab::Anti) << 255 << true;
    }

    // The PDF's markers (written as operators, not pixels) against the same
    // page drawn on a picture: on every small pitch, wherever the picture
    // shows a marker's fill or outline colour over a patch three pixels
    // across, the PDF's page shows it too, and the other way round; markers
    // lying over one another keep which is on top (and so which number shows).
    void pdfDrawsTheMarkersAsThePictureDoes() {
        QFETCH(bool, crowded);
        QFETCH(int, view);
        QFETCH(int, brushAlpha);
        QFETCH(bool, printed);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
#ifdef Q_OS_WIN
            QSKIP("pdftoppm is not there on Windows");
#else
            QFAIL("pdftoppm (poppler-utils, installed by scripts/setup.sh) is needed to look at the PDF's page");
#endif
        }
        const TCmTactic main = crowded ? Crowded(4) : Spread(0);
        const TCmTactic second = crowded ? Crowded(5) : Spread(1, true);
        tactic_sheet::SheetContent content = Content(&main, &second, pitch::PitchTab(view));
        const std::array<QColor, 4> colours{QColor(255, 0, 255, brushAlpha), QColor(255, 0, 0),
                                            QColor(0, 255, 255, brushAlpha), QColor(0, 0, 255)};
        content.mainBrushColor = colours[0];
        content.mainPenColor = colours[1];
        content.secondBrushColor = colours[2];
        content.secondPenColor = colours[3];
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        if (printed) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setFullPage(true);
            printer.setPageMargins(QMarginsF(), QPageLayout::Point);
            tactic_sheet::PrintSheet(printer, content);
        } else {
            QString error;
            QVERIFY2(tactic_sheet::WriteSheetPdf(path, content, QPageSize::A4, error), qPrintable(error));
        }
        const QImage pdf = PdfPage(path, 300);
        QVERIFY2(!pdf.isNull(), "pdftoppm made no page");
        const QImage picture = tactic_sheet::SheetPicture(content, QPageSize::A4, 300);
        // pdftoppm rounds the page's size in points up to whole pixels.
        QVERIFY2(std::abs(pdf.width() - picture.width()) <= 1 && std::abs(pdf.height() - picture.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(pdf.width()).arg(pdf.height())));
        // The marker colour a pixel shows, -1 for none.
        const auto colourOf = [&](QRgb pixel) {
            for (int i = 0; i < 4; ++i)
                if (colours[i].alpha() == 255 && Near(pixel, colours[i], 40)) return i;
            return -1;
        };
        // The colour every pixel next to (x, y) shows, -1 for none or mixed.
        const auto patchColour = [&](const QImage& page, int x, int y) {
            const int colour = colourOf(page.pixel(x, y));
            for (int dy = -1; dy <= 1 && colour >= 0; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (colourOf(page.pixel(x + dx, y + dy)) != colour) return -1;
            return colour;
        };
        const sheet::SheetLayout layout = sheet::LayOutSheet(picture.width(), picture.height());
        int patches = 0;
        int insides = 0;
        // True when the picture shows one colour all round `at`.
        const auto evenAround = [&](const QPoint& at) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!Near(picture.pixel(at + QPoint(dx, dy)), QColor(picture.pixel(at)), 12)) return false;
            return true;
        };
        for (int zone = 0; zone < 12; ++zone)
            for (const bool withBall : {true, false}) {
                const Box& box = withBall ? layout.withBall[zone] : layout.withoutBall[zone];
                for (int y = int(box.y) + 3; y < int(box.Bottom()) - 3; ++y)
                    for (int x = int(box.x) + 3; x < int(box.Right()) - 3; ++x) {
                        const int drawn = patchColour(picture, x, y);
                        const int written = patchColour(pdf, x, y);
                        if (drawn >= 0) {
                            ++patches;
                            QVERIFY2(colourOf(pdf.pixel(x, y)) == drawn,
                                     qPrintable(QStringLiteral("zone %1 %2 (%3, %4): picture %5, PDF %6")
                                                    .arg(zone + 1).arg(withBall).arg(x).arg(y)
                                                    .arg(QColor(picture.pixel(x, y)).name(), QColor(pdf.pixel(x, y)).name())));
                        }
                        if (written >= 0)
                            QVERIFY2(colourOf(picture.pixel(x, y)) == written,
                                     qPrintable(QStringLiteral("zone %1 %2 (%3, %4): PDF %5, picture %6")
                                                    .arg(zone + 1).arg(withBall).arg(x).arg(y)
                                                    .arg(QColor(pdf.pixel(x, y)).name(), QColor(picture.pixel(x, y)).name())));
                    }
                // Inside each main marker, left and right of its number: the same
                // colour on both where the picture shows one colour around the
                // point (see-through fills blended with what lies under them).
                for (int slot = 0; slot < 11; ++slot) {
                    const TPitchPos p = withBall ? main.Players[slot].PosWithBall[zone]
                                                 : main.Players[slot].PosWithoutBall[zone];
                    const sheet::SheetMarker m = sheet::MarkerOn(box, p.x, p.y, false, false);
                    for (const double side : {-0.7, 0.7}) {
                        const QPoint at(int(m.x + side * m.radius), int(m.y));
                        if (!evenAround(at)) continue;
                        ++insides;
                        QVERIFY2(Near(pdf.pixel(at), QColor(picture.pixel(at)), 24),
                                 qPrintable(QStringLiteral("zone %1 %2 slot %3: picture %4, PDF %5")
                                                .arg(zone + 1).arg(withBall).arg(slot + 1)
                                                .arg(QColor(picture.pixel(at)).name(), QColor(pdf.pixel(at)).name())));
                    }
                }
            }
        QVERIFY2(insides > 24, qPrintable(QString::number(insides)));
        // The opaque markers' colours were there to compare: on every pitch.
        if (brushAlpha == 255) QVERIFY2(patches > 24 * 100, qPrintable(QString::number(patches)));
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
