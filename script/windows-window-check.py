"""Checks quernel.exe under wine as a user would, in a private X display (Xvfb) and a private
wine prefix under build/ (see windows_driver.py): keys and clicks, the clipboard, and a screen
reader's questions with msaa_client.exe. Compares what the window shows with the Linux build of
the engine, saves screenshots in build/windows/, prints one line per check, the measurements, and
"N passed, N failed". Run by script/windows-window-check, which installs what it needs."""

import pathlib
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import windows_driver as driver  # noqa: E402
from windows_driver import (COMMAND1, OPTION1, OPTION2, SUMMARY, TEXT1, TEXT2,  # noqa: E402
                            TEXT2_BOX, TEXT2_FIRST_LINE, TEXT1_FIRST_LINE, TITLE, WINDOWS, WORK,
                            Display, Window, clipboard, copied_is, linux_output,
                            milliseconds_until_changed, paste_into_text1, peak_memory, run,
                            set_clipboard, settled, shot, wait_until, xdotool)

passed = 0
failed = 0


def check(name, ok, why=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"ok: {name}", flush=True)
    else:
        failed += 1
        print(f"FAILED: {name}" + (f": {why}" if why else ""), flush=True)


def measured(text):
    print(f"measured: {text}", flush=True)


def box_holds(window, name, box, expected, seconds=30):
    """Checks what Ctrl+A, Ctrl+C copy from the box at `box`."""
    set_clipboard(b"nothing copied yet")
    window.click(box)
    xdotool("key", "ctrl+a", "ctrl+c")
    ok = copied_is(expected, seconds)
    got = clipboard() or b""
    check(name, ok, f"the box holds {got[:300]!r}")


def selection_is(expected, seconds=30):
    """Copies the focused box's selection until the clipboard holds `expected`: the window selects
    the failing lines and takes the focus back a moment after its message closes."""
    def copied():
        xdotool("key", "ctrl+c")
        return wait_until(lambda: clipboard() == expected, 1)

    set_clipboard(b"nothing copied yet")
    return wait_until(copied, seconds)


def screen_reader_answers():
    output = run("wine", str(WINDOWS / "msaa_client.exe"), TITLE).stdout
    return output.decode("utf-8", "replace").replace("\r", "")


