/*
 * Catches every exception thrown while an event is delivered. Running out of memory is written to
 * stderr and shown in a warning over the active window, and the loop goes on. Anything else is
 * written to stderr, shown once in a critical message and then ends the process through
 * std::_Exit, which skips destructors and atexit handlers.
 */
#include "window/qt/application.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "window/core/press.h"
#include "window/qt/accessibility.h"
#include "window/qt/form1.h"

namespace quernel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        // True tells Qt the event was handled, so it is not offered to anyone else.
        return true;
    } catch (const std::exception& failure) {
        ReportAndEnd(failure.what());
    } catch (...) {
        ReportAndEnd("an exception of unknown type");
    }
}

void Application::ReportOutOfMemory() {
    std::fputs("quernel: not enough memory for an edit; it was not done\n", stderr);
    std::fflush(stderr);
    QWidget* const window = QApplication::activeWindow();
    QMessageBox::warning(window, Form1::kCaption, QString::fromUtf8(kEditOutOfMemoryMessage));
    AnnounceFocusIn(window);
}

void Application::ReportAndEnd(std::string_view what) {
    // Set before the message's own event loop runs, so a second failure raised inside it finds it
    // true and goes straight to the exit.
    static bool reporting = false;
    const QString message =
        QString("Quernel met an error it cannot recover from and has to close:\n\n%1")
            .arg(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())));
    // simplified() folds the message's line breaks into spaces, so stderr gets one line.
    std::fprintf(stderr, "quernel: %s\n", message.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    if (!reporting) {  // a failure while the message is up ends the program at once
        reporting = true;
        QMessageBox::critical(nullptr, Form1::kCaption, message);
    }
    // What failed may have left anything half done; the program keeps no data, so it ends here.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace quernel
