// The tactic library on a generated folder of 5,000 tactics (the size of the
// community's benchmark archive), with the planted copies, variants, later-
// edition files and hostile entries of the tests. Wall-clock times (the
// library uses every core), each the median of the rounds:
//
//   first screen   the window shown on the folder until the thumbnails of
//                  its first screen are drawn, against reading and drawing
//                  just those files (on every core, as the window does);
//                  aim: ratio <= 1.5
//   whole folder   the window until every file is read, checked and grouped
//                  (the first screen drawn on the way), against reading the
//                  5,000 files and drawing their thumbnails on one core;
//                  aim: ratio <= 1.2
//   scrolling      the window scrolled through every row, each screen's
//                  thumbnails drawn: the thumbnails held and the process's
//                  resident size after it (aim: under 150 MB)
//   catalogue      --catalogue to CSV and to PDF, per tactic, against
//                  --export-picture run once per tactic in the same process
//
// Usage: library_bench [--ratio_only] [--first_screen] [--tactics=N] [--rounds=N]
// (--ratio_only prints only the ratios and the resident size; --first_screen
// measures only the first screen and its baseline, for profiling it; with
// LIBRARY_BENCH_TRACE set, the first screen's phases go to standard error).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/CommandLineExport.h"
#include "editor/LibraryCatalogue.h"
#include "editor/library/LibraryFiles.h"
#include "editor/library/LibraryModel.h"
#include "editor/library/LibraryThumbnail.h"
#include "editor/library/TacticLibraryWindow.h"
#include "tests/support/LibraryFolder.h"

namespace {

using tactic_library::LibraryModel;
using tactic_library::TacticLibraryWindow;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The resident size of the process, in MB.
double ResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Waits, handling events, until `done` holds.
template <typename Done>
void WaitFor(Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The rows of the view's first screen.
QModelIndexList VisibleRows(QListView& view) {
    QModelIndexList rows;
    const QRect area = view.viewport()->rect();
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        const QRect rect = view.visualRect(index);
        if (rect.intersects(area)) rows << index;
        else if (rect.top() > area.bottom()) break;
    }
    return rows;
}

// Every row read, and every tactic among them with its thumbnail; asks for
// the thumbnails as a paint of the rows does.
bool Drawn(const QModelIndexList& rows, const LibraryModel& model) {
    bool drawn = true;
    for (const QModelIndex& index : rows) {
        index.data(Qt::DecorationRole);
        if (!index.data(LibraryModel::ReadRole).toBool()) drawn = false;
        else if (index.data(LibraryModel::IsTacticRole).toBool() &&
                 !model.HasThumbnail(index.data(LibraryModel::PathRole).toString()))
            drawn = false;
    }
    return drawn;
}

struct Figures {
    std::vector<double> firstScreen, firstScreenBase, whole, wholeBase, csv, pdf, picture;
    double residentMb = 0;
    int heldThumbnails = 0;
    int visible = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool ratioOnly = false;
    bool firstScreenOnly = false;
    int tactics = 5000;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratio_only") == 0) ratioOnly = true;
        else if (std::strcmp(argv[i], "--first_screen") == 0) firstScreenOnly = true;
        else if (std::strncmp(argv[i], "--tactics=", 10) == 0) tactics = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
        else {
            std::fprintf(stderr, "library_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pack"));
    QDir().mkpath(folder);
    testing_support::WriteLibraryFolder(folder, testing_support::LibraryFolderPlan{.distinct = tactics});
    const QStringList names = tactic_library::TacticFileNames(folder);
    const QString family = QGuiApplication::font().family();
    const auto readAndDraw = [&folder, &family](const QString& name) {
        const tactic_library::LibraryFile file = tactic_library::ReadLibraryFile(folder, name);
        if (file.tactic) tactic_library::DrawThumbnail(*file.tactic, 5, true, family, LibraryModel::kIconSize);
        return 0;
    };

