// A stand-in for the stored pitch picture, built by code: 331 x 401 pixels,
// the two dark greens in vertical stripes and the outer pitch lines, with a
// bottom row the 399-pixel surface never shows.
#pragma once

#include <QColor>
#include <QImage>

namespace testing_support {

inline const QColor kStripeA(0, 64, 0);
inline const QColor kStripeB(1, 57, 1);
inline const QColor kPitchLine(60, 158, 60);

inline QImage MakePitchPicture() {
    QImage picture(331, 401, QImage::Format_RGB32);
    const int changes[] = {47, 95, 141, 189, 235, 283};
    for (int x = 0; x < picture.width(); ++x) {
        int stripe = 0;
        for (int c : changes) stripe += x >= c ? 1 : 0;
        const QRgb color = (stripe % 2 ? kStripeB : kStripeA).rgb();
        for (int y = 0; y < picture.height(); ++y) picture.setPixel(x, y, color);
    }
    for (int y = 8; y <= 392; ++y) {
        picture.setPixel(8, y, kPitchLine.rgb());
        picture.setPixel(322, y, kPitchLine.rgb());
    }
    for (int x = 8; x <= 322; ++x) {
        picture.setPixel(x, 8, kPitchLine.rgb());
        picture.setPixel(x, 200, kPitchLine.rgb());
        picture.setPixel(x, 392, kPitchLine.rgb());
    }
    return picture;
}

}  // namespace testing_support
