// The editor's two interface languages: every switchable caption in English and
// Russian, and the logo lines that follow the language.
//
// Texts are UTF-8. Window captions, hints, grid headers, instruction words and
// message boxes are never switched and are not in this table.
#pragma once

#include <array>
#include <span>
#include <string>

enum class Language { English, Russian };

// The language a language button's tag selects: 1 is Russian, any other English.
Language LanguageForTag(int tag);

// One caption of the window. item is -1 for the control's own caption (a tab's
// caption for a page) and 0..3 for one item of a radio group.
struct Caption {
    const char* control;  // the control's name
    int item;
    const char* english;
    const char* russian;

    const char* Text(Language language) const {
        return language == Language::Russian ? russian : english;
    }
};

std::span<const Caption> CaptionTable();

// The menu bar's texts in both languages, by the object name of the menu or
// menu item (item is always -1).
std::span<const Caption> MenuCaptionTable();

// The logo lines the language switch writes: line 2 credits the idea, line 3
// the author and programming (role labels padded so that their colons line up),
// line 6 is the rights line.
struct LogoCredits {
    std::string line2;
    std::string line3;
    std::string line6;
};
LogoCredits LogoCreditsFor(Language language);

// The logo's six lines at program start, index 1..6 (index 0 is unused): the
// title, two empty credit lines, two contact addresses, an empty rights line.
std::array<std::string, 7> InitialLogoLines();

// The mode panel's name of the shown ball zone (index 0..11) and mode:
// "Zone 7 · With ball", "Зона 7 · С мячом".
std::string ZoneModeText(Language language, int zone, bool withBall);

// What the mode panel says while a dragged player is over no grid cell.
const char* OffGridDragText(Language language);
