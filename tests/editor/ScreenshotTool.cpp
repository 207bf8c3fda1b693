// Takes screenshots of the editor window in its three states, in English and
// Russian, with its Edit menu open, the "Copy Zone To" and "Import Share
// Code" dialogs, and the tactic
// report with the pitch's optional views:
// pitchwright_screenshots <output folder>. Run it on a real display
// (for example under xvfb-run); dialogs are answered through their seams and
// the tactic files are made by code in a temporary Wine prefix.
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <vector>
#include <cstdio>
#include <filesystem>

#include "editor/tactic/Cm_tactic.h"
#include "editor/CopyZoneDialog.h"
#include "editor/ImportShareCodeDialog.h"
#include "editor/tactic/ShareCode.h"
#include "editor/SheetExportDialog.h"
#include "editor/FillBetweenDialog.h"
#include "editor/AnimationExport.h"
#include "editor/Mainunit.h"
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/BallAndPlay.h"
#include "editor/ReportViews.h"
#include "editor/TacticReport.h"
#include "editor/pitch/PitchGeometry.h"
#include "editor/PitchImage.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/LibraryFolder.h"
#include "editor/library/LibraryModel.h"
#include "editor/library/LibraryProxy.h"
#include "editor/library/TacticLibraryWindow.h"
#include <QComboBox>
#include <QListView>
#include "tests/support/WineRegistryFile.h"

using pitchwright::TMainForm;

namespace fs = std::filesystem;
using testing_support::TacticBytes;

