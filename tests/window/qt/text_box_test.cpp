#include "window/qt/text_box.h"

#include <QTest>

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
        const QByteArray text = "ab\r\ncd\nef\r\n\xC3\xA9gh";
        QTest::newRow("first line") << text << 0ULL << 2ULL << 2 << 0;
        QTest::newRow("lone LF inside") << text << 4ULL << 9ULL << 9 << 4;
        QTest::newRow("last line, at the end") << text << 11ULL << 15ULL << 15 << 11;
        QTest::newRow("end one past") << text << 11ULL << 16ULL << 15 << 11;
        QTest::newRow("both far past") << text << 1'000'000ULL << 2'000'000ULL << 15 << 15;
        QTest::newRow("empty last line") << QByteArray("a\r\n") << 3ULL << 3ULL << 3 << 3;
    }
    void selectAndCentre() {
        QFETCH(QByteArray, text);
        QFETCH(qulonglong, first);
        QFETCH(qulonglong, end);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        TextBox box;
        box.SetCodeListText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        box.SelectAndCentre(first, end, first);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETCURRENTPOS), caret);
        QCOMPARE(box.SendScintilla(TextBox::SCI_GETANCHOR), anchor);
        QVERIFY(CodeList(box) == text);
    }
};

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
