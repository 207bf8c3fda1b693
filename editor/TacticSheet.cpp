#include "editor/TacticSheet.h"

#include <QGlyphRun>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <optional>

#include "editor/PictureExport.h"
#include "editor/pitch/SheetLayout.h"
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/tactic/Cm_codes.h"
#include "editor/tactic/Cm_tactic.h"
#include "platform/LargePicture.h"
#include "platform/SaveFile.h"

namespace tactic_sheet {
namespace {

struct SheetWords {
    const char* withBall;
    const char* withoutBall;
    const char* team;
    const char* players;
    const char* slot;
    const char* overlaid;
    const char* opponent;
};
constexpr SheetWords kEnglish{"With Ball", "Without Ball", "Team instructions", "Players instructions", "No.",
                              "overlaid", "as the opponent"};
constexpr SheetWords kRussian{"С мячом", "Без мяча", "Командные установки", "Установки игрокам", "№",
                              "наложена", "как соперник"};
const SheetWords& WordsFor(Language language) { return language == Language::Russian ? kRussian : kEnglish; }

constexpr std::array<const char*, 7> kTeamNames{"Mentality", "Passing",       "Tackling",
                                                 "Pressing",  "Offside trap", "Counter attack",
                                                 "Men Behind Ball"};

QRectF ToRect(const sheet::Box& box) { return QRectF(box.x, box.y, box.width, box.height); }

// A font whose glyphs are `height` painter units tall on `device`, whatever
// its resolution.
QFont FontOfHeight(const QPaintDevice* device, double height, bool bold = false) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    const int dpi = device ? device->logicalDpiY() : 72;
    font.setPointSizeF(std::max(0.5, height * 0.72 * 72.0 / std::max(1, dpi)));
    font.setBold(bold);
    return font;
}

// Glyphs of many texts gathered into as few glyph runs as their fonts allow,
// to be drawn with one call each. For a vector page (PDF, printer), where each
// drawn run costs a block of text operators in the page's stream: there a
// run of a hundred glyphs costs little more than its glyphs. Positions are
// rounded to `step` painter units (VectorStep: a PDF's whole units, 1/1200
// inch), which the page also writes shorter.
class GlyphBatch {
public:
    explicit GlyphBatch(double step) : step_(step) {}

    void Add(const QGlyphRun& run, const QPointF& at) {
        const QRawFont font = run.rawFont();
        if (runs_.empty() || !(runs_.back().font == font)) runs_.push_back(Run{font, {}, {}});
        Run& into = runs_.back();
        into.indexes.append(run.glyphIndexes());
        for (const QPointF& p : run.positions())
            into.positions.append(QPointF(Snap(p.x() + at.x()), Snap(p.y() + at.y())));
    }

    // Draws the glyphs gathered, in the painter's pen, and forgets them.
    void Draw(QPainter& painter) {
        for (const Run& run : runs_) {
            QGlyphRun glyphs;
            glyphs.setRawFont(run.font);
            glyphs.setGlyphIndexes(run.indexes);
            glyphs.setPositions(run.positions);
            painter.drawGlyphRun(QPointF(0, 0), glyphs);
        }
        runs_.clear();
    }

private:
    struct Run {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    double Snap(double value) const { return std::round(value / step_) * step_; }

    double step_;
    std::vector<Run> runs_;
};

// Texts in one font, each laid out once for the whole page and drawn from its
// glyphs after that: the sheet draws the same few numbers and words hundreds
// of times (every marker's number on 24 pitches), and laying a text out costs
// far more than drawing its glyphs. On a PDF the glyphs stay text.
class LaidOutTexts {
public:
    LaidOutTexts(const QPaintDevice* device, const QFont& font) : device_(device), font_(font) {}

    const QFont& Font() const { return font_; }

    // `text` in `rect`, aligned by `flags` (left or centred across; top or
    // centred down) as QPainter::drawText places one line.
    void Draw(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
        const Laid& laid = Find(text);
        const QPointF at = Corner(laid, rect, flags);
        for (const QGlyphRun& run : laid.runs) painter.drawGlyphRun(at, run);
    }

    // The box `text` takes in `rect`, placed as Draw places it.
    QRectF Place(const QRectF& rect, int flags, const QString& text) {
        const Laid& laid = Find(text);
        return QRectF(Corner(laid, rect, flags), laid.size);
    }

