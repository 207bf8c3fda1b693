/*
 * Supplies the window's and the menu bar's texts in English and Russian, plus a few strings chosen
 * or put together at run time. The captions sit in two constant tables handed out as spans: a
 * caller finds a row by control name and item and takes the text for its language. The logo
 * credits, the zone text and the drag text take the language as an argument instead. The current
 * language is not remembered here, so after a switch the texts have to be asked for again.
 */
#include "editor/tactic/Captions.h"

namespace {

// A row is identified by control and item together, because a radio group's name repeats:
// CheckMainColor has item -1 for its own caption and items 0 to 3 for its choices. Every row must
// give both texts, since Caption::Text returns the stored pointer as it is and a left-out Russian
// text would be null. The array's size comes from its rows, so a new row reaches callers with no
// count to update.
constexpr Caption kCaptions[] = {
    // General tab.
    {"TabGeneral", -1, "General", "Основная"},
    {"LabelTT", -1, "Team instructions", "Командные установки"},
    {"LabelPT", -1, "Players instructions", "Установки игрокам"},
    {"HideNo", -1, "Hide \"No\"", "Спрятать \"No\""},
    {"HideTeam", -1, "Hide \"Team\"", "Спрятать \"Team\""},
    // Compare tab.
    {"TabCompare", -1, "Compare", "Сравнение"},
    {"AttackLab", -1, "Attacking potential", "Атакующий потенциал"},
    {"T1Att", -1, "Main Tactic", "Основная тактика"},
    {"T2Att", -1, "Second tactic", "Доп. тактика"},
    {"PoorA", -1, "VeryPoor", "Убогий"},
    {"NormalA", -1, "Normal", "Нормально"},
    {"SuperA", -1, "Superb", "Круто"},
    {"DefenceLab", -1, "Defence potential", "Защитный потенциал"},
    {"T1Def", -1, "Main Tactic", "Основная тактика"},
    {"T2Def", -1, "Second tactic", "Доп. тактика"},
    {"PoorD", -1, "VeryPoor", "Убогий"},
    {"NormalD", -1, "Normal", "Нормально"},
    {"SuperD", -1, "Superb", "Круто"},
    // Anti tab.
    {"TabAnti", -1, "Anti", "Анти"},
    {"BtnOffSide", -1, "Make \"real\" offside trap", "Сделать \"настоящие\" оффсайды"},
    {"BtnMarking", -1, "Make marking more close", "Сделать опеку более жесткой"},
    {"Warning", -1, "These features are tested!", "Эти примочки тестируются!"},
    // Options tab.
    {"TabOptions", -1, "Options", "Настройки"},
    {"GeneralOptions", -1, "General Options", "Основные настройки"},
    {"CheckHints", -1, "Show hints", "Показывать подсказки"},
    {"ReserveCopy", -1, "Reserve copy", "Резервное копирование"},
    {"ImageOptions", -1, "Image Options", "Настройка картинки"},
    {"CheckMainColor", -1, "Main tactic colors", "Основная тактика"},
    {"CheckMainColor", 0, "Zenit", "Зенит"},
    {"CheckMainColor", 1, "CSKA", "ЦСКА"},
    {"CheckMainColor", 2, "AC Milan", "Милан"},
    {"CheckMainColor", 3, "Custom", "Другое"},
    {"CheckSecondColor", -1, "Second tactic colors", "Доп.тактика"},
    {"CheckSecondColor", 0, "Spartak M", "Мясо"},
    {"CheckSecondColor", 1, "Alania", "Алания"},
    {"CheckSecondColor", 2, "Internazionale", "Интер"},
    {"CheckSecondColor", 3, "Custom", "Другое"},
    {"SmoothMove", -1, "Smooth movement", "Сглаживать движение"},
    {"ClearBack", -1, "Text without background", "Текст без фона"},
    {"HideLogo", -1, "Hide logo", "Спрятать титры"},
    // Pitch panel and load panel.
    {"WithBall", -1, "With Ball", "С мячом"},
    {"WithoutBall", -1, "Without Ball", "Без мяча"},
    {"LabelT1", -1, "Main tactic", "Основная тактика"},
    {"LabelT2", -1, "Second tactic", "Доп. тактика"},
};

// The & marks a menu's keyboard letter and appears only in the five titles File, Edit, View,
// Tactic and Help. Within each language those letters differ, and a new title should keep them so.
// No control name repeats, and the order of rows carries no meaning here: ActionSaveAs comes after
// MenuEdit, not next to ActionSave.
constexpr Caption kMenuCaptions[] = {
    {"MenuFile", -1, "&File", "&Файл"},
    {"ActionOpenMain", -1, "Open Main Tactic…", "Открыть основную тактику…"},
    {"ActionOpenSecond", -1, "Open Second Tactic…", "Открыть доп. тактику…"},
    {"ActionTacticLibrary", -1, "Tactic Library…", "Библиотека тактик…"},
    {"ActionSave", -1, "Save", "Сохранить"},
    {"ActionExportPicture", -1, "Export Picture…", "Сохранить картинку…"},
    {"ActionQuit", -1, "Quit", "Выход"},
    {"MenuEdit", -1, "&Edit", "&Правка"},
    {"ActionUndo", -1, "Undo", "Отменить"},
    {"ActionRedo", -1, "Redo", "Повторить"},
    {"ActionCopyZone", -1, "Copy Zone To…", "Копировать зону в…"},
    {"ActionMirrorZone", -1, "Mirror Zone", "Отразить зону"},
    {"ActionSaveAs", -1, "Save As…", "Сохранить как…"},
    {"ActionExportSheet", -1, "Export Tactic Sheet…", "Сохранить лист тактики…"},
    {"ActionExportAnimation", -1, "Export Animation…", "Сохранить анимацию…"},
    {"ActionPrintPreview", -1, "Print Preview…", "Предварительный просмотр…"},
    {"ActionPrint", -1, "Print…", "Печать…"},
    {"ActionCopyText", -1, "Copy as Text", "Копировать как текст"},
    {"ActionCopyForum", -1, "Copy for Forum", "Копировать для форума"},
    {"ActionCopyPicture", -1, "Copy Picture", "Копировать картинку"},
    {"ActionCopyShareCode", -1, "Copy Share Code", "Копировать код тактики"},
    {"ActionImportShareCode", -1, "Import Share Code…", "Импорт кода тактики…"},
    {"ActionFillBetween", -1, "Fill Between Zones…", "Заполнить между зонами…"},
    {"MenuLineTools", -1, "Line Tools", "Линия"},
    {"ActionPushUp", -1, "Push Up", "Поднять"},
    {"ActionDropBack", -1, "Drop Back", "Опустить"},
    {"ActionNarrow", -1, "Narrow", "Сузить"},
    {"ActionWiden", -1, "Widen", "Расширить"},
    {"ActionAlignAcross", -1, "Align Across", "Выровнять поперёк"},
    {"MenuApplyToZones", -1, "Apply to Zones…", "Применить к зонам…"},
    {"ActionPushUpZones", -1, "Push Up…", "Поднять…"},
    {"ActionDropBackZones", -1, "Drop Back…", "Опустить…"},
    {"ActionNarrowZones", -1, "Narrow…", "Сузить…"},
    {"ActionWidenZones", -1, "Widen…", "Расширить…"},
    {"ActionAlignAcrossZones", -1, "Align Across…", "Выровнять поперёк…"},
    {"MenuView", -1, "&View", "&Вид"},
    {"ActionShowBall", -1, "Show Ball", "Показывать мяч"},
    {"ActionPlay", -1, "Play / Pause", "Играть / Пауза"},
    {"ActionStopPlay", -1, "Stop Play", "Остановить"},
    {"MenuPlayRoute", -1, "Play Route", "Маршрут мяча"},
    {"ActionRoute0", -1, "Up the Left", "По левому флангу"},
    {"ActionRoute1", -1, "Up the Middle", "По центру"},
    {"ActionRoute2", -1, "Up the Right", "По правому флангу"},
    {"ActionRoute3", -1, "Across the First Quarter", "Поперёк первой четверти"},
    {"ActionRoute4", -1, "Across the Second Quarter", "Поперёк второй четверти"},
    {"ActionRoute5", -1, "Across the Third Quarter", "Поперёк третьей четверти"},
    {"ActionRoute6", -1, "Across the Fourth Quarter", "Поперёк четвёртой четверти"},
    {"ActionRoute7", -1, "All Twelve Zones", "Все двенадцать зон"},
    {"ActionMarkProblems", -1, "Mark Problems on the Pitch", "Отмечать проблемы на поле"},
    {"ActionShowChanges", -1, "Show Changes", "Показывать изменения"},
    {"MenuTactic", -1, "&Tactic", "&Тактика"},
    {"ActionCheckTactic", -1, "Check…", "Проверить…"},
    {"ActionChangesSinceSaved", -1, "Changes Since Saved…", "Изменения с сохранения…"},
    {"ActionDifferences", -1, "Differences from Second Tactic…", "Отличия от доп. тактики…"},
    {"MenuHelp", -1, "&Help", "&Справка"},
    {"ActionAbout", -1, "About", "О программе"},
};

}  // namespace

