"""The window's speed and memory under wine, in one run, as ratios to quernel-unpatch.exe
converting the same list under wine: for the 2,047,500-line Tarrow Format list (500 entries of
4095 lines, 52.7 MB out), the press until Text2 has painted, a key typed at the end of that
result until the window answers (the key, selected and copied, is on the clipboard), Ctrl+A
Ctrl+C until the clipboard holds the result, 100,000 pasted lines in Text1, and the press's
peak working set over the idle window's, measured from the host (wine's own numbers are wrong).
The copy is timed twice: until a Windows program pastes it (clipboard_tool.exe), as on Windows,
and until an X program does, which adds wine's hand-over of the text to X; that hand-over is
also timed alone, from a bare program's copy of the same text.
Medians of REPEAT runs (default 3).
Run by script/windows-benchmark [QUERNEL.EXE [REPEAT]]."""

import os
import pathlib
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import windows_driver as driver  # noqa: E402
from windows_driver import (  # noqa: E402
    COMMAND1, OPTION1, TEXT1, TEXT1_FIRST_LINE, TEXT2, TEXT2_BOX, TEXT2_FIRST_LINE, WINDOWS, WORK,
    Display, Window, clipboard, copied_is, linux_output, paste_into_text1, peak_memory,
    set_clipboard, settled, wait_until, xdotool)


def seconds_since(started):
    return time.monotonic() - started


