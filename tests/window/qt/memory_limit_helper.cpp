// Runs the window in an address space too small for what the user asks of it, as on a machine
// short of memory: a press whose 64 MiB result cannot be held, or a paste into that result that
// cannot. Tells on standard output what the user sees: each message shown (then closed), whether
// the boxes kept their text, and whether the window still converts a small list afterwards.
// Usage: memory_limit_helper press BUDGET_MIB | paste BUDGET_MIB
//   press: the press runs with BUDGET_MIB of address space left
//   paste: the press runs unlimited; Ctrl+A, Ctrl+C in Text2, then Ctrl+End, Ctrl+V there runs
//          with BUDGET_MIB left
#include <sys/resource.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/bound_lists.h"
#include "window/qt/application.h"
#include "window/qt/form1.h"
#include "window/qt/text_box.h"

namespace {

// One line per message on the screen: "shown <title>: <text>".
void TellAndCloseShownMessages() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* message = qobject_cast<QMessageBox*>(widget);
        if (message != nullptr && message->isVisible()) {
            std::printf("shown %s: %s\n", qPrintable(message->windowTitle()),
                        qPrintable(message->text().simplified()));
            std::fflush(stdout);
            message->close();
        }
    }
}

// The address space in use, from /proc/self/statm (its first field, in pages).
rlim_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * 4096;
}

void LimitTo(rlim_t budget_mib) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = AddressSpaceInUse() + budget_mib * 1024 * 1024;
    setrlimit(RLIMIT_AS, &limit);
}

void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);  // through the application, as a user's key goes
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &release);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const std::string scenario = argv[1];
    const auto budget_mib = static_cast<rlim_t>(std::atoi(argv[2]));
    quernel::Application application(argc, argv);
    QTimer closer;
    closer.callOnTimeout(TellAndCloseShownMessages);
    closer.start(10);

    quernel::Form1 form1;
    form1.show();
    auto* text1 = form1.findChild<quernel::TextBox*>("Text1");
    auto* text2 = form1.findChild<quernel::TextBox*>("Text2");
    auto* command1 = form1.findChild<QPushButton*>("Command1");
    form1.findChild<QRadioButton*>("Option1")->setChecked(true);

    // A list whose result is 64 MiB, the most the engine makes.
    const quernel::testing::BoundList list = quernel::testing::MakeBoundList(
        quernel::UnpatchMode::TarrowFormat, 0, quernel::testing::BoundOutcome::AtBound);
    text1->SetCodeListText(list.input);
    const std::string before = "from before\r\n";
    text2->SetCodeListText(before);

    if (scenario == "press") {
        LimitTo(budget_mib);
        command1->click();
    } else {
        command1->click();
        text2->setFocus();
        Key(text2, Qt::Key_A, Qt::ControlModifier);
        Key(text2, Qt::Key_C, Qt::ControlModifier);
        Key(text2, Qt::Key_End, Qt::ControlModifier);
        LimitTo(budget_mib);
        Key(text2, Qt::Key_V, Qt::ControlModifier);
    }

    std::printf("Text1 %s\n", text1->CodeListText() == list.input ? "kept the list" : "changed");
    const std::string_view output = text2->CodeListText();
    const std::string& result = list.expected_output;
    std::printf("Text2 %s\n", output == before   ? "kept its text"
                              : output == result ? "holds the result"
                              : output.size() == 2 * result.size() && output.starts_with(result) &&
                                      output.ends_with(result)
                                  ? "holds the result twice"
                              : output.empty() ? "is empty"
                                               : "holds something else");

    // The window goes on: a small list converts, still within the limit.
    text1->SetCodeListText("Alpha|50000304 0001    20100000 0010|");
    command1->click();
    std::printf("then Text2 %s\n",
                text2->CodeListText() ==
                        "Alpha 1|20100000 0010|\r\nAlpha 2|20100004 0011|\r\nAlpha 3|20100008 "
                        "0012|\r\n"
                    ? "holds the small result"
                    : "does not hold the small result");
    return 0;
}
