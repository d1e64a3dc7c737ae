#include "window/qt/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "window/core/box_text.h"

namespace {

using quernel::TextBox;

QByteArray CodeList(const TextBox& box) {
    const std::string_view text = box.CodeListText();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    // The whole text goes in and comes back byte for byte, whatever it holds, and the box shows
    // it from its beginning; undo cannot take the box back to a text it held before.
    void textComesBackExactly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("CR LF lines") << QByteArray("80010000 0005\r\n80010002 0006\r\n");
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc\r\n");
        QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0", 6);
        QTest::newRow("not UTF-8") << QByteArray("\xE0\x80\x80\xFF\xC3\r\n");
        QTest::newRow("1,000,000 lines")
            << QByteArray("Item 1|20100000 0010|\r\n").repeated(1'000'000);
    }
    void textComesBackExactly() {
        QFETCH(QByteArray, text);
        TextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.SetCodeListText("typed before\r\n");
        QTest::keyClicks(&box, "more");
        box.SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        QVERIFY(CodeList(box) == text);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETCURRENTPOS), 0);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETFIRSTVISIBLELINE), 0);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(CodeList(box) == text);
    }

    // The failing place comes as byte offsets of the code list; offsets past its end, from a
    // list that changed or a place at its very end, select up to the end and never past it.
    void selectAndCentre_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qulonglong>("first");
        QTest::addColumn<qulonglong>("end");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("copied");  // what Ctrl+C then puts on the clipboard
        const QByteArray text = "ab\r\ncd\nef\r\n\xC3\xA9gh";
        QTest::newRow("first line") << text << 0ULL << 2ULL << 2 << 0 << "ab";
        QTest::newRow("lone LF inside") << text << 4ULL << 9ULL << 9 << 4 << "cd\nef";
        QTest::newRow("CR LF inside") << text << 0ULL << 6ULL << 6 << 0 << "ab\ncd";
        QTest::newRow("last line, at the end") << text << 11ULL << 15ULL << 15 << 11 << "égh";
        QTest::newRow("end one past") << text << 11ULL << 16ULL << 15 << 11 << "égh";
        QTest::newRow("both far past")
            << text << 1'000'000ULL << 2'000'000ULL << 15 << 15 << "nothing";
        QTest::newRow("empty last line")
            << QByteArray("a\r\n") << 3ULL << 3ULL << 3 << 3 << "nothing";
    }
    void selectAndCentre() {
        QFETCH(QByteArray, text);
        QFETCH(qulonglong, first);
        QFETCH(qulonglong, end);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, copied);
        TextBox box;
        box.SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        box.SelectAndCentre(first, end, first);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETCURRENTPOS), caret);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETANCHOR), anchor);
        QVERIFY(CodeList(box) == text);
        QApplication::clipboard()->setText("nothing");
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    // The failing line comes to the middle of the box, as near as the text's ends allow.
    void centredLine_data() {
        QTest::addColumn<int>("line");        // 0-based, of 1,000 lines
        QTest::addColumn<int>("firstShown");  // -1: the line's place in the middle
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("middle") << 500 << -1;
        QTest::newRow("last") << 999 << -2;  // -2: the box's last page
    }
    void centredLine() {
        QFETCH(int, line);
        QFETCH(int, firstShown);
        TextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.SetCodeListText(QByteArray("D0100000 0001\r\n").repeated(1000).toStdString());
        const std::size_t byte = static_cast<std::size_t>(line) * 15;
        box.SelectAndCentre(byte, byte + 13, byte);
        const int on_screen = box.LinesOnScreen();
        QVERIFY(on_screen > 2);
        const int expected = firstShown == -1   ? line - (on_screen - 1) / 2
                             : firstShown == -2 ? 1001 - on_screen
                                                : firstShown;
        QCOMPARE(box.FirstVisibleLine(), expected);
    }

    // What a screen reader reads of a box: the caret's line without its line break, read from the
    // box itself.
    void caretLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("line");
        const QByteArray text = "ab\r\ncd\nef\r\n\xC3\xA9gh";
        QTest::newRow("start") << text << 0 << QByteArray("ab");
        QTest::newRow("before a CR LF") << text << 2 << QByteArray("ab");
        QTest::newRow("after a lone LF") << text << 7 << QByteArray("ef");
        QTest::newRow("at the end") << text << 15 << QByteArray("\xC3\xA9gh");
        QTest::newRow("empty last line") << QByteArray("a\r\n") << 3 << QByteArray();
        QTest::newRow("empty text") << QByteArray() << 0 << QByteArray();
    }
    void caretLine() {
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        QFETCH(QByteArray, line);
        TextBox box;
        box.SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        box.SendScintilla(TextBox::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        const std::string_view got = quernel::CaretLine(box);
        QCOMPARE(QByteArray(got.data(), static_cast<qsizetype>(got.size())), line);
    }

    // A copy of one stretch of the selection is read in place; a rectangle or several stretches
    // are left to the box's own copy, which puts their lines together.
    void selectedStretch_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("forwards") << "stream" << 1 << 10 << true << QByteArray("b\r\ncd\nef\r");
        QTest::newRow("backwards") << "stream" << 10 << 1 << true << QByteArray("b\r\ncd\nef\r");
        QTest::newRow("the whole text")
            << "stream" << 0 << 15 << true << QByteArray("ab\r\ncd\nef\r\n\xC3\xA9gh");
        QTest::newRow("empty") << "stream" << 4 << 4 << false << QByteArray();
        QTest::newRow("a rectangle") << "rectangle" << 0 << 5 << false << QByteArray();
        // Copied with a line break after it.
        QTest::newRow("a rectangle on one line") << "rectangle" << 0 << 2 << false << QByteArray();
        QTest::newRow("two stretches") << "two" << 0 << 2 << false << QByteArray();
    }
    void selectedStretch() {
        QFETCH(QString, shape);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(bool, stretch);
        QFETCH(QByteArray, bytes);
        TextBox box;
        box.SetCodeListText("ab\r\ncd\nef\r\n\xC3\xA9gh");
        const auto at = [](int position) { return static_cast<unsigned long>(position); };
        if (shape == "rectangle") {
            box.SendScintilla(TextBox::SCI_SETRECTANGULARSELECTIONANCHOR, at(anchor));
            box.SendScintilla(TextBox::SCI_SETRECTANGULARSELECTIONCARET, at(caret));
        } else {
            box.SendScintilla(TextBox::SCI_SETSEL, at(anchor), static_cast<long>(caret));
            if (shape == "two") {
                box.SendScintilla(TextBox::SCI_SETMULTIPLESELECTION, 1UL);
                box.SendScintilla(TextBox::SCI_ADDSELECTION, at(12), static_cast<long>(11));
            }
        }
        const std::optional<std::string_view> got = quernel::SelectedStretch(box);
        QCOMPARE(got.has_value(), stretch);
        if (got) {
            QCOMPARE(QByteArray(got->data(), static_cast<qsizetype>(got->size())), bytes);
        }
    }
};

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
