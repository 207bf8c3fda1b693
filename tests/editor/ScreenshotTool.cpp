// Takes screenshots of the editor window in its three states, in English and
// Russian: pitchwright_screenshots <output folder>. Run it on a real display
// (for example under xvfb-run); dialogs are answered through their seams and
// the tactic files are made by code in a temporary Wine prefix.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>

#include "editor/Mainunit.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/WineRegistryFile.h"

namespace fs = std::filesystem;
using testing_support::TacticBytes;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pitchwright_screenshots <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    testing_support::TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    testing_support::MakeWinePrefix(prefix, "WINE REGISTRY Version 2\n#arch=win64\n\n" +
                                                testing_support::GameKeyBlock("C:\\\\Games\\\\CM", "1.0"));
    qputenv("WINEPREFIX", QByteArray::fromStdString(prefix.string()));
    const fs::path tactics = prefix / "drive_c" / "Games" / "CM" / "tactics";
    TacticBytes main = TacticBytes::WellFormed();
    main.SetWord(1365 + 8 * 2, 0x1 | 0x20 | 0x200 | 0x2000 | 0x10000 | 0x40000 | 0x100000);
    main.WriteTo(tactics / "Attack442.tct");
    TacticBytes::WellFormed().WriteTo(tactics / "Соперник.tct");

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
    }
    return 0;
}
