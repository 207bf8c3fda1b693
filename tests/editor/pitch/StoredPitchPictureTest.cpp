// The empty pitch as the window and the tactic sheet draw from it: 331 x 401,
// RGB32, the pitch's colours at points worked out from its geometry (stripes
// changing at x = 47, 95, 141, ...; lines at x = 8 and 322 and y = 8, 200 and
// 392; the penalty spots at (165, 56) and (165, 344); a light bevel at the top
// and left, a dark one at the right and bottom); made once and left as it is
// when a caller draws on its copy.
#include <QPainter>
#include <QtTest>

#include "editor/pitch/StoredPitchPicture.h"

class StoredPitchPictureTest : public QObject {
    Q_OBJECT

private slots:
    void isTheEditorsPitch() {
        const QImage& picture = pitch::StoredPitchPicture();
        QCOMPARE(picture.size(), QSize(331, 401));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
    }

    void pixelsHaveThePitchsColours_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<uint>("colour");  // 0xAARRGGBB
        const uint stripe = 0xFF004000u, otherStripe = 0xFF013901u, line = 0xFF3C9E3Cu;
        QTest::newRow("first stripe") << QPoint(20, 100) << stripe;
        QTest::newRow("second stripe begins") << QPoint(47, 100) << otherStripe;
        QTest::newRow("second stripe ends") << QPoint(94, 300) << otherStripe;
        QTest::newRow("third stripe") << QPoint(95, 300) << stripe;
        QTest::newRow("last stripe") << QPoint(300, 100) << stripe;
        QTest::newRow("left touchline") << QPoint(8, 300) << line;
        QTest::newRow("right touchline") << QPoint(322, 100) << line;
        QTest::newRow("top goal line") << QPoint(30, 8) << line;
        QTest::newRow("halfway line") << QPoint(30, 200) << line;
        QTest::newRow("below the halfway line") << QPoint(30, 201) << stripe;
        QTest::newRow("bottom goal line") << QPoint(300, 392) << line;
        QTest::newRow("top penalty spot") << QPoint(165, 56) << line;
        QTest::newRow("bottom penalty spot's side") << QPoint(166, 344) << line;
        QTest::newRow("light bevel, top") << QPoint(100, 0) << 0xFFFFFFFFu;
        QTest::newRow("light bevel, left") << QPoint(0, 100) << 0xFFFFFFFFu;
        QTest::newRow("dark bevel, right") << QPoint(330, 100) << 0xFF808080u;
        QTest::newRow("dark bevel, bottom") << QPoint(100, 400) << 0xFF808080u;
    }

    void pixelsHaveThePitchsColours() {
        QFETCH(QPoint, at);
        QFETCH(uint, colour);
        const QImage& picture = pitch::StoredPitchPicture();
        QCOMPARE(QString::number(picture.pixel(at), 16), QString::number(colour, 16));
    }

    void madeOnceAndKeptAsItIs() {
        const QImage& first = pitch::StoredPitchPicture();
        const qint64 key = first.cacheKey();
        QImage copy = first;
        {
            QPainter painter(&copy);
            painter.fillRect(0, 0, 331, 401, Qt::red);
        }
        QCOMPARE(&pitch::StoredPitchPicture(), &first);
        QCOMPARE(pitch::StoredPitchPicture().cacheKey(), key);
        QCOMPARE(QString::number(pitch::StoredPitchPicture().pixel(20, 100), 16), QStringLiteral("ff004000"));
        QCOMPARE(QString::number(copy.pixel(20, 100), 16), QStringLiteral("ffff0000"));
    }
};

QTEST_MAIN(StoredPitchPictureTest)
#include "StoredPitchPictureTest.moc"
