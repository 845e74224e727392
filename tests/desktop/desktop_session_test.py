#!/usr/bin/env python3
"""Drives the built program in a real X session.

Each case starts its own virtual X server (Xvfb, on a display number the
server picks itself), the openbox window manager, the trayer system tray
(XEmbed) and then the program with a throw-away settings store, home, data,
cache and temp folders. The program is driven with xdotool like a user would
drive it, and its window is observed with xwininfo and xprop. Every process
started here is ended when the case ends, whatever its outcome.

Nothing waits a fixed time for something to happen. Every wait polls for its
condition up to a generous deadline (a loaded machine may take seconds for
what an idle one does at once), and the test's own X connection (x_client)
tells when the program and the window manager have handled what was sent to
them. An action that can come too early (a key before the program's grab is
active, a click before the tray icon sits under the pointer) is repeated
only when it is known not to have reached the program, so a slow program
never sees it twice. Controls inside the window are found by their object
names, reported by the widget probe (probe/), a plugin only these tests load
into the program.

Usage: desktop_session_test.py <path to kestriva> <widget probe plugin folder> <case>
Exit code 0 on success, 1 on failure, 77 when a needed tool is missing.
"""

import ctypes
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from x_client import OtherWindow, XClient

SKIP = 77
TOOLS = ["Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop"]
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
WAIT_S = 60.0  # upper bound of every wait for a state
POLL_S = 0.05
RETRY_PAUSE_S = 0.5  # between two tries of an action that did not reach the program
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


def retry_until(what, attempt):
    """Runs attempt until it returns a true value, pausing between tries;
    fails after the deadline. attempt must only be repeated when its last
    run is known not to have had an effect."""
    deadline = time.monotonic() + WAIT_S
    while True:
        value = attempt()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("gave up after repeated tries: " + what)
        time.sleep(RETRY_PAUSE_S)


def holds_for(what, predicate, duration):
    """Checks that predicate stays true during duration seconds. Used after
    the program has caught up, to watch for a change that must not come."""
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
        self.x = None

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
        # A sanitizer build of the program reads its options (the leak
        # suppressions among them) from the environment.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        os.makedirs(self.env["TMPDIR"])

        # Under load a client may connect before the new server accepts it.
        wait_for("the X server", lambda: subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            timeout=WAIT_S).returncode == 0)
        self.x = XClient(self.env["DISPLAY"], WAIT_S)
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
             "-noreset"],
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
            xvfb.wait(timeout=WAIT_S)
            return None
        self.processes.append(xvfb)
        return display

    def start_window_manager(self):
        """Starts openbox, once more if it gave up on the display at once."""
        for attempt in range(3):
            openbox = self.spawn("openbox", ["openbox", "--sm-disable"])
            wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                     self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
                     or openbox.poll() is not None)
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
        if self.x:
            self.x.close()
            self.x = None
        # Last started first: the program, then the tray, the window manager
        # and the X server.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=WAIT_S)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=WAIT_S)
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

    def window_name(self, window):
        return self.run(["xprop", "-id", str(window), "WM_NAME"])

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

    # Actions.

    def activate(self, window):
        """Gives window the focus through the window manager, asking again
        whenever the window manager handled a request and did not do it
        (a window it has not taken over yet)."""
        def active():
            if self.active_window() == window:
                return True
            self.run(["xdotool", "windowactivate", str(window)])
            self.x.sync_window_manager()
            return self.active_window() == window
        retry_until("window %d active" % window, active)

    def click(self, x, y, button=1):
        self.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        self.run(["xdotool", "click", str(button)], check=True)

    def key(self, *keys):
        # xdotool returns once the server has handled the key.
        self.run(["xdotool", "key"] + list(keys), check=True)