// Russian is the only value tested for, here and in the functions below, so everything else falls
// back to English. A third language would show English until each of them had a branch for it.
Language LanguageForTag(int tag) { return tag == 1 ? Language::Russian : Language::English; }

// The span refers to a constant array that lives for the whole run, so it can be kept and copied
// freely. The same holds for MenuCaptionTable.
std::span<const Caption> CaptionTable() { return kCaptions; }

std::span<const Caption> MenuCaptionTable() { return kMenuCaptions; }

LogoCredits LogoCreditsFor(Language language) {
    // "Идея" and one space match the five letters of "Автор", so both colons are the sixth
    // character; in English "Idea" takes two spaces to match "Author". Count letters, not bytes,
    // when changing a label: a Cyrillic letter takes two bytes in UTF-8.
    if (language == Language::Russian)
        return {"Идея : команда Pitchwright", "Автор: команда Pitchwright",
                "(c) Проект Pitchwright"};
    return {"Idea  : Pitchwright team", "Author: Pitchwright team", "(c) Pitchwright project"};
}

std::array<std::string, 7> InitialLogoLines() {
    return {"", "Pitchwright™", "", "", "idea@pitchwright.example", "author@pitchwright.example",
            ""};
}

// With Russian, zone 0 and withBall false the result is "Зона 1 · Без мяча".
std::string ZoneModeText(Language language, int zone, bool withBall) {
    const bool russian = language == Language::Russian;
    std::string text = russian ? "Зона " : "Zone ";
    // Zones count from 0 in the code and from 1 on screen. The number is not limited here, so the
    // caller has to keep it within 0..11.
    text += std::to_string(zone + 1);
    // The dot is outside ASCII, so the text's size() in bytes is larger than its number of
    // characters, in English too.
    text += " · ";
    if (russian)
        text += withBall ? "С мячом" : "Без мяча";
    else
        text += withBall ? "With ball" : "Without ball";
    return text;
}

// The result is a string literal: the pointer stays valid for the whole run and must not be freed.
const char* OffGridDragText(Language language) {
    return language == Language::Russian ? "Отпустите здесь — игрок останется на месте"
                                         : "Release here: the player stays where he was";
}