def main():
    if WORK.exists():
        shutil.rmtree(WORK)
    WORK.mkdir(parents=True)
    display = Display()
    try:
        window = Window(WINDOWS / "quernel.exe")
        everyday_use(window)
        large_lists(window)
        keyboard_end(window)
        out_of_memory()
        high_resolution()
        own_console()
    finally:
        display.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def everyday_use(window):
    shot("start")
    driver.EMPTY_LINE = window.region(TEXT2_FIRST_LINE)
    summary_at_start = window.region(SUMMARY)

    # At start the focus is in Text1: typing lands there; Enter in the box breaks the line.
    xdotool("type", "--delay", 30, "50000302 0001")
    xdotool("key", "Return")
    xdotool("type", "--delay", 30, "80010000 0005")
    window.click(OPTION2)
    window.click(COMMAND1)
    plain_output = b"80010000 0005\n80010002 0006\n80010004 0007\n"
    box_holds(window, "typing at start lands in Text1; Plain Text through Option2 and Unpatch!",
              TEXT2, plain_output)
    shot("plain-text")
    check("after a press the summary line shows beside Unpatch!",
          window.region(SUMMARY) != summary_at_start)
    box_holds(window, "Enter in Text1 inserts a line break, and Text1 keeps the input", TEXT1,
              b"50000302 0001\n80010000 0005")

    # A screen reader asks both boxes: a text's role (42), their names and descriptions, and the
    # line at the caret as the value, read from Scintilla.
    window.click(TEXT1)
    xdotool("key", "ctrl+End")
    answers = screen_reader_answers()
    check("a screen reader reads Text1 and Text2: role, name, description, the caret's line; "
          "and the summary as a status line",
          answers == 'box 1: role 42; name "Input"; description "The list of codes to unpatch"; '
          'value "80010000 0005"\n'
          'box 2: role 42; name "Output"; description "The unpatched list, replaced by each '
          'press of Unpatch!"; value "80010000 0005"\n'
          'status line: name "3 lines from 1 repeater code"\n', repr(answers))

    # Characters beyond ASCII are copied by Scintilla's own copy, as they stand.
    other_characters = "Vie \u2713 \u2014 \u00e9 \U0001F600|50000202 0001\n".encode()
    paste_into_text1(window, other_characters)
    box_holds(window, "a text beyond ASCII is copied as it stands", TEXT1, other_characters)

    tarrow_input = b"Alpha|50000202 0001    20100000 0010|x\n"
    tarrow_output = b"Alpha 1|20100000 0010|x\nAlpha 2|20100002 0011|x\n"
    paste_into_text1(window, tarrow_input)
    window.click(OPTION1)
    window.click(COMMAND1)
    box_holds(window, "Tarrow Format through Option1 and Unpatch!", TEXT2, tarrow_output)
    shot("tarrow-format")
    set_clipboard(b"nothing copied yet")
    window.click(TEXT2)
    xdotool("key", "ctrl+a", "ctrl+Insert")
    check("Ctrl+Insert copies as Ctrl+C does", copied_is(tarrow_output), repr(clipboard()))

    # Tab order: Text1, Text2, Command1, then the radio group, visited once at its selected
    # button, and back to Text1; Shift+Tab the other way. Space and Enter press the focused
    # button. No tab goes into a box.
    window.click(TEXT1)
    xdotool("key", "Tab", "ctrl+Home")
    xdotool("type", "Z")
    box_holds(window, "Tab moves from Text1 to Text2, which stays editable", TEXT2,
              b"Z" + tarrow_output)
    window.click(TEXT1)
    xdotool("key", "Tab", "Tab", "space")
    box_holds(window, "Tab from Text2 reaches Command1; Space presses it", TEXT2, tarrow_output)
    window.click(TEXT1)
    xdotool("key", "Tab", "Tab", "Tab", "Right", "shift+Tab", "Return")
    box_holds(window, "Tab from Command1 reaches Option1; Right selects Option2; Shift+Tab, "
              "Enter press", TEXT2, tarrow_input + b"\n")
    window.click(TEXT1)
    xdotool("key", "shift+Tab", "Left", "shift+Tab", "space")
    box_holds(window, "Shift+Tab from Text1 reaches the radio group, Left selects Option1", TEXT2,
              tarrow_output)
    window.click(TEXT1)
    xdotool("key", "ctrl+a", "Delete", "Tab", "Tab", "Tab", "Tab")
    xdotool("type", "W")
    box_holds(window, "Tab from the radio group comes back to Text1, and no tab went into a box",
              TEXT1, b"W")
    window.click(TEXT1)
    xdotool("key", "ctrl+End", "Return")
    xdotool("type", "Q")
    box_holds(window, "Enter in a box inserts a line break and presses nothing", TEXT1, b"W\nQ")
    box_holds(window, "... and Text2 is as it was", TEXT2, tarrow_output)

    # A failing list: a message over the window, then the window goes on, the lines at fault
    # selected in Text1, Text2 and the summary line unchanged.
    summary_before = window.region(SUMMARY)
    paste_into_text1(window, b"Heading\n50000302 0001\n80010000 00G5 health\nLives\n")
    window.click(OPTION2)
    window.click(COMMAND1)
    message = wait_until(window.message_up, 30)
    check("a failing list shows a message", bool(message))
    if message:
        shot("failure")
        left, top, width, height = driver.window_place(message[0])
        middle_x = left + width // 2
        middle_y = top + height // 2
        left, top, width, height = driver.window_place(window.id)
        window_x = left + width // 2
        window_y = top + height // 2
        check("the message stands over the middle of the window",
              abs(middle_x - window_x) <= 20 and abs(middle_y - window_y) <= 30,
              f"its middle is at {middle_x},{middle_y}, the window's at {window_x},{window_y}")
    check("Enter closes the message", window.close_message())
    check("after the message the repeater code and its target code are selected in Text1",
          selection_is(b"50000302 0001\n80010000 00G5 health"), repr(clipboard()))
    check("a failing list says in the summary line that the press failed",
          window.region(SUMMARY) != summary_before)
    box_holds(window, "a failing list leaves Text2 unchanged", TEXT2, tarrow_output)

    # A list that converts but holds a code typed without its blank: the summary counts it, the
    # code is marked in Text1, and F8 selects it; F1 explains the marks.
    summary_before = window.region(SUMMARY)
    paste_into_text1(window, b"Lives\n500003020001\n80010000 0005\n")
    window.click(OPTION2)
    window.click(COMMAND1)
    box_holds(window, "a list with an unusual line converts as it always did", TEXT2,
              linux_output("--plain", b"Lives\n500003020001\n80010000 0005\n"))
    check("the summary line tells of the unusual line", window.region(SUMMARY) != summary_before)
    shot("unusual-line")
    window.click(TEXT1)
    xdotool("key", "ctrl+End", "F8")
    check("F8 selects the characters at fault of the unusual line",
          selection_is(b"500003020001"), repr(clipboard()))
    xdotool("key", "F1")
    help_box = wait_until(window.message_up, 30)
    check("F1 shows the help", bool(help_box))
    if help_box:
        shot("help")
    check("... which Enter closes", window.close_message())

    # In a long list the lines at fault are selected and the bad field's line comes to the
    # middle of Text1: the selection's rows (the system's highlight) lie around its middle row.
    long_failing = (b"D0100000 0001\n" * 300 + b"50000302 0001\n1FFF0000 0001 ; health\n" +
                    b"D0100000 0001\n" * 300)
    paste_into_text1(window, long_failing)
    window.click(COMMAND1)
    window.close_message()
    check("in a long failing list the lines at fault are selected",
          selection_is(b"50000302 0001\n1FFF0000 0001 ; health"), repr(clipboard()))
    shot("failure-centred")
    box_top = window.y + 1320 // 15 + 2
    box_rows = 2055 // 15 - 4
    pixels = run("import", "-window", "root", "-crop",
                 f"20x{box_rows}+{window.x + 480 // 15 + 4}+{box_top}", "-depth", "8",
                 "txt:-").stdout.decode().splitlines()[1:]
    highlighted = sorted({int(line.split(",")[1].split(":")[0]) for line in pixels
                          if _is_highlight(line)})
    middle = box_rows // 2
    check("the bad field's line is in the middle of Text1",
          bool(highlighted) and highlighted[0] <= middle <= highlighted[-1] + 14,
          f"highlighted rows {highlighted}, middle row {middle}")

    # Ctrl+Enter presses Unpatch! from a box, and inserts no line break.
    paste_into_text1(window, b"50000302 0001\n80010000 0005")
    window.click(TEXT2)
    xdotool("key", "ctrl+a", "Delete")
    window.click(TEXT1)
    xdotool("key", "ctrl+Return")
    box_holds(window, "Ctrl+Enter in Text1 presses Unpatch!", TEXT2, plain_output)
    box_holds(window, "... and inserts nothing into Text1", TEXT1, b"50000302 0001\n80010000 0005")
    paste_into_text1(window, tarrow_input)
    window.click(OPTION1)
    xdotool("key", "ctrl+Return")
    box_holds(window, "Ctrl+Enter on a radio button presses Unpatch!", TEXT2, tarrow_output)
    shot("summary")


