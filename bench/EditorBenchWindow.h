// The real editor window as the window benchmarks measure it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <memory>
#include <optional>
#include <string>

#include "editor/tactic/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "tests/support/TacticBytes.h"

using pitchwright::TMainForm;

namespace bench_support {

// Adds up the area of every paint event the picture control receives.
class PaintCounter : public QObject {
public:
    long long pixels = 0;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
};

// The editor window, shown, with two tactics loaded through its own load path
// (the second with positions of its own), on the Anti tab, where both tactics
// are drawn and the second one turned round.
class TwoTacticsWindow {
public:
    TwoTacticsWindow() {
        using testing_support::TacticBytes;
        const std::string mainPath = dir_.File("Main.tct");
        const std::string secondPath = dir_.File("Second.tct");
        TacticBytes::WellFormed().WriteTo(mainPath);
        TacticBytes second = TacticBytes::WellFormed();
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone) {
                second.SetPosition(slot, zone, true, (slot * 5 + zone) % 27, (slot * 2 + zone) % 36);
                second.SetPosition(slot, zone, false, (slot * 7 + zone) % 27, (slot + zone * 2) % 36);
            }
        second.WriteTo(secondPath);

        // The window's view settings in this run's own folder: a benchmark
        // neither reads the user's (Show Ball would change what is drawn) nor
        // leaves its own behind for the next run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir_.File("settings")));
        // No game in the registry here: go on without it.
        platform::ReplaceMessageBox(
            [](QWidget*, const platform::MessageBoxRequest&) { return platform::MessageAnswer::Yes; });
        form_ = std::make_unique<TMainForm>();
        form_->show();
        for (const std::string& path : {mainPath, secondPath}) {
            platform::ReplaceOpenFileDialog([path](QWidget*, const platform::OpenFileRequest&) {
                return std::optional<QString>(QString::fromStdString(path));
            });
            form_->BrowseClick(path == mainPath ? form_->Browse1 : form_->Browse2);
        }
        form_->PageControl->setCurrentWidget(form_->TabAnti);
        QCoreApplication::processEvents();
    }

    // A bare copy of PitchBackground onto the picture's surface.
    void CopyBackground() { form_->Image->canvas().Draw(0, 0, form_->PitchBackground()); }
    const uchar* Pixels() { return form_->Image->surface().constBits(); }
    TMainForm& Form() { return *form_; }

protected:
    testing_support::TempDir dir_;
    std::unique_ptr<TMainForm> form_;
};

}  // namespace bench_support
