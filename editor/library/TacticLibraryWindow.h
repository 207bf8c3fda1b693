// The tactic library's window (File → Tactic Library…, Ctrl+L): one folder's
// tactic files as thumbnails in an icon-mode list view over LibraryModel and
// LibraryProxy, not modal. A folder button chooses the folder, remembered in
// the settings; the first time, the window opens on the folder last shown,
// else the game's tactics folder, else asks once for one (the 2001-02
// edition, or a game installed elsewhere). The name filter, the order, the
// thumbnails' zone and mode, and copies grouped or not are the window's
// controls; "Find Similar" ranks by difference from one tactic.
//
// The window opens nothing itself: it asks the editor by its signals
// (double-click or Return: OpenMain; the context menu: Open as Second,
// Compare with Main), and a thumbnail dragged onto the editor is a file drop.
#pragma once

#include <QString>
#include <QWidget>

class QTimer;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QProgressBar;
class QPushButton;

namespace tactic_library {

class LibraryModel;
class LibraryProxy;

// The settings key of the folder last shown.
inline constexpr const char* kFolderSetting = "library/folder";

class TacticLibraryWindow : public QWidget {
    Q_OBJECT

public:
    // `gameTacticsFolder`: the game's tactics folder, or empty when the game
    // was not found.
    explicit TacticLibraryWindow(const QString& gameTacticsFolder, QWidget* parent = nullptr);
    ~TacticLibraryWindow() override;

    // Shows the window and, the first time, its folder (asking for one when
    // none is known).
    void ShowLibrary();
    // Shows `folder` and remembers it.
    void ShowFolder(const QString& folder);
    // The folder button: asks for a folder through the dialog functions.
    void ChooseFolder();
    // Whether Open as Second and Compare with Main can be offered.
    void SetMainLoaded(bool loaded) { mainLoaded_ = loaded; }

    LibraryModel& Model() { return *model_; }
    LibraryProxy& Proxy() { return *proxy_; }
    QListView& View() { return *view_; }
    // The path of a row of the view (the proxy's).
    QString PathAt(const QModelIndex& index) const;
    // Find Similar on a row of the view; the order becomes Similarity.
    void FindSimilar(const QModelIndex& index);
    // What the status line says.
    QString StatusText() const;

signals:
    void OpenMain(const QString& path);
    void OpenSecond(const QString& path);
    void CompareWithMain(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(const QModelIndex& index);
    void ShowContextMenu(const QPoint& at);
    void UpdateStatus();
    // Shows the reading's progress as last reported.
    void ShowProgress();

    QString gameTacticsFolder_;
    bool shownOnce_ = false;
    bool mainLoaded_ = false;
    LibraryModel* model_;
    LibraryProxy* proxy_;
    QListView* view_;
    QPushButton* folderButton_;
    QLabel* folderLabel_;
    QLineEdit* filter_;
    QComboBox* sort_;
    QComboBox* zone_;
    QComboBox* mode_;
    QCheckBox* group_;
    QProgressBar* progress_;
    QLabel* status_;
    // The reading's progress, shown a few times a second: a progress bar
    // whose text changes repaints at once, with whatever else waits to be
    // painted.
    QTimer* progressTimer_;
    int readDone_ = 0;
    int readTotal_ = 0;
};

}  // namespace tactic_library