def unpatch_seconds(large_file, repeat):
    times = []
    for _ in range(repeat):
        started = time.monotonic()
        with open(os.devnull, "wb") as nowhere:
            subprocess.run(["wine", str(WINDOWS / "quernel-unpatch.exe"), "--tarrow",
                            str(large_file)], stdout=nowhere, check=True)
        times.append(seconds_since(started))
    return statistics.median(times)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def clipboard_tool(*arguments):
    """Starts clipboard_tool.exe and waits for its first line, which says it is ready."""
    tool = subprocess.Popen(["wine", str(WINDOWS / "clipboard_tool.exe"), *arguments],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    first = tool.stdout.readline().strip()
    if first not in (b"ready", b"put"):
        raise RuntimeError(f"clipboard_tool.exe {arguments[0]}: {first!r}")
    return tool


def wait_for_change(window, region, before, seconds=600):
    wait_until(lambda: window.region(region) not in (before, driver.EMPTY_LINE), seconds)


def main():
    program = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else WINDOWS / "quernel.exe"
    repeat = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    WORK.mkdir(parents=True, exist_ok=True)
    large_input = b"".join(b"Item|500FFF04 0001    %08X 0010|\n" % (537919488 + i * 65536)
                           for i in range(500))
    large_file = WORK / "large-input.txt"
    large_file.write_bytes(large_input)
    large_output = linux_output("--tarrow", large_input)
    large_output_crlf = large_output.replace(b"\n", b"\r\n")
    output_bytes = len(large_output_crlf)
    large_output_file = WORK / "large-output.txt"
    large_output_file.write_bytes(large_output_crlf)
    pasted_file = WORK / "pasted.txt"
    paste_input = b"".join(b"D0%06X %04X\n" % (i, i % 65536) for i in range(100_000))

    display = Display()
    results = {"press": [], "key": [], "copy": [], "copy_x": [], "paste": [], "memory": [],
               "hand_over": []}
    try:
        unpatch = unpatch_seconds(large_file, max(repeat, 3))
        for _ in range(repeat):
            window = Window(program)
            driver.EMPTY_LINE = window.region(TEXT2_FIRST_LINE)

            set_clipboard(paste_input)
            window.click(TEXT1)
            before = window.region(TEXT1_FIRST_LINE)
            started = time.monotonic()
            xdotool("key", "ctrl+v")
            wait_for_change(window, TEXT1_FIRST_LINE, before)
            results["paste"].append(seconds_since(started))

            paste_into_text1(window, large_input)
            window.click(OPTION1)
            settled(window, TEXT2_BOX)
            idle = peak_memory(window)
            before = window.region(TEXT2_FIRST_LINE)
            x, y = window.point(COMMAND1)
            started = time.monotonic()
            xdotool("mousemove", x, y, "click", 1)
            wait_for_change(window, TEXT2_FIRST_LINE, before)
            results["press"].append(seconds_since(started))
            results["memory"].append(peak_memory(window) - idle)

            set_clipboard(b"nothing copied yet")
            pasted_file.unlink(missing_ok=True)
            paster = clipboard_tool("wait", windows_path(pasted_file), str(output_bytes))
            window.click(TEXT2)
            started = time.monotonic()
            xdotool("key", "ctrl+a", "ctrl+c")
            if paster.stdout.readline().strip() != b"copied":
                print("a Windows program could not paste the copy")
            results["copy"].append(seconds_since(started))
            if not copied_is(large_output, 120):
                got = clipboard() or b""
                print(f"the copy did not arrive whole: {len(got)} bytes, {got[:60]!r}, "
                      f"expected {len(large_output)}, {large_output[:60]!r}")
            results["copy_x"].append(seconds_since(started))
            paster.wait()
            if pasted_file.read_bytes() != large_output_crlf:
                print("a Windows program pasted something else than the result")

            # The key lands, and the window answers the next keys: the typed X selected and
            # copied is on the clipboard.
            window.click(TEXT2)
            xdotool("key", "ctrl+End")
            settled(window, TEXT2_BOX)
            set_clipboard(b"nothing copied yet")
            started = time.monotonic()
            xdotool("type", "X")
            xdotool("key", "shift+Left", "ctrl+c")
            if not copied_is(b"X", 600):
                print("the typed key was not copied back:", (clipboard() or b"")[:100])
            results["key"].append(seconds_since(started))

            xdotool("key", "alt+F4")
            if not window.ended(30):
                window.end()
            print("run:", {name: round(values[-1], 3) for name, values in results.items()
                           if values}, flush=True)

        # Wine's hand-over alone: a bare program copies the same text. After the window's runs:
        # once, a window started after such a copy got nothing from wine when it pasted.
        for _ in range(repeat):
            set_clipboard(b"nothing copied yet")
            copier = clipboard_tool("put", windows_path(large_output_file))
            started = time.monotonic()
            if not copied_is(large_output, 120):
                print("a bare program's copy did not reach X whole")
            results["hand_over"].append(seconds_since(started))
            copier.stdin.close()
            copier.wait(30)
    finally:
        display.close()

    median = {name: statistics.median(values) for name, values in results.items()}
    size = program.stat().st_size
    print(f"program: {program.name}, {size} bytes ({size / 1e6:.2f} MB)")
    print(f"quernel-unpatch.exe --tarrow on the list: {unpatch:.2f} s")
    print(f"press until Text2 painted: {median['press']:.2f} s = "
          f"{median['press'] / unpatch:.2f}x quernel-unpatch.exe (target at most 3x)")
    print(f"key typed at the end of the result until the window answers: {median['key']:.2f} s "
          f"(target at most 1 s)")
    print(f"Ctrl+A Ctrl+C until a Windows program pasted it: {median['copy']:.2f} s = "
          f"{median['copy'] / median['press']:.2f}x the press (target at most 5x)")
    print(f"Ctrl+A Ctrl+C until an X program pasted it: {median['copy_x']:.2f} s = "
          f"{median['copy_x'] / median['press']:.2f}x the press; wine's hand-over of the same "
          f"text from a bare program alone: {median['hand_over']:.2f} s")
    print(f"100,000 lines pasted into Text1: {median['paste']:.2f} s (target at most 0.5 s)")
    print(f"press's peak working set over the idle window's: {median['memory'] / 1e6:.0f} MB = "
          f"{median['memory'] / output_bytes:.2f}x the output of {output_bytes / 1e6:.1f} MB "
          f"(target at most 4x)")
    print("runs:", {name: [round(value, 3) for value in values]
                    for name, values in results.items() if name != "memory"})


if __name__ == "__main__":
    driver.use_wine_prefix()
    sys.exit(main())