namespace {

// Positions of a formation for every ball zone and mode: the players shift
// across towards the ball's column and along with its row, and stand four
// rows further up when their team has the ball.
TacticBytes WithFormation(TacticBytes bytes, const std::vector<std::pair<int, int>>& base) {
    for (int slot = 1; slot <= 11; ++slot)
        for (int zone = 1; zone <= 12; ++zone) {
            const int column = (zone - 1) / 4, row = (zone - 1) % 4;
            const auto [x0, y0] = base[slot - 1];
            const bool keeper = slot == 1;
            const int x = std::clamp(x0 + (keeper ? 0 : 3 * (column - 1)), 0, 26);
            for (const bool withBall : {false, true}) {
                const int y = std::clamp(y0 + (keeper ? 0 : 2 * row - 3 + (withBall ? 4 : 0)), 0, 35);
                bytes.SetPosition(slot, zone, withBall, x, y);
            }
        }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pitchwright_screenshots <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    testing_support::TempDir dir;
    // The views switched on here are not the user's settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((dir.path() / "settings").string()));
    const fs::path prefix = dir.path() / "prefix";
    testing_support::MakeWinePrefix(prefix, "WINE REGISTRY Version 2\n#arch=win64\n\n" +
                                                testing_support::GameKeyBlock("C:\\\\Games\\\\CM", "1.0"));
    qputenv("WINEPREFIX", QByteArray::fromStdString(prefix.string()));
    const fs::path tactics = prefix / "drive_c" / "Games" / "CM" / "tactics";
    // A 4-4-2 and a 3-5-2 that lean towards the ball and move up with it.
    TacticBytes main = WithFormation(TacticBytes::WellFormed(), {{13, 1}, {4, 8}, {10, 7}, {16, 7}, {22, 8},
                                                                {4, 17}, {10, 16}, {16, 16}, {22, 17},
                                                                {10, 26}, {16, 26}});
    main.SetWord(1365 + 8 * 2, 0x1 | 0x20 | 0x200 | 0x2000 | 0x10000 | 0x40000 | 0x100000);
    main.WriteTo(tactics / "Attack442.tct");
    WithFormation(TacticBytes::WellFormed(), {{13, 1}, {7, 7}, {13, 6}, {19, 7}, {3, 16}, {8, 15},
                                             {13, 14}, {18, 15}, {23, 16}, {10, 27}, {16, 27}})
        .WriteTo(tactics / "Соперник.tct");

    // The README's animation: the 4-4-2 against the 3-5-2 as the opponent,
    // the ball up the middle, with a shorter pause than the default.
    {
        TCmTactic mainTactic, rival;
        if (!mainTactic.Load((tactics / "Attack442.tct").string()) || !rival.Load((tactics / "Соперник.tct").string()))
            return 1;
        pitch::PitchScene scene;
        scene.mainTactic = &mainTactic;
        scene.secondTactic = &rival;
        scene.tab = pitch::PitchTab::Anti;
        animation_plan::PlanOptions options;
        options.route = ball_glide::PlayRoute::UpTheMiddle;
        options.holdMilliseconds = 700;
        QString error;
        if (!animation_export::WriteAnimation(scene, pitch::StoredPitchPicture(), QApplication::font().family(),
                                              options, out + "/animation.gif", error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    QString next;
    platform::ReplaceOpenFileDialog([&next](QWidget*, const platform::OpenFileRequest&) {
        return std::optional<QString>(next);
    });
    const auto shoot = [&](TMainForm& form, QWidget* page, const QString& name) {
        form.PageControl->setCurrentWidget(page);
        QTest::qWait(150);
        const QString file = out + "/" + name + ".png";
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };

    for (const bool russian : {false, true}) {
        const QString lang = russian ? "ru" : "en";
        TMainForm form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 1;
        if (russian) QTest::mouseClick(form.BtnRussian, Qt::LeftButton);
        shoot(form, form.TabOptions, "empty-" + lang);
        next = QString::fromStdString((tactics / "Attack442.tct").string());
        QTest::mouseClick(form.Browse1, Qt::LeftButton);
        shoot(form, form.TabGeneral, "main-" + lang + "-general");
        QTableWidget* grid = form.PlayersGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 2)).center());
        shoot(form, form.TabGeneral, "main-" + lang + "-cell-selected");
        next = QString::fromStdString((tactics / "Соперник.tct").string());
        QTest::mouseClick(form.Browse2, Qt::LeftButton);
        shoot(form, form.TabGeneral, "both-" + lang + "-general");
        shoot(form, form.TabCompare, "both-" + lang + "-compare");
        shoot(form, form.TabAnti, "both-" + lang + "-anti");
        shoot(form, form.TabOptions, "both-" + lang + "-options");

        // The logo half-way up the picture, moved on by the real timer.
        form.Logo().LogoTop = 150;
        shoot(form, form.TabOptions, "both-" + lang + "-logo");

        // A drag in progress: slot 7 of zone 6 picked up and held over another
        // cell, once snapping to cells and once following the pointer without
        // backgrounds.
        for (const bool smooth : {false, true}) {
            form.SmoothMove->setChecked(smooth);
            form.ClearBack->setChecked(smooth);
            form.PageControl->setCurrentWidget(smooth ? form.TabAnti : form.TabCompare);
            const TPitchPos p = form.MainTactic().Players[6].PosWithBall[form.CurrentZone()];
            const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
            QTest::mousePress(form.Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
            QTest::mouseMove(form.Image, QPoint(hit.x + 60, hit.y - 75));
            QTest::qWait(100);
            const QString file = out + "/both-" + lang + (smooth ? "-drag-smooth-anti" : "-drag-compare") + ".png";
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
            QTest::mouseRelease(form.Image, Qt::LeftButton, {}, QPoint(-5, -5));  // outside: nothing stored
        }
        form.SmoothMove->setChecked(false);
        form.ClearBack->setChecked(false);

        // A drag held off the pitch: the strip above the pitch says that the
        // player stays.
        {
            form.PageControl->setCurrentWidget(form.TabGeneral);
            const TPitchPos p = form.MainTactic().Players[6].PosWithBall[form.CurrentZone()];
            const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
            QTest::mousePress(form.Image, Qt::LeftButton, {}, QPoint(hit.x, hit.y));
            QTest::mouseMove(form.Image, QPoint(-40, 120));
            QTest::qWait(100);
            const QString file = out + "/both-" + lang + "-drag-off-pitch.png";
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
            QTest::keyClick(form.Image, Qt::Key_Escape);  // cancelled: nothing stored
        }

        // The keyboard on the pitch: Tab brings it, 7 selects player 7,
        // two steps up and one to the right.
        {
            form.PageControl->setCurrentWidget(form.TabGeneral);
            form.activateWindow();
            form.Image->setFocus(Qt::TabFocusReason);
            QTest::qWait(50);
            for (const int key : {Qt::Key_7, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right})
                QTest::keyClick(form.Image, static_cast<Qt::Key>(key));
            QTest::qWait(100);
            const QString file = out + "/both-" + lang + "-keyboard.png";
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
            form.ActionUndo->trigger();  // the three steps are one undo step
            form.PlayersGrid->setFocus();
        }

        // The Edit menu open over the General tab after a mirrored zone, so
        // that Undo is offered; taken from the screen: the menu is a window of
        // its own.
        form.PageControl->setCurrentWidget(form.TabGeneral);
        form.ActionMirrorZone->trigger();
        QTest::qWait(100);
        form.menuBar()->setActiveAction(form.MenuEdit->menuAction());
        QTest::qWait(300);
        const QRect area = form.frameGeometry();
        const QString menuFile = out + "/menu-edit-" + lang + ".png";
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(menuFile);
        std::printf("%s\n", qPrintable(menuFile));
        form.MenuEdit->hide();
        form.menuBar()->setActiveAction(nullptr);

        // The "Copy Zone To" dialog with the zones ahead of the ball chosen.
        CopyZoneDialog dialog(form.CurrentZone(), true, russian ? Language::Russian : Language::English, &form);
        dialog.show();
        for (const int zone : {2, 3, 6, 7, 10, 11}) dialog.ZoneBox(zone)->setChecked(true);
        QTest::qWait(150);
        const QString dialogFile = out + "/copy-zone-" + lang + ".png";
        dialog.grab().save(dialogFile);
        std::printf("%s\n", qPrintable(dialogFile));

        // The "Import Share Code" dialog holding the main tactic's code as a
        // quoted forum post.
        if (!russian) {
            std::string code, reason;
            share_code::Encode(form.Document().CurrentBytes().toStdString(), code, reason);
            QString post = QStringLiteral("[quote=Sam]My 4-4-2 for the title run:\n");
            for (size_t at = 0; at < code.size(); at += 48)
                post += QString::fromStdString("> " + code.substr(at, 48) + "\n");
            post += QStringLiteral("[/quote]");
            ImportShareCodeDialog import({post, QString(), true, QString()}, &form);
            import.show();
            QTest::qWait(150);
            const QString importFile = out + "/import-share-code-" + lang + ".png";
            import.grab().save(importFile);
            std::printf("%s\n", qPrintable(importFile));
        }
        dialog.reject();

        // The File menu with the sharing items, then the tactic sheet of both
        // tactics as File > Export Tactic Sheet writes it (a PNG at 150 dpi,
        // the second tactic overlaid as on the Compare tab).
        form.PageControl->setCurrentWidget(form.TabCompare);
        form.menuBar()->setActiveAction(form.MenuFile->menuAction());
        QTest::qWait(300);
        const QString fileMenuFile = out + "/menu-file-" + lang + ".png";
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(fileMenuFile);
        std::printf("%s\n", qPrintable(fileMenuFile));
        form.MenuFile->hide();
        form.menuBar()->setActiveAction(nullptr);
        const QString sheetFile = out + "/sheet-" + lang + ".png";
        ReplaceSheetExportDialog([](QWidget*, bool, Language) { return std::optional<SheetExportChoice>({true, false}); });
        platform::ReplaceSaveFileDialog([sheetFile](QWidget*, const platform::SaveFileRequest&) {
            return std::optional<QString>(sheetFile);
        });
        form.ActionExportSheet->trigger();
        std::printf("%s\n", qPrintable(sheetFile));

        // The print preview of the same page, taken once it has drawn and
        // then closed.
        const QString previewFile = out + "/print-preview-" + lang + ".png";
        QTimer::singleShot(2000, [previewFile] {
            if (QWidget* preview = QApplication::activeModalWidget()) {
                preview->grab().save(previewFile);
                std::printf("%s\n", qPrintable(previewFile));
                preview->close();
            }
        });
        form.ActionPrintPreview->trigger();
        // The "Fill Between Zones" dialog with zones 1 and 4 chosen.
        FillBetweenDialog fill(0, true, russian ? Language::Russian : Language::English, &form);
        fill.ToBox()->setCurrentIndex(3);
        fill.show();
        QTest::qWait(150);
        const QString fillFile = out + "/fill-between-" + lang + ".png";
        fill.grab().save(fillFile);
        std::printf("%s\n", qPrintable(fillFile));
        fill.reject();
        // The tactic report beside the pitch with the views on: the mirror
        // taken back, one forward moved up (a ghost at its old cell), another
        // dropped on a team-mate's cell (a badge on both, and the keeper's,
        // who never moves), and the shared cell gone to from the list (rings).
        form.ActionUndo->trigger();
        form.PageControl->setCurrentWidget(form.TabGeneral);
        const auto dragSlot = [&form](int slot, TPitchPos to) {
            const TPitchPos p = form.MainTactic().Players[slot].PosWithBall[form.CurrentZone()];
            const pitch::PixelPoint from = pitch::PointerSideCentre(p.x, p.y);
            pitch::PixelPoint at = pitch::PointerSideCentre(to.x, to.y);
            for (int d = 0; d < 9 && pitch::PixelToGrid(at.x, at.y) != std::optional<pitch::GridCell>({to.x, to.y}); ++d)
                at = {pitch::PointerSideCentre(to.x, to.y).x + d % 3 - 1, pitch::PointerSideCentre(to.x, to.y).y + d / 3 - 1};
            QTest::mousePress(form.Image, Qt::LeftButton, {}, QPoint(from.x, from.y));
            QTest::mouseMove(form.Image, QPoint(at.x, at.y));
            QTest::mouseRelease(form.Image, Qt::LeftButton, {}, QPoint(at.x, at.y));
        };
        const TPitchPos striker = form.MainTactic().Players[9].PosWithBall[form.CurrentZone()];
        dragSlot(9, {striker.x - 2, std::min(35, striker.y + 5)});
        dragSlot(7, form.MainTactic().Players[6].PosWithBall[form.CurrentZone()]);
        form.ActionMarkProblems->setChecked(true);
        form.ActionShowChanges->setChecked(true);
        form.ActionCheckTactic->trigger();
        TacticReport* report = form.Reports().Report();
        report->move(form.frameGeometry().topRight() + QPoint(8, 0));
        if (!QTest::qWaitForWindowExposed(report)) return 1;
        for (int row = 0; row < report->CheckList->count(); ++row)
            if (const auto place = TacticReport::PlaceOf(report->CheckList->item(row)); place && place->zone >= 0) {
                report->CheckList->setCurrentRow(row);
                form.Reports().GoToReportPlace(*place);
                break;
            }
        QTest::qWait(150);
        const QString viewsFile = out + "/views-" + lang + ".png";
        form.grab().save(viewsFile);
        std::printf("%s\n", qPrintable(viewsFile));
        const char* const pages[] = {"check", "changes", "differences"};
        for (int page = 0; page < 3; ++page) {
            report->Pages->setCurrentIndex(page);
            QTest::qWait(100);
            const QString file = out + "/report-" + pages[page] + "-" + lang + ".png";
            report->grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        report->close();
        form.ActionMarkProblems->setChecked(false);
        form.ActionShowChanges->setChecked(false);

        // The ball shown on the Compare tab, half-way through the glide after
        // the ball is lost (Without Ball), and the View menu open.
        form.ActionUndo->trigger();
        form.ActionUndo->trigger();
        form.PageControl->setCurrentWidget(form.TabCompare);
        form.ActionShowBall->setChecked(true);
        form.WithoutBall->click();
        form.Ball().Glide().JumpTo(0.5);
        const QString glideFile = out + "/ball-glide-" + lang + ".png";
        form.grab().save(glideFile);
        std::printf("%s\n", qPrintable(glideFile));
        form.Ball().Glide().JumpTo(1.0);
        form.WithBall->click();
        form.Ball().Glide().JumpTo(1.0);
        form.menuBar()->setActiveAction(form.MenuView->menuAction());
        QTest::qWait(300);
        const QRect viewArea = form.frameGeometry();
        const QString viewMenuFile = out + "/menu-view-" + lang + ".png";
        QGuiApplication::primaryScreen()
            ->grabWindow(0, viewArea.x(), viewArea.y(), viewArea.width(), viewArea.height())
            .save(viewMenuFile);
        std::printf("%s\n", qPrintable(viewMenuFile));
        form.MenuView->hide();
        form.menuBar()->setActiveAction(nullptr);
        form.ActionShowBall->setChecked(false);
    }
    {
        // The tactic library on a generated pack: copies grouped, a later
        // edition's file, a near-copy, and files listed with their reason.
        const QString pack = QString::fromStdString((dir.path() / "pack").string());
        QDir().mkpath(pack);
        testing_support::WriteLibraryFolder(pack, testing_support::LibraryFolderPlan{.distinct = 10});
        main.WriteTo((dir.path() / "pack" / "Attack442.tct").string());
        TMainForm form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 1;
        form.ActionTacticLibrary->trigger();
        auto* library = form.findChild<tactic_library::TacticLibraryWindow*>();
        library->ShowFolder(pack);
        library->resize(900, 640);
        if (!QTest::qWaitForWindowExposed(library)) return 1;
        if (!QTest::qWaitFor([library] { return library->Model().AllRead(); }, 10000)) return 1;
        // Every tactic on the first screen drawn.
        if (!QTest::qWaitFor([library] { return library->Model().ThumbnailCount() >= 12; }, 10000)) return 1;
        library->Model().WaitForTasks();
        QTest::qWait(100);
        const QString libraryFile = out + "/library-en.png";
        library->grab().save(libraryFile);
        std::printf("%s\n", qPrintable(libraryFile));
        library->Model().WaitForTasks();
    }
    return 0;
}
