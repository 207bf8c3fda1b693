// The words for the chosen position set and where a dropped file goes.
#include <gtest/gtest.h>

#include <string>

#include "viewer/DropTarget.h"
#include "viewer/SetName.h"

namespace {

struct SetNameCase {
    // 1 to 12 are the zones without the ball and 13 to 24 the same zones with it, so tag 19 is
    // zone 19 - 12 = 7. Other values mean that no set is chosen.
    int tag;
    const char* text;
};

class SetNameTest : public testing::TestWithParam<SetNameCase> {};

TEST_P(SetNameTest, NamesModeAndZoneOrAsksForAChoice) {
    EXPECT_EQ(viewer::SetNameText(GetParam().tag), GetParam().text) << "tag " << GetParam().tag;
}

// The rows cover both ends of each half. Between 12 and 13 the mode changes and the zone starts
// again at 1; 0 and 25 lie just outside.
INSTANTIATE_TEST_SUITE_P(
    Tags, SetNameTest,
    testing::Values(SetNameCase{1, "Without ball \u2014 zone 1"},
                    SetNameCase{7, "Without ball \u2014 zone 7"},
                    SetNameCase{12, "Without ball \u2014 zone 12"},
                    SetNameCase{13, "With ball \u2014 zone 1"},
                    SetNameCase{19, "With ball \u2014 zone 7"},
                    SetNameCase{24, "With ball \u2014 zone 12"},
                    SetNameCase{0, "Click a thumbnail to enlarge it."},
                    SetNameCase{25, "Click a thumbnail to enlarge it."},
                    SetNameCase{-1, "Click a thumbnail to enlarge it."}));

struct DropCase {
    viewer::DropPlace place;
    bool shift;
    // Matters only where the second tactic would be the target: false then gives Refused, with no
    // fallback to the main tactic.
    bool secondMayLoad;
    viewer::DropTarget target;
};

class DropTargetTest : public testing::TestWithParam<DropCase> {};

// The place decides first. The window means the main tactic and the button the second, with or
// without shift; shift makes a difference on the large view alone.
TEST_P(DropTargetTest, PlaceAndShiftChooseTheTactic) {
    const DropCase& c = GetParam();
    EXPECT_EQ(viewer::TargetOfDrop(c.place, c.shift, c.secondMayLoad), c.target)
        << "place " << static_cast<int>(c.place) << " shift " << c.shift << " second may load "
        << c.secondMayLoad;
}

using viewer::DropPlace;
using viewer::DropTarget;
INSTANTIATE_TEST_SUITE_P(
    Places, DropTargetTest,
    testing::Values(DropCase{DropPlace::Window, false, true, DropTarget::Main},
                    DropCase{DropPlace::Window, true, true, DropTarget::Main},
                    DropCase{DropPlace::Window, true, false, DropTarget::Main},
                    DropCase{DropPlace::LargeView, false, true, DropTarget::Main},
                    DropCase{DropPlace::LargeView, false, false, DropTarget::Main},
                    DropCase{DropPlace::LargeView, true, true, DropTarget::Second},
                    DropCase{DropPlace::LargeView, true, false, DropTarget::Refused},
                    DropCase{DropPlace::LoadSecondButton, false, true, DropTarget::Second},
                    DropCase{DropPlace::LoadSecondButton, true, true, DropTarget::Second},
                    DropCase{DropPlace::LoadSecondButton, false, false, DropTarget::Refused}));

}  // namespace
