// Small helpers to look at pictures in drawing tests: which pixels have a
// colour, where they lie, and how two pictures differ.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <functional>

namespace testing_support {

inline bool IsColor(const QImage& image, int x, int y, const QColor& color) {
    return image.pixelColor(x, y).rgb() == color.rgb();
}

// The smallest rectangle holding every pixel (x, y) inside `area` (all of the
// image when null) for which `matches(x, y)` holds; an empty rectangle when
// none does.
inline QRect BoundsOfPixels(const QImage& image, const std::function<bool(int, int)>& matches,
                            QRect area) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    int left = area.right() + 1, top = area.bottom() + 1, right = area.left() - 1,
        bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (matches(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The smallest rectangle holding every pixel inside `area` that matches; an
// empty rectangle when none does.
inline QRect BoundsWhere(const QImage& image, const std::function<bool(QRgb)>& matches,
                         QRect area = QRect()) {
    return BoundsOfPixels(image, [&](int x, int y) { return matches(image.pixel(x, y)); }, area);
}

inline QRect BoundsOfColor(const QImage& image, const QColor& color, QRect area = QRect()) {
    const QRgb rgb = color.rgb();
    return BoundsWhere(image, [rgb](QRgb p) { return (p | 0xff000000u) == (rgb | 0xff000000u); },
                       area);
}

// Pixels that differ from `reference` (same size required).
inline QRect BoundsOfChange(const QImage& image, const QImage& reference, QRect area = QRect()) {
    return BoundsOfPixels(
        image, [&](int x, int y) { return image.pixel(x, y) != reference.pixel(x, y); }, area);
}

inline int CountOfColor(const QImage& image, const QColor& color, QRect area) {
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color.rgb()) ++count;
    return count;
}

// "(x1, y1)-(x2, y2)" with inclusive corners, for failure messages.
inline QString Describe(const QRect& r) {
    if (r.isNull()) return QStringLiteral("nothing");
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A failure message: where two pictures differ.
inline QString DescribeDifference(const QImage& actual, const QImage& expected) {
    return "differs in " + Describe(BoundsOfChange(actual, expected));
}

// A picture of uniform colour of the given size, in the surface format.
inline QImage Filled(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

}  // namespace testing_support
