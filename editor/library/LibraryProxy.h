// The library's order and filter, as Qt's sort/filter proxy does them: by
// name, date changed, edition, problems or similarity (to the Find Similar
// tactic), the name as the tie-break; filtered by a text in the name; and the
// copies of a file shown as its group's first file only ("3 copies").
#pragma once

#include <QSortFilterProxyModel>

namespace tactic_library {

enum class LibrarySort { Name, Date, Edition, Problems, Similarity };

class LibraryProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit LibraryProxy(QObject* parent = nullptr);

    void SetSort(LibrarySort sort);
    LibrarySort Sort() const { return sort_; }
    // Copies shown as one group (the default), or every file.
    void SetGroupCopies(bool group);
    bool GroupCopies() const { return groupCopies_; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LibrarySort sort_ = LibrarySort::Name;
    bool groupCopies_ = true;
};

}  // namespace tactic_library
