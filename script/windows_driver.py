"""Drives quernel.exe under wine as a user would: a private X display (Xvfb), keys and clicks with
xdotool, the clipboard with xclip, and waits on conditions (the clipboard's content, a window's
title, a region of the screen), never for a fixed time. Used by script/windows-window-check.py and
script/windows-benchmark.py."""

import hashlib
import os
import pathlib
import struct
import subprocess
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
LINUX = ROOT / "build/cli/quernel-unpatch"
WINDOWS = ROOT / "build/windows"
WORK = ROOT / "build/windows-window-check"
TITLE = "Quernel v1.1"
# Form1's client area in pixels at 96 dpi, from its design's 9210 by 7230 twips.
CLIENT_WIDTH, CLIENT_HEIGHT = 614, 482

# Points inside the controls, in twips of the design.
TEXT1 = (4000, 2000)
TEXT2 = (4000, 5500)
OPTION1 = (4200, 1080)
OPTION2 = (5760, 1080)
COMMAND1 = (4500, 4020)
SUMMARY = (5775, 3840, 3000, 585)  # the summary line's place, right of Command1
TEXT1_FIRST_LINE = (700, 1350, 3000, 200)  # right of a caret at the start of the line
TEXT2_FIRST_LINE = (700, 4710, 3000, 200)
TEXT2_BOX = (480, 4680, 8295, 1935)

# The hash of an empty line of a box, taken at start.
EMPTY_LINE = None


def use_wine_prefix():
    os.environ.update(WINEPREFIX=str(ROOT / "build/wine-window"), WINEDEBUG="-all",
                      WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C.UTF-8")

def run(*command, check_status=False, timeout=60, **options):
    return subprocess.run(command, check=check_status, timeout=timeout, capture_output=True,
                          **options)


def wait_until(condition, seconds=30.0):
    """Asks `condition` until it holds or `seconds` pass; its last answer."""
    deadline = time.monotonic() + seconds
    pause = 0.01
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(pause)
        pause = min(pause * 2, 0.05)


class Display:
    """Xvfb on a display number of its own, with wine's windows on it."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            os.environ["DISPLAY"] = ":" + numbers.readline().strip()

    def close(self):
        run("wineserver", "-k")
        self.xvfb.terminate()
        self.xvfb.wait()


def xdotool(*arguments):
    return run("xdotool", *[str(argument) for argument in arguments]).stdout.decode().split()


def window_place(window_id):
    """An X window's left, top, width and height on the screen, as xwininfo gives them."""
    info = run("xwininfo", "-id", str(window_id)).stdout.decode()
    value = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in info.splitlines() if ":" in line}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def screen_hash(x, y, width, height, window_id):
    """A hash of an X window's pixels in a rectangle of it, from one xwd dump of the window: a
    few milliseconds, so that waiting for a change measures it closely."""
    dump = run("xwd", "-id", str(window_id), "-silent").stdout
    header = struct.unpack(">25I", dump[:100])
    header_size, bits_per_pixel, bytes_per_line, colours = (header[0], header[11], header[12],
                                                            header[19])
    start = header_size + 12 * colours
    pixel = bits_per_pixel // 8
    digest = hashlib.md5()
    for row in range(y, y + height):
        at = start + row * bytes_per_line + x * pixel
        digest.update(dump[at:at + width * pixel])
    return digest.hexdigest()


def windows_titled(title):
    return xdotool("search", "--onlyvisible", "--name", f"^{title}$")


def clipboard():
    try:
        # xclip waits for the clipboard's owner without end when wine does not answer in time.
        return run("xclip", "-selection", "clipboard", "-o", timeout=20).stdout
    except subprocess.TimeoutExpired:
        return None


def set_clipboard(data):
    """Puts `data` on the clipboard, and waits until the clipboard gives it back: xclip takes
    the selection in a process of its own, a moment after it returns."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=data, check=True, timeout=60)
    wait_until(lambda: clipboard() == data, 30)


class Window:
    """quernel.exe's Form1, found by its title, and points of its design on the screen."""

    def __init__(self, program, environment=None):
        self.process = subprocess.Popen(
            ["wine", str(program)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, **(environment or {})})
        # A new prefix starts its services at the first program, which takes long on a busy machine.
        ids = wait_until(lambda: windows_titled(TITLE), 180)
        if not ids:
            raise RuntimeError(f"{program.name} showed no window")
        self.id = ids[0]
        geometry = dict(
            line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.id))
        # wine draws the frame itself: equal borders left, right and below, the title above.
        border = (int(geometry["WIDTH"]) - CLIENT_WIDTH) // 2
        self.x = int(geometry["X"]) + border
        self.y = int(geometry["Y"]) + int(geometry["HEIGHT"]) - CLIENT_HEIGHT - border
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.left, self.top = int(geometry["X"]), int(geometry["Y"])
        settled(self, (0, 0, 9210, 7230))

    def point(self, twips):
        return self.x + twips[0] // 15, self.y + twips[1] // 15

    def click(self, twips):
        x, y = self.point(twips)
        xdotool("mousemove", x, y, "click", 1)

    def region(self, twips_rect):
        """A hash of what that part of the window shows."""
        left, top, width, height = twips_rect
        x, y = self.point((left, top))
        return screen_hash(x - self.left, y - self.top, width // 15, height // 15, self.id)

    def message_up(self):
        return [id for id in windows_titled(TITLE) if id != self.id]

    def close_message(self):
        """Closes the message that is up with Enter; true when one was up and closed."""
        if not wait_until(self.message_up, 30):
            return False
        xdotool("key", "Return")
        return wait_until(lambda: not self.message_up(), 30)

    def ended(self, seconds=20):
        try:
            self.process.wait(seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def settled(window, twips_rect):
    """Waits until the region shows the same twice in a row: drawing has ended."""
    last = [None]

    def same():
        now = window.region(twips_rect)
        unchanged = now == last[0]
        last[0] = now
        return unchanged

    wait_until(same, 30)


def shot(name):
    run("import", "-window", "root", str(WINDOWS / f"window-{name}.png"))


def copied_is(expected, seconds=30):
    """Waits until the clipboard holds `expected`; wine hands CR LF to X as LF."""
    return wait_until(lambda: clipboard() == expected, seconds)


def paste_into_text1(window, data):
    set_clipboard(data)
    window.click(TEXT1)
    xdotool("key", "ctrl+a", "ctrl+v")
    wait_until(lambda: window.region(TEXT1_FIRST_LINE) != EMPTY_LINE or not data, 30)


def milliseconds_until_changed(window, twips_rect, before, started):
    """Waits until the region shows something new, neither `before` nor an empty line."""
    wait_until(lambda: window.region(twips_rect) not in (before, EMPTY_LINE), 300)
    return round((time.monotonic() - started) * 1000)


def peak_memory(window):
    """The peak working set of the window's program, in bytes, as the host counts it."""
    pid = xdotool("getwindowpid", window.id)[0]
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) * 1024
    return 0


def linux_output(mode, data):
    """The Linux engine's output for a list as Text1 holds it (CR LF, the last line too), as the
    clipboard gives it (LF)."""
    crlf = data.replace(b"\n", b"\r\n")
    return run(str(LINUX), mode, "--raw", input=crlf).stdout.replace(b"\r\n", b"\n")

