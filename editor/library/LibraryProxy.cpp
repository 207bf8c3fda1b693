#include "editor/library/LibraryProxy.h"

#include <QDateTime>

#include "editor/library/LibraryModel.h"

namespace tactic_library {

LibraryProxy::LibraryProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setFilterRole(LibraryModel::NameRole);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
}

void LibraryProxy::SetSort(LibrarySort sort) {
    if (sort == sort_) return;
    sort_ = sort;
    // The model's own order is the name order: without a sort column the
    // proxy keeps it, and a row that changes is never moved or compared.
    if (sort == LibrarySort::Name) QSortFilterProxyModel::sort(-1);
    else if (sortColumn() < 0) QSortFilterProxyModel::sort(0);
    else invalidate();
}

void LibraryProxy::SetGroupCopies(bool group) {
    if (group == groupCopies_) return;
    groupCopies_ = group;
    invalidateFilter();
}

bool LibraryProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The model keeps its rows in name order (LessByName): the row numbers
    // compare as the names do, without reading either.
    const auto byName = [&] { return left.row() < right.row(); };
    // Rows without a value (not read, not a tactic, no ranking) go last.
    const auto byNumber = [&](int role) {
        const int a = left.data(role).toInt();
        const int b = right.data(role).toInt();
        if (a != b) {
            if (a < 0) return false;
            if (b < 0) return true;
            return a < b;
        }
        return byName();
    };
    switch (sort_) {
        case LibrarySort::Name: return byName();
        case LibrarySort::Date: {
            // Newest first.
            const QDateTime a = left.data(LibraryModel::ModifiedRole).toDateTime();
            const QDateTime b = right.data(LibraryModel::ModifiedRole).toDateTime();
            return a != b ? a > b : byName();
        }
        case LibrarySort::Edition: {
            const QString a = left.data(LibraryModel::EditionRole).toString();
            const QString b = right.data(LibraryModel::EditionRole).toString();
            if (a != b) {
                if (a.isEmpty()) return false;
                if (b.isEmpty()) return true;
                // "00-01", "01-02", then "other".
                return a < b;
            }
            return byName();
        }
        case LibrarySort::Problems: return byNumber(LibraryModel::ProblemsRole);
        case LibrarySort::Similarity: return byNumber(LibraryModel::SimilarityRole);
    }
    return byName();
}

bool LibraryProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (groupCopies_ && !index.data(LibraryModel::FirstCopyRole).toBool()) return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

}  // namespace tactic_library
