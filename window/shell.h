// The application shell: start-up shared by calc5 and calc5-script, the one place
// where an exception that leaves an event handler is caught.
#pragma once

#include <functional>

#include "number_text.h"
#include "regional_settings.h"

namespace calc5 {

class TForm1;

// Shows the exception that is being handled in the exception report; an
// exception that is not a calc5::Exception is shown by its what() text, an
// object of any other type as an empty report.
void ReportCurrentException();

// Runs one handler body. Whatever it throws is reported here, so that no
// exception unwinds through Qt's frames; the window then takes the next command.
template <typename Body>
void RunHandler(Body&& body) {
  try {
    body();
  } catch (...) {
    ReportCurrentException();
  }
}

// Qt's own texts (context menus, the fields' standard actions) in Russian, from
// Qt's translations directory; false when they cannot be loaded.
bool InstallQtTranslations();

// The application-wide look, Qt's texts and the window's accessible role; called
// once the QApplication exists.
void PrepareApplication();

// Keeps two warnings of a headless run off standard error: the offscreen platform
// cannot pass size hints to a window manager (it has none), and a session without
// a runtime folder. Everything else goes through.
void QuietPlatformWarnings();

// Start-up: reads the decimal separator, creates the application and the window,
// shows it, calls `started` with it, and runs the event loop until the window is
// closed. Returns 0 then; without a display (on a platform that needs one) a
// message that says so and EXIT_FAILURE; on a start-up failure the exception report (where a
// box can be shown) and a message on standard error, and a non-zero result.
// `program` is argv[0]; no other argument reaches the toolkit.
int RunApplication(char* program, const std::function<void(TForm1&)>& started = {});

}  // namespace calc5