def _is_highlight(line):
    # "X,Y: (R,G,B)  ..." with the system's blue highlight: little red, much blue.
    red, green, blue = (float(value) for value in line.split("(")[1].split(")")[0].split(",")[:3])
    return red < 120 and blue > 150


def large_lists(window):
    # A pasted list of 100,000 lines goes into Text1, whole.
    paste_input = b"".join(b"D0%06X %04X\n" % (i, i % 65536) for i in range(100_000))
    set_clipboard(paste_input)
    window.click(TEXT1)
    xdotool("key", "ctrl+a", "BackSpace")
    wait_until(lambda: window.region(TEXT1_FIRST_LINE) == driver.EMPTY_LINE, 30)
    before = window.region(TEXT1_FIRST_LINE)
    started = time.monotonic()
    xdotool("key", "ctrl+v")
    measured(f"pasting 100,000 lines into Text1 took "
             f"{milliseconds_until_changed(window, TEXT1_FIRST_LINE, before, started)} ms")
    box_holds(window, "a pasted list of 100,000 lines is in Text1 whole", TEXT1, paste_input, 60)

    # A result of 2,047,500 lines (50 MB) shows at once and copies whole.
    large_input = b"".join(b"Item|500FFF04 0001    %08X 0010|\n" % (537919488 + i * 65536)
                           for i in range(500))
    large_output = linux_output("--tarrow", large_input)
    paste_into_text1(window, large_input)
    window.click(OPTION1)
    before = window.region(TEXT2_FIRST_LINE)
    x, y = window.point(COMMAND1)
    lines = large_output.count(b"\n")
    started = time.monotonic()
    xdotool("mousemove", x, y, "click", 1)
    measured(f"the press until Text2 shows {lines} lines took "
             f"{milliseconds_until_changed(window, TEXT2_FIRST_LINE, before, started)} ms")
    shot("large-result")
    output_bytes = len(large_output) + large_output.count(b"\n")
    measured(f"peak working set {peak_memory(window)} bytes after the press, for an output of "
             f"{output_bytes} bytes")
    set_clipboard(b"nothing copied yet")
    window.click(TEXT2)
    started = time.monotonic()
    xdotool("key", "ctrl+a", "ctrl+c")
    ok = copied_is(large_output, 120)
    measured(f"Ctrl+A Ctrl+C until the clipboard held the result took "
             f"{round((time.monotonic() - started) * 1000)} ms")
    check("a 2,047,500-line result copies whole, byte for byte the Linux engine's", ok)

    # A key typed at the end of the big result lands there, at once.
    window.click(TEXT2)
    xdotool("key", "ctrl+End", "shift+Up")
    set_clipboard(b"nothing copied yet")
    xdotool("key", "ctrl+c")
    check("Ctrl+End reaches the last line of a long result",
          copied_is(large_output.rsplit(b"\n", 2)[-2] + b"\n"), repr(clipboard()))
    xdotool("key", "ctrl+End")
    settled(window, TEXT2_BOX)
    shot("large-result-end")
    set_clipboard(b"nothing copied yet")
    started = time.monotonic()
    xdotool("type", "X")
    xdotool("key", "shift+Left", "ctrl+c")
    copied_is(b"X", 300)
    measured(f"a key typed at the end of the result until the window answered took "
             f"{round((time.monotonic() - started) * 1000)} ms")
    xdotool("key", "ctrl+End")
    box_holds(window, "a key typed at the end of the big result lands there, and a copy holds it",
              TEXT2, large_output + b"X", 120)
    shot("large-result-edited")

    # A failing press keeps Text2's big result.
    paste_into_text1(window, b"Heading\n50000302 0001\n80010000 00G5 health\n")
    window.click(OPTION2)
    window.click(COMMAND1)
    check("a failing press after a big result shows its message", window.close_message())
    box_holds(window, "a failing press keeps Text2", TEXT2, large_output + b"X", 120)


