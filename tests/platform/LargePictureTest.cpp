// Pictures for large pages: the size asked for, RGB32 with rows of exactly
// 4 bytes a pixel, drawn on like any picture; on Linux in memory that starts
// on a 2 MB boundary (the huge pages it was asked for in); null for an empty
// size; copies that are drawn on leave the picture as it was.
#include <QPainter>
#include <QtTest>
#include <cstdint>

#include "platform/LargePicture.h"

class LargePictureTest : public QObject {
    Q_OBJECT

private slots:
    void pictureOfTheSizeAskedFor_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("A4 at 150 dpi, landscape") << QSize(1754, 1240);
        QTest::newRow("A4 at 300 dpi, landscape") << QSize(3508, 2479);
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("odd width, a row of 4 * 333 bytes") << QSize(333, 7);
    }

    void pictureOfTheSizeAskedFor() {
        QFETCH(QSize, size);
        QImage picture = platform::LargePicture(size);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture.bytesPerLine(), qsizetype(size.width()) * 4);
#ifdef __linux__
        QCOMPARE(reinterpret_cast<uintptr_t>(picture.constBits()) % (2 * 1024 * 1024), uintptr_t(0));
#endif
        // Every pixel can be set and read back, the last row's last one too.
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.fillRect(QRect(QPoint(size.width() / 2, size.height() / 2), size), QColor(0, 64, 0));
        }
        // The rectangle from the middle leaves the first pixel white (a single
        // pixel is the middle itself).
        const bool single = size == QSize(1, 1);
        QCOMPARE(QString::number(picture.pixel(0, 0), 16), single ? QStringLiteral("ff004000") : QStringLiteral("ffffffff"));
        QCOMPARE(QString::number(picture.pixel(size.width() - 1, size.height() - 1), 16), QStringLiteral("ff004000"));
    }

    void emptySizeGivesANullPicture_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("no width") << QSize(0, 10);
        QTest::newRow("no height") << QSize(10, 0);
        QTest::newRow("negative width") << QSize(-5, 10);
        QTest::newRow("invalid") << QSize();
    }

    void emptySizeGivesANullPicture() {
        QFETCH(QSize, size);
        QVERIFY(platform::LargePicture(size).isNull());
    }

    void copiesDrawnOnLeaveThePictureAsItWas() {
        QImage picture = platform::LargePicture(QSize(640, 480));
        picture.fill(Qt::white);
        QImage copy = picture;
        copy.fill(Qt::black);
        QCOMPARE(QString::number(picture.pixel(320, 240), 16), QStringLiteral("ffffffff"));
        QCOMPARE(QString::number(copy.pixel(320, 240), 16), QStringLiteral("ff000000"));
        // Two pictures never share their memory.
        QImage other = platform::LargePicture(QSize(640, 480));
        other.fill(Qt::red);
        QCOMPARE(QString::number(picture.pixel(0, 0), 16), QStringLiteral("ffffffff"));
    }
};

QTEST_MAIN(LargePictureTest)
#include "LargePictureTest.moc"
