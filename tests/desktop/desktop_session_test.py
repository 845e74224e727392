#!/usr/bin/env python3
"""Drives the built program in a real X session.

Each case starts its own virtual X server (Xvfb, on a display number the
server picks itself), the openbox window manager, the trayer system tray
(XEmbed) and then the program with a throw-away settings store, home, data,
cache and temp folders. The program is driven with xdotool like a user would
drive it, and its window is observed with xwininfo and xprop. Every process
started here is ended when the case ends, whatever its outcome.

Usage: desktop_session_test.py <path to kestriva> <case>
Exit code 0 on success, 1 on failure, 77 when a needed tool is missing.
"""

import ctypes
import os
import random
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ["Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop", "xmessage"]
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
WAIT_S = 10.0  # upper bound of every wait for a state
POLL_S = 0.05
DOUBLE_CLICK_S = 0.6  # longer than the toolkit's double-click interval (400 ms)


class Failure(Exception):
    pass


def end_with_parent():
    """Runs in each started process: it is sent SIGTERM should this script
    die without cleaning up (killed by a test runner's time limit)."""
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except OSError:
        pass


def wait_for(what, predicate, timeout=WAIT_S):
    """Polls predicate until it returns a true value; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for: " + what)
        time.sleep(POLL_S)


def holds_for(what, predicate, duration):
    """Checks that predicate stays true during duration seconds."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not predicate():
            raise Failure("no longer true: " + what)
        time.sleep(POLL_S)


class XSession:
    """Xvfb + openbox + trayer in a throw-away folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="kestriva-desktop-")
        self.processes = []
        self.env = None
        self.fbdir = os.path.join(self.root, "fb")
        os.makedirs(self.fbdir)

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.print_logs()
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        display = None
        for attempt in range(10):
            display = self._start_server()
            if display:
                break
        if not display:
            raise Failure("Xvfb found no free display")

        home = os.path.join(self.root, "session-home")
        os.makedirs(home)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": ":" + display,
            "HOME": home,
            "TMPDIR": os.path.join(self.root, "tmp"),
            "LANG": "C.UTF-8",
        }
        os.makedirs(self.env["TMPDIR"])

        # Under load a client may connect before the new server accepts it.
        wait_for("the X server", lambda: subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            timeout=WAIT_S).returncode == 0)
        self.start_window_manager()
        self.spawn("trayer", ["trayer", "--edge", "top", "--align", "right",
                              "--widthtype", "pixel", "--width", "160",
                              "--height", "32", "--SetDockType", "true"])
        wait_for("the system tray", lambda: self.windows_by_class("trayer"))

    def _start_server(self):
        """Starts Xvfb on a random display number; None when that number is
        taken. X servers of other sessions on this machine may hold numbers
        whose lock files this session cannot see, so the server's own
        refusal to listen is the test of a free number."""
        display = str(random.randint(100, 4000))
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", ":" + display, "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT), "-nolisten", "tcp",
             # Without -noreset the server resets whenever its last client
             # leaves, refusing connections for a moment.
             "-noreset", "-fbdir", self.fbdir],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.root, "xvfb.log"), "a"),
            start_new_session=True, preexec_fn=end_with_parent)
        os.close(write_end)
        # Xvfb writes the number and the newline separately; the pipe stays
        # open until the newline came, or the second write would kill it.
        reported = b""
        deadline = time.monotonic() + WAIT_S
        while not reported.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                break
            reported += chunk
        os.close(read_end)
        if reported.decode().strip() != display:
            if xvfb.poll() is None:
                xvfb.kill()
            xvfb.wait(timeout=5)
            return None
        self.processes.append(xvfb)
        return display

    def start_window_manager(self):
        """Starts openbox, once more if it gave up on the display at once."""
        for attempt in range(3):
            openbox = self.spawn("openbox", ["openbox", "--sm-disable"])
            try:
                wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                         self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
                         or openbox.poll() is not None)
            except Failure:
                if attempt == 2:
                    raise
            if openbox.poll() is None:
                return
        raise Failure("the window manager did not start")

    def spawn(self, name, argv, env=None):
        log = open(os.path.join(self.root, name + ".log"), "w")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True,
                                   preexec_fn=end_with_parent)
        self.processes.append(process)
        return process

    def run(self, argv, check=False):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                                timeout=WAIT_S)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(argv), result.stderr.strip()))
        return result.stdout

    def close(self):
        # Last started first: the program, then the tray, the window manager
        # and the X server.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)
        self.processes.clear()
        if os.environ.get("KESTRIVA_KEEP_DESKTOP_LOGS"):
            print("logs kept in " + self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def print_logs(self):
        for name in sorted(os.listdir(self.root)):
            if name.endswith(".log"):
                with open(os.path.join(self.root, name), errors="replace") as f:
                    text = f.read().strip()
                if text:
                    print("--- %s\n%s" % (name, text[-2000:]))

    # Observation helpers.

    def windows_by_class(self, name):
        return self.run(["xdotool", "search", "--class", name]).split()

    def windows_of(self, pid):
        return [int(w) for w in self.run(["xdotool", "search", "--pid", str(pid)]).split()]

    def geometry(self, window):
        info = self.run(["xwininfo", "-id", str(window)])
        values = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("width", "Width"), ("height", "Height")):
            match = re.search(r"^\s*%s:\s*(-?\d+)" % label, info, re.M)
            values[key] = int(match.group(1)) if match else 0
        values["viewable"] = "IsViewable" in info
        return values

    def is_viewable(self, window):
        return self.geometry(window)["viewable"]

    def wm_state(self, window):
        text = self.run(["xprop", "-id", str(window), "WM_STATE"])
        match = re.search(r"window state:\s*(\w+)", text)
        return match.group(1) if match else "Withdrawn"

    def net_wm_state(self, window):
        return self.run(["xprop", "-id", str(window), "_NET_WM_STATE"])

    def client_list(self):
        text = self.run(["xprop", "-root", "_NET_CLIENT_LIST"])
        return {int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)}

    def active_window(self):
        text = self.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
        match = re.search(r"(0x[0-9a-f]+)", text)
        return int(match.group(1), 16) if match else 0

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        self.run(["xdotool", "click", str(button)], check=True)

    def key(self, *keys):
        self.run(["xdotool", "key"] + list(keys), check=True)

    def screenshot(self):
        """The screen as (width, height, rows of (r, g, b)) from Xvfb's XWD file."""
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        byte_order, bits_per_pixel, bytes_per_line, ncolors = \
            header[7], header[11], header[12], header[19]
        if bits_per_pixel != 32:
            raise Failure("unexpected framebuffer depth %d" % bits_per_pixel)
        start = header_size + ncolors * 12
        little = byte_order == 0

        def pixel(x, y):
            offset = start + y * bytes_per_line + x * 4
            b0, b1, b2, b3 = data[offset:offset + 4]
            return (b2, b1, b0) if little else (b1, b2, b3)
        return width, height, pixel


