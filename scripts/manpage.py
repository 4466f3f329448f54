#!/usr/bin/env python3
"""Writes a program's man page from its own --help, so the page says what the help says.

usage: manpage.py PROGRAM OUT.1 [--commands] [--examples PAGE.md]

The help is read in the layout both programs write it: a usage line, a description, then
sections ("commands:", "options:", "exit codes:", ...) of entries whose description starts
in column 20. With --commands every command the help lists is asked for its own help, which
becomes a subsection of COMMANDS. --examples takes the command lines of the fenced code
blocks of a guide page (each with its comment after "#") into EXAMPLES.
"""
import datetime
import os
import re
import subprocess
import sys

SPALTE = 20
SEKTIONEN = {"commands": "COMMANDS", "options": "OPTIONS", "exit codes": "EXIT STATUS",
             "files": "FILES", "arguments": "ARGUMENTS"}


def hilfe(programm, *woerter):
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    lauf = subprocess.run([programm, *woerter, "--help"], capture_output=True, text=True,
                          env=umgebung, check=True)
    return lauf.stdout


def roff(text):
    """Text safe in a roff line: backslashes, dashes and a leading dot or quote escaped."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def bloecke(text):
    """The help's paragraphs and sections, in order: ("absatz", text) or
    ("sektion", title, [(name, description)])."""
    ergebnis = []
    zeilen = text.splitlines()
    i = 0
    while i < len(zeilen):
        zeile = zeilen[i]
        if not zeile.strip():
            i += 1
        elif re.match(r"^[a-z][^:]*:$", zeile):
            eintraege = []
            i += 1
            while i < len(zeilen) and zeilen[i].startswith("  "):
                kopf = zeilen[i][:SPALTE].strip()
                rest = [zeilen[i][SPALTE:].strip()] if len(zeilen[i]) > SPALTE else []
                i += 1
                while i < len(zeilen) and zeilen[i].startswith(" " * SPALTE):
                    rest.append(zeilen[i].strip())
                    i += 1
                eintraege.append((kopf, " ".join(w for w in rest if w)))
            ergebnis.append(("sektion", zeile[:-1], eintraege))
        else:
            absatz = []
            while i < len(zeilen) and zeilen[i].strip():
                absatz.append(zeilen[i].strip())
                i += 1
            ergebnis.append(("absatz", " ".join(absatz)))
    return ergebnis


def eintraege(aus, liste):
    for name, beschreibung in liste:
        aus.append(".TP")
        aus.append("\\fB" + roff(name) + "\\fR")
        aus.append(roff(beschreibung))


def befehl(aus, programm, name):
    """One command's help as a subsection; its global options and exit codes are said once
    in the page's own sections."""
    teile = bloecke(hilfe(programm, *name.split()))
    aus.append(".SS " + roff(programm_name(programm) + " " + name))
    for teil in teile:
        if teil[0] == "absatz" and teil[1].startswith("usage: "):
            aus.append(".B " + roff(teil[1][len("usage: "):]))
            aus.append(".br")
        elif teil[0] == "absatz":
            aus.append(".PP")
            aus.append(roff(teil[1]))
        elif teil[1] in ("arguments", "options"):
            aus.append(".PP")
            aus.append(teil[1] + ":")
            aus.append(".RS")
            eintraege(aus, teil[2])
            aus.append(".RE")


def programm_name(programm):
    return os.path.basename(programm)


def beispiele(seite):
    zeilen = []
    im_block = False
    with open(seite, encoding="utf-8") as f:
        for zeile in f:
            if zeile.startswith("```"):
                im_block = not im_block
            elif im_block and zeile.startswith("orvocli "):
                befehlszeile, _, kommentar = zeile.rstrip("\n").partition("#")
                zeilen.append((befehlszeile.strip(), kommentar.strip()))
    return zeilen


def seite(programm, mit_befehlen, beispielseite):
    name = programm_name(programm)
    teile = bloecke(hilfe(programm))
    datum = datetime.datetime.fromtimestamp(
        int(os.environ.get("SOURCE_DATE_EPOCH", "0")) or os.path.getmtime(programm),
        datetime.timezone.utc).strftime("%Y-%m-%d")
    aus = [".TH " + name.upper() + ' 1 "' + datum + '" "' + name + '" "User Commands"',
           ".nh", ".ad l"]
    usage, beschreibung = teile[0][1], [t for t in teile[1:] if t[0] == "absatz"]
    aus += [".SH NAME", roff(name) + " \\- " + roff(beschreibung[0][1].rstrip(".").lower()
                                                       if beschreibung else name)]
    aus += [".SH SYNOPSIS", ".B " + roff(usage[len("usage: "):])]
    aus.append(".SH DESCRIPTION")
    befehle = []
    for teil in beschreibung:
        aus += [".PP", roff(teil[1])]
    for teil in teile[1:]:
        if teil[0] != "sektion":
            continue
        titel = teil[1].split(",")[0]
        aus.append(".SH " + SEKTIONEN.get(titel, titel.upper()))
        if titel != teil[1]:
            aus += [roff(teil[1][0].upper() + teil[1][1:]) + ".", ".PP"]
        eintraege(aus, teil[2])
        if titel == "commands" and mit_befehlen:
            befehle = [name for name, _ in teil[2]]
    if befehle:
        aus.append(".SH COMMAND DETAILS")
        for befehlsname in befehle:
            befehl(aus, programm, befehlsname)
    if beispielseite:
        aus.append(".SH EXAMPLES")
        for befehlszeile, kommentar in beispiele(beispielseite):
            aus += [".TP", "\\fB" + roff(befehlszeile) + "\\fR", roff(kommentar)]
    aus += [".SH SEE ALSO", "OrvoKonfig(1), orvocli(1); the user guide in "
            "/usr/share/doc/orvokonfig/guide/index.html"]
    return "\n".join(aus) + "\n"


def main():
    argumente = sys.argv[1:]
    mit_befehlen = "--commands" in argumente
    beispielseite = None
    if "--examples" in argumente:
        beispielseite = argumente[argumente.index("--examples") + 1]
        argumente.remove(beispielseite)
    argumente = [a for a in argumente if not a.startswith("--")]
    programm, ziel = argumente
    text = seite(programm, mit_befehlen, beispielseite)
    with open(ziel + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(ziel + ".tmp", ziel)


if __name__ == "__main__":
    main()
