/*
 * Drives the code-list editor through Qt Test with two data-driven tests. The first sets texts,
 * including NUL bytes, invalid UTF-8 and a million lines, and checks three things: the text comes
 * back byte for byte, the caret and top line are at the start, and Ctrl+Z cannot bring back what
 * the box held before. The second selects lines by number and checks the caret and anchor it
 * leaves. CodeList lets both tests compare the box's text as raw bytes.
 */
#include "window/text_box.h"

#include <QTest>

namespace {

using quernel::TextBox;

// The explicit size keeps embedded NUL bytes and stray non-UTF-8 bytes in the copy, so rows
// compare byte for byte.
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
        // Sets a text and types into it, so undo has an earlier state that the Ctrl+Z below must
        // not reach.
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

    // Lines as the engine counts them: only CR LF ends one.
    void selectCodeListLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("start");  // -1: nothing selected
        QTest::addColumn<int>("end");
        const QByteArray text = "ab\r\ncd\nef\r\n\xC3\xA9gh";
        QTest::newRow("first") << text << 1 << 0 << 2;
        QTest::newRow("lone LF inside") << text << 2 << 4 << 9;
        QTest::newRow("last, without a line break") << text << 3 << 11 << 15;
        QTest::newRow("one past the last") << text << 4 << -1 << -1;
        QTest::newRow("far past the last") << text << 1'000'000 << -1 << -1;
        QTest::newRow("zero") << text << 0 << -1 << -1;
        QTest::newRow("empty last line") << QByteArray("a\r\n") << 2 << 3 << 3;
    }
    void selectCodeListLine() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, start);
        QFETCH(int, end);
        TextBox box;
        box.SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        // The caret is parked at 1 first, so an out-of-range line can be seen to leave caret and
        // anchor both untouched.
        box.SendScintilla(TextBox::SCI_GOTOPOS, 1UL);
        box.SelectCodeListLine(line);
        if (start < 0) {
            QCOMPARE(box.SendScintilla(TextBox::SCI_GETCURRENTPOS), 1);
            QCOMPARE(box.SendScintilla(TextBox::SCI_GETANCHOR), 1);
        } else {
            // The caret is expected at the line's start and the anchor at its end.
            QCOMPARE(box.SendScintilla(TextBox::SCI_GETCURRENTPOS), start);
            QCOMPARE(box.SendScintilla(TextBox::SCI_GETANCHOR), end);
        }
        QVERIFY(CodeList(box) == text);
    }
};

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
