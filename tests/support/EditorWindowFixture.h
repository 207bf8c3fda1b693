// The editor window's set-up shared by the window tests: a fresh scratch
// folder with the game installed in it (a Wine prefix, or the registry on
// Windows), the open and save dialogs and the message boxes answered from
// queues, and the window made and shown offscreen. A test class derives from
// it (after QObject) and calls StartEditorWindow() in init() and
// StopEditorWindow() in cleanup(); dialogs of its own it replaces itself.
#pragma once

#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/Mainunit.h"
#include "platform/Dialogs.h"
#include "tests/support/DialogQueues.h"
#include "tests/support/GameInstall.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/Utf8Path.h"

namespace testing_support {

class EditorWindowFixture {
protected:
    // What the window and its dialogs are given and asked.
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<pitchwright::TMainForm> form_;
    std::deque<std::optional<QString>> openAnswers_;  // an empty entry cancels
    std::vector<platform::OpenFileRequest> openRequests_;
    std::deque<std::optional<QString>> saveAnswers_;
    std::vector<platform::SaveFileRequest> saveRequests_;
    std::deque<platform::MessageAnswer> boxAnswers_;  // Ok once used up
    std::vector<platform::MessageBoxRequest> boxes_;
    // The logo's timer and top right after the window was made, before any
    // frame could run.
    bool timerActiveAtStart_ = false;
    int logoTopAtStart_ = 0;
    // The program's own message box, kept from before the first replacement.
    static inline platform::MessageBoxFunction realMessageBox_;

    enum class LogoTimer { Stopped, Running };

    std::filesystem::path Prefix() const { return dir_->path() / "prefix"; }
    std::filesystem::path TacticsFolder() const { return testing_support::TacticsFolder(Prefix()); }

    // A tactic file in the game's tactics folder; `name` and the path
    // returned are UTF-8, as the window's paths are.
    std::string WriteTactic(const std::string& name, const TacticBytes& bytes) const {
        const std::filesystem::path path = TacticsFolder() / Utf8Path(name);
        bytes.WriteTo(path);
        return Utf8Text(path);
    }

    // Everything fresh, then the window shown. With LogoTimer::Stopped the
    // logo stands still (stopped before the window is shown).
    void StartEditorWindow(LogoTimer logo = LogoTimer::Stopped) {
        dir_ = std::make_unique<TempDir>();
        InstallGame(Prefix());
        openAnswers_.clear();
        openRequests_.clear();
        saveAnswers_.clear();
        saveRequests_.clear();
        boxAnswers_.clear();
        boxes_.clear();
        platform::ReplaceOpenFileDialog(QueuedOpenDialog(openAnswers_, &openRequests_));
        platform::ReplaceSaveFileDialog([this](QWidget*, const platform::SaveFileRequest& request) {
            saveRequests_.push_back(request);
            return TakeAnswer(saveAnswers_);
        });
        platform::MessageBoxFunction previousBox = platform::ReplaceMessageBox(QueuedMessageBox(boxes_, boxAnswers_));
        if (!realMessageBox_) realMessageBox_ = std::move(previousBox);
        ShowEditorWindow(logo);
    }

    // A new window made and shown (the old one, if any, goes first).
    void ShowEditorWindow(LogoTimer logo = LogoTimer::Stopped) {
        form_.reset();
        form_ = std::make_unique<pitchwright::TMainForm>();
        timerActiveAtStart_ = form_->Timer->isActive();
        logoTopAtStart_ = form_->Logo().LogoTop;
        if (logo == LogoTimer::Stopped) form_->Timer->stop();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void StopEditorWindow() {
        form_.reset();
        dir_.reset();
    }
};

}  // namespace testing_support
