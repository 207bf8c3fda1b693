// The choices of File > Export Tactic Sheet before the file is named: whether
// the second tactic is drawn on every small pitch (offered, and ticked, when
// one is loaded) and whether a PNG is made at 300 dpi instead of 150. The
// file type (PDF or PNG) is the save dialog's.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "editor/tactic/Captions.h"

class QCheckBox;

struct SheetExportChoice {
    bool drawSecond = false;
    bool highResolution = false;  // PNG at 300 dpi
};

class SheetExportDialog : public QDialog {
    Q_OBJECT

public:
    SheetExportDialog(bool secondLoaded, Language language, QWidget* parent = nullptr);
    SheetExportChoice Choice() const;

    QCheckBox* DrawSecond = nullptr;
    QCheckBox* HighResolution = nullptr;
};

// Shows the dialog; nothing when the user cancels. Replaceable for tests.
using SheetExportAsker = std::function<std::optional<SheetExportChoice>(QWidget*, bool secondLoaded, Language)>;
std::optional<SheetExportChoice> AskSheetExport(QWidget* parent, bool secondLoaded, Language language);
SheetExportAsker ReplaceSheetExportDialog(SheetExportAsker asker);
