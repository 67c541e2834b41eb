#!/usr/bin/python3
"""Reads a running program as an assistive technology does, through AT-SPI.

  walk.py check PID [WINDOW]   walks the showing windows of the program (or the
                               one whose name contains WINDOW): prints the tree,
                               exits 1 if a showing control has no role or no name
  walk.py focused PID          prints the role and name of the focused control
  walk.py find PID ROLE NAME   prints the name and description of the first
                               showing control of that role (AT-SPI role name,
                               e.g. "chart") whose name contains NAME
  walk.py alert PID            prints the text of the alert (message box) shown

Every command waits up to $A11Y_WAIT seconds (default 15) for what it looks for.
"""
import os
import sys
import time

import pyatspi

WAIT = float(os.environ.get("A11Y_WAIT", "15"))

# Roles that hold, frame or are parts of other controls: no name of their own.
NO_NAME = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER,
    pyatspi.ROLE_TABLE_ROW, pyatspi.ROLE_TABLE_COLUMN_HEADER,
    pyatspi.ROLE_TABLE_ROW_HEADER, pyatspi.ROLE_SEPARATOR, pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_SECTION, pyatspi.ROLE_APPLICATION,
}
# Their insides are the toolkit's (cells, a combo box's list, a web page).
NO_DESCENT = {pyatspi.ROLE_TABLE, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_DOCUMENT_FRAME,
              pyatspi.ROLE_DOCUMENT_WEB}


def application(pid):
    deadline = time.time() + WAIT
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application going away meanwhile
                pass
        if time.time() > deadline:
            sys.exit(f"walk.py: no accessible application with pid {pid}")
        time.sleep(0.3)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def windows(app):
    return [w for w in children(app) if w is not None and showing(w)]


def walk(acc, depth, faults, out):
    if acc is None or not showing(acc):
        return
    role = acc.getRole()
    name = (acc.name or "").strip()
    kids = [c for c in children(acc) if c is not None]
    out.append("  " * depth + f"{acc.getRoleName()}: {name!r}"
               + (f" — {acc.description!r}" if acc.description else ""))
    if role in (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID) or (
            role == pyatspi.ROLE_FILLER and not kids and not name):
        faults.append(f"{acc.getRoleName()} {name!r}: no role")
    elif role not in NO_NAME and not name:
        # a label without text shows nothing; a frame inside a window is a
        # panel's border
        if role != pyatspi.ROLE_LABEL and not (role == pyatspi.ROLE_FRAME and depth > 0 and kids):
            faults.append(f"{acc.getRoleName()}: no name")
    if role in NO_DESCENT:
        return
    for c in kids:
        walk(c, depth + 1, faults, out)


def each(acc):
    """The showing controls under acc, depth first."""
    if acc is None or not showing(acc):
        return
    yield acc
    if acc.getRole() in NO_DESCENT:
        return
    for c in children(acc):
        yield from each(c)


def wait_for(pid, test):
    deadline = time.time() + WAIT
    while True:
        for w in windows(application(pid)):
            for acc in each(w):
                try:
                    if test(acc):
                        return acc
                except Exception:
                    pass
        if time.time() > deadline:
            return None
        time.sleep(0.3)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    command, pid = argv[1], int(argv[2])
    if command == "check":
        wanted = argv[3] if len(argv) > 3 else ""
        app = application(pid)
        deadline = time.time() + WAIT
        shown = []
        while not shown:
            shown = [w for w in windows(app) if wanted in (w.name or "")]
            if not shown and time.time() > deadline:
                sys.exit(f"walk.py: no showing window {wanted!r}")
            time.sleep(0.2)
        faults, out = [], []
        for w in shown:
            walk(w, 0, faults, out)
        print("\n".join(out))
        for f in faults:
            print("FAULT: " + f)
        return 1 if faults else 0
    if command == "focused":
        acc = wait_for(pid, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED))
        if acc is None:
            sys.exit("walk.py: nothing has the focus")
        print(f"{acc.getRoleName()}: {acc.name}")
        return 0
    if command == "find":
        role, name = argv[3], argv[4]
        acc = wait_for(pid, lambda a: a.getRoleName() == role and name in (a.name or ""))
        if acc is None:
            sys.exit(f"walk.py: no showing {role} {name!r}")
        print(acc.name)
        print(acc.description or "")
        return 0
    if command == "alert":
        acc = wait_for(pid, lambda a: a.getRole() == pyatspi.ROLE_ALERT)
        if acc is None:
            sys.exit("walk.py: no alert")
        print(acc.description or acc.name)
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
