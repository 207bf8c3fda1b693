// The pitch's optional views, remembered between runs with QSettings under
// the program's own name. Every view is off until the user switches it on.
#pragma once

struct ViewSettings {
    bool markProblems = false;  // badges beside the markers of check findings
    bool showChanges = false;   // ghost markers at the cells as last loaded or saved
    bool showBall = false;      // the ball at the current zone's centre, dragged to glide
    int playRoute = 0;          // ball_glide::PlayRoute of the last Play
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The settings as last stored; every view off when nothing is stored.
ViewSettings LoadViewSettings();
void StoreViewSettings(const ViewSettings& settings);
// One group of the settings, leaving the others as stored: the views over
// the markers (the report's), and the ball's.
void StoreMarkerViews(bool markProblems, bool showChanges);
void StoreBallView(bool showBall, int playRoute);