    // `text` as Draw places it, added to `batch` with its glyph positions
    // rounded to the batch's step (drawn later, with the batch's other
    // texts).
    void Collect(GlyphBatch& batch, const QRectF& rect, int flags, const QString& text) {
        const Laid& laid = Find(text);
        const QPointF at = Corner(laid, rect, flags);
        for (const QGlyphRun& run : laid.runs) batch.Add(run, at);
    }

private:
    struct Laid {
        QList<QGlyphRun> runs;
        QSizeF size;
    };

    const Laid& Find(const QString& text) {
        auto found = laid_.find(text);
        if (found == laid_.end()) found = laid_.insert(text, LayOut(text));
        return *found;
    }

    // Whole pixels from the rectangle's corner, as drawText places a line.
    static QPointF Corner(const Laid& laid, const QRectF& rect, int flags) {
        const int across = (flags & Qt::AlignHCenter) ? int((rect.width() - laid.size.width()) / 2) : 0;
        const int down = (flags & Qt::AlignVCenter) ? int((rect.height() - laid.size.height()) / 2) : 0;
        return QPointF(rect.x() + across, rect.y() + down);
    }

    Laid LayOut(const QString& text) const {
        QTextLayout layout(text, font_, const_cast<QPaintDevice*>(device_));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setLineWidth(0x01000000);
        layout.endLayout();
        Laid laid;
        if (!line.isValid()) return laid;
        laid.runs = layout.glyphRuns();
        laid.size = QSizeF(line.naturalTextWidth(), line.height());
        return laid;
    }

    const QPaintDevice* device_;
    QFont font_;
    QHash<QString, Laid> laid_;
};

// The fonts of the small pitches, which depend on the pitch's size (the same
// for every pitch of a page): kept while that size stays.
struct PitchTexts {
    double scale = -1;
    std::optional<LaidOutTexts> numbers;     // the markers' numbers
    double zoneHeight = -1;
    std::optional<LaidOutTexts> zoneNumber;  // the zone's number in the corner

