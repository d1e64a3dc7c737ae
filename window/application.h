#pragma once

#include <QApplication>
#include <string_view>

namespace quernel {

// The program's QApplication with the last-resort report: an exception that reaches the event
// loop (a bug) is shown in a message, and then the program ends with a non-zero status. It is
// never swallowed and never passes through Qt's own code. An edit that cannot get the memory it
// needs is the exception: the boxes take their memory before they change their text, so the
// edit is reported as not done and the window goes on with the user's text.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    static void ReportOutOfMemory();
    [[noreturn]] static void ReportAndEnd(std::string_view what);
};

}  // namespace quernel