class Program:
    """The program under test with its own settings store and folders."""

    def __init__(self, session, binary, settings, args=(), name="kestriva"):
        self.session = session
        self.log = os.path.join(session.root, name + ".log")
        root = tempfile.mkdtemp(prefix="case-", dir=session.root)
        self.folders = {name: os.path.join(root, name)
                        for name in ("config", "data", "cache", "home", "tmp", "runtime")}
        for path in self.folders.values():
            os.makedirs(path)
        os.chmod(self.folders["runtime"], 0o700)
        self.store = os.path.join(self.folders["config"], "KSV", "KESTRIVA.conf")
        os.makedirs(os.path.dirname(self.store))
        with open(self.store, "w") as f:
            f.write("[General]\n")
            for key, value in settings.items():
                f.write("%s=%s\n" % (key, value))
        env = dict(session.env)
        env.update({
            "XDG_CONFIG_HOME": self.folders["config"],
            "XDG_DATA_HOME": self.folders["data"],
            "XDG_CACHE_HOME": self.folders["cache"],
            "XDG_RUNTIME_DIR": self.folders["runtime"],
            "HOME": self.folders["home"],
            "TMPDIR": self.folders["tmp"],
            "QT_QPA_PLATFORM": "xcb",
        })
        self.process = session.spawn(name, [binary] + list(args), env=env)
        self.window = None
        self.tray_icon = None
        self.last_tray_click = 0.0

    def alive(self):
        return self.process.poll() is None

    def find_windows(self, expect_main_shown=True):
        """Finds the main window and the tray icon by their sizes."""
        def found():
            if not self.alive():
                raise Failure("the program ended at start")
            main, icon = None, None
            for window in self.session.windows_of(self.process.pid):
                g = self.session.geometry(window)
                if not g["viewable"]:
                    continue
                if g["width"] >= 300 and g["height"] >= 200:
                    main = window
                elif 8 <= g["width"] <= 64 and 8 <= g["height"] <= 64:
                    icon = window
            if icon and (main or not expect_main_shown):
                return main, icon
            return None
        self.window, self.tray_icon = wait_for("the main window and the tray icon", found)

    def click_tray_icon(self, button=1):
        # Two clicks closer than the double-click interval would be one
        # double click, which the tray icon ignores.
        time.sleep(max(self.last_tray_click + DOUBLE_CLICK_S - time.monotonic(), 0))
        self.last_tray_click = time.monotonic()
        g = self.session.geometry(self.tray_icon)
        self.session.click(g["x"] + g["width"] // 2, g["y"] + g["height"] // 2, button)

    # Window states as the desktop sees them.

    def shown_normal(self):
        s = self.session
        return (s.is_viewable(self.window) and s.wm_state(self.window) == "Normal"
                and "_NET_WM_STATE_HIDDEN" not in s.net_wm_state(self.window))

    def shown_normal_and_active(self):
        return self.shown_normal() and self.session.active_window() == self.window

    def hidden_in_tray(self):
        s = self.session
        return (not s.is_viewable(self.window) and self.window not in s.client_list()
                and self.alive())

    def minimized_on_taskbar(self):
        s = self.session
        return (not s.is_viewable(self.window) and s.wm_state(self.window) == "Iconic"
                and self.window in s.client_list())

    def ended(self):
        return self.process.poll() is not None

    def output(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stored(self, key):
        with open(self.store) as f:
            for line in f:
                if line.startswith(key + "="):
                    return line.strip().split("=", 1)[1]
        return None


# Settings every case starts from: no automatic update check, so no network
# error box appears over the window.
BASE_SETTINGS = {"autoUpdate": "false"}


def start(session, binary, args=(), name="kestriva", **settings):
    program = Program(session, binary, dict(BASE_SETTINGS, **settings), args, name)
    program.find_windows(expect_main_shown="--tray" not in args)
    return program


def activate_other_window(session):
    """Opens a window of another application and gives it the focus."""
    session.spawn("xmessage", ["xmessage", "-geometry", "300x100+20+600", "another program"])
    other = int(wait_for("another program's window",
                         lambda: session.windows_by_class("xmessage")[:1] or None)[0])
    wait_for("another program's window to be shown", lambda: session.is_viewable(other))
    session.run(["xdotool", "windowactivate", "--sync", str(other)], check=True)
    wait_for("another program to be active", lambda: session.active_window() == other)
    return other


def case_hotkey_toggles_from_another_window(session, binary):
    program = start(session, binary)
    activate_other_window(session)
    session.key("Prior")
    wait_for("the window hidden by Page Up", program.hidden_in_tray)
    session.key("Prior")
    wait_for("the window shown normal and active by Page Up", program.shown_normal_and_active)


def case_hotkey_held_toggles_once(session, binary):
    program = start(session, binary)
    activate_other_window(session)
    session.run(["xdotool", "keydown", "Prior"], check=True)
    try:
        wait_for("the window hidden by the held key", program.hidden_in_tray)
        # Long beyond the auto-repeat delay: repeats must not toggle again.
        holds_for("the window stays hidden while the key is held", program.hidden_in_tray, 1.5)
    finally:
        session.run(["xdotool", "keyup", "Prior"])
    holds_for("the window stays hidden after the key is released", program.hidden_in_tray, 0.3)
    session.key("Prior")
    wait_for("the window shown by the next press", program.shown_normal)


def case_hotkey_shows_window_minimized_on_taskbar(session, binary):
    program = start(session, binary, on_minimize="minimize")
    session.run(["xdotool", "windowminimize", "--sync", str(program.window)], check=True)
    wait_for("the window minimized on the taskbar", program.minimized_on_taskbar)
    session.key("Prior")
    wait_for("the window shown normal by Page Up", program.shown_normal)


def case_minimize_hides_and_tray_click_restores(session, binary):
    program = start(session, binary, on_minimize="hide")
    session.run(["xdotool", "windowminimize", str(program.window)], check=True)
    wait_for("the minimized window hidden in the tray", program.hidden_in_tray)
    program.click_tray_icon()
    wait_for("the window shown normal by a tray click", program.shown_normal)


def case_minimize_stays_on_taskbar(session, binary):
    program = start(session, binary, on_minimize="minimize")
    session.run(["xdotool", "windowminimize", str(program.window)], check=True)
    wait_for("the window minimized on the taskbar", program.minimized_on_taskbar)
    holds_for("the window stays on the taskbar", program.minimized_on_taskbar, 1.0)
    # A tray click hides the minimized window, a second one shows it normal.
    program.click_tray_icon()
    wait_for("the window hidden by a tray click", program.hidden_in_tray)
    program.click_tray_icon()
    wait_for("the window shown normal by a second tray click", program.shown_normal)


def close_with_alt_f4(session, program, outcome, what):
    """Closes the window through the window manager's Alt+F4 until outcome()
    holds; a key press that reaches the window manager before the focus does
    is repeated, as a user would."""
    for attempt in range(3):
        if program.alive():
            session.run(["xdotool", "windowactivate", "--sync", str(program.window)])
            wait_for("the window active", lambda: session.active_window() == program.window
                     or not program.alive())
            session.key("alt+F4")
        try:
            wait_for(what, outcome, timeout=3.0)
            return
        except Failure:
            if attempt == 2:
                raise


def case_close_with_defaults_keeps_running(session, binary):
    program = start(session, binary)
    close_with_alt_f4(session, program, program.hidden_in_tray, "the closed window hidden in the tray")
    holds_for("the program keeps running in the tray", program.hidden_in_tray, 1.0)
    program.click_tray_icon()
    wait_for("the window back after a tray click", program.shown_normal)


def case_close_with_quit_ends_program(session, binary):
    program = start(session, binary, on_close="quit")
    close_with_alt_f4(session, program, program.ended, "the program to end")
    if program.process.returncode != 0:
        raise Failure("exit code %d" % program.process.returncode)


def choose_tray_menu_entry(session, program, entry_index, entry_count=2):
    """Opens the tray icon's menu with a right click and clicks an entry."""
    def menu():
        for window in session.windows_of(program.process.pid):
            if window in (program.window, program.tray_icon):
                continue
            g = session.geometry(window)
            if g["viewable"] and g["height"] >= 20 * entry_count:
                return window, g
        return None
    # A popup opened while the window manager still holds a grab (just after
    # a key binding) may close at once; a user would simply click again.
    for attempt in range(3):
        program.click_tray_icon(button=3)
        try:
            window, g = wait_for("the tray menu", menu, timeout=3.0)
            break
        except Failure:
            if attempt == 2:
                raise
    entry_height = g["height"] / entry_count
    session.click(g["x"] + g["width"] // 2, int(g["y"] + entry_height * (entry_index + 0.5)))


def case_tray_exit_entry_ends_program(session, binary):
    program = start(session, binary)
    choose_tray_menu_entry(session, program, 1)
    wait_for("the program to end", program.ended)
    if program.process.returncode != 0:
        raise Failure("exit code %d" % program.process.returncode)


def case_tray_show_entry_brings_window_back(session, binary):
    program = start(session, binary)
    close_with_alt_f4(session, program, program.hidden_in_tray, "the window hidden")
    choose_tray_menu_entry(session, program, 0)
    wait_for("the window shown normal and active by \"Развернуть\"", program.shown_normal_and_active)


def case_tray_option_starts_hidden(session, binary):
    program = start(session, binary, args=("--tray",))
    holds_for("no window shown at a start in the tray",
              lambda: program.alive() and not any(
                  session.geometry(w)["viewable"] and session.geometry(w)["width"] >= 300
                  for w in session.windows_of(program.process.pid)), 1.0)
    session.key("Prior")
    program.find_windows()
    wait_for("the window shown by Page Up", program.shown_normal)


REFUSED_LINE = "\u274c Горячая клавиша"  # the program's debug line for a refused key


def case_hotkey_taken_by_another_program_is_reported(session, binary):
    first = start(session, binary)
    second = start(session, binary, name="second")
    wait_for("the refusal in the second program's output", lambda: REFUSED_LINE in second.output())
    if REFUSED_LINE in first.output():
        raise Failure("the first program reported its hotkey as refused")
    # The key still belongs to the first program; both keep running.
    activate_other_window(session)
    session.key("Prior")
    wait_for("the first window hidden by Page Up", first.hidden_in_tray)
    if not second.alive() or not session.is_viewable(second.window):
        raise Failure("the second program changed on a key it does not own")


def yellow_bands(session, column, top, bottom):
    """Vertical runs of the KSV theme's yellow along one screen column."""
    width, height, pixel = session.screenshot()
    bands, start = [], None
    for y in range(max(top, 0), min(bottom, height)):
        r, g, b = pixel(column, y)
        yellow = r > 0xf0 and g > 0xd0 and b < 0x50
        if yellow and start is None:
            start = y
        elif not yellow and start is not None:
            if y - start >= 16:
                bands.append((start, y))
            start = None
    return bands


def open_settings_section(session, program):
    """Opens the settings section of the settings page, shown in the KSV
    theme, and returns the screen column used and the yellow bands (header
    and buttons) below the section's header, top to bottom."""
    session.run(["xdotool", "windowactivate", "--sync", str(program.window)], check=True)
    g = session.geometry(program.window)
    column = g["x"] + g["width"] * 3 // 4
    top = g["y"] + 45  # below the tab bar

    def settled_bands():
        bottom = g["y"] + g["height"]
        first = yellow_bands(session, column, top, bottom)
        time.sleep(0.2)
        second = yellow_bands(session, column, top, bottom)
        return second if first == second and second else None

    collapsed = wait_for("the settings page drawn", settled_bands)
    header = collapsed[0]
    session.click(column, (header[0] + header[1]) // 2)

    def expanded():
        bands = settled_bands()
        return bands if bands and len(bands) > len(collapsed) else None
    bands = wait_for("the settings opened", expanded)
    # Below the header: the hotkey button, "Проверить обновления" and
    # "Сбросить настройки" (the lists are dark).
    return column, [b for b in bands if b[0] > header[1]]


def case_settings_page_moves_hotkey_to_f8(session, binary):
    # The KSV theme paints buttons yellow, which finds them on the screen.
    program = start(session, binary, theme="KSV", default_tab="tab_settings")
    column, buttons = open_settings_section(session, program)
    hotkey_button = buttons[0]
    session.click(column, (hotkey_button[0] + hotkey_button[1]) // 2)
    time.sleep(0.2)
    session.key("F8")
    wait_for("hotkey_code 119 stored", lambda: program.stored("hotkey_code") == "119")

    activate_other_window(session)
    session.key("Prior")
    holds_for("Page Up no longer hides the window", program.shown_normal, 0.7)
    session.key("F8")
    wait_for("the window hidden by F8", program.hidden_in_tray)
    session.key("F8")
    wait_for("the window shown by F8", program.shown_normal)


def case_box_closed_while_window_in_tray_keeps_running(session, binary):
    program = start(session, binary, theme="KSV", default_tab="tab_settings")
    column, buttons = open_settings_section(session, program)
    reset_button = buttons[-1]
    session.click(column, (reset_button[0] + reset_button[1]) // 2)

    def reset_box():
        for window in session.windows_of(program.process.pid):
            if window in (program.window, program.tray_icon):
                continue
            if session.is_viewable(window) and "Сброс" in session.run(
                    ["xprop", "-id", str(window), "WM_NAME"]):
                return window
        return None
    box = wait_for("the reset message box", reset_box)
    # The hotkey works while the box waits for its answer.
    session.key("Prior")
    wait_for("the window hidden by Page Up", program.hidden_in_tray)
    session.run(["xdotool", "windowactivate", "--sync", str(box)], check=True)
    session.key("Return")
    wait_for("the message box closed", lambda: not session.is_viewable(box))
    holds_for("the program keeps running in the tray", program.hidden_in_tray, 1.0)
    session.key("Prior")
    wait_for("the window shown by Page Up", program.shown_normal)


CASES = {name[len("case_"):]: function for name, function in globals().items()
         if name.startswith("case_")}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print("usage: %s <kestriva> <case>\ncases: %s" % (sys.argv[0], ", ".join(CASES)))
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing tools: " + ", ".join(missing))
        return SKIP
    binary = os.path.abspath(sys.argv[1])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        with XSession() as session:
            try:
                CASES[sys.argv[2]](session, binary)
            except (Failure, subprocess.TimeoutExpired):
                session.print_logs()
                raise
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAIL: %s: %s" % (sys.argv[2], failure))
        return 1
    print("PASS: " + sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
