// A logo frame drawn by hand, line by line, over a picture: what the logo
// animation must leave on the surface for a title at `top`. Line n of the
// logo is lines[n - 1].
#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "editor/pitch/Canvas.h"

namespace testing_support {

inline QImage DrawLogoByHand(QImage base, const QString& face, int top, bool boldTitle,
                             const std::array<QString, 6>& lines) {
    pitch::Canvas c(&base);
    if (!face.isEmpty()) c.SetFontName(face);
    c.SetBrushStyle(pitch::BrushStyle::Clear);
    c.SetFontColor(QColor(255, 255, 0));
    c.SetFontBold(boldTitle);
    c.SetFontHeight(34);
    c.TextOut(65, top, lines[0]);
    c.SetFontBold(false);
    c.SetFontHeight(22);
    c.TextOut(10, top + 50, lines[1]);
    c.TextOut(10, top + 100, lines[2]);
    c.SetFontHeight(18);
    c.TextOut(10, top + 70, lines[3]);
    c.TextOut(10, top + 120, lines[4]);
    c.TextOut(10, top + 320, lines[5]);
    return base;
}

}  // namespace testing_support
