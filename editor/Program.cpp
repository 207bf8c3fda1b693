#include "editor/Program.h"

#include <QApplication>
#include <exception>

#include "editor/Mainunit.h"
#include "platform/Dialogs.h"

int RunPitchwright(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Pitchwright"));
    try {
        TMainForm form;
        form.show();
        app.exec();
    } catch (const std::exception& error) {
        // Failing to build the window is reported, and the program ends as usual.
        platform::MessageBoxRequest request;
        request.caption = QStringLiteral("Pitchwright");
        request.text = QString::fromLocal8Bit(error.what());
        request.buttons = platform::MessageButtons::Ok;
        request.icon = platform::MessageIcon::Stop;
        platform::ShowMessageBox(nullptr, request);
    }
    return 0;
}
