#!/usr/bin/python3
"""Uses the Linux window as a screen reader does, through AT-SPI, the accessibility bus that
Orca reads: started after the window, it turns the screen-reader flag on as Orca does, then
checks the controls' roles and names, pastes a list, reads it back, presses Unpatch!, hears the
summary line, reads the result and the line at the caret, and reads a failure's message.

Usage: screen_reader_check.py QUERNEL_UNPATCH [--benchmark LIST_FILE]
Run inside a D-Bus session with an X display, the window already started (script/screen-reader-check).
With --benchmark it times, on the given Tarrow Format list, the press, the character count, the
line at the caret and a key typed at the end of the result, as a screen reader meets them.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 60.0
passed = 0
failed = 0


def check(name, condition, detail=""):
    global passed, failed
    if condition:
        passed += 1
        print(f"ok: {name}")
    else:
        failed += 1
        print(f"FAILED: {name}{': ' + detail if detail else ''}")
    sys.stdout.flush()


def pump_until(condition, timeout=TIMEOUT):
    """Runs the event loop until condition() holds; returns whether it did in time."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if condition():
            return True
        time.sleep(0.01)
    return condition()


def set_screen_reader_flag():
    subprocess.run(
        ["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
         "string:ScreenReaderEnabled", "variant:boolean:true"],
        check=True, capture_output=True)


