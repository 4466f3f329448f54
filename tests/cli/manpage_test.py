#!/usr/bin/env python3
"""The man pages say what the programs' help says: every paragraph and every entry of
`PROGRAM --help` (and, for orvocli, of every command's help) stands in the rendered page,
and every command has its section there.

usage: manpage_test.py PROGRAM MANPAGE.1 [--commands]
"""
import os
import re
import subprocess
import sys

SPALTE = 20


def hilfe(programm, woerter):
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([programm, *woerter, "--help"], capture_output=True, text=True,
                          env=umgebung, check=True).stdout


def flach(text):
    return re.sub(r"\s+", " ", text).strip()


def stuecke(text):
    """The help's paragraphs, entry names and entry descriptions (over their lines)."""
    ergebnis, absatz, eintrag = [], [], []
    for zeile in text.splitlines() + [""]:
        if zeile.startswith(" " * SPALTE):
            eintrag.append(zeile)
            continue
        if eintrag:
            ergebnis.append(flach(" ".join(eintrag)))
            eintrag = []
        if zeile.startswith("  "):
            ergebnis.append(zeile[:SPALTE].strip())
            if zeile[SPALTE:].strip():
                eintrag.append(zeile[SPALTE:])
        elif zeile.strip() and not zeile.endswith(":"):
            absatz.append(zeile)
        elif absatz:
            ergebnis.append(flach(" ".join(absatz)))
            absatz = []
    return [s.removeprefix("usage: ") for s in ergebnis if s]


def main():
    programm, seite = sys.argv[1], sys.argv[2]
    gerendert = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", seite], capture_output=True,
                               text=True, check=True, env=dict(os.environ, LC_ALL="C")).stdout
    gerendert = flach(gerendert)
    hilfen = {"": hilfe(programm, [])}
    if "--commands" in sys.argv:
        befehle = re.findall(r"^  ([a-z][a-z0-9]*(?: [a-z][a-z0-9]*)?)  ",
                             hilfen[""].split("\ncommands:\n")[1].split("\n\n")[0], re.M)
        if len(befehle) < 10:
            print("too few commands read from the help:", befehle)
            return 1
        for befehl in befehle:
            hilfen[befehl] = hilfe(programm, befehl.split())
            if "orvocli " + befehl + " orvocli " + befehl not in gerendert:
                print("no section for", befehl)
                return 1
    fehlt = []
    for befehl, text in hilfen.items():
        # A command's global options and exit codes stand once, in the page's own sections.
        text = text.split("\nglobal options")[0]
        fehlt += [(befehl, s) for s in stuecke(text) if s not in gerendert]
    for befehl, stueck in fehlt:
        print("%s --help: not in the man page: %s" % (befehl or "", stueck))
    return 1 if fehlt else 0


if __name__ == "__main__":
    sys.exit(main())
