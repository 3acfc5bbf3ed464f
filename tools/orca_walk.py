#!/usr/bin/python3
"""Drives the running program by keyboard while the Orca screen reader
listens, and judges by what Orca speaks (its debug log holds every
utterance): each step's keys are typed, and what the step must make heard
is looked for in the speech that follows. Run by `tools/check-accessibility
--orca`, which starts the display, the accessibility bus, Orca and the
program.
    orca_walk.py ORCA_LOG LANGUAGE_FILE
Prints every step with what was heard, then the figures; exits 1 when a
result or a value went unspoken.
    orca_walk.py --relay ORCA_LOG
Prints the name of a terminal to give Orca as its debug file, and the
process id of the relay that copies what Orca writes there to ORCA_LOG as
it comes: Orca writes a terminal line by line, a file only in large blocks,
which would make every utterance seem to come late."""

import os
import pty
import re
import subprocess
import sys
import time
import tty


def relay(log_path):
    leader, follower = pty.openpty()
    tty.setraw(follower)
    pid = os.fork()
    if pid:
        print(os.ttyname(follower), pid, flush=True)
        sys.exit(0)
    os.setsid()
    null = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(null, fd)
    with open(log_path, "ab", buffering=0) as log:
        while chunk := os.read(leader, 65536):
            log.write(chunk)


if sys.argv[1] == "--relay":
    relay(sys.argv[2])

ORCA_LOG, LANGUAGE_FILE = sys.argv[1], sys.argv[2]


def language_texts(path):
    texts = {}
    with open(path, encoding="utf-8-sig", errors="replace") as file:
        section = ""
        for line in file:
            line = line.rstrip("\r\n")
            if line.startswith("["):
                section = line.strip("[]")
            elif "=" in line:
                key, text = line.split("=", 1)
                texts[(section, key)] = text
    return texts


TEXTS = language_texts(LANGUAGE_FILE)


def mnemonic(key):
    """The letter that Alt takes for the button or item `key` names."""
    return re.search(r"&(.)", TEXTS[("String", key)]).group(1).lower()


def said(key, section="String"):
    """A pattern for the text of `key` (its form of one too), whatever its
    arguments and with the mnemonic marks a screen reader leaves out."""
    forms = [TEXTS.get((section, key)), TEXTS.get((section, key + "_1"))]
    patterns = []
    for text in filter(None, forms):
        text = re.sub(r"\(&.\)|&(?=.)", "", text)
        parts = re.split(r"%\d", text)
        patterns.append(".*".join(re.escape(part) for part in parts))
    if not patterns:
        sys.exit(f"{LANGUAGE_FILE} has no text {key}")
    return "(" + "|".join(patterns) + ")"


class Speech:
    """The utterances Orca logs from here on, and where it takes the focus
    to be ("table cell | Channel 2, RX Frequency [MHz]")."""

    UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
    FOCUS = re.compile(r"ORCA: Changing locusOfFocus from .* to \[(.*)\]\. Notify")
    # What Orca takes in or says; the rest of its log (an event it ignores,
    # such as the status bar's clock each second) is no work of its own.
    WORK = re.compile(r"SPEECH OUTPUT|OBJECT EVENT|KEYBOARD_EVENT|Dequeued")

    def __init__(self):
        self.log = open(ORCA_LOG, encoding="utf-8", errors="replace")
        self.focus = ""
        # Where the focus is as the walk begins; the utterances so far are
        # the program's start, no step's.
        self.new()
        self.worked = time.time()

    def new(self):
        heard = []
        for line in self.log.readlines():
            if self.WORK.search(line):
                self.worked = time.time()
            match = self.UTTERANCE.search(line)
            # A key's own echo ends in a space ("1 "), which is no result.
            if match and not match.group(1).endswith(" "):
                heard.append(match.group(1))
            if focus := self.FOCUS.search(line):
                self.focus = focus.group(1)
        return heard


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)


speech = None
results = {"said": 0, "steps": 0}
failures = []


def settle():
    """Waits until Orca has said everything it had to say."""
    gathered()


def step(what, action, expected, seconds=6.0, counts=True):
    """Does `action`, then listens until `expected` (a pattern) is heard."""
    settle()
    action()
    heard = []
    deadline = time.time() + seconds
    found = False
    while time.time() < deadline and not found:
        time.sleep(0.3)
        heard += speech.new()
        found = any(re.search(expected, line) for line in heard)
    # What the same key makes heard after it (the rest of a row, a second
    # note) belongs to this step, not the next.
    heard += gathered()
    if counts:
        results["steps"] += 1
        results["said"] += found
    mark = "heard" if found else "NOT HEARD"
    print(f"{mark:9} {what}: {' | '.join(heard) or '(silence)'}")
    if not found:
        failures.append(what)
    return heard


