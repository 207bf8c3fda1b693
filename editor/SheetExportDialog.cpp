/*
 * Asks for the sheet export's two choices, either in a modal dialog or through a replacement
 * function. AskSheetExport calls the replacement when one is set; otherwise it runs the dialog and
 * reads the boxes once it is accepted. The replacement is a single object shared by the whole
 * program, so it stays in force until it is swapped again.
 */
#include "editor/SheetExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <utility>

namespace {

// Made empty on first use, and empty means the real dialog. Returning a reference lets callers
// read and replace the same object.
SheetExportAsker& CurrentAsker() {
    static SheetExportAsker asker;
    return asker;
}

}  // namespace

SheetExportDialog::SheetExportDialog(bool secondLoaded, Language language, QWidget* parent) : QDialog(parent) {
    const bool russian = language == Language::Russian;
    setObjectName("SheetExportDialog");
    setWindowTitle(russian ? QStringLiteral("Сохранить лист тактики") : QStringLiteral("Export Tactic Sheet"));
    auto* layout = new QVBoxLayout(this);
    DrawSecond = new QCheckBox(russian ? QStringLiteral("Показать доп. тактику на каждом поле")
                                       : QStringLiteral("Draw the second tactic on every pitch"),
                               this);
    DrawSecond->setObjectName("DrawSecond");
    // Without a second tactic the box stays visible, but greyed and unticked.
    DrawSecond->setEnabled(secondLoaded);
    DrawSecond->setChecked(secondLoaded);
    HighResolution = new QCheckBox(russian ? QStringLiteral("PNG в 300 точек на дюйм (вместо 150)")
                                           : QStringLiteral("PNG at 300 dpi (instead of 150)"),
                                   this);
    HighResolution->setObjectName("HighResolution");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(DrawSecond);
    layout->addWidget(HighResolution);
    layout->addWidget(buttons);
}

SheetExportChoice SheetExportDialog::Choice() const {
    // The box is a public member and code can tick it while it is disabled, so being enabled is
    // required as well.
    return {DrawSecond->isEnabled() && DrawSecond->isChecked(), HighResolution->isChecked()};
}

std::optional<SheetExportChoice> AskSheetExport(QWidget* parent, bool secondLoaded, Language language) {
    if (CurrentAsker()) return CurrentAsker()(parent, secondLoaded, language);
    SheetExportDialog dialog(secondLoaded, language, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Hands back the previous function so that a test can restore it afterwards; passing an empty one
// brings the dialog back.
SheetExportAsker ReplaceSheetExportDialog(SheetExportAsker asker) {
    return std::exchange(CurrentAsker(), std::move(asker));
}