def find_application():
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "quernel" and app.childCount > 0:
                found.append(app)
                return True
        return False

    pump_until(look)
    return found[0] if found else None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(app, role, name):
    for node in descendants(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def all_text(node):
    text = node.queryText()
    return text.getText(0, -1)


class Events:
    """The events a screen reader hears, kept in order."""

    def __init__(self):
        self.heard = []
        for kind in ("object:text-changed", "object:property-change:accessible-name",
                     "object:state-changed:focused", "object:text-caret-moved", "window:create",
                     "object:children-changed"):
            pyatspi.Registry.registerEventListener(self.heard.append, kind)

    def clear(self):
        self.heard.clear()

    def find(self, test):
        for event in self.heard:
            try:
                if test(event):
                    return event
            except Exception:  # an object that went away before it was looked at
                continue
        return None


def press(button):
    button.queryAction().doAction(0)


def select(radio):
    radio.queryAction().doAction(0)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def paste(text):
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+v"], check=True)


def expected_result(quernel_unpatch, mode, text):
    done = subprocess.run([quernel_unpatch, mode, "--raw", "--summary"], input=text.encode(),
                          capture_output=True, check=True)
    summary = done.stderr.decode().strip().removeprefix("quernel-unpatch: ")
    return done.stdout.decode(), summary


def alert_text(app):
    for node in descendants(app):
        if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            words = [child.name for child in descendants(node) if child.getRole() == pyatspi.ROLE_LABEL]
            return node, "\n".join(w for w in words if w)
    return None, ""


def check_window(quernel_unpatch):
    app = find_application()
    check("the window is on the accessibility bus", app is not None)
    if app is None:
        return
    frame = app[0]
    check("the window is a frame named after its caption",
          frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Quernel v1.1",
          f"{frame.getRoleName()} {frame.name!r}")
    text1 = named(app, pyatspi.ROLE_TEXT, "Input")
    text2 = named(app, pyatspi.ROLE_TEXT, "Output")
    button = named(app, pyatspi.ROLE_PUSH_BUTTON, "Unpatch!")
    plain = named(app, pyatspi.ROLE_RADIO_BUTTON, "Plain Text")
    tarrow = named(app, pyatspi.ROLE_RADIO_BUTTON, "Tarrow Format")
    status = next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_STATUS_BAR), None)
    check("Input, Output, Unpatch!, both formats and the summary line are found by role and name",
          None not in (text1, text2, button, plain, tarrow, status))
    if None in (text1, text2, button, plain, tarrow, status):
        return
    check("the boxes describe themselves",
          text1.description == "The list of codes to unpatch" and text2.description != "",
          f"{text1.description!r} {text2.description!r}")
    for box in (text1, text2):
        interfaces = pyatspi.utils.listInterfaces(box)
        check(f"{box.name} offers Text and EditableText",
              "Text" in interfaces and "EditableText" in interfaces, str(interfaces))
        check(f"{box.name} is multi-line and editable",
              box.getState().contains(pyatspi.STATE_MULTI_LINE) and
              box.getState().contains(pyatspi.STATE_EDITABLE))

    events = Events()
    listing = "50000302 0001\n80010000 0005\n30020000 00FF\nMax Money\n"
    crlf_listing = listing.replace("\n", "\r\n")
    paste(listing)
    pump_until(lambda: events.find(lambda e: e.type.startswith("object:text-changed:insert") and
                                   e.source.name == "Input"))
    check("the paste is announced as inserted text in Input",
          events.find(lambda e: e.type.startswith("object:text-changed:insert") and
                      e.source.name == "Input" and e.any_data == crlf_listing) is not None,
          repr([(e.type, e.any_data) for e in events.heard if "text-changed" in e.type]))
    check("the pasted list reads back from Input, with its line breaks", all_text(text1) == crlf_listing,
          repr(all_text(text1)))
    caret = text1.queryText().caretOffset
    check("the caret stands after the pasted list", caret == len(crlf_listing), str(caret))

    # Edits of every kind, each heard as a change that a screen reader applies to what it heard
    # before: the text it ends up with is the box's, and what it hears removed is what was there.
    def heard_text():
        heard = ""
        for event in events.heard:
            if event.type.startswith("object:text-changed") and event.source.name == "Input":
                at, length = event.detail1, event.detail2
                if event.type.endswith(":insert"):
                    heard = heard[:at] + event.any_data + heard[at:]
                elif heard[at:at + length] != event.any_data:
                    return f"removed {event.any_data!r} at {at}, where {heard[at:at + length]!r} was"
                else:
                    heard = heard[:at] + heard[at + length:]
        return heard

    keys("ctrl+Home")
    subprocess.run(["xdotool", "type", "ab"], check=True)
    keys("End", "BackSpace", "BackSpace", "Delete", "ctrl+z", "ctrl+z", "ctrl+y", "shift+Down",
         "Delete")
    subprocess.run(["xdotool", "type", "é€😀"], check=True)
    keys("Left", "BackSpace")
    paste("😀 x\ny")
    pump_until(lambda: heard_text() == all_text(text1), 10)
    check("typing, deleting, undoing and pasting are heard as they change Input",
          heard_text() == all_text(text1) and "😀 x\r\ny" in heard_text(),
          f"heard {heard_text()!r}, Input holds {all_text(text1)!r}")
    keys("ctrl+a")
    paste(listing)
    pump_until(lambda: all_text(text1) == crlf_listing)
    check("a paste over everything is heard as it changes Input", heard_text() == crlf_listing,
          repr(heard_text()))

    output, summary = expected_result(quernel_unpatch, "--plain", crlf_listing)
    events.clear()
    select(plain)
    press(button)
    pump_until(lambda: events.find(lambda e: e.type == "object:property-change:accessible-name" and
                                   e.source.getRole() == pyatspi.ROLE_STATUS_BAR))
    check("the press's summary is announced as the status line's new name",
          events.find(lambda e: e.type == "object:property-change:accessible-name" and
                      e.source.getRole() == pyatspi.ROLE_STATUS_BAR and e.source.name == summary)
          is not None, f"{status.name!r}, wanted {summary!r}; heard " +
          repr([(e.type, e.source.getRoleName(), e.any_data) for e in events.heard]))
    check("the result reads back from Output", all_text(text2) == output, repr(all_text(text2)))
    line = text2.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    check("the line at Output's caret", tuple(line) == ("80010000 0005\r\n", 0, 15), repr(line))
    second = text2.queryText().getTextAfterOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    check("the line after it", tuple(second) == ("80010002 0006\r\n", 15, 30), repr(second))
    count = text2.queryText().characterCount
    check("Output's character count", count == len(output), f"{count} against {len(output)}")

    events.clear()
    failing = "Heading\r\n50000302 0001\r\n80010000 0005 health"
    text1.queryEditableText().setTextContents(failing)
    check("a screen reader's edit of Input lands in it", all_text(text1) == failing,
          repr(all_text(text1)))
    press(button)
    found = []
    pump_until(lambda: found.append(alert_text(app)) or found[-1][0] is not None)
    alert, words = found[-1]
    failure_heard = events.find(lambda e: e.type == "object:property-change:accessible-name" and
                                e.source.getRole() == pyatspi.ROLE_STATUS_BAR)
    check("a failure's message is read from its dialog",
          alert is not None and "line 2: NotANumber" in words, repr(words))
    if alert is not None:
        events.clear()
        ok = next((n for n in descendants(alert) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
        press(ok)
        pump_until(lambda: events.find(lambda e: e.type.startswith("object:state-changed:focused")
                                       and e.detail1 == 1 and e.source.name == "Input"))
        check("the focus comes back to Input when the message closes",
              events.find(lambda e: e.type.startswith("object:state-changed:focused") and
                          e.detail1 == 1 and e.source.name == "Input") is not None,
              repr([(e.type, e.source.name) for e in events.heard]))
        selected = text1.queryText().getSelection(0)
        check("the lines at fault are selected in Input",
              failing[selected[0]:selected[1]] == "50000302 0001\r\n80010000 0005 health",
              repr(selected))
    check("a failed press leaves Output as it was", all_text(text2) == output)
    failed_summary = "The press failed at line 2; Output keeps the last result."
    check("a failed press is announced in the status line",
          status.name == failed_summary and failure_heard is not None, repr(status.name))

    # A list that converts with an unusual line: the summary counts it, and F8 takes the caret
    # there and the reason into the status line.
    unusual = "Lives\r\n500003020001\r\n80010000 0005"
    text1.queryEditableText().setTextContents(unusual)
    events.clear()
    press(button)
    pump_until(lambda: status.name.endswith("(F8)"))
    check("the summary counts the unusual line", status.name.endswith("1 line looks unusual (F8)"),
          repr(status.name))
    # Keys that the whole window takes reach it once it has the input focus, which a window
    # manager would give it.
    subprocess.run(["xdotool", "search", "--name", "^Quernel v1.1$", "windowfocus", "--sync"],
                   check=True)
    text1.queryComponent().grabFocus()
    keys("F8")
    pump_until(lambda: status.name.startswith("Line 2 looks unusual"))
    check("F8 reads the reason out of the status line",
          status.name.startswith("Line 2 looks unusual: "), repr(status.name))
    selected = text1.queryText().getSelection(0)
    check("F8 selects the characters at fault", unusual[selected[0]:selected[1]] == "500003020001",
          repr(selected))


def timed(action):
    start = time.monotonic()
    result = action()
    return time.monotonic() - start, result


def keyboard_press():
    """Enter on the focused Unpatch!, timed until the window answers for its primary selection again: it cannot
    before the press has ended, whether or not a screen reader listens."""
    start = time.monotonic()
    keys("Return")
    subprocess.run(["xclip", "-o", "-selection", "primary"], capture_output=True, check=True)
    return time.monotonic() - start


def benchmark(list_file):
    with open(list_file, encoding="utf-8") as listing:
        paste(listing.read())
    # Tarrow Format; all of Input selected, which makes its text the primary selection; the focus
    # on Unpatch!.
    keys("Tab", "Tab", "Tab", "space", "shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a", "Tab", "Tab")
    subprocess.run(["xclip", "-o", "-selection", "primary"], capture_output=True, check=True)
    for _ in range(3):
        print(f"press without a screen reader: {keyboard_press():.3f} s")

    set_screen_reader_flag()
    app = find_application()
    text2 = named(app, pyatspi.ROLE_TEXT, "Output")
    button = named(app, pyatspi.ROLE_PUSH_BUTTON, "Unpatch!")
    events = Events()
    text2.queryText().characterCount  # the screen reader has met Output
    for _ in range(3):
        events.clear()
        start = time.monotonic()
        answered = keyboard_press()
        pump_until(lambda: events.find(lambda e: e.type == "object:property-change:accessible-name"))
        print(f"press with a screen reader: {answered:.3f} s, summary heard {time.monotonic() - start:.3f} s")
    for _ in range(3):
        events.clear()
        seconds, _ = timed(lambda: (press(button), pump_until(
            lambda: events.find(lambda e: e.type == "object:property-change:accessible-name"))))
        print(f"press through the screen reader until it hears the summary: {seconds:.3f} s")
    seconds, count = timed(lambda: text2.queryText().characterCount)
    print(f"character count of Output ({count:,}): {seconds:.3f} s")
    text2.queryComponent().grabFocus()
    keys("ctrl+End")
    pump_until(lambda: text2.queryText().caretOffset == count, 10)
    seconds, line = timed(lambda: text2.queryText().getTextAtOffset(
        text2.queryText().caretOffset - 1, pyatspi.TEXT_BOUNDARY_LINE_START))
    print(f"line at the caret ({line[0].strip()!r}): {seconds:.3f} s")
    for _ in range(3):
        events.clear()
        start = time.monotonic()
        subprocess.run(["xdotool", "type", "X"], check=True)
        pump_until(lambda: events.find(lambda e: e.type.startswith("object:text-changed:insert")))
        print(f"a key typed at the end until its insertion is heard: "
              f"{time.monotonic() - start:.3f} s")


def main():
    quernel_unpatch = sys.argv[1]
    if len(sys.argv) > 3 and sys.argv[2] == "--benchmark":
        benchmark(sys.argv[3])
        return 0
    set_screen_reader_flag()
    check_window(quernel_unpatch)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
