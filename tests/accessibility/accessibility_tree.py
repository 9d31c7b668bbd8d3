# SPDX-License-Identifier: MIT
"""What an accessibility client (a screen reader) reads of the running program through AT-SPI.

Prints the program's accessibility tree (role, name, description of each object) before a click,
after a left click, and after a resize and a click, and, after each of the two clicks, the
description that clients were told of by a change event. Drives the window with xdotool.

Usage: accessibility_tree.py WINDOW_ID
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 10


def program():
    """The program's application object on the accessibility bus, once it is there."""
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "pixland":
                return app
        time.sleep(0.1)
    sys.exit("FAIL: no application called pixland on the accessibility bus")


def tree(accessible, depth=0):
    """One line an object, children indented: role "name": "description". The application's own
    description, Qt's program path, is left out."""
    line = "  " * depth + f'{accessible.getRoleName()} "{accessible.name}"'
    if accessible.description and depth > 0:
        line += f': "{accessible.description}"'
    lines = [line]
    for index in range(accessible.childCount):
        lines += tree(accessible.getChildAtIndex(index), depth + 1)
    return lines


# The descriptions change events told of the drawing area, in order. The listener is registered
# once, before the first step: the program's bridge sends only events that a client listens to,
# and learns of a new listener some time after it is registered.
TOLD = []
DESCRIPTION_CHANGED = "object:property-change:accessible-description"


def heard(event):
    if event.source.getRoleName() == "image":
        TOLD.append(event.source.description)
        pyatspi.Registry.stop()


def told_after(*commands):
    """Runs the commands, then waits for a description-change event; returns what it told."""
    TOLD.clear()

    def act():
        for command in commands:
            subprocess.run(command, check=True)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    GLib.idle_add(act)
    timer = GLib.timeout_add_seconds(TIMEOUT_S, give_up)
    pyatspi.Registry.start()
    if TOLD:
        GLib.source_remove(timer)
    return TOLD[-1] if TOLD else "(no event)"


def main():
    window = sys.argv[1]
    pyatspi.Registry.registerEventListener(heard, DESCRIPTION_CHANGED)
    app = program()
    # The resize makes the drawing area the size the figure is told at; it draws nothing.
    subprocess.run(["xdotool", "windowsize", "--sync", window, "270", "275"], check=True)

    def click(x, y):
        # xdotool's --sync waits for the pointer to move: each click is at another point.
        return ["xdotool", "mousemove", "--sync", "--window", window, str(x), str(y), "click", "1"]

    print("before a click:")
    print("\n".join(tree(app)))
    told = told_after(click(135, 137))
    print(f'after a left click, told: "{told}"')
    print("\n".join(tree(app)))
    told = told_after(["xdotool", "windowsize", "--sync", window, "269", "274"], click(100, 120))
    print(f'after a resize to 269 x 274 and a left click, told: "{told}"')
    print("\n".join(tree(app)))


main()
