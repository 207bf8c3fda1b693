// The small pictures of the window's bitmap buttons, drawn by code.
#pragma once

#include <QIcon>

namespace button_pictures {

// A 16 x 16 floppy disk, with a grey look of its own for the disabled button.
QIcon SaveIcon();
// Small flags beside the language buttons' captions.
QIcon RussianFlag();
QIcon EnglishFlag();

}  // namespace button_pictures
