// The editor's program entry after the application object exists: names the
// application, builds the main window, runs the message loop and returns the
// exit status (0; the start-up warning may end the process with -1 before).
//
// main() only creates the QApplication and calls this, so a test program can
// run the same start-up with its own dialog answers installed.
#pragma once

class QApplication;

int RunPitchwright(QApplication& app);
