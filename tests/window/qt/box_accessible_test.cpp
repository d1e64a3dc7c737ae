// What a screen reader reads of a text box, checked against Qt's own reading of the same text as
// one string: the box answers from the lines around an offset and its UTF-16 line index, which
// must give exactly what a reading of the whole text gives. What it hears of edits is checked
// with a real client, by script/screen-reader-check.
#include "window/qt/box_accessible.h"

#include <QAccessible>
#include <QTest>

#include "window/qt/accessibility.h"
#include "window/qt/box_announcer.h"
#include "window/qt/text_box.h"
#include "window/qt/text_piece.h"

namespace {

using quernel::BoxAccessible;
using quernel::TextBox;

// The whole text as a plain string, read by Qt's own text interface: the reference.
using WholeText = quernel::TextPiece;

void SetText(TextBox& box, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    box.SetCodeListText({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace

class BoxAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quernel::InstallAccessibleFactory(); }

    // Every offset of texts with characters of one to four bytes, CR LF, lone CR and LF, empty
    // lines and no final line break: the same pieces, at the same offsets, as the whole text gives.
    void readsAsTheWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("codes") << QString("50000302 0001\r\n80010000 0005\r\nMax Money");
        QTest::newRow("non-ASCII words") << QString::fromUtf8(
            "Größe|50000200 0000    20100000 0001|€ ✓|\r\n\r\nzwei Wörter\r\n");
        QTest::newRow("surrogate pairs") << QString::fromUtf8("a😀b\r\n😀😀 c\r\n\r\n😀");
        QTest::newRow("lone CR and LF") << QString("one\rtwo\nthree\r\nfour\r");
        QTest::newRow("words far apart")
            << QString("first\r\n") + QString("\r\n").repeated(9) + " \r\r\n\r\nlast word \r\n";
        QTest::newRow("empty") << QString();
    }
    void readsAsTheWholeText() {
        QFETCH(QString, text);
        TextBox box;
        SetText(box, text);
        BoxAccessible accessible(&box);
        const WholeText whole(text);
        QCOMPARE(accessible.characterCount(), whole.characterCount());
        QCOMPARE(accessible.text(0, accessible.characterCount()), text);
        for (int offset = 0; offset <= text.size(); ++offset) {
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                        QAccessible::LineBoundary}) {
                int start = 0;
                int end = 0;
                int expected_start = 0;
                int expected_end = 0;
                const QByteArray where =
                    QByteArray::number(offset) + " boundary " + QByteArray::number(boundary);
                if (boundary == QAccessible::WordBoundary && offset == text.size()) {
                    // Qt's own search never returns here; the box says there is no word.
                    QCOMPARE(accessible.textAtOffset(offset, boundary, &start, &end), QString());
                    QVERIFY2(start == -1 && end == -1, where);
                } else {
                    QCOMPARE(accessible.textAtOffset(offset, boundary, &start, &end),
                             whole.textAtOffset(offset, boundary, &expected_start, &expected_end));
                    QVERIFY2(start == expected_start && end == expected_end, where);
                }
                QCOMPARE(accessible.textBeforeOffset(offset, boundary, &start, &end),
                         whole.textBeforeOffset(offset, boundary, &expected_start, &expected_end));
                QVERIFY2(start == expected_start && end == expected_end, where);
                QCOMPARE(accessible.textAfterOffset(offset, boundary, &start, &end),
                         whole.textAfterOffset(offset, boundary, &expected_start, &expected_end));
                QVERIFY2(start == expected_start && end == expected_end, where);
            }
            // An offset between the halves of a surrogate pair means the character they make.
            const bool mid_pair = offset > 0 && text[offset - 1].isHighSurrogate();
            accessible.setCursorPosition(offset);
            QCOMPARE(accessible.cursorPosition(), mid_pair ? offset - 1 : offset);
        }
    }

    // The caret and the selection, set and read in UTF-16 offsets, select the right characters.
    void selectsByOffsets() {
        TextBox box;
        const QString text = QString::fromUtf8("😀 Größe\r\n80010000 0005");
        SetText(box, text);
        BoxAccessible accessible(&box);
        accessible.setSelection(0, 3, 8);
        int start = 0;
        int end = 0;
        accessible.selection(0, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(3, 8));
        QCOMPARE(QString::fromUtf8(box.selectedText().toUtf8()), QString("Größe"));
        accessible.removeSelection(0);
        QCOMPARE(accessible.selectionCount(), 0);
        accessible.replaceText(10, 18, QString("90010000"));
        QCOMPARE(accessible.text(0, accessible.characterCount()),
                 QString::fromUtf8("😀 Größe\r\n90010000 0005"));
    }
};

QTEST_MAIN(BoxAccessibleTest)
#include "box_accessible_test.moc"