def keyboard_end(window):
    xdotool("key", "alt+F4")
    check("Alt+F4 ends the program", window.ended())
    window.end()


def out_of_memory():
    # quernel-capped.exe holds its C++ memory under 64 MiB: a press whose result needs more, and a
    # paste of more, fail as they would on a machine out of memory, and the window goes on.
    window = Window(WINDOWS / "quernel-capped.exe", {"QUERNEL_MEMORY_CAP_MIB": "64"})
    small_input = b"50000302 0001\n80010000 0005\n"
    small_output = linux_output("--plain", small_input)
    paste_into_text1(window, small_input)
    window.click(OPTION2)
    window.click(COMMAND1)
    box_holds(window, "the capped program converts a small list", TEXT2, small_output)
    large_input = b"".join(b"500FFF04 0001\n%08X 0010\n" % (0x80000000 + i * 65536)
                           for i in range(500))
    paste_into_text1(window, large_input)
    window.click(COMMAND1)
    message = wait_until(window.message_up, 120)
    check("a press that runs out of memory shows a message", bool(message))
    shot("out-of-memory")
    check("... which closes, and the window goes on", window.close_message())
    box_holds(window, "... Text1 keeps the list", TEXT1, large_input, 60)
    box_holds(window, "... Text2 keeps the last result", TEXT2, small_output)

    # An edit that cannot get its memory is not done, and the user is told.
    big_paste = b"D0100000 0001\n" * 4_000_000
    set_clipboard(big_paste)
    window.click(TEXT1)
    xdotool("key", "ctrl+a", "ctrl+v")
    check("a paste that runs out of memory shows a message", bool(wait_until(window.message_up,
                                                                             120)))
    shot("out-of-memory-paste")
    check("... which closes, and the window goes on", window.close_message())
    box_holds(window, "... and Text1 keeps its list", TEXT1, large_input, 60)
    window.click(TEXT2)
    xdotool("key", "ctrl+End")
    xdotool("type", "Y")
    box_holds(window, "... and the boxes still take keys", TEXT2, small_output + b"Y")
    xdotool("key", "alt+F4")
    check("the capped program ends with Alt+F4", window.ended())
    window.end()