def landed(what, action, expected):
    """Does `action`; the focus must come to rest on `expected` (a pattern
    for "role | name")."""
    settle()
    action()
    settle()
    found = bool(re.search(expected, speech.focus))
    print(f"{'landed' if found else 'NOT THERE':9} {what}: {speech.focus}")
    if not found:
        failures.append(what)


def lists_spoken(editor, tabs):
    """Tabs through an editor; counts the lists whose value Orca said with
    their name, and the lists whose new value it said after Down."""
    values = spoken = changes = 0
    for _ in range(tabs):
        settle()
        keys("Tab")
        heard = []
        for _ in range(3):
            time.sleep(0.5)
            heard += speech.new()
        heard += gathered()
        if not speech.focus.startswith("combo box"):
            continue
        values += 1
        # The name, the role, then the value: "Squelch Level combo box. 3."
        at = max((i for i, line in enumerate(heard) if "combo box" in line), default=len(heard))
        if at + 1 < len(heard) or re.search(r"combo box\.? \S", heard[at] if at < len(heard) else ""):
            spoken += 1
        else:
            print(f"  no value: {' | '.join(heard)}")
        # Down changes the value, unless it is the last; then Up does.
        after = []
        for key in ("Down", "Up"):
            keys(key)
            after += gathered()
        if any(line.startswith("notification") for line in after):
            changes += 1
        else:
            print(f"  new value unsaid: {' | '.join(heard)} -> Down, Up: {' | '.join(after) or '(silence)'}")
    settle()
    print(f"{editor}: {values} lists; value said on focus for {spoken}, new value said for {changes}")
    if spoken < values or changes < values:
        failures.append(f"{editor} lists")


def gathered():
    """What Orca says until it has taken in every event (it has done no
    work for a second and a half)."""
    heard = []
    while True:
        time.sleep(0.3)
        heard += speech.new()
        if time.time() - speech.worked >= 1.5:
            return heard


def main():
    global speech
    speech = Speech()
    # The program's window in front with the keyboard, as after a click.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Torvia"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
    settle()
    cell = r"table cell \| " + said("IDS_SPOKEN_CHANNEL") + ", "
    landed("Ctrl+1 puts the keyboard on a cell", lambda: keys("ctrl+1"), cell)
    keys("ctrl+Home")
    step("a frequency typed is stored and confirmed", lambda: (typed("145.5"), keys("Return")), r"145\.50000")
    step("a frequency outside the bands is said", lambda: (typed("530"), keys("Return")),
         said("IDS_NOTE_OUTSIDE_BANDS"))
    keys("ctrl+Home")
    step("rows selected by Shift+Down are said", lambda: keys("shift+Down", "shift+Down"),
         said("IDS_CHANNELS_SELECTED"))
    step("Copy says what it copied", lambda: keys("ctrl+c"), said("IDS_COPIED"))
    step("Undo says what it undid", lambda: keys("ctrl+z"), said("IDS_UNDONE"))
    step("Redo says what it redid", lambda: keys("ctrl+y"), said("IDS_REDONE"))
    keys("ctrl+Home")
    step("Fill Down says what it filled", lambda: keys("shift+Down", "ctrl+d"), said("IDS_STEP_DONE"))
    landed("Change Selected Channels opens on its first check box", lambda: keys("shift+Down", "ctrl+e"),
           r"check box \| ")
    landed("Escape gives the keyboard back to the cell", lambda: keys("Escape"), cell)
    step("Alt+F says the menu's title", lambda: keys("alt+f"), said("MENU_FILE"))
    keys("Escape")
    settle()
    keys("Escape")
    # The document holds changes: the question before a read comes first.
    step("Read from Radio first asks to save the changes", lambda: keys("ctrl+r"), said("IDS_SAVE_CHANGES"))
    step("the Read dialog says what to do", lambda: keys("alt+" + mnemonic("IDS_BUTTON_DISCARD")),
         said("2001", "Resource"))
    landed("Escape closes it and gives the keyboard back to the cell", lambda: keys("Escape"), cell)
    landed("Ctrl+2 puts the keyboard on the first setting", lambda: keys("ctrl+2"), r"combo box \| ")
    lists_spoken("Settings", 40)
    landed("Ctrl+3 puts the keyboard in the DTMF form", lambda: keys("ctrl+3"), r"table cell \| ")
    lists_spoken("DTMF", 12)
    landed("F6 goes to the status bar's note", lambda: keys("F6"), r"label \| ")
    landed("F6 goes to the navigation tree", lambda: keys("F6"), r"(tree|tree item|table cell|list item) \| ")
    landed("F6 comes back to the DTMF form", lambda: keys("F6"), r"(table cell|text|combo box|push button) \| ")
    print(f"results said: {results['said']} of {results['steps']}")
    sys.exit(1 if failures else 0)


main()
