/*
 * Turns the answer to the question into one yes or no for the caller, running `save` only on Save
 * and passing its result on as it is.
 */
#include "platform/UnsavedChanges.h"

#include "platform/Dialogs.h"

namespace platform {

bool MaySetChangesAside(QWidget* parent, const QString& caption, const QString& text,
                        const std::function<bool()>& save) {
    MessageBoxRequest question;
    question.caption = caption;
    question.text = text;
    question.buttons = MessageButtons::SaveDiscardCancel;
    question.icon = MessageIcon::Warning;
    switch (ShowMessageBox(parent, question)) {
    case MessageAnswer::Save: return save();
    case MessageAnswer::Discard: return true;
    default: return false;
    }
}

}  // namespace platform