    Figures f;
    for (int round = 0; round < rounds; ++round) {
        // The window: first screen, then the whole folder.
        {
            TacticLibraryWindow window{QString()};
            window.show();
            QElapsedTimer clock;
            clock.start();
            if (std::getenv("LIBRARY_BENCH_TIMELINE")) {
                QObject::connect(&window.Model(), &LibraryModel::ThumbnailReady, &window, [&clock](int row) {
                    std::fprintf(stderr, "  thumb %d at %.2f ms\n", row, clock.nsecsElapsed() / 1e6);
                });
                QObject::connect(&window.Model(), &LibraryModel::ReadProgress, &window, [&clock](int done, int) {
                    std::fprintf(stderr, "  read %d at %.2f ms\n", done, clock.nsecsElapsed() / 1e6);
                });
            }
            window.ShowFolder(folder);
            const double listed = clock.nsecsElapsed() / 1e9;
            QCoreApplication::processEvents();
            const double firstEvents = clock.nsecsElapsed() / 1e9;
            const QModelIndexList visible = VisibleRows(window.View());
            WaitFor([&] { return Drawn(visible, window.Model()); });
            f.firstScreen.push_back(clock.nsecsElapsed() / 1e9);
            if (std::getenv("LIBRARY_BENCH_TRACE"))
                std::fprintf(stderr, "listed %.3f first events %.3f drawn %.3f\n", listed, firstEvents, f.firstScreen.back());
            f.visible = static_cast<int>(visible.size());
            if (!firstScreenOnly) {
                WaitFor([&] { return window.Model().AllRead(); });
                f.whole.push_back(clock.nsecsElapsed() / 1e9);
            }
            window.Model().WaitForTasks();

            if (round == 0 && !firstScreenOnly) {
                // Scrolled through every row, each screen drawn.
                QScrollBar* bar = window.View().verticalScrollBar();
                for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
                    bar->setValue(value);
                    window.View().viewport()->repaint();
                    QCoreApplication::processEvents();
                    const QModelIndexList shown = VisibleRows(window.View());
                    WaitFor([&] { return Drawn(shown, window.Model()); });
                }
                window.Model().WaitForTasks();
                QCoreApplication::processEvents();
                f.heldThumbnails = window.Model().ThumbnailCount();
                f.residentMb = ResidentMegabytes();
            }
        }
        // Reading and drawing just the first screen's files, on every core.
        {
            const QStringList firstNames = names.mid(0, f.visible);
            QElapsedTimer clock;
            clock.start();
            QtConcurrent::blockingMapped<QList<int>>(firstNames, readAndDraw);
            f.firstScreenBase.push_back(clock.nsecsElapsed() / 1e9);
        }
        if (firstScreenOnly) continue;
        // Reading every file and drawing every thumbnail, on one core.
        {
            QElapsedTimer clock;
            clock.start();
            for (const QString& name : names) readAndDraw(name);
            f.wholeBase.push_back(clock.nsecsElapsed() / 1e9);
        }
        // The catalogue, and --export-picture once per tactic.
        {
            QString ignored;
            QTextStream err(&ignored);
            for (const char* suffix : {"csv", "pdf"}) {
                library_catalogue::CatalogueRequest request;
                request.folder = folder;
                request.output = dir.filePath(QStringLiteral("catalogue.") + QLatin1String(suffix));
                QElapsedTimer clock;
                clock.start();
                if (library_catalogue::RunCatalogue(request, err, false) != 0) return 1;
                (std::strcmp(suffix, "csv") == 0 ? f.csv : f.pdf).push_back(clock.nsecsElapsed() / 1e9 / tactics);
            }
            const int pictures = std::min(tactics, 500);
            QElapsedTimer clock;
            clock.start();
            QTextStream out(&ignored);
            for (int n = 1; n <= pictures; ++n) {
                command_line_export::ExportRequest request;
                request.kind = command_line_export::ExportKind::Picture;
                request.mainFile = QDir(folder).filePath(testing_support::TacticName(n));
                request.output = dir.filePath(QStringLiteral("picture.png"));
                if (command_line_export::RunExport(request, out, err) != 0) return 1;
            }
            f.picture.push_back(clock.nsecsElapsed() / 1e9 / pictures);
        }
    }

    const double firstRatio = Median(f.firstScreen) / Median(f.firstScreenBase);
    if (firstScreenOnly) {
        std::printf("first screen:  window %.4f s   read+draw those %d files %.4f s   ratio (aim <= 1.5): %.2f\n",
                    Median(f.firstScreen), f.visible, Median(f.firstScreenBase), firstRatio);
        return 0;
    }
    const double wholeRatio = Median(f.whole) / Median(f.wholeBase);
    if (!ratioOnly) {
        std::printf("folder: %d tactics, %lld entries listed; %d rows on the first screen; %d rounds\n", tactics,
                    static_cast<long long>(names.size()), f.visible, rounds);
        std::printf("first screen:  window %.3f s   read+draw those %d files %.3f s\n", Median(f.firstScreen), f.visible,
                    Median(f.firstScreenBase));
        std::printf("whole folder:  window %.3f s   read+draw all on one core %.3f s\n", Median(f.whole),
                    Median(f.wholeBase));
        std::printf("catalogue:     CSV %.3f ms/tactic   PDF %.3f ms/tactic   --export-picture %.3f ms/tactic\n",
                    Median(f.csv) * 1e3, Median(f.pdf) * 1e3, Median(f.picture) * 1e3);
    }
    std::printf("first screen ratio (aim <= 1.5): %.2f\n", firstRatio);
    std::printf("whole folder ratio (aim <= 1.2): %.2f\n", wholeRatio);
    std::printf("after scrolling through all: %d thumbnails held, resident %.1f MB (aim < 150)\n", f.heldThumbnails,
                f.residentMb);
    std::printf("catalogue CSV / --export-picture per tactic: %.3f\n", Median(f.csv) / Median(f.picture));
    std::printf("catalogue PDF / --export-picture per tactic: %.3f\n", Median(f.pdf) / Median(f.picture));
    return 0;
}
