/*
 * Checks how a pair of marker colours, fill and outline, is chosen from a group and a list item.
 * Fixed items must give their colours without asking, while the custom item asks for the fill and
 * then the outline through a callback. Scripted answers stand in for the dialogs and record the
 * colour each one was opened with, so the tests can check the order of the questions as well as
 * the result. A cancelled dialog or an unknown item must give no colours at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/pitch/ColorSchemes.h"

using namespace pitch;

namespace {

constexpr RgbColor kWhite{255, 255, 255};
constexpr RgbColor kBlack{0, 0, 0};
constexpr RgbColor kRed{255, 0, 0};
constexpr RgbColor kBlue{0, 0, 255};
constexpr RgbColor kYellow{255, 255, 0};
constexpr RgbColor kGreen{0, 128, 0};
constexpr RgbColor kPurple{128, 0, 128};

// Answers the colour dialogs from a list (nothing = cancel) and records the
// colour each dialog was opened with.
struct ScriptedDialogs {
    std::vector<std::optional<RgbColor>> answers;
    std::vector<RgbColor> openedWith;

    // The returned callback holds a pointer to this object, which must outlive it. Recording comes
    // first, so the n-th call reads answer n - 1, and calls beyond the list count as cancelled.
    ColorAsker Asker() {
        return [this](RgbColor initial) -> std::optional<RgbColor> {
            openedWith.push_back(initial);
            if (openedWith.size() > answers.size()) return std::nullopt;
            return answers[openedWith.size() - 1];
        };
    }
};

}  // namespace

TEST(ColorSchemes, FixedSchemesOfBothGroups) {
    struct Row {
        ColorGroup group;
        int item;
        MarkerColors colors;
    };
    const Row rows[] = {
        {ColorGroup::Main, 0, {kWhite, kBlue}},    {ColorGroup::Main, 1, {kRed, kBlue}},
        {ColorGroup::Main, 2, {kBlack, kRed}},     {ColorGroup::Second, 0, {kWhite, kRed}},
        {ColorGroup::Second, 1, {kYellow, kRed}},  {ColorGroup::Second, 2, {kBlack, kBlue}},
    };
    for (const Row& row : rows) {
        ScriptedDialogs dialogs;
        // Green and purple occur in no fixed scheme, so handing back the current colours would
        // fail.
        const auto colors = ChooseSchemeColors(row.group, row.item, {kGreen, kPurple}, dialogs.Asker());
        ASSERT_TRUE(colors.has_value()) << "item " << row.item;
        EXPECT_EQ(*colors, row.colors) << "group " << static_cast<int>(row.group) << " item " << row.item;
        EXPECT_TRUE(dialogs.openedWith.empty()) << "a fixed scheme opens no dialog";
    }
    EXPECT_EQ(StartColors(ColorGroup::Main), (MarkerColors{kWhite, kBlue}));
    EXPECT_EQ(StartColors(ColorGroup::Second), (MarkerColors{kWhite, kRed}));
}

TEST(ColorSchemes, CustomTakesFillThenOutlineStartingFromTheCurrentColours) {
    ScriptedDialogs dialogs{{kGreen, kPurple}, {}};
    const auto colors = ChooseSchemeColors(ColorGroup::Second, kCustomSchemeItem, {kYellow, kRed},
                                           dialogs.Asker());
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(*colors, (MarkerColors{kGreen, kPurple}));
    // The outline dialog starts from the old outline, red, and not from the green just picked as
    // fill.
    EXPECT_EQ(dialogs.openedWith, (std::vector<RgbColor>{kYellow, kRed}));
}

TEST(ColorSchemes, CancellingEitherDialogAbandonsTheCustomChoice) {
    ScriptedDialogs cancelFill{{std::nullopt}, {}};
    EXPECT_FALSE(ChooseSchemeColors(ColorGroup::Main, kCustomSchemeItem, {kWhite, kBlue},
                                    cancelFill.Asker()));
    EXPECT_EQ(cancelFill.openedWith.size(), 1u) << "no outline dialog after a cancelled fill";

    // The second answer cancels after a fill was accepted, so a half-made choice must not come
    // back.
    ScriptedDialogs cancelOutline{{kGreen, std::nullopt}, {}};
    EXPECT_FALSE(ChooseSchemeColors(ColorGroup::Main, kCustomSchemeItem, {kWhite, kBlue},
                                    cancelOutline.Asker()))
        << "the fill chosen first must be dropped";
    EXPECT_EQ(cancelOutline.openedWith, (std::vector<RgbColor>{kWhite, kBlue}));
}

TEST(ColorSchemes, NoSelectionOrAnUnknownItemChangesNothing) {
    for (int item : {-1, 4, 100}) {
        // Two answers are ready, so an item wrongly treated as custom would return colours and
        // fail.
        ScriptedDialogs dialogs{{kGreen, kGreen}, {}};
        EXPECT_FALSE(ChooseSchemeColors(ColorGroup::Main, item, {kWhite, kBlue}, dialogs.Asker()))
            << "item " << item;
        EXPECT_TRUE(dialogs.openedWith.empty());
    }
    EXPECT_FALSE(PresetScheme(ColorGroup::Main, kCustomSchemeItem).has_value());
}
