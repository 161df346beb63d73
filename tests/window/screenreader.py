#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Reads the running program's window through the accessibility bus (AT-SPI), as a screen reader
# does. Used by the tests that drive the real program on an X server.
#   screenreader.py at X Y     the text of the control whose top left corner is at (X, Y) in the
#                              main window (a label's caption, a text box's content)
#   screenreader.py boxes      one line for each message box that is open: its title and text
#   screenreader.py controls   one line for each control shown in the main window, in order: its
#                              role, name and description, and the controls that label it ("<")
#                              and that it labels (">"), by role and place
#   screenreader.py windows    the title of each window that is shown
#   screenreader.py press NAME presses the button named NAME in a message box, as a screen
#                              reader user does
#   screenreader.py tree       every object of the program: role, name, text, place, relations
# The program is found by its name, hzk16view; it must have been started with accessibility on.
import sys

import pyatspi

TITLE = "起始地址的计算方法"


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "hzk16view":
            return app
    sys.exit("screenreader: hzk16view is not on the accessibility bus")


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def extents(obj):
    try:
        box = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return box.x, box.y, box.width, box.height
    except NotImplementedError:
        return None


def windows():
    return [child for child in application() if child is not None]


def main_window():
    for window in windows():
        if window.name.startswith(TITLE):
            return window
    sys.exit("screenreader: the main window is not open")


def descendants(obj):
    for child in obj:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def at(x, y):
    for obj in main_window():
        place = extents(obj)
        if place and place[:2] == (x, y) and obj.getState().contains(pyatspi.STATE_SHOWING):
            return obj.name if obj.getRole() == pyatspi.ROLE_LABEL else text_of(obj)
    sys.exit(f"screenreader: no control at ({x}, {y})")


def boxes():
    lines = []
    for window in windows():
        if window.name.startswith(TITLE):
            continue
        texts = [obj.name for obj in descendants(window) if obj.getRole() == pyatspi.ROLE_LABEL
                 and obj.name]
        lines.append(window.name + ": " + " | ".join(texts))
    return lines


def related(obj, kind):
    """The controls related to obj by kind, each as its role and place."""
    targets = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == kind:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                x, y = extents(target)[:2]
                targets.append(f"{target.getRoleName()} at {x},{y}")
    return targets


def controls():
    lines = []
    for obj in main_window():
        if not obj.getState().contains(pyatspi.STATE_SHOWING):
            continue
        line = f"{obj.getRoleName()}: {obj.name}"
        if obj.description:
            line += f" ({obj.description})"
        line += "".join(f" < {t}" for t in related(obj, pyatspi.RELATION_LABELLED_BY))
        line += "".join(f" > {t}" for t in related(obj, pyatspi.RELATION_LABEL_FOR))
        lines.append(line)
    return lines


def shown_windows():
    return [window.name for window in windows()
            if window.getState().contains(pyatspi.STATE_SHOWING)]


def press(name):
    for window in windows():
        for obj in descendants(window):
            if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and obj.name == name:
                obj.queryAction().doAction(0)
                return
    sys.exit(f"screenreader: no button named {name}")


def tree(obj, depth=0):
    relations = []
    for relation in obj.getRelationSet():
        targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
        relations.append(relation.getRelationType().value_nick + "=" +
                         ",".join(target.name or target.getRoleName() for target in targets))
    print("  " * depth + f"{obj.getRoleName()} {obj.name!r} {text_of(obj)!r} {extents(obj)} "
          + " ".join(relations))
    for child in obj:
        if child is not None:
            tree(child, depth + 1)


def main(argv):
    if len(argv) == 4 and argv[1] == "at":
        print(at(int(argv[2]), int(argv[3])))
    elif len(argv) == 2 and argv[1] == "boxes":
        for line in boxes():
            print(line)
    elif len(argv) == 2 and argv[1] == "controls":
        for line in controls():
            print(line)
    elif len(argv) == 2 and argv[1] == "windows":
        for name in shown_windows():
            print(name)
    elif len(argv) == 3 and argv[1] == "press":
        press(argv[2])
    elif len(argv) == 2 and argv[1] == "tree":
        tree(application())
    else:
        sys.exit("usage: screenreader.py at X Y | boxes | controls | windows | press NAME | tree")


if __name__ == "__main__":
    main(sys.argv)