    LaidOutTexts& Numbers(const QPaintDevice* device, double pitchScale) {
        if (!numbers || scale != pitchScale) {
            scale = pitchScale;
            numbers.emplace(device, FontOfHeight(device, 15 * pitchScale * 0.8, true));
        }
        return *numbers;
    }
    LaidOutTexts& ZoneNumber(const QPaintDevice* device, double height) {
        if (!zoneNumber || zoneHeight != height) {
            zoneHeight = height;
            zoneNumber.emplace(device, FontOfHeight(device, height));
        }
        return *zoneNumber;
    }
};

// A player's marker in a pitch box of the page, and the disc it is drawn as.
sheet::SheetMarker PlayerMarker(const sheet::Box& box, const TCmPlayer& player, int zone, bool withBall,
                                bool mirrored, bool second) {
    const TPitchPos& p = withBall ? player.PosWithBall[zone] : player.PosWithoutBall[zone];
    return sheet::MarkerOn(box, p.x, p.y, mirrored, second);
}
QRectF DiscOf(const sheet::SheetMarker& marker) {
    return QRectF(marker.x - marker.radius, marker.y - marker.radius, 2 * marker.radius, 2 * marker.radius);
}

void DrawMarkers(QPainter& painter, const sheet::Box& box, const TCmTactic& tactic, int zone, bool withBall,
                 bool mirrored, bool second, const QColor& brush, const QColor& pen, double penWidth,
                 LaidOutTexts& numbers) {
    const double scale = sheet::PitchScale(box);
    painter.setFont(numbers.Font());
    const QPen outline(pen, penWidth * scale);
    for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) {
        const TCmPlayer& player = tactic.Players[slot];
        const QRectF disc = DiscOf(PlayerMarker(box, player, zone, withBall, mirrored, second));
        painter.setPen(outline);
        painter.setBrush(brush);
        painter.drawEllipse(disc);
        numbers.Draw(painter, disc, Qt::AlignCenter, QString::fromStdString(player.Number));
    }
}

// How finely a vector page places markers and glyphs: 1/1200 inch in
// painter units, at most one unit (a PDF's unit is 1/1200 inch: whole units).
double VectorStep(const QPaintDevice* device) {
    const int dpi = device ? device->logicalDpiX() : 1200;
    return std::min(1.0, std::max(1, dpi) / 1200.0);
}

// True when `painter` draws on a vector page (a PDF, a printer), where
// shapes and texts are written as operators rather than pixels.
bool DrawsVectors(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// A disc around (0, 0) as four cubic arcs, every point on the `step` grid.
QPainterPath DiscAroundOrigin(double radius, double step) {
    const auto snap = [step](double value) { return std::round(value / step) * step; };
    const double r = snap(radius);
    const double k = snap(radius * 0.5522847498307936);  // a quarter circle's control distance
    QPainterPath path;
    path.moveTo(r, 0);
    path.cubicTo(r, k, k, r, 0, r);
    path.cubicTo(-k, r, -r, k, -r, 0);
    path.cubicTo(-r, -k, -k, -r, 0, -r);
    path.cubicTo(k, -r, r, -k, r, 0);
    path.closeSubpath();
    return path;
}

// The markers as DrawMarkers draws them, for a vector page, where every
// operator and number costs room in the page's stream (and time to compress
// it). Each disc is the same path around the origin, moved to its centre (on
// the `step` grid), so the page repeats the same few lines for every marker.
// Markers that touch nothing drawn before them in their group have their
// numbers drawn together after the group's discs, as one glyph run; a marker
// (with its number) that touches one of the group starts a new group, so
// whatever lies on top of what stays so.
void DrawMarkerShapes(QPainter& painter, const sheet::Box& box, const TCmTactic& tactic, int zone, bool withBall,
                      bool mirrored, bool second, const QColor& brush, const QColor& pen, double penWidth,
                      LaidOutTexts& numbers) {
    const double scale = sheet::PitchScale(box);
    const double step = VectorStep(painter.device());
    const auto snap = [step](double value) { return std::round(value / step) * step; };
    const double outlineWidth = penWidth * scale;
    const QPainterPath disc = DiscAroundOrigin(pitch::kMarkerRadius * scale, step);
    const QTransform pageTransform = painter.transform();
    painter.setFont(numbers.Font());
    painter.setPen(QPen(pen, outlineWidth));
    painter.setBrush(brush);
    std::vector<QPointF> centres;  // the group's
    std::vector<QRectF> taken;     // the group's markers with their numbers
    GlyphBatch texts(step);
    const auto drawGroup = [&] {
        for (const QPointF& centre : centres) {
            painter.setTransform(QTransform(pageTransform).translate(centre.x(), centre.y()));
            painter.drawPath(disc);
        }
        painter.setTransform(pageTransform);
        texts.Draw(painter);
        centres.clear();
        taken.clear();
    };
    for (int slot = 0; slot < tactic_file::kSlotCount; ++slot) {
        const TCmPlayer& player = tactic.Players[slot];
        const sheet::SheetMarker marker = PlayerMarker(box, player, zone, withBall, mirrored, second);
        const QRectF area = DiscOf(marker);
        const QString number = QString::fromStdString(player.Number);
        // The outline's width and a grid step around both, to be sure.
        const double margin = outlineWidth / 2 + 2 * step;
        const QRectF covers = area.united(numbers.Place(area, Qt::AlignCenter, number))
                                  .adjusted(-margin, -margin, margin, margin);
        for (const QRectF& other : taken)
            if (other.intersects(covers)) {
                drawGroup();
                break;
            }
        centres.push_back(QPointF(snap(marker.x), snap(marker.y)));
        numbers.Collect(texts, area, Qt::AlignCenter, number);
        taken.push_back(covers);
    }
    if (!centres.empty()) drawGroup();
}

void DrawSmallPitch(QPainter& painter, const sheet::Box& box, int zone, bool withBall,
                    const SheetContent& content, PitchTexts& texts) {
    painter.save();
    // Markers off the grid are cut off at the pitch's edge.
    painter.setClipRect(ToRect(box));
    painter.drawImage(ToRect(box), content.background);
    const double scale = sheet::PitchScale(box);
    // Three of the editor's pixels wide: a one-pixel line would vanish at this size.
    QPen zonePen(QColor(255, 255, 0), 3 * scale, Qt::DotLine);
    painter.setPen(zonePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToRect(sheet::ZoneMarkOn(box, zone)));
    LaidOutTexts& numbers = texts.Numbers(painter.device(), scale);
    const auto drawMarkers = DrawsVectors(painter) ? DrawMarkerShapes : DrawMarkers;
    if (content.secondTactic) {
        const pitch::PitchTab tab =
            content.secondView == pitch::PitchTab::General ? pitch::PitchTab::Compare : content.secondView;
        const pitch::SecondTacticView view = pitch::SecondTacticViewFor(tab, zone, withBall);
        drawMarkers(painter, box, *content.secondTactic, view.zone, view.withBall, view.mirrored, true,
                    content.secondBrushColor, content.secondPenColor, pitch::kSecondPenWidth, numbers);
    }
    drawMarkers(painter, box, *content.mainTactic, zone, withBall, false, false, content.mainBrushColor,
                content.mainPenColor, pitch::kMainPenWidth, numbers);
    painter.setClipping(false);
    // The zone's number in the corner, as the file numbers it.
    painter.setPen(Qt::white);
    LaidOutTexts& zoneNumber = texts.ZoneNumber(painter.device(), box.height * 0.09);
    painter.setFont(zoneNumber.Font());
    zoneNumber.Draw(painter,
                    QRectF(box.x + box.width * 0.04, box.y + box.height * 0.02, box.width, box.height * 0.12),
                    Qt::AlignLeft | Qt::AlignTop, QString::number(zone + 1));
    painter.restore();
}

}  // namespace


QPageSize::PageSizeId DefaultPageSize() {
    // The countries whose offices use Letter paper. Their measurement
    // systems differ (Canada and Mexico measure metric), so the measurement
    // system alone would give Canada A4.
    static constexpr QLocale::Territory kLetterTerritories[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,     QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala,  QLocale::Nicaragua,
        QLocale::Panama,       QLocale::Philippines, QLocale::PuertoRico, QLocale::ElSalvador,
        QLocale::Venezuela,    QLocale::Belize};
    const QLocale::Territory territory = QLocale::system().territory();
    for (const QLocale::Territory letter : kLetterTerritories)
        if (territory == letter) return QPageSize::Letter;
    return QPageSize::A4;
}

QString SheetTitle(const SheetContent& content) {
    QString title = content.mainName;
    if (content.secondTactic) {
        const SheetWords& words = WordsFor(content.language);
        const bool opponent =
            content.secondView == pitch::PitchTab::Anti || content.secondView == pitch::PitchTab::Options;
        title += QStringLiteral("  /  ") + content.secondName + QStringLiteral(" (") +
                 QString::fromUtf8(opponent ? words.opponent : words.overlaid) + QLatin1Char(')');
    }
    return title;
}

void PaintSheet(QPainter& painter, const QRectF& page, const SheetContent& content) {
    if (!content.mainTactic) return;
    const SheetWords& words = WordsFor(content.language);
    painter.save();
    painter.translate(page.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const sheet::SheetLayout layout = sheet::LayOutSheet(page.width(), page.height());
    const QPaintDevice* device = painter.device();
    const double line = layout.textHeight;

    painter.setPen(Qt::black);
    painter.setFont(FontOfHeight(device, layout.title.height * 0.8, true));
    painter.drawText(ToRect(layout.title), Qt::AlignLeft | Qt::AlignVCenter, SheetTitle(content));
    if (!content.mainIdentity.isEmpty()) {
        painter.setFont(FontOfHeight(device, layout.title.height * 0.5));
        painter.drawText(ToRect(layout.title), Qt::AlignRight | Qt::AlignVCenter, content.mainIdentity);
    }

    LaidOutTexts captions(device, FontOfHeight(device, line * 0.85, true));
    LaidOutTexts plain(device, FontOfHeight(device, line * 0.75));
    LaidOutTexts bold(device, FontOfHeight(device, line * 0.75, true));
    const auto caption = [&](const sheet::Box& box, const char* text) {
        painter.setPen(Qt::black);
        painter.setFont(captions.Font());
        captions.Draw(painter, ToRect(box), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(text));
    };
    caption(layout.withBallCaption, words.withBall);
    caption(layout.withoutBallCaption, words.withoutBall);
    caption(layout.teamCaption, words.team);
    caption(layout.playersCaption, words.players);

    PitchTexts pitchTexts;
    for (int zone = 0; zone < pitch::kZoneCount; ++zone) {
        DrawSmallPitch(painter, layout.withBall[zone], zone, true, content, pitchTexts);
        DrawSmallPitch(painter, layout.withoutBall[zone], zone, false, content, pitchTexts);
    }

    // The team instructions: name, word.
    const TCmTactic& t = *content.mainTactic;
    const std::array<const std::string*, 7> team{&t.Mentality,   &t.Passing,       &t.Tackling,     &t.Pressing,
                                                 &t.OffsideTrap, &t.CounterAttack, &t.MenBehindBall};
    painter.setPen(Qt::black);
    for (int i = 0; i < 7; ++i) {
        const QRectF row(layout.teamTable.x, layout.teamTable.y + i * line, layout.teamTable.width, line);
        painter.setFont(plain.Font());
        plain.Draw(painter, row.adjusted(0, 0, -row.width() / 2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kTeamNames[i]));
        painter.setFont(bold.Font());
        bold.Draw(painter, row.adjusted(row.width() / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                  QString::fromStdString(*team[i]));
    }

    // On a vector page each row's texts (all in one font) are gathered and
    // drawn as one glyph run once the row is done: nothing in the table lies
    // on another text, and a PDF's text keeps its order, row by row, left to
    // right. Elsewhere each is drawn at once.
    const bool vector = DrawsVectors(painter);
    GlyphBatch rowTexts(VectorStep(device));
    const auto put = [&](LaidOutTexts& texts, const QRectF& rect, int flags, const QString& text) {
        if (vector) {
            texts.Collect(rowTexts, rect, flags, text);
            return;
        }
        painter.setFont(texts.Font());
        texts.Draw(painter, rect, flags, text);
    };

    // The players' table: the slot column, then the fourteen instructions.
    const sheet::Box& table = layout.playersTable;
    const double slotWidth = table.width * 0.04;
    const double columnWidth = (table.width - slotWidth) / 14;
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.setBrush(QColor(230, 230, 230));
    painter.drawRect(QRectF(table.x, table.y, table.width, line));
    for (int row = 0; row <= tactic_file::kSlotCount + 1; ++row)
        painter.drawLine(QPointF(table.x, table.y + row * line), QPointF(table.Right(), table.y + row * line));
    painter.setPen(Qt::black);
    for (int row = 0; row < tactic_file::kSlotCount + 1; ++row) {
        const double y = table.y + row * line;
        LaidOutTexts& texts = row == 0 ? bold : plain;
        const QString slot = row == 0 ? QString::fromUtf8(words.slot)
                                      : QString::fromStdString(t.Players[row - 1].Number);
        put(texts, QRectF(table.x, y, slotWidth, line), Qt::AlignCenter, slot);
        for (int column = 1; column <= 14; ++column) {
            const QString text = row == 0 ? QString::fromLatin1(cm::kPlayerColumnHeaders[column - 1])
                                          : QString::fromStdString(t.Players[row - 1].Instructions[column]);
            put(texts, QRectF(table.x + slotWidth + (column - 1) * columnWidth, y, columnWidth, line),
                Qt::AlignCenter, text);
        }
        rowTexts.Draw(painter);
    }
    painter.restore();
}

QImage SheetPicture(const SheetContent& content, QPageSize::PageSizeId size, int dpi) {
    const QSize pixels = QPageSize(size).sizePixels(dpi).transposed();  // landscape
    QImage picture = platform::LargePicture(pixels);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintSheet(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), content);
    return picture;
}

QByteArray SheetPngFile(const SheetContent& content, QPageSize::PageSizeId size, int dpi) {
    return picture_export::PngBytes(SheetPicture(content, size, dpi));
}

bool WriteSheetPdf(const QString& path, const SheetContent& content, QPageSize::PageSizeId size,
                   QString& error) {
    return platform::WriteNewFile(
        path,
        [&](QIODevice& out, QString& reason) {
            QPdfWriter writer(&out);
            writer.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Landscape, QMarginsF()));
            writer.setTitle(SheetTitle(content));
            writer.setCreator(QStringLiteral("Pitchwright"));
            QPainter painter;
            if (!painter.begin(&writer)) {
                reason = QStringLiteral("the page could not be made.");
                return false;
            }
            PaintSheet(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), content);
            // Ending the painter writes the rest of the file.
            painter.end();
            return true;
        },
        error);
}

bool WriteSheetPng(const QString& path, const SheetContent& content, QPageSize::PageSizeId size, int dpi,
                   QString& error) {
    return picture_export::WritePng(SheetPicture(content, size, dpi), path, error);
}

void PrintSheet(QPrinter& printer, const SheetContent& content) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    PaintSheet(painter, QRectF(0, 0, area.width(), area.height()), content);
    painter.end();
}

QString SheetFilePath(const QString& name, const QString& chosenFilter) {
    if (IsPngPath(name) || name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return name;
    return name + (chosenFilter.contains(QLatin1String("*.png"), Qt::CaseInsensitive) ? QStringLiteral(".png")
                                                                                      : QStringLiteral(".pdf"));
}

bool IsPngPath(const QString& path) { return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive); }

}  // namespace tactic_sheet
