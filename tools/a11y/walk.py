#!/usr/bin/python3
"""Reads a running program as an assistive technology does, through AT-SPI.

  walk.py check PID [WINDOW]   walks the showing windows of the program (or the
                               one whose name contains WINDOW): prints the tree,
                               exits 1 if a showing control has no role or no name
  walk.py focused PID          prints the role and name of the focused control
  walk.py find PID ROLE NAME   prints the name and description of the first
                               showing control of that role (AT-SPI role name,
                               e.g. "chart") whose name contains NAME
  walk.py alert PID            prints the text of the alert (message box) shown;
                               fails if it is exposed twice or holds a
                               zero-width character
  walk.py page PID [FILE]      prints what the showing page gives a screen
                               reader: "chars N headings H links L" on the
                               first line (with FILE, the page's HTML file in
                               Windows-1251, also "of M": the letters of its
                               body's text), then its text, a line per part
  walk.py listen PID LOG       stands in for a screen reader: writes to LOG,
                               a line each as it comes, what the program tells
                               it would make one speak (see listen())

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


def page_parts(acc, parts, counts, depth=0):
    """The text of a page's parts, in reading order, and its headings and
    links counted."""
    if acc is None or depth > 200:
        return
    role = acc.getRole()
    if role == pyatspi.ROLE_HEADING:
        counts["headings"] += 1
    elif role == pyatspi.ROLE_LINK:
        counts["links"] += 1
    kids = children(acc)
    try:
        whole = acc.queryText().getText(0, -1)
    except Exception:
        whole = None
    if whole is None and not kids and role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC,
                                               pyatspi.ROLE_TEXT):
        whole = acc.name  # the page engine gives a run of text as a label
    if whole is not None:
        # a child object stands in the text as U+FFFC
        own = whole.replace("\ufffc", "")
        if own.strip():
            parts.append(one_line(own))
    for c in kids:
        page_parts(c, parts, counts, depth + 1)


def letters(text):
    return len("".join(text.split()))


def html_letters(path):
    """The letters (no white space) of an HTML file's body as shown."""
    import html.parser

    class Body(html.parser.HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.skip = 0
            self.body = []

        def handle_starttag(self, tag, attrs):
            if tag in ("head", "script", "style", "title"):
                self.skip += 1

        def handle_endtag(self, tag):
            if tag in ("head", "script", "style", "title") and self.skip:
                self.skip -= 1

        def handle_data(self, data):
            if not self.skip:
                self.body.append(data)

    b = Body()
    with open(path, encoding="cp1251") as f:
        b.feed(f.read())
    return letters("".join(b.body))


def page(pid, path=None):
    deadline = time.time() + WAIT
    while True:
        doc = wait_for_any(pid, lambda a: a.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
        parts, counts = [], {"headings": 0, "links": 0}
        if doc is not None:
            page_parts(doc, parts, counts)
        if parts or time.time() > deadline:
            break
        time.sleep(0.3)
    chars = sum(letters(p) for p in parts)
    whole = f" of {html_letters(path)}" if path else ""
    print(f"chars {chars}{whole} headings {counts['headings']} links {counts['links']}")
    print("\n".join(parts))
    return 0 if parts else 1


def wait_for_any(pid, test):
    """As wait_for, descending into documents as well."""
    def every(acc):
        if acc is None or not showing(acc):
            return
        yield acc
        for c in children(acc):
            yield from every(c)
    deadline = time.time() + WAIT
    while True:
        for w in windows(application(pid)):
            for acc in every(w):
                try:
                    if test(acc):
                        return acc
                except Exception:
                    pass
        if time.time() > deadline:
            return None
        time.sleep(0.3)


def one_line(text):
    return " ".join((text or "").split())


def listen(pid, log):
    """Records what a screen reader hears of the program: the control that
    takes the focus (role, name, description: "focus"), a notification or an
    alert that appears ("shown"), the name or description of the focused
    control changing ("name", "description"), a window that opens
    ("window"). Each line is "kind<TAB>role<TAB>name<TAB>description"."""
    out = open(log, "a", encoding="utf-8", buffering=1)
    application(pid)

    def ours(acc):
        try:
            return acc.getApplication().get_process_id() == pid
        except Exception:
            return False

    def write(kind, acc):
        try:
            out.write("\t".join([kind, acc.getRoleName(), one_line(acc.name),
                                  one_line(acc.description)]) + "\n")
        except Exception:
            pass

    def heard(event):
        acc = event.source
        if acc is None or not ours(acc):
            return
        kind = event.type
        try:
            if kind.startswith("object:state-changed:focused"):
                if event.detail1:
                    write("focus", acc)
            elif kind.startswith("object:state-changed:showing"):
                if event.detail1 and acc.getRole() in (pyatspi.ROLE_NOTIFICATION,
                                                        pyatspi.ROLE_ALERT):
                    write("shown", acc)
            elif kind.startswith("object:property-change:accessible-name"):
                if acc.getState().contains(pyatspi.STATE_FOCUSED):
                    write("name", acc)
            elif kind.startswith("object:property-change:accessible-description"):
                if acc.getState().contains(pyatspi.STATE_FOCUSED):
                    write("description", acc)
            elif kind.startswith("window:activate"):
                write("window", acc)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(
        heard, "object:state-changed:focused", "object:state-changed:showing",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description", "window:activate")
    out.write("ready\n")
    pyatspi.Registry.start()


def alert(acc):
    """Prints the text of the alert's labels; fails when a screen reader
    would hear a text of it twice or hear a zero-width character."""
    said, texts = [], []

    def gather(a, depth):
        if a is None or depth > 20:
            return
        for t in (a.name, a.description):
            if t:
                said.append(t)
        if a.getRole() == pyatspi.ROLE_LABEL and a.name and showing(a):
            texts.append(a.name)
        for c in children(a):
            gather(c, depth + 1)

    gather(acc, 0)
    text = "\n".join(texts)
    print(text)
    faults = [f"said {said.count(t)} times: {t!r}" for t in texts if said.count(t) > 1]
    faults += [f"zero-width characters in {t!r}" for t in said
               if any(c in t for c in "\u200b\u200c\u200d\u2060\ufeff")]
    for f in faults:
        print("FAULT: " + f, file=sys.stderr)
    return 1 if faults or not texts else 0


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
    if command == "page":
        return page(pid, argv[3] if len(argv) > 3 else None)
    if command == "listen":
        listen(pid, argv[3])
        return 0
    if command == "alert":
        acc = wait_for(pid, lambda a: a.getRole() == pyatspi.ROLE_ALERT)
        if acc is None:
            sys.exit("walk.py: no alert")
        return alert(acc)
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
