#include <QProcess>
#include <QTest>

#include "tests/support/sanitizer_build.h"
#include "window/qt/form1.h"

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    // No display, or one that cannot be reached: one line of the program's own and status 1,
    // never an abort and none of Qt's own messages.
    void withoutDisplaySaysSoInOneLine_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QByteArray>("line");
        const QByteArray unreachable = "quernel: cannot connect to the display to show the window";
        QTest::newRow("none set") << QStringList()
                                  << QByteArray(
                                         "quernel: no display to show the window on "
                                         "(DISPLAY and WAYLAND_DISPLAY are not set)");
        QTest::newRow("unreachable X display")
            << QStringList{"DISPLAY=quernel-test-nowhere:99"} << unreachable;
        QTest::newRow("unused local X display") << QStringList{"DISPLAY=:199"} << unreachable;
        QTest::newRow("missing Wayland socket")
            << QStringList{"WAYLAND_DISPLAY=quernel-test-missing"} << unreachable;
        QTest::newRow("missing Wayland socket in a Wayland session")
            << QStringList{"WAYLAND_DISPLAY=quernel-test-missing", "XDG_SESSION_TYPE=wayland"}
            << unreachable;
    }
    void withoutDisplaySaysSoInOneLine() {
        QFETCH(QStringList, settings);
        QFETCH(QByteArray, line);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
            environment.remove(name);
        }
        for (const QString& setting : settings) {
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        }
        QProcess quernel;
        quernel.setProcessEnvironment(environment);
        quernel.start(QUERNEL_PATH, QStringList());
        QVERIFY(quernel.waitForFinished(30000));
        QCOMPARE(quernel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quernel.exitCode(), 1);
        QCOMPARE(quernel.readAllStandardError(), line + '\n');
        QCOMPARE(quernel.readAllStandardOutput(), QByteArray());
    }

    void lastResortReportShowsTheFailureAndEnds() {
        QProcess helper;
        helper.start(LAST_RESORT_HELPER_PATH, QStringList());
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 1);
        const QByteArray said = helper.readAllStandardError();
        QVERIFY2(said.contains("a bug in an event handler"), said.constData());
        // The helper tells what it saw on the screen before closing it.
        const QByteArray shown = helper.readAllStandardOutput();
        QCOMPARE(shown, QByteArray("shown critical ") + quernel::Form1::kCaption +
                            ": Quernel met an error it cannot recover from and has to close: a "
                            "bug in an event handler\n");
    }

    // The window in an address space that a 64 MiB result exceeds (the helper takes its budget
    // above what it uses before the step): whatever cannot get its memory is reported, the list
    // stays in Text1, Text2 keeps what it had, and the window then converts a small list.
    // The control rows show that the same steps fit when the memory is there.
    void noResultIsLostToItsSize_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("seen");
        const QByteArray press_failed =
            "shown Quernel v1.1: The list could not be unpatched: there is not enough memory for "
            "its result. Convert it in parts.\n";
        const QByteArray edit_refused =
            "shown Quernel v1.1: There is not enough memory for that edit; it was not done.\n";
        const QByteArray went_on = "then Text2 holds the small result\n";
        QTest::newRow("press: no room for the engine's result")
            << QStringList{"press", "64"}
            << press_failed + "Text1 kept the list\nText2 kept its text\n" + went_on;
        QTest::newRow("press: room for the engine's result, none for the box's copy")
            << QStringList{"press", "150"}
            << press_failed + "Text1 kept the list\nText2 kept its text\n" + went_on;
        QTest::newRow("press: room for both")
            << QStringList{"press", "600"}
            << "Text1 kept the list\nText2 holds the result\n" + went_on;
        QTest::newRow("paste of the result into it: no room")
            << QStringList{"paste", "200"}
            << edit_refused + "Text1 kept the list\nText2 holds the result\n" + went_on;
        QTest::newRow("paste of the result into it: room")
            << QStringList{"paste", "1500"}
            << "Text1 kept the list\nText2 holds the result twice\n" + went_on;
    }
    void noResultIsLostToItsSize() {
        if (kAddressSanitizer) {
            QSKIP(
                "AddressSanitizer reserves terabytes of address space and aborts on a failed "
                "allocation instead of throwing");
        }
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, seen);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // One malloc arena: threads of the toolkit's own would each reserve 64 MiB of the budget.
        environment.insert("MALLOC_ARENA_MAX", "1");
        QProcess helper;
        helper.setProcessEnvironment(environment);
        helper.start(MEMORY_LIMIT_HELPER_PATH, arguments);
        QVERIFY(helper.waitForFinished(120000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.readAllStandardOutput(), seen);
        QCOMPARE(helper.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