def high_resolution():
    # At 144 dpi the window scales by half as much again, fonts and all: 9210 twips are 921 pixels.
    run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
        "REG_DWORD", "/d", "144", "/f")
    driver.CLIENT_WIDTH, driver.CLIENT_HEIGHT = 921, 723
    try:
        window = Window(WINDOWS / "quernel.exe")
        shot("144-dpi")
        check("at 144 dpi the client area is 921 by 723 pixels",
              0 <= window.width - 921 <= 20 and 0 <= window.height - 723 <= 60,
              f"the window is {window.width}x{window.height}")
        xdotool("key", "alt+F4")
        window.ended()
        window.end()
    finally:
        driver.CLIENT_WIDTH, driver.CLIENT_HEIGHT = 614, 482
        run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
            "REG_DWORD", "/d", "96", "/f")


def own_console():
    # quernel-unpatch.exe started with a console of its own, as a double-click starts it: it
    # says what it is and waits for a key before its console closes.
    process = subprocess.Popen(["wine", "start", "/wait", "/unix",
                                str(WINDOWS / "quernel-unpatch.exe")],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    console = wait_until(lambda: xdotool("search", "--onlyvisible", "--name", "quernel-unpatch"),
                         30)
    if not console:
        check("quernel-unpatch.exe in a console of its own shows a console", False)
        process.kill()
        return
    last = [None]

    def drawn():  # the console shows its text once two looks at it agree
        now = run("import", "-window", console[0], "png:-").stdout
        unchanged = now == last[0]
        last[0] = now
        return unchanged

    wait_until(drawn, 30)
    shot("unpatch-own-console")
    check("quernel-unpatch.exe in a console of its own waits for a key", process.poll() is None)
    xdotool("key", "space")
    try:
        status = process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
        status = "none"
    check("... and a key closes it", status == 0, f"it ended with {status}")


if __name__ == "__main__":
    driver.use_wine_prefix()
    sys.exit(main())
