/*
 * Drives the Qt window Form1 through its real controls: init makes and shows a fresh window for
 * each test and finds its controls by object name, cleanup destroys it, and the tests act through
 * mouse clicks, key presses and raw Scintilla messages sent to each TextBox. They check the start
 * state, the layout and tab order, what a press of Command1 does to Text1, Text2 and the summary
 * label in each mode, and how a failure shows a modal warning and then selects and centres the
 * failing lines in Text1. Further tests cover the F8 marks for unusual lines, keyboard shortcuts,
 * accessibility, clipboard and paste conversion, and editing a result of over two million lines.
 * Expected values come from the engine's own functions and the shared failing and bound lists, so
 * the window is checked against the engine rather than against copied text.
 */
#include "window/qt/form1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/diagnosis/run_summary.h"
#include "engine/diagnosis/unusual_lines.h"
#include "tests/engine/failing_lists.h"
#include "tests/support/bound_lists.h"
#include "window/core/press.h"
#include "window/qt/text_box.h"

namespace {

using quernel::TextBox;

// A box's whole text as the window reads it (CR LF line breaks).
QByteArray CodeList(const TextBox* box) {
    // The box's bytes are copied into a QByteArray so they compare directly with the QByteArray
    // rows; the size is cast to Qt's qsizetype.
    const std::string_view text = box->CodeListText();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Puts the bytes into the box as they are: the copy test sets bytes that are not valid UTF-8 and
// reads them back unchanged.
void SetCodeList(TextBox* box, const QByteArray& text) {
    box->SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

// Sends a raw Scintilla message with both parameters defaulting to 0 and returns its result; used
// for positions, lines and scrolling.
long Send(const TextBox* box, unsigned int message, unsigned long w = 0, long l = 0) {
    return box->SendScintilla(message, w, l);
}

bool HasFocus(const QWidget* control) {
    return QApplication::focusWidget() == control;
}

// Whether the box's caret stands on a line in sight.
bool CaretInSight(const TextBox* box) {
    const long line = Send(box, TextBox::SCI_LINEFROMPOSITION,
                           static_cast<unsigned long>(Send(box, TextBox::SCI_GETCURRENTPOS)));
    const long first = Send(box, TextBox::SCI_GETFIRSTVISIBLELINE);
    return first <= line && line < first + Send(box, TextBox::SCI_LINESONSCREEN);
}

// The benchmark's Tarrow list: 500 entries of 4095 lines, 2,047,500 output lines.
QByteArray BulkTarrowList() {
    // Each entry's target address is 0x20100000 plus entry times 0x10000, written in upper-case
    // hex, so entry 0 starts at 20100000 and entry 499 at 22030000.
    QByteArray list;
    for (int entry = 0; entry < 500; ++entry) {
        list += QByteArray("Item|500FFF04 0001    ") +
                QByteArray::number(0x20100000 + entry * 0x10000, 16).toUpper() + " 0010|\r\n";
    }
    return list;
}

// The same list as in the core press test; a Plain Text press gives the three lines of
// kPlainOutput.
const QByteArray kPlainInput = "50000302 0001\r\n80010000 0005";
const QByteArray kPlainOutput = "80010000 0005\r\n80010002 0006\r\n80010004 0007\r\n";

}  // namespace

// The control pointers belong to form_. init sets them for each test, and they are not used after
// cleanup destroys the window.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<quernel::Form1> form_;
    TextBox* text1_ = nullptr;
    TextBox* text2_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QPushButton* command1_ = nullptr;

    // A real mouse click, so the press goes through the button's signals as a user's click does.
    void Press() { QTest::mouseClick(command1_, Qt::LeftButton); }

    // Presses Command1 and closes the warning that the press shows; returns the warning's text.
    QString PressExpectingWarning() {
        // The warning is modal, so Press() does not return until it closes. The timer, started
        // before the click, fires every 10 ms inside the box's event loop, checks that the wait
        // cursor is gone, takes the text and closes the box. If no box appears, shown stays empty
        // and the timer ends with this function.
        QString shown;
        QTimer closer;
        closer.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // A failed QVERIFY here returns only from the lambda; the test still records the
                // failure.
                QVERIFY(QApplication::overrideCursor() == nullptr);  // the wait is over
                shown = box->text();
                box->close();
            }
        });
        closer.start(10);
        Press();
        return shown;
    }

