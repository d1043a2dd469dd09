#!/usr/bin/python3
"""Presses a button through the accessibility bus, as a screen reader does.

usage: press_button.py APPLICATION BUTTON COUNT INTERVAL_S

Finds the push button named BUTTON in the application whose name holds APPLICATION, then
performs its first action (press) COUNT times, INTERVAL_S seconds apart. Prints one line per
press. Exit status: 0 pressed, 1 no such button within 10 s.
"""
import sys
import time

import pyatspi


def find_button(accessible, name):
    if accessible is None:
        return None
    if accessible.name == name and accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return accessible
    for child in accessible:
        found = find_button(child, name)
        if found is not None:
            return found
    return None


def main():
    application, name, count, interval = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    button = None
    deadline = time.monotonic() + 10
    while button is None and time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and application in (app.name or ""):
                button = find_button(app, name)
        if button is None:
            time.sleep(0.1)
    if button is None:
        print(f"press_button: no button {name} in {application}", file=sys.stderr)
        return 1
    for i in range(count):
        if i > 0:
            time.sleep(interval)
        button.queryAction().doAction(0)
        print(f"pressed {i + 1}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
