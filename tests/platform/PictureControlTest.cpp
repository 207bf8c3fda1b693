// The picture control shows its picture unchanged, and a repaint of part of
// it changes exactly that part on screen: checked from the backing store
// (the offscreen platform grabs a window from there), with the control away
// from the window's corner, for a picture in the screen's own pixel format
// (copied row by row) and in formats QPainter converts.
#include <QtTest>

#include "platform/PictureControl.h"

namespace {

constexpr int kWidth = 61, kHeight = 47;
const QPoint kPlace(17, 9);  // the control's place in its window

// Every pixel opaque and different from its neighbours, and from the other
// pattern's pixel at the same place.
QImage Pattern(int seed, QImage::Format format) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 101) & 0xff, (y * 5 + seed * 37) & 0xff, (x * y + seed) & 0xff));
    return image.convertToFormat(format);
}

class ShownImage : public platform::PictureControl {
public:
    explicit ShownImage(QWidget* parent) : platform::PictureControl(kWidth, kHeight, parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage picture;

protected:
    const QImage& ShownPicture() const override { return picture; }
};

}  // namespace

class PictureControlTest : public QObject {
    Q_OBJECT

private slots:
    void aRepaintedPartShowsTheNewPicture_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("RGB32") << QImage::Format_RGB32;
        QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("RGB888") << QImage::Format_RGB888;
    }

    void aRepaintedPartShowsTheNewPicture() {
        QFETCH(QImage::Format, format);
        QWidget window;
        window.resize(kWidth + 40, kHeight + 30);
        ShownImage control(&window);
        control.move(kPlace);
        const QImage first = Pattern(1, format), second = Pattern(2, format);
        control.picture = first;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto onScreen = [&] {
            QCoreApplication::processEvents();
            return window.screen()
                ->grabWindow(window.winId(), kPlace.x(), kPlace.y(), kWidth, kHeight)
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(onScreen(), first.convertToFormat(QImage::Format_RGB32));

        // Two rectangles apart, one of them running off the control.
        control.picture = second;
        const QRect a(3, 4, 10, 6), b(40, 30, 30, 30);
        control.update(QRegion(a) + b);
        const QImage shown = onScreen();
        const QImage firstRgb = first.convertToFormat(QImage::Format_RGB32);
        const QImage secondRgb = second.convertToFormat(QImage::Format_RGB32);
        int changedOnScreen = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool asked = a.contains(x, y) || b.contains(x, y);
                const QRgb expected = (asked ? secondRgb : firstRgb).pixel(x, y);
                QVERIFY2(shown.pixel(x, y) == expected, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                changedOnScreen += shown.pixel(x, y) != firstRgb.pixel(x, y);
            }
        // Counted on the screen, worked out by hand: 10 x 6 = 60 pixels of a,
        // and of b the part on the control, (61 - 40) x (47 - 30) = 21 x 17 = 357.
        QCOMPARE(changedOnScreen, 417);

        // Rendered afresh (a grab of the control) it is the whole new picture.
        QCOMPARE(control.grab().toImage().convertToFormat(QImage::Format_RGB32), secondRgb);
    }
};

QTEST_MAIN(PictureControlTest)
#include "PictureControlTest.moc"