class Program:
    """The program under test with its own settings store and folders."""

    def __init__(self, session, binary, settings, args=(), name="kestriva", probe_plugins=None):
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
        self.widget_report = None
        self.report_requests = 0
        if probe_plugins:
            self.widget_report = os.path.join(root, "widgets.txt")
            env["QT_PLUGIN_PATH"] = probe_plugins
            env["QT_QPA_GENERIC_PLUGINS"] = "kestrivawidgetprobe:" + self.widget_report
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

    def caught_up(self):
        """Returns once the program has handled every event the X server
        had for it (a key, a click, a message from the window manager): its
        own windows then show the effect, those the window manager maps
        follow after sync_window_manager()."""
        self.session.x.ping(self.tray_icon, unless=lambda: not self.alive())

    def point_at_tray_icon(self):
        """Moves the pointer onto the tray icon, again after the tray moved
        the icon, until the icon is the window under the pointer."""
        def over_icon():
            g = self.session.geometry(self.tray_icon)
            self.session.run(["xdotool", "mousemove", str(g["x"] + g["width"] // 2),
                              str(g["y"] + g["height"] // 2)], check=True)
            return self.session.x.window_under_pointer() == self.tray_icon
        wait_for("the pointer over the tray icon", over_icon)

    def click_tray_icon(self, button=1):
        # Two clicks closer than the double-click interval would be one
        # double click, which the tray icon ignores. The interval counts from
        # the moment the server handled the last click.
        time.sleep(max(self.last_tray_click + DOUBLE_CLICK_S - time.monotonic(), 0))
        self.point_at_tray_icon()
        self.session.run(["xdotool", "click", str(button)], check=True)
        self.last_tray_click = time.monotonic()

    def _request_report(self):
        """Asks the widget probe for a fresh report; returns the token that
        report will echo."""
        self.report_requests += 1
        token = str(self.report_requests)
        request = self.widget_report + ".request"
        with open(request + ".new", "w") as f:
            f.write(token)
        os.replace(request + ".new", request)
        return token

    def _report(self, token):
        """The probe's report as rows of fields once it echoes token."""
        try:
            with open(self.widget_report, encoding="utf-8") as f:
                rows = [line.rstrip("\n").split("\t") for line in f]
        except FileNotFoundError:
            return None
        return rows if rows and rows[0] == ["request", token] else None

    def settled_widget(self, name):
        """The screen rectangle (x, y, width, height) of the one shown widget
        named name, from a report the probe wrote after the program and the
        window manager caught up, while nothing moves: no animation runs and
        the widget's window has the size the desktop gave it. None otherwise."""
        if not self.widget_report:
            raise Failure("the program was started without the widget probe")
        self.caught_up()
        self.session.x.sync_window_manager()
        self.caught_up()
        token = self._request_report()
        rows = wait_for("a report of the widget probe", lambda: self._report(token))
        if ["animations", "0"] not in rows:
            return None
        matches = [row for row in rows if row[0] == "widget" and row[1] == name]
        if len(matches) != 1:
            return None
        window, x, y, width, height = (int(value) for value in matches[0][2:])
        sizes = {row[1]: (int(row[2]), int(row[3])) for row in rows if row[0] == "window"}
        g = self.session.geometry(window)
        if not g["viewable"] or sizes.get(str(window)) != (g["width"], g["height"]):
            return None
        return g["x"] + x, g["y"] + y, width, height

    def click_widget(self, name):
        x, y, width, height = wait_for("the widget %s settled on the screen" % name,
                                       lambda: self.settled_widget(name))
        self.session.click(x + width // 2, y + height // 2)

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


def start(session, binary, args=(), name="kestriva", probe_plugins=None, **settings):
    """Starts the program and returns once it has shown what it shows at
    start and is idle in its event loop, its hotkey grabbed."""
    program = Program(session, binary, dict(BASE_SETTINGS, **settings), args, name, probe_plugins)
    program.find_windows(expect_main_shown="--tray" not in args)
    program.caught_up()
    return program


def activate_other_window(session):
    """Opens a window of another program and gives it the focus."""
    other = OtherWindow(session.x)
    wait_for("another program's window to be shown", lambda: session.is_viewable(other.window))
    session.activate(other.window)
    return other


def press_hotkey(session, other, key):
    """Presses key while the other program's window has the focus, as often
    as the press reaches that window instead of the program: a key pressed
    before the program's grab is active goes to the focused window."""
    keycode = session.x.keycode(key)

    def taken_by_grab():
        session.activate(other.window)
        other.keys_received(keycode)
        session.key(key)
        return other.keys_received(keycode) == 0
    retry_until(key + " taken by the program's grab", taken_by_grab)


def close_with_alt_f4(session, program):
    """Closes the window through the window manager's Alt+F4, again while
    the window is still shown once the window manager and the program have
    handled the press (it reached the window manager before the focus did)."""
    def closed():
        session.activate(program.window)
        session.key("alt+F4")
        session.x.sync_window_manager()
        program.caught_up()
        return not program.alive() or not session.is_viewable(program.window)
    retry_until("the window closed by Alt+F4", closed)


def case_hotkey_toggles_from_another_window(session, binary, probe):
    program = start(session, binary)
    other = activate_other_window(session)
    press_hotkey(session, other, "Prior")
    wait_for("the window hidden by Page Up", program.hidden_in_tray)
    press_hotkey(session, other, "Prior")
    wait_for("the window shown normal and active by Page Up", program.shown_normal_and_active)


def case_hotkey_held_toggles_once(session, binary, probe):
    program = start(session, binary)
    other = activate_other_window(session)
    keycode = session.x.keycode("Prior")
    other.keys_received(keycode)
    session.run(["xdotool", "keydown", "Prior"], check=True)
    try:
        if other.keys_received(keycode):
            raise Failure("Page Up went to the focused window, not to the program")
        wait_for("the window hidden by the held key", program.hidden_in_tray)
        # Long beyond the auto-repeat delay: repeats must not toggle again.
        holds_for("the window stays hidden while the key is held", program.hidden_in_tray, 1.5)
    finally:
        session.run(["xdotool", "keyup", "Prior"])
    program.caught_up()
    session.x.sync_window_manager()
    holds_for("the window stays hidden after the key is released", program.hidden_in_tray, 0.3)
    press_hotkey(session, other, "Prior")
    wait_for("the window shown by the next press", program.shown_normal)


def case_hotkey_shows_window_minimized_on_taskbar(session, binary, probe):
    program = start(session, binary, on_minimize="minimize")
    session.run(["xdotool", "windowminimize", str(program.window)], check=True)
    wait_for("the window minimized on the taskbar", program.minimized_on_taskbar)
    # The program has seen its window minimized before the key comes.
    program.caught_up()
    other = activate_other_window(session)
    press_hotkey(session, other, "Prior")
    wait_for("the window shown normal by Page Up", program.shown_normal)


def case_hotkey_shows_window_minimized_while_busy(session, binary, probe):
    # The window is minimized on the taskbar and the key pressed while the
    # program is busy (stopped here): it then handles the minimize and the
    # key in one go, and the key must still show the window.
    program = start(session, binary, on_minimize="minimize")
    other = activate_other_window(session)
    keycode = session.x.keycode("Prior")
    os.kill(program.process.pid, signal.SIGSTOP)
    try:
        session.run(["xdotool", "windowminimize", str(program.window)], check=True)
        wait_for("the window minimized on the taskbar", program.minimized_on_taskbar)
        session.activate(other.window)
        other.keys_received(keycode)
        session.key("Prior")
        if other.keys_received(keycode):
            raise Failure("Page Up went to the focused window, not to the program")
    finally:
        os.kill(program.process.pid, signal.SIGCONT)
    wait_for("the window shown or hidden by Page Up",
             lambda: program.shown_normal() or program.hidden_in_tray())
    if not program.shown_normal():
        raise Failure("Page Up hid the minimized window instead of showing it")


def case_minimize_hides_and_tray_click_restores(session, binary, probe):
    program = start(session, binary, on_minimize="hide")
    session.run(["xdotool", "windowminimize", str(program.window)], check=True)
    wait_for("the minimized window hidden in the tray", program.hidden_in_tray)
    program.click_tray_icon()
    wait_for("the window shown normal by a tray click", program.shown_normal)


def case_minimize_stays_on_taskbar(session, binary, probe):
    program = start(session, binary, on_minimize="minimize")
    session.run(["xdotool", "windowminimize", str(program.window)], check=True)
    wait_for("the window minimized on the taskbar", program.minimized_on_taskbar)
    program.caught_up()
    session.x.sync_window_manager()
    holds_for("the window stays on the taskbar", program.minimized_on_taskbar, 1.0)
    # A tray click hides the minimized window, a second one shows it normal.
    program.click_tray_icon()
    wait_for("the window hidden by a tray click", program.hidden_in_tray)
    program.click_tray_icon()
    wait_for("the window shown normal by a second tray click", program.shown_normal)


def case_close_with_defaults_keeps_running(session, binary, probe):
    program = start(session, binary)
    close_with_alt_f4(session, program)
    wait_for("the closed window hidden in the tray", program.hidden_in_tray)
    holds_for("the program keeps running in the tray", program.hidden_in_tray, 1.0)
    program.click_tray_icon()
    wait_for("the window back after a tray click", program.shown_normal)


def case_close_with_quit_ends_program(session, binary, probe):
    program = start(session, binary, on_close="quit")
    close_with_alt_f4(session, program)
    wait_for("the program to end", program.ended)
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

    # The menu is a window of the program's own: once the program has
    # handled the click, it is shown. A popup opened while the window
    # manager still held a grab (just after a key binding) closes at once;
    # a user would simply click again.
    def opened():
        program.click_tray_icon(button=3)
        program.caught_up()
        return menu()
    window, g = retry_until("the tray menu", opened)
    entry_height = g["height"] / entry_count
    session.click(g["x"] + g["width"] // 2, int(g["y"] + entry_height * (entry_index + 0.5)))


def case_tray_exit_entry_ends_program(session, binary, probe):
    program = start(session, binary)
    choose_tray_menu_entry(session, program, 1)
    wait_for("the program to end", program.ended)
    if program.process.returncode != 0:
        raise Failure("exit code %d" % program.process.returncode)


def case_tray_show_entry_brings_window_back(session, binary, probe):
    program = start(session, binary)
    close_with_alt_f4(session, program)
    wait_for("the window hidden", program.hidden_in_tray)
    choose_tray_menu_entry(session, program, 0)
    wait_for("the window shown normal and active by \"Развернуть\"", program.shown_normal_and_active)


def case_tray_option_starts_hidden(session, binary, probe):
    program = start(session, binary, args=("--tray",))
    # The program is idle (start() waited for it), so a window it meant to
    # show would be on the screen once the window manager caught up.
    session.x.sync_window_manager()
    if any(session.geometry(w)["viewable"] and session.geometry(w)["width"] >= 300
           for w in session.windows_of(program.process.pid)):
        raise Failure("a window was shown at a start in the tray")
    other = activate_other_window(session)
    press_hotkey(session, other, "Prior")
    program.find_windows()
    wait_for("the window shown by Page Up", program.shown_normal)


REFUSED_LINE = "\u274c Горячая клавиша"  # the program's debug line for a refused key


def case_hotkey_taken_by_another_program_is_reported(session, binary, probe):
    first = start(session, binary)
    second = start(session, binary, name="second")
    wait_for("the refusal in the second program's output", lambda: REFUSED_LINE in second.output())
    if REFUSED_LINE in first.output():
        raise Failure("the first program reported its hotkey as refused")
    # The key still belongs to the first program; both keep running.
    other = activate_other_window(session)
    press_hotkey(session, other, "Prior")
    wait_for("the first window hidden by Page Up", first.hidden_in_tray)
    second.caught_up()
    if not second.alive() or not session.is_viewable(second.window):
        raise Failure("the second program changed on a key it does not own")


def open_settings_section(session, program):
    """Opens the section of the settings page (the page shown at start)
    with a click on its header, and waits until its reset button, the
    last of its controls, is shown."""
    session.activate(program.window)
    program.click_widget("collapsibleButton")
    wait_for("the settings section opened", lambda: program.settled_widget("resetButton"))


def capture_hotkey(session, program, key, code):
    """Clicks the hotkey button and presses key, again when the program
    handled both and stored nothing (the click missed the button): the
    button then never waited for a key."""
    def stored():
        session.activate(program.window)
        program.click_widget("hotkeyButton")
        session.key(key)
        program.caught_up()
        return program.stored("hotkey_code") == code
    retry_until("hotkey_code %s stored" % code, stored)


def case_settings_page_moves_hotkey_to_f8(session, binary, probe):
    program = start(session, binary, probe_plugins=probe, default_tab="tab_settings")
    open_settings_section(session, program)
    capture_hotkey(session, program, "F8", "119")

    # The program grabs the new key as it stores it, and lets Page Up go.
    other = activate_other_window(session)
    prior = session.x.keycode("Prior")
    other.keys_received(prior)
    session.key("Prior")
    if other.keys_received(prior) != 1:
        raise Failure("Page Up did not reach the focused window: the program still holds it")
    program.caught_up()
    if not program.shown_normal():
        raise Failure("Page Up changed the window after the hotkey moved to F8")
    press_hotkey(session, other, "F8")
    wait_for("the window hidden by F8", program.hidden_in_tray)
    press_hotkey(session, other, "F8")
    wait_for("the window shown by F8", program.shown_normal)


def case_box_closed_while_window_in_tray_keeps_running(session, binary, probe):
    program = start(session, binary, probe_plugins=probe, default_tab="tab_settings")
    open_settings_section(session, program)

    def reset_box():
        for window in session.windows_of(program.process.pid):
            if window not in (program.window, program.tray_icon) and \
                    "Сброс" in session.window_name(window):
                return window
        return None

    # The box is built by the program as it handles the click; a click that
    # missed the reset button built none.
    def box_opened():
        session.activate(program.window)
        program.click_widget("resetButton")
        program.caught_up()
        return reset_box()
    box = retry_until("the reset message box", box_opened)
    wait_for("the reset message box shown", lambda: session.is_viewable(box))

    # The hotkey works while the box waits for its answer.
    session.key("Prior")
    wait_for("the window hidden by Page Up", program.hidden_in_tray)

    def box_closed():
        session.activate(box)
        session.key("Return")
        program.caught_up()
        return not session.is_viewable(box)
    retry_until("the message box closed by Return", box_closed)
    holds_for("the program keeps running in the tray", program.hidden_in_tray, 1.0)
    session.key("Prior")
    wait_for("the window shown by Page Up", program.shown_normal)


WHEEL_UP = 4  # the X pointer button of one notch of the wheel turned up


def turn_wheel_over(session, program, name, button):
    """One notch of the real wheel over the middle of the widget named name."""
    x, y, width, height = wait_for("the widget %s settled on the screen" % name,
                                   lambda: program.settled_widget(name))
    session.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)], check=True)
    session.run(["xdotool", "click", str(button)], check=True)
    program.caught_up()


def case_wheel_changes_a_list_only_when_focused(session, binary, probe):
    program = start(session, binary, probe_plugins=probe, default_tab="tab_settings")
    open_settings_section(session, program)

    turn_wheel_over(session, program, "defaultTabList", WHEEL_UP)
    if program.stored("default_tab") != "tab_settings":
        raise Failure("the wheel changed the default tab list, which did not have the focus")

    # A click opens the list and gives it the focus; Escape closes the list
    # and leaves the focus there.
    program.click_widget("defaultTabList")
    program.caught_up()
    session.key("Escape")
    program.caught_up()
    turn_wheel_over(session, program, "defaultTabList", WHEEL_UP)
    wait_for("the focused list moved to the item above",
             lambda: program.stored("default_tab") == "tab_comments")


CASES = {name[len("case_"):]: function for name, function in globals().items()
         if name.startswith("case_")}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print("usage: %s <kestriva> <widget probe plugin folder> <case>\ncases: %s"
              % (sys.argv[0], ", ".join(CASES)))
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("SKIP: missing tools: " + ", ".join(missing))
        return SKIP
    binary = os.path.abspath(sys.argv[1])
    probe = os.path.abspath(sys.argv[2])
    if not os.path.isdir(os.path.join(probe, "generic")):
        print("FAIL: no widget probe plugin in %s (build the target kestriva_widget_probe)" % probe)
        return 1
    case = sys.argv[3]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        with XSession() as session:
            try:
                CASES[case](session, binary, probe)
            except (Failure, TimeoutError, subprocess.TimeoutExpired):
                session.print_logs()
                raise
    except (Failure, TimeoutError, subprocess.TimeoutExpired) as failure:
        print("FAIL: %s: %s" % (case, failure))
        return 1
    print("PASS: " + case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
