/*
 * Keeps the pitch's view options in the user's QSettings store, one key per option. Loading reads
 * the four keys into a fresh struct. Storing goes through two group writers, each of which sets
 * just its own two keys, so saving one group cannot overwrite the other with stale values.
 */
#include "editor/ViewSettings.h"

#include <QSettings>

namespace {

// The user's settings of this program, in the default format (native unless
// a test points it at a scratch file).
QSettings::Format StoreFormat() { return QSettings::defaultFormat(); }

// These keys are the stored format: the loader and the writers share them, and changing one makes
// an already stored value read as its default.
const QString kMarkProblems = QStringLiteral("view/markProblems");
const QString kShowChanges = QStringLiteral("view/showChanges");
const QString kShowBall = QStringLiteral("view/showBall");
const QString kPlayRoute = QStringLiteral("view/playRoute");

}  // namespace

ViewSettings LoadViewSettings() {
    const QSettings store(StoreFormat(), QSettings::UserScope, QStringLiteral("pitchwright"),
                          QStringLiteral("pitchwright"));
    ViewSettings settings;
    // The second argument is what an absent key yields, so a first run gets the same values as a
    // default ViewSettings.
    settings.markProblems = store.value(kMarkProblems, false).toBool();
    settings.showChanges = store.value(kShowChanges, false).toBool();
    settings.showBall = store.value(kShowBall, false).toBool();
    settings.playRoute = store.value(kPlayRoute, 0).toInt();
    return settings;
}

void StoreViewSettings(const ViewSettings& settings) {
    StoreMarkerViews(settings.markProblems, settings.showChanges);
    StoreBallView(settings.showBall, settings.playRoute);
}

void StoreMarkerViews(bool markProblems, bool showChanges) {
    QSettings store(StoreFormat(), QSettings::UserScope, QStringLiteral("pitchwright"),
                    QStringLiteral("pitchwright"));
    store.setValue(kMarkProblems, markProblems);
    store.setValue(kShowChanges, showChanges);
}

void StoreBallView(bool showBall, int playRoute) {
    QSettings store(StoreFormat(), QSettings::UserScope, QStringLiteral("pitchwright"),
                    QStringLiteral("pitchwright"));
    store.setValue(kShowBall, showBall);
    store.setValue(kPlayRoute, playRoute);
}
