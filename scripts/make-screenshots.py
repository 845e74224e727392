#!/usr/bin/env python3
"""Takes a screenshot of each of the program's six tabs for the README.

Usage: scripts/make-screenshots.py [build folder] [output folder]
(defaults: build-tests, docs/screenshots)

Runs the real program of a test build (./test.sh makes one; its notes and
update addresses point at a closed port on 127.0.0.1, so nothing reaches a
server) in the same throw-away X session the desktop tests use: Xvfb,
openbox, the trayer system tray and the widget probe, with a fresh settings
store, home, data, cache and temp folders. For each tab the program starts
with that tab as its default page; on a page with sections the first one is
opened with a click, and the window is saved as <tab key>.png with
ImageMagick's import. The notes page shows docs/screenshots/sample-notes.txt
as its cached text, since the build downloads nothing.
"""

import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "desktop"))

from desktop_session_test import TOOLS, Failure, XSession, start, wait_for  # noqa: E402

TAB_KEYS = ["tab_electrical", "tab_heater", "tab_ten", "tab_cable", "tab_comments", "tab_settings"]
SECTION_HEADER = "collapsibleButton"
SAMPLE_NOTES = os.path.join(SOURCE, "docs", "screenshots", "sample-notes.txt")
# The notes cache in the per-user data folder (organization and application
# name KESTRIVA): the text and the raw SHA-256 digest of its bytes.
NOTES_FOLDER = os.path.join("KESTRIVA", "KESTRIVA")


def seed_notes_cache(session):
    """Makes every program started in session find the sample notes in its
    data folder, written just before the program starts."""
    with open(SAMPLE_NOTES, "rb") as f:
        notes = f.read()
    spawn = session.spawn

    def spawn_with_notes(name, argv, env=None):
        if env and "XDG_DATA_HOME" in env:
            folder = os.path.join(env["XDG_DATA_HOME"], NOTES_FOLDER)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "cached_notes.txt"), "wb") as f:
                f.write(notes)
            with open(os.path.join(folder, "notes_hash.txt"), "wb") as f:
                f.write(hashlib.sha256(notes).digest())
        return spawn(name, argv, env)
    session.spawn = spawn_with_notes


def probe_report(program):
    """A report of the widget probe taken after the program caught up."""
    program.caught_up()
    program.session.x.sync_window_manager()
    program.caught_up()
    token = program._request_report()
    return wait_for("a report of the widget probe", lambda: program._report(token))


def first_section_header(program):
    """The screen rectangle of the topmost section header, or None on a page
    without sections."""
    rows = probe_report(program)
    headers = [row for row in rows if row[0] == "widget" and row[1] == SECTION_HEADER]
    if not headers:
        return None
    window, x, y, width, height = (int(value) for value in min(headers, key=lambda r: int(r[4]))[2:])
    g = program.session.geometry(window)
    return g["x"] + x, g["y"] + y, width, height


def open_first_section(program):
    header = first_section_header(program)
    if not header:
        return
    x, y, width, height = header
    program.session.click(x + width // 2, y + height // 2)
    wait_for("the section opened", lambda: ["animations", "0"] in probe_report(program))


def screenshot(session, binary, probe, key, output):
    # The desktop tests switch the automatic update check off; the settings
    # page is shown with it on, as a new user has it (this build has no
    # update addresses, so no check is made).
    program = start(session, binary, probe_plugins=probe, default_tab=key, autoUpdate="true")
    try:
        wait_for("the window shown", program.shown_normal)
        open_first_section(program)
        path = os.path.join(output, key + ".png")
        session.run(["import", "-window", str(program.window), path], check=True)
        print("wrote " + os.path.relpath(path, SOURCE))
    finally:
        program.process.terminate()
        program.process.wait(timeout=60)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build-tests"))
    output = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "docs", "screenshots"))
    binary = os.path.join(build, "kestriva")
    probe = os.path.join(build, "tests", "desktop", "plugins")
    missing = [tool for tool in TOOLS + ["import"] if shutil.which(tool) is None]
    if missing:
        print("missing tools: %s (./test.sh installs them; import comes with imagemagick)"
              % ", ".join(missing))
        return 1
    if not os.path.isfile(binary) or not os.path.isdir(os.path.join(probe, "generic")):
        print("no test build in %s: run ./test.sh, or cmake --build %s --target kestriva"
              % (build, build))
        return 1
    os.makedirs(output, exist_ok=True)
    with XSession() as session:
        seed_notes_cache(session)
        try:
            for key in TAB_KEYS:
                screenshot(session, binary, probe, key, output)
        except (Failure, TimeoutError, subprocess.TimeoutExpired):
            session.print_logs()
            raise
    return 0


if __name__ == "__main__":
    sys.exit(main())
