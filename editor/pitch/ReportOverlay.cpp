/*
 * Paints three kinds of marks over a pitch picture: badges, rings and ghosts of earlier positions.
 * Each drawing function first checks the tactic and zone, then walks the slots, turns stored cells
 * into pixel centres and paints onto the caller's image. The rectangles it touched are united
 * along the way and come back cut to the surface, empty when nothing was drawn.
 */
#include "editor/pitch/ReportOverlay.h"

#include <QFont>
#include <QLineF>
#include <QPainter>

#include "editor/tactic/Cm_tactic.h"

namespace pitch {

namespace {

constexpr int kBadgeRadius = 5;
constexpr int kRingRadius = 15;
constexpr int kGhostAlpha = 70;
const QColor kBadgeColor{220, 0, 0};
const QColor kRingColor{255, 140, 0};

// Indexes without a bounds check, so slot and zone must be in range before the call. The result
// refers into the tactic and lives no longer than it does.
const TPitchPos& Stored(const TCmTactic& tactic, int slot, int zone, bool withBall) {
    const TCmPlayer& player = tactic.Players[slot];
    return withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
}

// Guards the unchecked lookups in Stored; the drawing functions return an empty rectangle when it
// fails.
bool Valid(const OverlayTactic& shown) {
    return shown.tactic && shown.zone >= 0 && shown.zone < kZoneCount;
}

}  // namespace

// Dereferences the tactic and indexes by zone at once, so a caller from outside has to make sure
// that both are usable, as the drawing functions do through Valid.
PixelPoint OverlayMarkerCentre(const OverlayTactic& shown, int slot, int surfaceWidth,
                               int surfaceHeight) {
    const TPitchPos& p = Stored(*shown.tactic, slot, shown.zone, shown.withBall);
    PixelPoint centre = GridToPixel(p.x, p.y, shown.mirrored, surfaceWidth, surfaceHeight);
    if (!shown.isMain) {
        centre.x += 2;
        centre.y += 2;
    }
    return centre;
}

QRect DrawProblemBadges(QImage& surface, const OverlayTactic& shown,
                        const std::array<bool, tactic_file::kSlotCount>& players) {
    if (!Valid(shown)) return QRect();
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    QRect drawn;
    for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) {
        if (!players[slot]) continue;
        const PixelPoint c = OverlayMarkerCentre(shown, slot, surface.width(), surface.height());
        // For a centre at (100, 100) the badge starts at (108, 82) and is 11 pixels square, so its
        // last row is 92, eight above the centre.
        const QRect badge(c.x + 8, c.y - 8 - 2 * kBadgeRadius, 2 * kBadgeRadius + 1, 2 * kBadgeRadius + 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kBadgeColor);
        painter.drawEllipse(badge);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
        // Uniting with the initial null rectangle gives the badge's own, so the first one needs no
        // special case. The extra pixel on each side covers the outline.
        drawn = drawn.united(badge.adjusted(-1, -1, 1, 1));
    }
    return drawn.intersected(surface.rect());
}

QRect DrawMarkRings(QImage& surface, const OverlayTactic& shown, const std::array<bool, tactic_file::kSlotCount>& players) {
    if (!Valid(shown)) return QRect();
    QPainter painter(&surface);
    painter.setPen(QPen(kRingColor, 3));
    painter.setBrush(Qt::NoBrush);
    QRect drawn;
    for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) {
        if (!players[slot]) continue;
        const PixelPoint c = OverlayMarkerCentre(shown, slot, surface.width(), surface.height());
        const QRect ring(c.x - kRingRadius, c.y - kRingRadius, 2 * kRingRadius, 2 * kRingRadius);
        painter.drawEllipse(ring);
        // The pen is 3 wide and centred on the ellipse, so about 1.5 pixels fall outside the
        // ring's rectangle; 2 covers them.
        drawn = drawn.united(ring.adjusted(-2, -2, 2, 2));
    }
    return drawn.intersected(surface.rect());
}

QRect DrawChangeGhosts(QImage& surface, const OverlayTactic& shown, const TCmTactic& stored,
                       const QColor& penColor) {
    if (!Valid(shown)) return QRect();
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor faint = penColor;
    faint.setAlpha(kGhostAlpha);
    QColor line = penColor;
    line.setAlpha(160);
    QRect drawn;
    const int radius = static_cast<int>(kMarkerRadius);
    for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) {
        const TPitchPos& before = Stored(stored, slot, shown.zone, shown.withBall);
        const TPitchPos& now = Stored(*shown.tactic, slot, shown.zone, shown.withBall);
        if (before.x == now.x && before.y == now.y) continue;
        // OverlayMarkerCentre reads only the shown tactic, so the old cell repeats its mapping and
        // its shift here. The two must change together, or a ghost would be offset from the place
        // its marker had.
        PixelPoint old = GridToPixel(before.x, before.y, shown.mirrored, surface.width(), surface.height());
        if (!shown.isMain) {
            old.x += 2;
            old.y += 2;
        }
        const PixelPoint c = OverlayMarkerCentre(shown, slot, surface.width(), surface.height());
        const QRect disc(old.x - radius, old.y - radius, 2 * radius, 2 * radius);
        painter.setPen(QPen(line, 1, Qt::DashLine));
        painter.setBrush(faint);
        painter.drawEllipse(disc);
        QLineF path(QPointF(old.x, old.y), QPointF(c.x, c.y));
        // At two radii or less the discs touch or overlap, and cutting a radius off both ends
        // would leave nothing or turn the line round. This also keeps a zero-length path away from
        // unitVector.
        if (path.length() > 2 * radius) {
            // From the old disc's edge to the marker's edge.
            const QLineF unit = path.unitVector();
            // One radius along the direction of the move. A move three radii long thus keeps a
            // line of one radius between the two discs.
            const QPointF step = (unit.p2() - unit.p1()) * radius;
            path = QLineF(path.p1() + step, path.p2() - step);
            painter.setPen(QPen(line, 2));
            painter.drawLine(path);
        }
        // The line can run in any direction, so its corners are sorted by min and max to give a
        // proper rectangle. The margins take in the pen widths.
        drawn = drawn.united(disc.adjusted(-2, -2, 2, 2))
                    .united(QRect(QPoint(std::min(old.x, c.x), std::min(old.y, c.y)),
                                  QPoint(std::max(old.x, c.x), std::max(old.y, c.y)))
                                .adjusted(-3, -3, 3, 3));
    }
    return drawn.intersected(surface.rect());
}

}  // namespace pitch
