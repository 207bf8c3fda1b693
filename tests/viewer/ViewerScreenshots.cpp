// Runs the real viewer window on the current display (an Xvfb server) with two
// tactics built by code, goes through both tabs, each overlay mode, a drag in
// progress, the keyboard on the large view, an error report, the real open dialog and the question on closing
// over unsaved changes, and grabs the whole screen into PNG files in the
// folder given as the only argument. A tool for looking, not a test.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tests/viewer_screenshots shots/
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "tests/viewer/ViewerFixtures.h"
#include "viewer/Main.h"

using pitchboard::TMainForm;

namespace {

QString outputFolder;

void Shot(const char* name) {
    QTest::qWait(150);
    const QString file = outputFolder + QLatin1Char('/') + QLatin1String(name) + ".png";
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(kProgramTitle);
    if (argc < 2) return 2;
    outputFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputFolder);

    testing_support::TempDir folder;
    const std::string mainFile = folder.File("main.tct");
    const std::string secondFile = folder.File("second.tct");
    const std::string shortFile = folder.File("short.tct");
    viewer_testing::FormationTactic(0).WriteTo(mainFile);
    viewer_testing::FormationTactic(2).WriteTo(secondFile);
    testing_support::TacticBytes(1000).WriteTo(shortFile);

    std::vector<std::string> answers = {mainFile, secondFile, shortFile};
    size_t next = 0;
    // Answered from the list; past its end the real dialog is shown.
    platform::OpenFileFunction realDialog;
    realDialog = platform::ReplaceOpenFileDialog(
        [&](QWidget* parent, const platform::OpenFileRequest& request) {
            if (next < answers.size())
                return std::optional<QString>(QString::fromStdString(answers.at(next++)));
            return realDialog(parent, request);
        });

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    Shot("01-start");

    QTest::mouseClick(form.teLoad, Qt::LeftButton);
    QTest::mouseClick(form.Image14, Qt::LeftButton);
    Shot("02-with-ball-tag14");
    form.tePageControl->setCurrentWidget(form.teWithoutBall);
    QTest::mouseClick(form.Image5, Qt::LeftButton);
    Shot("03-without-ball-tag5");

    QTest::mouseClick(form.teLoad2, Qt::LeftButton);
    QTest::mouseClick(form.teRadio->findChild<QAbstractButton*>("teRadioItem1"), Qt::LeftButton);
    Shot("04-versus-without-ball");
    form.tePageControl->setCurrentWidget(form.teWithBall);
    QTest::mouseClick(form.Image14, Qt::LeftButton);
    Shot("05-versus-with-ball");
    QTest::mouseClick(form.teRadio->findChild<QAbstractButton*>("teRadioItem2"), Qt::LeftButton);
    QTest::mouseClick(form.Image14, Qt::LeftButton);
    Shot("06-modification");

    // Drag slot 10 of tag 14 towards the top right, and hold it there.
    const viewer::BufferPosition from = viewer::ReadPosition(form.Document().MainBuffer(), 10, 14);
    const QPoint press(8 * from.x + 4, 287 - 8 * from.y - 4);
    QTest::mousePress(form.BigImage, Qt::LeftButton, {}, press);
    QTest::mouseMove(form.BigImage, press + QPoint(40, -60));
    Shot("07-drag-in-progress");
    QTest::mouseRelease(form.BigImage, Qt::LeftButton, {}, press + QPoint(40, -60));
    Shot("08-drag-released");

    // The keyboard on the large view: player 7 chosen, moved two cells right
    // and one up, with his ring and the labels of his new cell.
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);  // the shot is taken either way
    form.BigImage->setFocus(Qt::MouseFocusReason);
    for (Qt::Key key : {Qt::Key_7, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
        QTest::keyClick(form.BigImage, key);
    Shot("08a-keyboard");
    QTest::keyClick(form.BigImage, Qt::Key_Z, Qt::ControlModifier);

    // A file too short to be a tactic: the error report, then closed.
    QTimer::singleShot(300, [] {
        Shot("09-short-file-report");
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QTest::mouseClick(form.teLoad, Qt::LeftButton);

    // The real open dialog with its filter, then cancelled.
    QTimer::singleShot(600, [] {
        Shot("10-open-dialog");
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    QTest::mouseClick(form.teLoad2, Qt::LeftButton);

    // Closing over the drag above: the Save / Discard / Cancel question, then
    // discarded.
    QTimer::singleShot(300, [] {
        Shot("11-close-question");
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Discard)->click();
    });
    form.close();
    return 0;
}
