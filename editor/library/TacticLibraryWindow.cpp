#include "editor/library/TacticLibraryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/library/LibraryModel.h"
#include "editor/library/LibraryProxy.h"
#include "platform/Dialogs.h"

namespace tactic_library {

TacticLibraryWindow::TacticLibraryWindow(const QString& gameTacticsFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      gameTacticsFolder_(gameTacticsFolder),
      model_(new LibraryModel(this)),
      proxy_(new LibraryProxy(this)),
      view_(new QListView(this)),
      folderButton_(new QPushButton(QStringLiteral("Folder…"), this)),
      folderLabel_(new QLabel(this)),
      filter_(new QLineEdit(this)),
      sort_(new QComboBox(this)),
      zone_(new QComboBox(this)),
      mode_(new QComboBox(this)),
      group_(new QCheckBox(QStringLiteral("Group copies"), this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      progressTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("TacticLibrary"));
    setWindowTitle(QStringLiteral("Tactic Library"));
    resize(840, 620);
    proxy_->setSourceModel(model_);

    view_->setObjectName(QStringLiteral("LibraryView"));
    view_->setModel(proxy_);
    view_->setViewMode(QListView::IconMode);
    view_->setResizeMode(QListView::Adjust);
    view_->setMovement(QListView::Static);
    view_->setUniformItemSizes(true);
    view_->setIconSize(LibraryModel::kIconSize);
    view_->setGridSize(QSize(LibraryModel::kIconSize.width() + 74, LibraryModel::kIconSize.height() + 62));
    view_->setWordWrap(true);
    view_->setTextElideMode(Qt::ElideMiddle);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setDragEnabled(true);
    view_->setDragDropMode(QAbstractItemView::DragOnly);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->installEventFilter(this);

    filter_->setObjectName(QStringLiteral("LibraryFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter by name"));
    filter_->setClearButtonEnabled(true);
    sort_->setObjectName(QStringLiteral("LibrarySort"));
    sort_->addItems({QStringLiteral("Name"), QStringLiteral("Date changed"), QStringLiteral("Edition"),
                     QStringLiteral("Problems"), QStringLiteral("Similarity")});
    zone_->setObjectName(QStringLiteral("LibraryZone"));
    for (int zone = 1; zone <= 12; ++zone) zone_->addItem(QStringLiteral("Zone %1").arg(zone));
    zone_->setCurrentIndex(model_->Zone());
    mode_->setObjectName(QStringLiteral("LibraryMode"));
    mode_->addItems({QStringLiteral("With ball"), QStringLiteral("Without ball")});
    group_->setChecked(true);
    progress_->setMaximumWidth(160);
    progress_->setFormat(QStringLiteral("%v / %m read"));
    progress_->hide();
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(folderButton_);
    top->addWidget(folderLabel_, 1);
    top->addWidget(progress_);
    auto* controls = new QHBoxLayout;
    controls->addWidget(filter_, 1);
    controls->addWidget(new QLabel(QStringLiteral("Order:"), this));
    controls->addWidget(sort_);
    controls->addWidget(zone_);
    controls->addWidget(mode_);
    controls->addWidget(group_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    connect(folderButton_, &QPushButton::clicked, this, &TacticLibraryWindow::ChooseFolder);
    connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(filter_, &QLineEdit::textChanged, this, &TacticLibraryWindow::UpdateStatus);
    connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
        proxy_->SetSort(static_cast<LibrarySort>(index));
        UpdateStatus();
    });
    const auto setView = [this] { model_->SetView(zone_->currentIndex(), mode_->currentIndex() == 0); };
    connect(zone_, &QComboBox::currentIndexChanged, this, setView);
    connect(mode_, &QComboBox::currentIndexChanged, this, setView);
    connect(group_, &QCheckBox::toggled, this, [this](bool on) {
        proxy_->SetGroupCopies(on);
        UpdateStatus();
    });
    connect(view_, &QListView::doubleClicked, this, &TacticLibraryWindow::Open);
    connect(view_, &QListView::customContextMenuRequested, this, &TacticLibraryWindow::ShowContextMenu);
    progressTimer_->setSingleShot(true);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &TacticLibraryWindow::ShowProgress);
    connect(model_, &LibraryModel::ReadProgress, this, [this](int done, int total) {
        readDone_ = done;
        readTotal_ = total;
        if (!progressTimer_->isActive()) progressTimer_->start();
    });
    connect(model_, &LibraryModel::AllFilesRead, this, &TacticLibraryWindow::ShowProgress);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TacticLibraryWindow::UpdateStatus);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TacticLibraryWindow::UpdateStatus);
}

TacticLibraryWindow::~TacticLibraryWindow() = default;

void TacticLibraryWindow::ShowProgress() {
    progressTimer_->stop();
    // Shown only while a large folder is being read.
    progress_->setMaximum(readTotal_);
    progress_->setValue(readDone_);
    progress_->setVisible(readDone_ < readTotal_ && readTotal_ > 200);
    UpdateStatus();
}

