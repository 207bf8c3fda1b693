/*
 * Groups a folder's files by identical bytes and measures how far the tactics lie from each other.
 * FirstCopies gives the group indices that CopyCounts and NearestOthers take, and Signatures gives
 * the rows that both rankings compare. All these vectors run parallel to the same file list, so
 * they must be rebuilt together when it changes.
 */
#include "editor/library/LibraryAnalysis.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <numeric>

namespace tactic_library {

std::vector<int> FirstCopies(const std::vector<LibraryFile>& files) {
    std::vector<int> first(files.size(), -1);
    QHash<QByteArray, int> seen;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].IsTactic()) continue;
        // The hash is keyed by the whole contents, so files with merely equal hash values are not
        // grouped.
        const auto found = seen.constFind(files[i].bytes);
        if (found != seen.constEnd()) {
            first[i] = found.value();
        } else {
            seen.insert(files[i].bytes, static_cast<int>(i));
            first[i] = static_cast<int>(i);
        }
    }
    return first;
}

std::vector<int> CopyCounts(const std::vector<int>& firstCopies) {
    std::vector<int> counts(firstCopies.size(), 0);
    for (const int first : firstCopies)
        if (first >= 0) ++counts[static_cast<size_t>(first)];
    // The first loop leaves each total at its group's first file; this one copies it to the rest.
    // For {0, 1, 0, -1} the counts go from {2, 1, 0, 0} to {2, 1, 2, 0}.
    for (size_t i = 0; i < firstCopies.size(); ++i)
        if (firstCopies[i] >= 0) counts[i] = counts[static_cast<size_t>(firstCopies[i])];
    return counts;
}

QString CopiesText(int copies) { return copies > 1 ? QStringLiteral("%1 copies").arg(copies) : QString(); }

std::vector<tactic_differences::Signature> Signatures(const std::vector<LibraryFile>& files) {
    // Shared by all rows, so that a word's number means the same in each; rows from separate calls
    // must not be compared.
    tactic_differences::WordNumbers words;
    std::vector<tactic_differences::Signature> rows(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].tactic) rows[i] = tactic_differences::SignatureOf(*files[i].tactic, words);
    return rows;
}

std::vector<Neighbour> RankBySimilarity(const std::vector<LibraryFile>& files,
                                        const std::vector<tactic_differences::Signature>& rows, int target) {
    std::vector<Neighbour> ranked;
    if (target < 0 || static_cast<size_t>(target) >= files.size() || !files[target].IsTactic()) return ranked;
    for (size_t i = 0; i < files.size(); ++i) {
        if (static_cast<int>(i) == target || !files[i].IsTactic()) continue;
        ranked.push_back({static_cast<int>(i), tactic_differences::DifferenceCount(rows[target], rows[i])});
    }
    // Candidates were added in file order, which the stable sort keeps for ties: files 1, 2, 3 at
    // differences 4, 0, 4 come out as 2, 1, 3.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Neighbour& a, const Neighbour& b) { return a.difference < b.difference; });
    return ranked;
}

std::vector<Neighbour> NearestOthers(const std::vector<LibraryFile>& files,
                                     const std::vector<tactic_differences::Signature>& rows,
                                     const std::vector<int>& firstCopies) {
    std::vector<Neighbour> nearest(files.size());
    // Only the first of each group is compared; its copies share its answer.
    std::vector<int> firsts;
    for (size_t i = 0; i < files.size(); ++i)
        if (firstCopies[i] == static_cast<int>(i)) firsts.push_back(static_cast<int>(i));
    // Each call writes only its own element of the presized vector, so no lock is needed, and the
    // call blocks until all are done, which keeps the captured references valid.
    QtConcurrent::blockingMap(firsts, [&](const int i) {
        Neighbour best;
        for (const int j : firsts) {
            if (j == i) continue;
            const int difference = tactic_differences::DifferenceCount(rows[i], rows[j]);
            // The strict comparison keeps the lowest index among equals; a lone first finds no
            // candidate and stays at -1.
            if (best.index < 0 || difference < best.difference) best = {j, difference};
        }
        nearest[static_cast<size_t>(i)] = best;
    });
    for (size_t i = 0; i < files.size(); ++i) {
        const int first = firstCopies[i];
        if (first < 0 || first == static_cast<int>(i)) continue;
        nearest[i] = nearest[static_cast<size_t>(first)];
    }
    return nearest;
}

}  // namespace tactic_library