private slots:
    void init() {
        form_ = std::make_unique<quernel::Form1>();
        form_->show();
        // Focus checks need an active window; without this wait, focusWidget() could still be
        // null.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        text1_ = form_->findChild<TextBox*>("Text1");
        text2_ = form_->findChild<TextBox*>("Text2");
        option1_ = form_->findChild<QRadioButton*>("Option1");
        option2_ = form_->findChild<QRadioButton*>("Option2");
        command1_ = form_->findChild<QPushButton*>("Command1");
        QVERIFY(text1_ && text2_ && option1_ && option2_ && command1_);
    }
    void cleanup() { form_.reset(); }

    void startState() {
        QCOMPARE(form_->objectName(), "Form1");
        QCOMPARE(form_->windowTitle(), "Quernel v1.1");
        // The design size in pixels.
        QCOMPARE(form_->size(), QSize(614, 482));
        QVERIFY(form_->windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(form_->windowIcon().availableSizes().contains(QSize(32, 32)));
        // The monochrome icon is a separate resource, loaded on its own to check its size.
        const QImage mono(":/icon/quernel-32-mono.xpm");
        QCOMPARE(mono.size(), QSize(32, 32));
        QVERIFY(CodeList(text1_).isEmpty());
        QVERIFY(CodeList(text2_).isEmpty());
        QVERIFY(!option1_->isChecked());
        QVERIFY(!option2_->isChecked());
        QCOMPARE(QApplication::focusWidget(), text1_);
        QVERIFY(!text1_->hasSelectedText());
        // Command1 is neither default nor auto-default, so Return typed in a box breaks a line
        // instead of pressing it (see enterInsertsALineBreakAndPressesNothing).
        QVERIFY(!command1_->isDefault());
        QVERIFY(!command1_->autoDefault());
        // Plain text boxes in the window's font: no wrapping, both scroll bars, no margin beside
        // the text, no colouring of the text by a language.
        for (TextBox* box : {text1_, text2_}) {
            QCOMPARE(box->wrapMode(), TextBox::WrapNone);
            QVERIFY(!box->isReadOnly());
            QVERIFY(box->lexer() == nullptr);
            QVERIFY(box->horizontalScrollBar()->isVisible());
            QVERIFY(box->verticalScrollBar()->isVisible());
            for (int margin = 0; margin < box->margins(); ++margin) {
                QCOMPARE(box->marginWidth(margin), 0);
            }
            QCOMPARE(box->folding(), TextBox::NoFoldStyle);
            // SCI_STYLEGETFONT writes style 0's face name into the buffer; zeroing all 128 bytes
            // keeps the string terminated.
            char face[128] = {};
            box->SendScintilla(TextBox::SCI_STYLEGETFONT, 0UL, face);
            QCOMPARE(QString(face), QFontInfo(form_->font()).family());
            // The editor's point size must equal the window font's, as the face name did.
            QCOMPARE(Send(box, TextBox::SCI_STYLEGETSIZE), form_->font().pointSize());
        }
    }

    // Every control: its kind, caption, place (pixels at 96 dpi), and its stop in the tab order
    // (-1: takes no focus). A control whose caption would be cut is wider than given, up to the
    // free space on its right (freeWidth); every other one keeps its width.
    void layout_data() {
        // Places are pixels at 96 dpi; the five rows shared with the core layout test equal its
        // PixelPlace values at 96 dpi. freeWidth bounds how far a control may widen to fit its
        // caption.
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("freeWidth");
        QTest::addColumn<int>("tabStop");
        // clang-format off
        QTest::newRow("Label2")   << QByteArray("QLabel")         << "Quernel v1.1"  << QRect(120,   8, 313,  33) << 494 << -1;
        QTest::newRow("Option1")  << QByteArray("QRadioButton")   << "Tarrow Format" << QRect(272,  64,  81,  17) << 104 <<  3;
        QTest::newRow("Option2")  << QByteArray("QRadioButton")   << "Plain Text"    << QRect(376,  64,  81,  17) << 238 <<  4;
        QTest::newRow("Label1")   << QByteArray("QLabel")         << "Input "        << QRect( 32,  72,  57,  16) << 240 << -1;
        QTest::newRow("Text1")    << QByteArray("quernel::TextBox") << ""            << QRect( 32,  88, 553, 137) << 553 <<  0;
        QTest::newRow("Command1") << QByteArray("QPushButton")    << "Unpatch!"      << QRect(232, 256, 145,  25) << 382 <<  2;
        QTest::newRow("Label3")   << QByteArray("QLabel")         << "Output"        << QRect( 32, 296,  97,  16) << 582 << -1;
        QTest::newRow("Text2")    << QByteArray("quernel::TextBox") << ""            << QRect( 32, 312, 553, 129) << 553 <<  1;
        // Label4's caption is empty in the table: its text varies, so the test only requires that
        // it is not empty.
        QTest::newRow("Label4")   << QByteArray("QLabel")         << ""              << QRect(104, 448, 361,  17) << 510 << -1;
        // clang-format on
    }
    void layout() {
        QFETCH(QByteArray, kind);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(int, freeWidth);
        QFETCH(int, tabStop);
        // The data tag is the control's object name.
        auto* control = form_->findChild<QWidget*>(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), form_.get());
        QCOMPARE(QByteArray(control->metaObject()->className()), kind);
        QVERIFY(control->isVisible() && control->isEnabled());

        // Position and height must match the design exactly; only the width may differ.
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->height(), place.height());
        const int needed = control->sizeHint().width();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (!caption.isEmpty()) {
                QCOMPARE(label->text(), caption);
            }
            QVERIFY(!label->text().isEmpty());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
        }
        // Boxes keep their width. Other controls take max(design, min(sizeHint, freeWidth)):
        // Option1, given 81 with 104 free, is 95 wide if it needs 95, or 104 if it needs 120; then
        // the cut check below fails, since the caption does not fit the free space.
        if (kind == "quernel::TextBox") {
            QCOMPARE(control->width(), place.width());
        } else {
            QCOMPARE(control->width(), std::max(place.width(), std::min(needed, freeWidth)));
            QVERIFY2(needed <= control->width(), "caption cut");
        }

        // tabStop counts the focusable controls before this one in the focus chain from Text1.
        if (tabStop < 0) {
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        } else {
            // From Text1, each of the tabStop steps skips widgets that take no focus or are
            // hidden. The stop may be a child inside the control, which isAncestorOf allows.
            QWidget* stop = text1_;
            for (int i = 0; i < tabStop; ++i) {
                do {
                    stop = stop->nextInFocusChain();
                } while (stop->focusPolicy() == Qt::NoFocus || !stop->isVisible());
            }
            QVERIFY(stop == control || control->isAncestorOf(stop));
        }
    }

    // The two radio buttons are one group: Tab visits the group once, at its focused (or
    // checked) button, and the arrow keys move within it.
    void tabMovesFocusBothWays() {
        // Each key is sent to the focused widget, and focus must then stand on the next expected
        // stop.
        const auto walk = [](Qt::Key key, const QList<QWidget*>& stops) {
            for (QWidget* stop : stops) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QVERIFY(HasFocus(stop));
            }
        };
        // With no button checked, Tab goes Text1, Text2, Command1, Option1 and back to Text1; the
        // group gets one stop, at Option1.
        walk(Qt::Key_Tab, {text2_, command1_, option1_, text1_});
        walk(Qt::Key_Backtab, {option1_, command1_, text2_, text1_});
        // Backtab from Text1 reaches the group at Option1, and Right then moves within it to
        // Option2.
        walk(Qt::Key_Backtab, {option1_});
        walk(Qt::Key_Right, {option2_});
        walk(Qt::Key_Tab, {text1_});
        // The group's stop is now Option2, the button that last had focus, both from Tab and from
        // Backtab.
        walk(Qt::Key_Backtab, {option2_, command1_});
        // Tab and Backtab in the boxes moved the focus and typed nothing.
        QVERIFY(CodeList(text1_).isEmpty());  // no tab character went in
        QVERIFY(CodeList(text2_).isEmpty());
    }

    // With no button checked, a press leaves both boxes as they were and shows no warning.
    void pressWithNoFormatChangesNothing() {
        SetCodeList(text1_, kPlainInput);
        SetCodeList(text2_, "typed\r\n");
        Press();
        QCOMPARE(CodeList(text1_), kPlainInput);
        QCOMPARE(CodeList(text2_), QByteArray("typed\r\n"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Typed text in Text2 is replaced whole; Text1 stays as the user left it.
    void pressRunsTheChosenFormat_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("Plain Text") << "Option2" << kPlainInput << kPlainOutput;
        QTest::newRow("Tarrow Format")
            << "Option1" << QByteArray("Alpha|50000304 0001    20100000 0010|")
            << QByteArray(
                   "Alpha 1|20100000 0010|\r\nAlpha 2|20100004 0011|\r\nAlpha 3|20100008 "
                   "0012|\r\n");
        QTest::newRow("empty input empties Text2") << "Option2" << QByteArray() << QByteArray();
    }
    void pressRunsTheChosenFormat() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        // click() sets the radio button as a user's click would.
        form_->findChild<QRadioButton*>(option)->click();
        SetCodeList(text1_, input);
        SetCodeList(text2_, "typed by hand\r\nover two lines");
        Press();
        QCOMPARE(CodeList(text2_), output);
        QCOMPARE(CodeList(text1_), input);
        // The second press must give the same output again, not the output twice.
        Press();  // a second press replaces, never appends
        QCOMPARE(CodeList(text2_), output);
    }

    void outputShownFromItsBeginning() {
        // 200 lines of 300 bytes; the box is scrolled to its end and 1000 pixels to the right, so
        // the checks after the press have something to undo.
        SetCodeList(text2_, (QByteArray(300, 'x') + "\r\n").repeated(200));
        Send(text2_, TextBox::SCI_DOCUMENTEND);
        Send(text2_, TextBox::SCI_SETXOFFSET, 1000);
        QVERIFY(Send(text2_, TextBox::SCI_GETFIRSTVISIBLELINE) > 0);
        QVERIFY(Send(text2_, TextBox::SCI_GETXOFFSET) > 0);
        option2_->click();
        // Output of 100 lines ending in CR LF, which the editor counts as 101 lines, the last one
        // empty.
        SetCodeList(text1_, "50006402 0001\r\n80010000 0005");  // 100 lines
        Press();
        QCOMPARE(text2_->lines(), 101);
        QCOMPARE(Send(text2_, TextBox::SCI_GETCURRENTPOS), 0);
        QVERIFY(!text2_->hasSelectedText());
        QCOMPARE(Send(text2_, TextBox::SCI_GETFIRSTVISIBLELINE), 0);
        QCOMPARE(Send(text2_, TextBox::SCI_GETXOFFSET), 0);
    }

    void failingRunWarnsAndKeepsEverything_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("warning");
        // A repeater code with no line after it.
        QTest::newRow("repeater code on the last line")
            << "Option2" << QByteArray("5") << "line 1: NoNextLine: ";
        // 721 entries of 4095 lines each would make more than 64 MiB.
        QTest::newRow("output past 64 MiB")
            << "Option1" << QByteArray("E|500FFF04 0001    20100000 0010|\r\n").repeated(721)
            << "line 721: OutOfRange: the output would grow past 64 MiB";
        // After a long stretch of lines that make no output, which once let the output pass the
        // bound and write past its memory.
        using quernel::testing::BoundOutcome;
        // Lists from MakeBoundList that pass the bound by one line or far, after stretches of
        // lines that make no output; each row's warning names the list's own failing line.
        const std::pair<const char*, BoundOutcome> bound_rows[] = {
            {"Option1", BoundOutcome::OneOver},
            {"Option1", BoundOutcome::FarOver},
            {"Option2", BoundOutcome::FarOver},
        };
        for (const auto& [option, outcome] : bound_rows) {
            const auto mode = QString(option) == "Option1" ? quernel::UnpatchMode::TarrowFormat
                                                           : quernel::UnpatchMode::PlainText;
            const quernel::testing::BoundList list =
                quernel::testing::MakeBoundList(mode, 700 * 1024, outcome);
            // The row name joins the button with the outcome's name, so that the three rows
            // differ.
            const QByteArray name =
                QByteArray(option) + " after silent lines, " +
                QByteArray::fromStdString(std::string(quernel::testing::BoundOutcomeName(outcome)));
            QTest::newRow(name.constData())
                << option << QByteArray::fromStdString(list.input)
                << QString("line %1: OutOfRange: the output would grow past 64 MiB")
                       .arg(list.failing_line);
        }
    }

    void failingRunWarnsAndKeepsEverything() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        QFETCH(QString, warning);
        auto* chosen = form_->findChild<QRadioButton*>(option);
        chosen->click();
        SetCodeList(text1_, input);
        SetCodeList(text2_, "from before\r\n");
        // Text1 and Text2 were both set first, so the checks below can show that a failure touches
        // neither.
        const QString shown = PressExpectingWarning();
        QVERIFY2(shown.contains(warning), qPrintable(shown));
        QCOMPARE(CodeList(text1_), input);
        QCOMPARE(CodeList(text2_), QByteArray("from before\r\n"));
        // The failure must not uncheck the mode that was chosen.
        QVERIFY(chosen->isChecked());
        QVERIFY(form_->isVisible());

        // A good press afterwards shows that the failure left nothing behind that stops the window
        // working.
        option2_->click();
        SetCodeList(text1_, kPlainInput);  // and the window goes on working
        Press();
        QCOMPARE(CodeList(text2_), kPlainOutput);
    }

    void enterInsertsALineBreakAndPressesNothing() {
        option2_->click();
        SetCodeList(text2_, "kept");
        text1_->setFocus();
        QTest::keyClicks(text1_, "50000302 0001");
        // Return and keypad Enter in Text1 each add a CR LF and press nothing: Text2 keeps "kept"
        // though Option2 is checked.
        QTest::keyClick(text1_, Qt::Key_Return);
        QTest::keyClicks(text1_, "80010000 0005");
        QTest::keyClick(text1_, Qt::Key_Enter);
        QCOMPARE(CodeList(text1_), kPlainInput + "\r\n");
        QCOMPARE(CodeList(text2_), QByteArray("kept"));
    }

    void spacePressesTheFocusedButton() {
        option2_->click();
        SetCodeList(text1_, kPlainInput);
        command1_->setFocus();
        // Space on a focused button is Qt's usual way of clicking it.
        QTest::keyClick(command1_, Qt::Key_Space);
        QCOMPARE(CodeList(text2_), kPlainOutput);
    }

    // Enter and Return press the focused button as Space does; in a box they still break lines.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Return") << QKeyCombination(Qt::Key_Return);
        // Keypad Enter arrives with the keypad modifier, so it is its own row.
        QTest::newRow("Enter") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QKeyCombination, key);
        option2_->click();
        SetCodeList(text1_, kPlainInput);
        command1_->setFocus();
        QTest::keyClick(command1_, key.key(), key.keyboardModifiers());
        QCOMPARE(CodeList(text2_), kPlainOutput);

        text2_->setFocus();
        // Ctrl+End puts the caret at the end of the output, after its last CR LF, so the key adds
        // one more CR LF there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCOMPARE(CodeList(text2_), kPlainOutput + "\r\n");
    }

    // After the message, Text1 shows the line the message names: the caret at its start, the
    // line selected with its target code and in sight, the text unchanged. Lines are counted as the
    // engine counts them, at CR LF only.
    void failureSelectsItsLine_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("selected");
        QByteArray long_list;
        for (int i = 1; i < 5000; ++i) {
            long_list += QByteArray::number(0x10000000 + i, 16) + " 0001\r\n";
        }
        QTest::newRow("Plain Text, third line")
            << "Option2" << QByteArray("10000000 0001\r\nheading\r\n5zz") << 3 << QByteArray("5zz");
        QTest::newRow("Plain Text, after non-ASCII lines")
            << "Option2" << QByteArray("\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC\xE0\x80\r\n5zz\r\nlast")
            << 3 << QByteArray("5zz\r\nlast");
        QTest::newRow("Tarrow Format, second line")
            << "Option1" << QByteArray("Heading\r\nName|500003zz 0001    20100000 0010|\r\nz") << 2
            << QByteArray("Name|500003zz 0001    20100000 0010|");
        QTest::newRow("Plain Text, line 5000 of 5001, scrolled to")
            << "Option2" << long_list + "50000302 0001\r\n"
            << 5000 << QByteArray("50000302 0001\r\n");
    }
    void failureSelectsItsLine() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        QFETCH(int, line);
        QFETCH(QByteArray, selected);
        form_->findChild<QRadioButton*>(option)->click();
        SetCodeList(text1_, input);
        command1_->setFocus();
        const QString shown = PressExpectingWarning();
        QVERIFY2(shown.contains(QString("line %1:").arg(line)), qPrintable(shown));
        QCOMPARE(CodeList(text1_), input);
        // Closing the message does not hand activation back in the test, so the window is
        // activated here before focus is checked.
        form_->activateWindow();  // the window system's part once the message has gone
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), text1_);
        QCOMPARE(text1_->selectedText(), QString::fromUtf8(selected));
        int start = 0;
        for (int i = 1; i < line; ++i) {
            start = static_cast<int>(input.indexOf("\r\n", start)) + 2;
        }
        // The caret stands at the line's start and the anchor at the selection's end, so the
        // selection runs backwards and its start is in sight.
        QCOMPARE(Send(text1_, TextBox::SCI_GETCURRENTPOS), start);
        QCOMPARE(Send(text1_, TextBox::SCI_GETANCHOR), start + selected.size());
        QVERIFY(CaretInSight(text1_));
    }

    // The failing lists every front end runs: the message holds the engine's first line and the
    // hint under it, Text1 selects the lines at fault, and nothing else changes.
    void failingListsSelectTheirLines_data() {
        QTest::addColumn<int>("row");
        const auto lists = quernel::testing::FailingLists();
        for (std::size_t row = 0; row < lists.size(); ++row) {
            QTest::newRow(lists[row].name) << static_cast<int>(row);
        }
    }
    void failingListsSelectTheirLines() {
        QFETCH(int, row);
        const quernel::testing::FailingList& list =
            quernel::testing::FailingLists()[static_cast<std::size_t>(row)];
        // The list's mode picks the radio button, so one test covers both modes.
        const QByteArray input = QByteArray::fromStdString(list.input);
        (list.mode == quernel::UnpatchMode::TarrowFormat ? option1_ : option2_)->click();
        SetCodeList(text1_, input);
        SetCodeList(text2_, "from before\r\n");
        const QString shown = PressExpectingWarning();
        // The engine's lines stand after the intro's blank line, each followed by a newline: the
        // first line, then the hint if the list has one.
        const QString engine_lines =
            "\n\n" + QString::fromStdString(list.first_line) + "\n" +
            (list.hint.empty() ? QString() : QString::fromStdString(list.hint) + "\n");
        QVERIFY2(shown.contains(engine_lines), qPrintable(shown));
        QVERIFY2(shown.endsWith(
                     "\nPress F1 for what each kind of failure means and how to mend the list."),
                 qPrintable(shown));
        QCOMPARE(CodeList(text1_), input);
        QCOMPARE(CodeList(text2_), QByteArray("from before\r\n"));
        // The lines to select come from CodeListLine, the same byte ranges the core press test
        // checks.
        const std::optional<quernel::TextRange> first =
            quernel::CodeListLine(list.input, list.selected_first);
        const std::optional<quernel::TextRange> last =
            quernel::CodeListLine(list.input, list.selected_last);
        QVERIFY(first && last);
        QCOMPARE(text1_->selectedText(),
                 QString::fromUtf8(input.mid(static_cast<qsizetype>(first->begin),
                                             static_cast<qsizetype>(last->end - first->begin))));
        QVERIFY(CaretInSight(text1_));
    }

    // In a long list the line with the bad field comes to the middle of Text1, whole, wherever
    // the box was scrolled before; near the list's ends it comes as near as the ends allow.
    void failingLineIsCentred_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("scrolled_to");
        QTest::newRow("mid-list, box at the top") << 300 << 300 << 0;
        QTest::newRow("mid-list, box at the end") << 300 << 300 << 600;
        QTest::newRow("near the top") << 1 << 300 << 200;
        QTest::newRow("in a long list") << 40'000 << 40'000 << 0;
    }
    void failingLineIsCentred() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, scrolled_to);
        // The failing pair sits after before filler lines: the repeater code is line before+1,
        // counted from 1, and its target line is before+2.
        const QByteArray filler = QByteArray("D0100000 0001\r\n");
        const QByteArray input = filler.repeated(before) +
                                 "50000302 0001\r\n1FFF0000 0001 ; health\r\n" +
                                 filler.repeated(after);
        option2_->click();
        SetCodeList(text1_, input);
        // Scrolling the box first shows that the centring does not depend on where the box stood.
        Send(text1_, TextBox::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(scrolled_to));
        const QString shown = PressExpectingWarning();
        QVERIFY2(shown.contains(QString("line %1: NotANumber").arg(before + 1)), qPrintable(shown));
        const int centred = before + 1;  // 0-based: the target code's line
        const int on_screen = text1_->LinesOnScreen();
        QVERIFY(on_screen > 2);
        const int expected_first = std::max(0, centred - (on_screen - 1) / 2);
        QCOMPARE(text1_->FirstVisibleLine(), expected_first);
        QVERIFY(centred >= text1_->FirstVisibleLine() &&
                centred < text1_->FirstVisibleLine() + on_screen);
        QCOMPARE(text1_->selectedText(), QString("50000302 0001\r\n1FFF0000 0001 ; health"));
    }

    // The line beside Command1: empty before the first press, the run's summary after each good
    // one, the last text kept after a failure; its accessible name is its text, and it covers no
    // control of the design.
    void summaryFollowsEachPress_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("Plain Text with lines left out")
            << "Option2" << kPlainInput + "\r\n30000000 0001\r\n80000000 0001\r\nD0000000 0001";
        QTest::newRow("Tarrow Format")
            << "Option1" << QByteArray("Alpha|50000202 0001    20100000 0010|x\r\nHeading");
        QTest::newRow("a Plain Text list read as Tarrow Format") << "Option1" << kPlainInput;
        QTest::newRow("the benchmark's Tarrow list") << "Option1" << BulkTarrowList();
    }
    void summaryFollowsEachPress() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        auto* summary = form_->findChild<QLabel*>("SummaryLabel");
        QVERIFY(summary);
        // Empty before the first press.
        QCOMPARE(summary->text(), QString());
        auto* chosen = form_->findChild<QRadioButton*>(option);
        chosen->click();
        SetCodeList(text1_, input);
        Press();
        const auto mode = chosen == option1_ ? quernel::UnpatchMode::TarrowFormat
                                             : quernel::UnpatchMode::PlainText;
        // The expected line is the engine's summary of the same input in the same mode.
        const QString expected = QString::fromStdString(quernel::SummaryLine(quernel::SummarizeRun(
            mode, std::string_view(input.constData(), static_cast<size_t>(input.size())))));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(summary->text(), expected);
        QVERIFY(summary->isVisible());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(summary);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), expected);

        // A failed press says so, rather than leave the line of the press before it.
        SetCodeList(text1_, "5");
        option2_->click();
        PressExpectingWarning();
        QCOMPARE(summary->text(),
                 QString("The press failed at line 1; Output keeps the last result."));
        QCOMPARE(accessible->text(QAccessible::Name), summary->text());

        // The summary label must overlap none of the window's other direct children.
        for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control != summary) {
                QVERIFY2(!control->geometry().intersects(summary->geometry()),
                         qPrintable(control->objectName()));
            }
        }
        // The design in twips, divided by 15 twips per pixel at 96 dpi: 232, 256, 145 and 25, the
        // same as the Command1 row in layout.
        QCOMPARE(command1_->geometry(), QRect(3480 / 15, 3840 / 15, 2175 / 15, 375 / 15));
    }

    // The lines that look unusual are marked where the engine found the fault: the characters at
    // fault underlined and nothing else, the reason under the line, the count in the summary; F8
    // selects each in turn from the caret on; an edit takes the marks away. A list in the usual
    // shapes gets none.
    void unusualLinesMarked_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("marked_lines");
        QTest::newRow("usual Plain Text") << "Option2" << kPlainInput << 0;
        QTest::newRow("the first line unusual")
            << "Option2"
            << QByteArray("500003020001\r\n80010000 0005\r\n50000202 0001\r\n80020000 00050") << 2;
        QTest::newRow("a code without its blank, a value of five digits")
            << "Option2"
            << QByteArray(
                   "Lives\r\n500003020001\r\n80010000 0005\r\n50000202 0001\r\n"
                   "80020000 00050")
            << 2;
        QTest::newRow("a value past FFFF, a Tarrow target at character 19")
            << "Option1"
            << QByteArray(
                   "Gil|50000202 6A19    8008B7B0 967F|\r\nHeading\r\n"
                   "Lives|50000304 0001     20100000 0010|")
            << 2;
    }
    void unusualLinesMarked() {
        QFETCH(QString, option);
        QFETCH(QByteArray, input);
        QFETCH(int, marked_lines);
        form_->findChild<QRadioButton*>(option)->click();
        SetCodeList(text1_, input);
        Press();
        const auto mode = option == "Option1" ? quernel::UnpatchMode::TarrowFormat
                                              : quernel::UnpatchMode::PlainText;
        // The engine's own finding gives the expected marks; each row's count of lines is checked
        // first.
        const quernel::UnusualLines unusual = quernel::FindUnusualLines(
            mode, std::string_view(input.constData(), static_cast<size_t>(input.size())));
        QCOMPARE(unusual.lines, marked_lines);
        auto* summary = form_->findChild<QLabel*>("SummaryLabel");
        // One line reads "looks unusual", more read "look unusual"; a list with no unusual lines
        // has neither ending.
        QCOMPARE(summary->text().endsWith(" look unusual (F8)") ||
                     summary->text().endsWith(" looks unusual (F8)"),
                 marked_lines > 0);
        // One flag per byte of Text1: true where some warning covers it.
        std::vector<bool> marked(static_cast<size_t>(input.size()), false);
        for (const quernel::Warning& warning : unusual.warnings) {
            for (size_t byte = warning.first_byte; byte < warning.end_byte; ++byte) {
                marked[byte] = true;
            }
            // Warning lines count from 1, the editor's from 0.
            const auto line = static_cast<std::uintptr_t>(warning.line - 1);
            // Called with no buffer, SCI_ANNOTATIONGETTEXT returns the length; the second call
            // fills a buffer of that size.
            QByteArray reason(static_cast<int>(text1_->Send(TextBox::SCI_ANNOTATIONGETTEXT, line)),
                              '\0');
            text1_->Send(TextBox::SCI_ANNOTATIONGETTEXT, line,
                         reinterpret_cast<std::intptr_t>(reason.data()));
            QVERIFY2(reason.contains(QByteArray::fromStdString(warning.message)),
                     reason.constData());
        }
        for (size_t byte = 0; byte < marked.size(); ++byte) {
            // Indicator 8 must be set on exactly the marked bytes and on no other byte.
            QVERIFY2((text1_->SendScintilla(TextBox::SCI_INDICATORVALUEAT, 8, byte) != 0) ==
                         marked[byte],
                     qPrintable(QString("byte %1").arg(byte)));
        }
        // F8 goes to each warning in the order of the text, from the caret on, and round.
        std::vector<quernel::Warning> in_order = unusual.warnings;
        // F8 moves in text order, so the warnings are sorted by their first byte; the first one is
        // repeated at the end to check that F8 comes round again.
        std::stable_sort(in_order.begin(), in_order.end(),
                         [](const auto& a, const auto& b) { return a.first_byte < b.first_byte; });
        if (!in_order.empty()) {
            in_order.push_back(in_order.front());
        }
        text1_->SendScintilla(TextBox::SCI_GOTOPOS, 0UL);
        for (const quernel::Warning& warning : in_order) {
            // F8 is sent to the window, not the box; the selection must be the warning's bytes,
            // and the summary must end with its message.
            QTest::keyClick(form_.get(), Qt::Key_F8);
            QCOMPARE(text1_->SendScintilla(TextBox::SCI_GETSELECTIONSTART),
                     static_cast<long>(warning.first_byte));
            QCOMPARE(text1_->SendScintilla(TextBox::SCI_GETSELECTIONEND),
                     static_cast<long>(warning.end_byte));
            QVERIFY(summary->text().endsWith(QString::fromStdString(warning.message)));
        }
        QTest::keyClick(text1_, Qt::Key_End);
        QTest::keyClicks(text1_, "x");
        QCoreApplication::processEvents();
        for (size_t byte = 0; byte < marked.size(); ++byte) {
            QCOMPARE(text1_->SendScintilla(TextBox::SCI_INDICATORVALUEAT, 8, byte), 0);
        }
        QCOMPARE(text1_->SendScintilla(TextBox::SCI_ANNOTATIONGETLINES, 1), 0);
    }

    // Ctrl+Enter presses Command1 wherever the focus is, and inserts nothing into a box.
    void ctrlEnterPressesFromAnywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeyCombination>("key");
        // Four focus places, each with Ctrl+Return and Ctrl+keypad Enter.
        for (const char* focus : {"Text1", "Text2", "Command1", "Option2"}) {
            QTest::newRow(QByteArray(focus).append(", Return").constData())
                << focus << QKeyCombination(Qt::ControlModifier, Qt::Key_Return);
            QTest::newRow(QByteArray(focus).append(", keypad Enter").constData())
                << focus
                << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter);
        }
    }
    void ctrlEnterPressesFromAnywhere() {
        QFETCH(QString, focus);
        QFETCH(QKeyCombination, key);
        option2_->click();
        SetCodeList(text1_, kPlainInput);
        SetCodeList(text2_, "from before");
        auto* control = form_->findChild<QWidget*>(focus);
        control->setFocus();
        // The output appears and Text1 is unchanged, so neither box took a line break from the
        // key.
        QTest::keyClick(control, key.key(), key.keyboardModifiers());
        QCOMPARE(CodeList(text2_), kPlainOutput);
        QCOMPARE(CodeList(text1_), kPlainInput);
        // A summary shows that a press really ran.
        QVERIFY(!form_->findChild<QLabel*>("SummaryLabel")->text().isEmpty());
    }

    // What a screen reader says of each control, read through the accessibility interfaces.
    void everyControlIsDescribed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Each description need only contain the given phrase: Text2's mentions Unpatch! and
        // Command1's its Ctrl+Enter shortcut.
        QTest::newRow("Text1") << "Text1"
                               << "Input"
                               << "list";
        QTest::newRow("Text2") << "Text2"
                               << "Output"
                               << "Unpatch!";
        QTest::newRow("Option1") << "Option1"
                                 << "Tarrow Format"
                                 << "Tarrow Format";
        QTest::newRow("Option2") << "Option2"
                                 << "Plain Text"
                                 << "Plain Text";
        QTest::newRow("Command1") << "Command1"
                                  << "Unpatch!"
                                  << "Ctrl+Enter";
    }
    void everyControlIsDescribed() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* widget = form_->findChild<QWidget*>(control);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY2(accessible->text(QAccessible::Description).contains(description),
                 qPrintable(accessible->text(QAccessible::Description)));
    }

    // The labels are buddies of their boxes; no caption in the window contains '&', so no control
    // has an access key.
    void boxLabelsAreBuddiesWithoutAccessKeys() {
        const auto* label1 = form_->findChild<QLabel*>("Label1");
        const auto* label3 = form_->findChild<QLabel*>("Label3");
        QCOMPARE(label1->buddy(), text1_);
        QCOMPARE(label3->buddy(), text2_);
        for (const QWidget* control : form_->findChildren<QWidget*>()) {
            QString caption;
            if (auto* label = qobject_cast<const QLabel*>(control)) {
                caption = label->text();
            } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
                caption = button->text();
            }
            QVERIFY2(!caption.contains(u'&'), qPrintable(caption));
        }
    }

    // A key typed into a 2,047,500-line result lands where the caret is and leaves every other
    // byte as it was; undo takes back the key and no more, the press being one step.
    void keyTypedIntoALongResult_data() {
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QByteArray>("typed");  // what goes in at the caret
        QTest::newRow("x at the start")
            << QByteArray("start") << QKeyCombination(Qt::Key_X) << QByteArray("x");
        QTest::newRow("x in the middle")
            << QByteArray("middle") << QKeyCombination(Qt::Key_X) << QByteArray("x");
        QTest::newRow("x on the last line")
            << QByteArray("last line") << QKeyCombination(Qt::Key_X) << QByteArray("x");
        QTest::newRow("x after the last line break")
            << QByteArray("end") << QKeyCombination(Qt::Key_X) << QByteArray("x");
        QTest::newRow("Enter in the middle")
            << QByteArray("middle") << QKeyCombination(Qt::Key_Return) << QByteArray("\r\n");
    }
    void keyTypedIntoALongResult() {
        QFETCH(QByteArray, where);
        QFETCH(QKeyCombination, key);
        QFETCH(QByteArray, typed);
        option1_->click();
        SetCodeList(text1_, BulkTarrowList());
        SetCodeList(text2_, "typed before the press\r\n");
        Press();
        // The expected result is computed by the engine from Text1's text.
        const std::string result =
            quernel::Unpatch(quernel::UnpatchMode::TarrowFormat, text1_->CodeListText());
        // 2,047,500 output lines ending in CR LF; the editor counts one more, empty line.
        QCOMPARE(text2_->lines(), 2'047'501);
        QVERIFY(CodeList(text2_) == QByteArray::fromStdString(result));

        const auto length = static_cast<long>(result.size());
        const long line_start =
            Send(text2_, TextBox::SCI_POSITIONFROMLINE, 1'023'750) + 5;  // inside the line
        const long last_line = Send(text2_, TextBox::SCI_POSITIONFROMLINE, 2'047'499) + 7;
        const long caret = where == "start"       ? 0
                           : where == "middle"    ? line_start
                           : where == "last line" ? last_line
                                                  : length;
        text1_->setFocus();
        // Tab from Text1 moves the focus to Text2 and types nothing into Text1.
        QTest::keyClick(text1_, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text2_);
        Send(text2_, TextBox::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        QTest::keyClick(text2_, key.key(), key.keyboardModifiers());

        const QByteArray text = CodeList(text2_);
        // Only the typed bytes are added: one for x, two for Return, which the box writes as CR
        // LF.
        QCOMPARE(text.size(), length + typed.size());
        QVERIFY(text.first(caret) == QByteArray::fromStdString(result.substr(0, caret)));
        QCOMPARE(text.sliced(caret, typed.size()), typed);
        QVERIFY(text.sliced(caret + typed.size()) ==
                QByteArray::fromStdString(result.substr(static_cast<size_t>(caret))));
        QCOMPARE(Send(text2_, TextBox::SCI_GETCURRENTPOS), caret + typed.size());
        QVERIFY(CaretInSight(text2_));

        QTest::keyClick(text2_, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(CodeList(text2_) == QByteArray::fromStdString(result));
        // The second undo leaves the result, so the press's replacement of "typed before the
        // press" is not taken back.
        QTest::keyClick(text2_, Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
        QVERIFY(CodeList(text2_) == QByteArray::fromStdString(result));
    }

    // Ctrl+A selects a long result where it is scrolled to, without moving the view; Delete
    // then empties the box, and undo brings the result back whole.
    void selectAllDeleteEmptiesALongResult() {
        option1_->click();
        SetCodeList(text1_, BulkTarrowList());
        Press();
        const QByteArray result = CodeList(text2_);
        text2_->setFocus();
        Send(text2_, TextBox::SCI_GOTOLINE, 1'000'000);
        const long first_line = Send(text2_, TextBox::SCI_GETFIRSTVISIBLELINE);
        QVERIFY(first_line > 900'000);
        QTest::keyClick(text2_, Qt::Key_A, Qt::ControlModifier);
        // The selection covers every byte of the result.
        QCOMPARE(Send(text2_, TextBox::SCI_GETSELECTIONEND) -
                     Send(text2_, TextBox::SCI_GETSELECTIONSTART),
                 result.size());
        QCOMPARE(Send(text2_, TextBox::SCI_GETFIRSTVISIBLELINE), first_line);
        QTest::keyClick(text2_, Qt::Key_Delete);
        QVERIFY(CodeList(text2_).isEmpty());
        QTest::keyClick(text2_, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(CodeList(text2_) == result);
    }

    // Both boxes copy and cut plain text only, line breaks as '\n'. A byte that starts no valid
    // UTF-8 sequence is one replacement character, as the engine counts it.
    void copyIsPlainText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QByteArray>("left");
        const QKeyCombination copy(Qt::ControlModifier, Qt::Key_C);
        const QKeyCombination cut(Qt::ControlModifier, Qt::Key_X);
        // Each byte of an overlong sequence, a sequence past U+10FFFF, an encoded surrogate and a
        // lone lead byte becomes one U+FFFD: 3, 4, 3 and 1. The é stays, and CR LF becomes '\n'.
        const QByteArray invalid = "\xE0\x80\x80|\xF4\x90\x80\x80|\xED\xA0\x80|\xC3|\xC3\xA9\r\n";
        const QString replaced = QString::fromUtf8(
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|"
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD|\xC3\xA9\n");
        QTest::newRow("Text1, copy")
            << "Text1" << copy << QByteArray("a\xC3\xA9\r\nb") << QString::fromUtf8("a\xC3\xA9\nb")
            << QByteArray("a\xC3\xA9\r\nb");
        QTest::newRow("Text2, copy") << "Text2" << copy << QByteArray("c\r\nd\r\n") << "c\nd\n"
                                     << QByteArray("c\r\nd\r\n");
        QTest::newRow("Text2, cut") << "Text2" << cut << QByteArray("c\r\nd\r\n") << "c\nd\n"
                                    << QByteArray();
        QTest::newRow("Text1, not UTF-8") << "Text1" << copy << invalid << replaced << invalid;
    }
    void copyIsPlainText() {
        QFETCH(QString, box);
        QFETCH(QKeyCombination, key);
        QFETCH(QByteArray, text);
        QFETCH(QString, copied);
        QFETCH(QByteArray, left);
        auto* shown = form_->findChild<TextBox*>(box);
        SetCodeList(shown, text);
        // Clearing first keeps an earlier clipboard from passing the test.
        QApplication::clipboard()->clear();
        shown->setFocus();
        QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown, key.key(), key.keyboardModifiers());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // Only plain text goes to the clipboard; no other format is offered.
        QCOMPARE(data->formats(), QStringList{"text/plain"});
        QCOMPARE(data->text(), copied);
        QCOMPARE(CodeList(shown), left);
    }

    // A selection shows in the palette's colours, as in every other control.
    void selectionShowsInThePalettesColours() {
        const QColor highlight = text2_->palette().color(QPalette::Highlight);
        // Counts viewport pixels exactly equal to the palette's Highlight colour.
        const auto highlighted = [&] {
            const QImage image = text2_->viewport()->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += image.pixelColor(x, y) == highlight ? 1 : 0;
                }
            }
            return count;
        };
        SetCodeList(text2_, QByteArray("xxxxxxxxxxxx\r\n").repeated(5));
        QCOMPARE(highlighted(), 0);
        text2_->setFocus();
        QTest::keyClick(text2_, Qt::Key_A, Qt::ControlModifier);
        // After Ctrl+A, over 100 pixels in that colour show that the selection is drawn with the
        // palette.
        QVERIFY(highlighted() > 100);
    }

    // The horizontal scroll bar reaches as far as the longest line drawn, and no farther; a new
    // text starts from its own lines. The editor widens the bar shortly after it has painted.
    void horizontalExtentFollowsTheLongestLine() {
        const int page = text2_->viewport()->width();
        SetCodeList(text2_, "short\r\n" + QByteArray(2000, 'x') + "\r\nshort\r\n");
        text2_->repaint();
        // QTRY_VERIFY2 retries, because the bar widens only after the painting that measures the
        // long line.
        QTRY_VERIFY2(text2_->horizontalScrollBar()->maximum() > 2 * page,
                     qPrintable(QString::number(text2_->horizontalScrollBar()->maximum())));
        Send(text2_, TextBox::SCI_GOTOLINE, 1);
        Send(text2_, TextBox::SCI_LINEEND);  // the long line's end comes into sight
        // Moving to the end of the 2000-byte line scrolls the view more than two pages to the
        // right.
        QVERIFY(Send(text2_, TextBox::SCI_GETXOFFSET) > 2 * page);
        SetCodeList(text2_, "short\r\nlines\r\n");
        text2_->repaint();
        // After a text of short lines, the bar shrinks back to no scrolling.
        QTRY_COMPARE(text2_->horizontalScrollBar()->maximum(), 0);
    }

    // Pasted line breaks of any form become CR LF in the box.
    void pasteMakesCrLf_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("LF") << "a\nb\n" << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR LF") << "a\r\nb" << QByteArray("a\r\nb");
        QTest::newRow("CR") << "a\rb" << QByteArray("a\r\nb");
        QTest::newRow("mixed, non-ASCII")
            << QString::fromUtf8("\xC3\xA9\n\r\n\r") << QByteArray("\xC3\xA9\r\n\r\n\r\n");
    }
    void pasteMakesCrLf() {
        QFETCH(QString, pasted);
        QFETCH(QByteArray, text);
        // Both boxes start empty, so after the paste each holds only the converted text.
        QApplication::clipboard()->setText(pasted);
        for (TextBox* box : {text1_, text2_}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(CodeList(box), text);
        }
    }

    // A paste replaces the selection, leaves the caret after what it put in, and goes back with
    // one undo, from the keyboard and from the context menu alike.
    void pasteReplacesTheSelectionAsOneUndoStep_data() {
        QTest::addColumn<bool>("from_menu");
        QTest::newRow("Ctrl+V") << false;
        QTest::newRow("context menu") << true;
    }
    void pasteReplacesTheSelectionAsOneUndoStep() {
        QFETCH(bool, from_menu);
        const QByteArray before("one\r\ntwo\r\nthree");
        QApplication::clipboard()->setText("x\ny");
        for (TextBox* box : {text1_, text2_}) {
            SetCodeList(box, before);
            box->setFocus();
            // Selects "two", bytes 5 to 8. The pasted "x\ny" goes in as "x\r\ny", 4 bytes, leaving
            // the caret at 9.
            Send(box, TextBox::SCI_SETSEL, 5, 8);
            if (from_menu) {
                // The context-menu row calls paste() directly rather than opening the menu.
                box->paste();
            } else {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
            QCOMPARE(CodeList(box), QByteArray("one\r\nx\r\ny\r\nthree"));
            QCOMPARE(Send(box, TextBox::SCI_GETCURRENTPOS), 9);
            // One undo must bring back the text before the paste, selection included.
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(CodeList(box), before);
        }
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn, with init and cleanup
// around each one.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