void TacticLibraryWindow::ShowLibrary() {
    show();
    raise();
    activateWindow();
    if (shownOnce_) return;
    shownOnce_ = true;
    const QString remembered = QSettings().value(QLatin1String(kFolderSetting)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        ShowFolder(remembered);
    } else if (!gameTacticsFolder_.isEmpty() && QFileInfo(gameTacticsFolder_).isDir()) {
        ShowFolder(gameTacticsFolder_);
    } else {
        // No game and nothing remembered: asked once; the answer is remembered.
        ChooseFolder();
    }
}

void TacticLibraryWindow::ShowFolder(const QString& folder) {
    // Written only when it changes: writing the settings file waits for the
    // disk, and the library mostly opens on the folder it remembers.
    QSettings settings;
    if (settings.value(QLatin1String(kFolderSetting)).toString() != folder)
        settings.setValue(QLatin1String(kFolderSetting), folder);
    folderLabel_->setText(QDir::toNativeSeparators(folder));
    // In name order and unfiltered, the view's first rows are the model's:
    // their thumbnails start with the listing, before the view asks.
    FirstScreen first;
    if ((proxy_->Sort() == LibrarySort::Name || proxy_->Sort() == LibrarySort::Similarity) && filter_->text().isEmpty()) {
        const QSize area = view_->viewport()->size();
        const QSize cell = view_->gridSize();
        const int columns = std::max(1, area.width() / cell.width());
        const int lines = (area.height() + cell.height() - 1) / cell.height();
        first.rows = columns * lines;
        first.copiesGrouped = proxy_->GroupCopies();
    }
    model_->SetFolder(folder, first);
    if (proxy_->Sort() == LibrarySort::Similarity) sort_->setCurrentIndex(0);
    UpdateStatus();
}

void TacticLibraryWindow::ChooseFolder() {
    const QString start = model_->Folder().isEmpty() ? QDir::homePath() : model_->Folder();
    const std::optional<QString> chosen =
        platform::ShowFolderDialog(this, QStringLiteral("Choose a folder of tactic files"), start);
    if (chosen) ShowFolder(*chosen);
}

QString TacticLibraryWindow::PathAt(const QModelIndex& index) const {
    return index.data(LibraryModel::PathRole).toString();
}

void TacticLibraryWindow::Open(const QModelIndex& index) {
    if (!index.isValid()) return;
    // A file listed with a reason is not a tactic; one not read yet is
    // opened by the editor, which reads it as usual.
    if (index.data(LibraryModel::ReadRole).toBool() && !index.data(LibraryModel::IsTacticRole).toBool()) return;
    emit OpenMain(PathAt(index));
}

void TacticLibraryWindow::FindSimilar(const QModelIndex& index) {
    model_->FindSimilar(proxy_->mapToSource(index).row());
    sort_->setCurrentIndex(static_cast<int>(LibrarySort::Similarity));
    UpdateStatus();
}

void TacticLibraryWindow::ShowContextMenu(const QPoint& at) {
    const QModelIndex index = view_->indexAt(at);
    if (!index.isValid()) return;
    const bool tactic = !index.data(LibraryModel::ReadRole).toBool() || index.data(LibraryModel::IsTacticRole).toBool();
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("Open"));
    QAction* second = menu.addAction(QStringLiteral("Open as Second"));
    QAction* compare = menu.addAction(QStringLiteral("Compare with Main"));
    menu.addSeparator();
    QAction* similar = menu.addAction(QStringLiteral("Find Similar"));
    open->setEnabled(tactic);
    second->setEnabled(tactic && mainLoaded_);
    compare->setEnabled(tactic && mainLoaded_);
    similar->setEnabled(index.data(LibraryModel::IsTacticRole).toBool());
    QAction* chosen = menu.exec(view_->viewport()->mapToGlobal(at));
    const QString path = PathAt(index);
    if (chosen == open) emit OpenMain(path);
    else if (chosen == second) emit OpenSecond(path);
    else if (chosen == compare) emit CompareWithMain(path);
    else if (chosen == similar) FindSimilar(index);
}

bool TacticLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            Open(view_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TacticLibraryWindow::StatusText() const { return status_->text(); }

void TacticLibraryWindow::UpdateStatus() {
    const int listed = model_->rowCount();
    QString text = QStringLiteral("%1 files, %2 shown").arg(listed).arg(proxy_->rowCount());
    if (!model_->AllRead()) text += QStringLiteral(", %1 read").arg(model_->ReadCount());
    const int similar = model_->SimilarTo();
    if (similar >= 0 && proxy_->Sort() == LibrarySort::Similarity) {
        int ranked = 0;
        for (int row = 0; row < listed; ++row)
            if (model_->index(row).data(LibraryModel::SimilarityRole).toInt() >= 0) ++ranked;
        text += QStringLiteral(" · %1 tactics ranked by difference from %2, nearest first")
                    .arg(ranked)
                    .arg(LibraryDisplayName(model_->File(similar).fileName));
    }
    status_->setText(text);
}

}  // namespace tactic_library
