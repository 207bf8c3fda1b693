/*
 * Turns a folder of tactics into a CSV table, a PDF or numbered PNG pages, reporting progress and
 * failures on one text stream. RunCatalogue drives it: ReadCatalogue fills a Catalogue, and the
 * ending of the output name then picks the writer. Both page formats share PaintPage, which
 * measures in the target's own dots per inch, so one layout serves both. The three vectors of a
 * Catalogue are tied by position, so an index into the files is what the helpers pass around, and
 * files must keep its order once the analysis has run.
 */
#include "editor/LibraryCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include "editor/PictureExport.h"
#include "editor/TacticSheet.h"
#include "editor/library/LibraryThumbnail.h"
#include "platform/SaveFile.h"

namespace library_catalogue {
namespace {

using tactic_library::LibraryFile;

// Exit status for an unreadable folder as well as for a failed write; the message on the stream
// tells them apart.
constexpr int kFileProblem = 1;
// 12 / 3 gives 4 rows. The division has to come out even: with a remainder, the last tactics of a
// full page would be placed below the bottom row.
constexpr int kPageRows = kTacticsPerPage / kPageColumns;
// Used twice per PNG page, for its size in pixels and for the resolution stored in the picture;
// the two must agree or text and margins come out at the wrong scale.
constexpr int kPngDpi = 100;

// Returns plain text untouched and quotes only what would break a row: a comma, a quote or a line
// break. For example, 4-4-2 "wide" becomes "4-4-2 ""wide""".
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled too.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The tactics shown on the pages, by index into the files.
std::vector<int> TacticIndexes(const Catalogue& catalogue) {
    // Goes through the files in order, so the pages keep name order. The indexes point into the
    // files, not into the list of tactics, and PageThumbnails relies on each of them having a
    // tactic to draw.
    std::vector<int> indexes;
    for (size_t i = 0; i < catalogue.files.size(); ++i)
        if (catalogue.files[i].IsTactic()) indexes.push_back(static_cast<int>(i));
    return indexes;
}

// The label under a thumbnail: name, file, edition and fingerprint, problems
// and copies.
QStringList LabelLines(const Catalogue& catalogue, int index) {
    const LibraryFile& file = catalogue.files[static_cast<size_t>(index)];
    QString last = file.problems == 1 ? QStringLiteral("1 problem") : QStringLiteral("%1 problems").arg(file.problems);
    // A file that is the first of its group has its own index here, so the copy note appears only
    // on the later ones.
    const int first = catalogue.firstCopies[static_cast<size_t>(index)];
    if (first != index) last += QStringLiteral(" · copy of ") + catalogue.files[static_cast<size_t>(first)].fileName;
    return {tactic_library::LibraryDisplayName(file.fileName), file.fileName,
            QStringLiteral("%1 · %2").arg(QString::fromLatin1(tactic_file::EditionName(file.edition)), file.fingerprint),
            last};
}

// One page: a title line, then up to 12 thumbnails with their labels, three
// across, in name order.
void PaintPage(QPainter& painter, const QRectF& page, const Catalogue& catalogue, const std::vector<int>& onPage,
               const std::vector<QImage>& thumbnails, const QString& title) {
    painter.fillRect(page, Qt::white);
    // Margins and gaps are fractions of an inch and fonts are in points, so everything follows
    // this value: the 0.4 inch margin is 120 dots at 300 dpi and 40 at 100 dpi.
    const qreal dpi = painter.device()->logicalDpiY();
    const qreal margin = dpi * 0.4;
    const QRectF area = page.adjusted(margin, margin, -margin, -margin);
    QFont font(QGuiApplication::font().family());
    font.setPointSizeF(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal titleHeight = QFontMetricsF(font, painter.device()).height() * 1.6;
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
    font.setPointSizeF(7);
    font.setBold(false);
    painter.setFont(font);
    const qreal lineHeight = QFontMetricsF(font, painter.device()).height();
    const qreal cellWidth = area.width() / kPageColumns;
    const qreal cellHeight = (area.height() - titleHeight) / kPageRows;
    // Room for the four lines of LabelLines, the gap of 0.2 line above them and a little to spare.
    // Another label line needs a larger factor, or it runs into the cell below.
    const qreal labelHeight = lineHeight * 4.3;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t k = 0; k < onPage.size(); ++k) {
        // Cells fill from left to right, then down: k = 7 lands in column 1, row 2, counted from
        // 0.
        const int column = static_cast<int>(k) % kPageColumns;
        const int row = static_cast<int>(k) / kPageColumns;
        const QRectF cell(area.left() + column * cellWidth, area.top() + titleHeight + row * cellHeight, cellWidth,
                          cellHeight);
        const QRectF inner = cell.adjusted(dpi * 0.05, dpi * 0.05, -dpi * 0.05, -dpi * 0.05);
        const QRectF pictureSpace(inner.left(), inner.top(), inner.width(), inner.height() - labelHeight);
        // The largest size with the pitch's proportions that fits above the label. The picture is
        // then centred across the cell but kept at its top, and the label hangs from its bottom
        // edge.
        const QSizeF pictureSize = QSizeF(pitch::kSurfaceWidth, pitch::kSurfaceHeight).scaled(pictureSpace.size(), Qt::KeepAspectRatio);
        const QRectF picture(pictureSpace.left() + (pictureSpace.width() - pictureSize.width()) / 2, pictureSpace.top(),
                             pictureSize.width(), pictureSize.height());
        painter.drawImage(picture, thumbnails[k]);
        const QStringList lines = LabelLines(catalogue, onPage[k]);
        for (int i = 0; i < lines.size(); ++i) {
            QFont lineFont = font;
            lineFont.setBold(i == 0);
            painter.setFont(lineFont);
            const QRectF lineRect(inner.left(), picture.bottom() + lineHeight * 0.2 + i * lineHeight, inner.width(),
                                  lineHeight);
            // Eliding in the middle keeps both the start and the ending of a long file name
            // visible.
            painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop,
                             QFontMetricsF(lineFont, painter.device()).elidedText(lines[i], Qt::ElideMiddle, inner.width()));
        }
    }
}

// The thumbnails of one page, drawn on every core.
std::vector<QImage> PageThumbnails(const Catalogue& catalogue, const std::vector<int>& onPage, const CatalogueRequest& request,
                                   QSize size) {
    // The family is read once here, on the calling thread, and the workers share the string.
    const QString family = QGuiApplication::font().family();
    // blockingMapped returns results in the order of its input, whichever thread finishes first,
    // so thumbnail k belongs to onPage[k], as PaintPage expects. The request counts zones from 1
    // and the drawing from 0, hence the subtraction.
    const QList<QImage> drawn = QtConcurrent::blockingMapped<QList<QImage>>(onPage, [&](const int index) {
        return tactic_library::DrawThumbnail(*catalogue.files[static_cast<size_t>(index)].tactic, request.zone - 1,
                                             request.withBall, family, size);
    });
    return {drawn.begin(), drawn.end()};
}

// A counter that rewrites its own line: Show starts with a carriage return and flushes, since no
// newline would push the text out, and End moves to a fresh line. When not shown, both do nothing.
// It holds a reference, so the stream must outlive it.
class Progress {
public:
    Progress(QTextStream& err, bool shown) : err_(err), shown_(shown) {}
    void Show(const QString& what, int done, int total) {
        if (!shown_) return;
        err_ << '\r' << what << ' ' << done << '/' << total << "   ";
        err_.flush();
    }
    void End() {
        if (!shown_) return;
        err_ << '\n';
        err_.flush();
    }

private:
    QTextStream& err_;
    bool shown_;
};

}  // namespace

