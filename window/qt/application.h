#pragma once

#include <QApplication>
#include <string_view>

namespace quernel {

// The program's QApplication with the last-resort report: an exception that reaches the event
// loop (a bug) is shown in a message, and then the program ends with a non-zero status. It is
// never swallowed and never passes through Qt's own code. Running out of memory is the exception:
// it is reported and the window goes on with the user's text, since the boxes make sure of the
// memory an edit needs before they change their text.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    static void ReportOutOfMemory();
    [[noreturn]] static void ReportAndEnd(std::string_view what);
};

}  // namespace quernel