Catalogue ReadCatalogue(const QString& folder, const std::function<void(int, int)>& progress) {
    Catalogue catalogue;
    const QStringList names = tactic_library::TacticFileNames(folder);
    // In blocks, so the progress moves and no thread waits long for another.
    constexpr int kBlock = 256;
    catalogue.files.reserve(static_cast<size_t>(names.size()));
    // 600 names are read as blocks of 256, 256 and 88, with progress told 256, 512 and 600. An
    // empty folder skips the loop and progress is not called.
    for (int start = 0; start < names.size(); start += kBlock) {
        const QStringList block = names.mid(start, kBlock);
        const QList<LibraryFile> read = QtConcurrent::blockingMapped<QList<LibraryFile>>(
            block, [&folder](const QString& name) { return tactic_library::ReadLibraryFile(folder, name); });
        for (const LibraryFile& file : read) catalogue.files.push_back(file);
        if (progress) progress(static_cast<int>(catalogue.files.size()), static_cast<int>(names.size()));
    }
    // Runs once all files are in, because copies and neighbours are stored as indexes into the
    // complete list. The copies come first, since the search for neighbours takes them as input.
    catalogue.firstCopies = tactic_library::FirstCopies(catalogue.files);
    catalogue.nearest = tactic_library::NearestOthers(catalogue.files, tactic_library::Signatures(catalogue.files),
                                                      catalogue.firstCopies);
    return catalogue;
}

// Both branches must add eight fields after the two names, in the order of the heading; a new
// column means changing the heading and both branches.
QByteArray CatalogueCsv(const Catalogue& catalogue) {
    QString csv = QStringLiteral("file,name,edition,size,fingerprint,problems,copy of,nearest,difference,reason\r\n");
    for (size_t i = 0; i < catalogue.files.size(); ++i) {
        const LibraryFile& file = catalogue.files[i];
        QStringList fields{file.fileName, tactic_library::LibraryDisplayName(file.fileName)};
        if (file.IsTactic()) {
            const int first = catalogue.firstCopies[i];
            // A negative index means there is no neighbour; name and difference then both stay
            // empty, so a missing neighbour can't be read as a difference of 0.
            const tactic_library::Neighbour nearest = catalogue.nearest[i];
            fields << QString::fromLatin1(tactic_file::EditionName(file.edition)) << QString::number(file.size)
                   << file.fingerprint << QString::number(file.problems)
                   << (first != static_cast<int>(i) ? catalogue.files[static_cast<size_t>(first)].fileName : QString())
                   << (nearest.index >= 0 ? catalogue.files[static_cast<size_t>(nearest.index)].fileName : QString())
                   << (nearest.index >= 0 ? QString::number(nearest.difference) : QString()) << QString();
        } else {
            fields << QString() << (file.size >= 0 ? QString::number(file.size) : QString()) << QString() << QString()
                   << QString() << QString() << QString() << file.reason;
        }
        for (QString& field : fields) field = CsvField(field);
        csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

// Rounds up: 12 tactics give 1 page, 13 give (13 + 11) / 12 = 2. With no tactics the maximum still
// yields one page, which carries only its title.
int PageCount(const Catalogue& catalogue) {
    const int tactics = static_cast<int>(TacticIndexes(catalogue).size());
    return std::max(1, (tactics + kTacticsPerPage - 1) / kTacticsPerPage);
}

// Pages count from 1 here. The ending is matched in any case but written in lower case: "Pack.PNG"
// with page 2 gives "Pack-2.png". A name without the ending just gets the suffix.
QString PngPagePath(const QString& output, int page) {
    QString base = output;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral("-%1.png").arg(page);
}

int RunCatalogue(const CatalogueRequest& request, QTextStream& err, bool progressOnTerminal) {
    const QFileInfo folder(request.folder);
    if (!folder.isDir() || !folder.isReadable()) {
        err << "pitchwright: \"" << request.folder << "\": not a folder that can be read.\n";
        return kFileProblem;
    }
    Progress progress(err, progressOnTerminal);
    const Catalogue catalogue =
        ReadCatalogue(request.folder, [&progress](int done, int total) { progress.Show(QStringLiteral("read"), done, total); });
    progress.End();

    QString error;
    bool written = false;
    const QString lower = request.output.toLower();
    if (lower.endsWith(QLatin1String(".csv"))) {
        const QByteArray csv = CatalogueCsv(catalogue);
        written = platform::WriteNewFile(
            request.output,
            [&csv](QIODevice& out, QString& reason) {
                // A short write counts as a failure, and the device's own error text becomes the
                // reason.
                if (out.write(csv) == csv.size()) return true;
                reason = out.errorString();
                return false;
            },
            error);
    } else {
        const std::vector<int> tactics = TacticIndexes(catalogue);
        const int pages = PageCount(catalogue);
        // Made absolute first, so that "." or a path with a trailing slash still yields the
        // folder's name for the title.
        const QString folderName = QFileInfo(QDir(request.folder).absolutePath()).fileName();
        const QString zoneText = QStringLiteral("zone %1 %2").arg(request.zone).arg(request.withBall ? QStringLiteral("with the ball") : QStringLiteral("without the ball"));
        // Takes a page counted from 0: with 30 tactics, page 2 covers 24 up to 30, six of them.
        // Clamping both ends keeps the iterators inside the list, also when it is empty.
        const auto pageTactics = [&tactics](int page) {
            const size_t from = static_cast<size_t>(page) * kTacticsPerPage;
            const size_t to = std::min(tactics.size(), from + kTacticsPerPage);
            return std::vector<int>(tactics.begin() + static_cast<std::ptrdiff_t>(std::min(from, tactics.size())),
                                    tactics.begin() + static_cast<std::ptrdiff_t>(to));
        };
        const auto pageTitle = [&](int page) {
            return QStringLiteral("%1 · %2 tactics · %3 · page %4 of %5")
                .arg(folderName)
                .arg(tactics.size())
                .arg(zoneText)
                .arg(page + 1)
                .arg(pages);
        };
        const QPageSize pageSize(tactic_sheet::DefaultPageSize());
        if (lower.endsWith(QLatin1String(".pdf"))) {
            written = platform::WriteNewFile(
                request.output,
                [&](QIODevice& out, QString& reason) {
                    QPdfWriter writer(&out);
                    // The page layout has no margins because PaintPage leaves its own.
                    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
                    writer.setResolution(300);
                    writer.setTitle(folderName);
                    writer.setCreator(QStringLiteral("Pitchwright"));
                    QPainter painter;
                    if (!painter.begin(&writer)) {
                        reason = QStringLiteral("the page could not be made.");
                        return false;
                    }
                    for (int page = 0; page < pages; ++page) {
                        // The writer already stands on its first page when painting begins; a call
                        // for page 0 would put a blank sheet in front.
                        if (page > 0) writer.newPage();
                        const std::vector<int> onPage = pageTactics(page);
                        PaintPage(painter, QRectF(0, 0, writer.width(), writer.height()), catalogue, onPage,
                                  PageThumbnails(catalogue, onPage, request, tactic_library::kThumbnailSize),
                                  pageTitle(page));
                        progress.Show(QStringLiteral("page"), page + 1, pages);
                    }
                    painter.end();
                    return true;
                },
                error);
        } else {
            // Starts true so that the loop runs; the first page that fails ends it, and pages
            // saved before it stay on disk.
            written = true;
            const QSize pixels = pageSize.sizePixels(kPngDpi);
            for (int page = 0; page < pages && written; ++page) {
                QImage picture(pixels, QImage::Format_RGB32);
                // The unit is dots per metre, so 100 dpi becomes 3937. PaintPage gets its dpi from
                // this, so it must be set before the painter is opened.
                picture.setDotsPerMeterX(qRound(kPngDpi / 0.0254));
                picture.setDotsPerMeterY(qRound(kPngDpi / 0.0254));
                const std::vector<int> onPage = pageTactics(page);
                {
                    // The inner scope ends the painter before the picture is saved.
                    QPainter painter(&picture);
                    PaintPage(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), catalogue, onPage,
                              PageThumbnails(catalogue, onPage, request, QSize(pitch::kSurfaceWidth, pitch::kSurfaceHeight)),
                              pageTitle(page));
                }
                written = picture_export::WritePng(picture, PngPagePath(request.output, page + 1), error);
                progress.Show(QStringLiteral("page"), page + 1, pages);
            }
        }
        progress.End();
    }
    if (!written) {
        err << "pitchwright: " << error << '\n';
        return kFileProblem;
    }
    return 0;
}

}  // namespace library_catalogue
