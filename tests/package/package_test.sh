#!/usr/bin/env bash
# The Debian package unpacked into a temporary root: every file where the desktop, man and
# bash-completion look for it, dependencies found by dpkg-shlibdeps, and its programs
# answering from there: orvocli --version, and orvocli scan on the demo bus.
# usage: package_test.sh PACKAGE.deb
set -uo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fehler=0
falsch() {
    echo "package: $*"
    fehler=1
}

dpkg-deb -x "$deb" "$root/fs" || { echo "package: cannot unpack $deb"; exit 1; }
[[ $(dpkg-deb -f "$deb" Package) == orvokonfig ]] || falsch "package name is not orvokonfig"
depends=$(dpkg-deb -f "$deb" Depends)
for paket in libqt6core6 libqt6widgets6 libqt6charts6 qt6-qpa-plugins; do
    [[ $depends == *"$paket"* ]] || falsch "Depends lacks $paket: $depends"
done

dateien=(
    usr/bin/OrvoKonfig usr/bin/orvocli
    usr/share/applications/orvokonfig.desktop
    usr/share/metainfo/com.meridax.orvokonfig.metainfo.xml
    usr/share/man/man1/orvocli.1.gz usr/share/man/man1/OrvoKonfig.1.gz
    usr/share/bash-completion/completions/orvocli
    usr/share/doc/orvokonfig/guide/index.html usr/share/doc/orvokonfig/guide/orvocli.html
    usr/share/doc/orvokonfig/guide/style.css
)
for groesse in 16 24 32 48 64 128 256; do
    dateien+=("usr/share/icons/hicolor/${groesse}x${groesse}/apps/orvokonfig.png")
done
for datei in "${dateien[@]}"; do
    [[ -f $root/fs/$datei ]] || falsch "missing /$datei"
done
grep -qx "Exec=OrvoKonfig" "$root/fs/usr/share/applications/orvokonfig.desktop" ||
    falsch "the desktop file does not start OrvoKonfig"
for bild in $(grep -o 'src="images/[^"]*"' "$root"/fs/usr/share/doc/orvokonfig/guide/*.html |
    sed 's/.*src="\(.*\)"/\1/' | sort -u); do
    [[ -f $root/fs/usr/share/doc/orvokonfig/guide/$bild ]] || falsch "the guide lacks $bild"
done

# The programs from the unpacked root, as a new user on the demo bus.
export HOME=$root/home XDG_RUNTIME_DIR=$root/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
version=$("$root/fs/usr/bin/orvocli" --version) || falsch "orvocli --version failed"
[[ $version == "OrvoKonfig V"* ]] || falsch "orvocli --version said: $version"
[[ $("$root/fs/usr/bin/OrvoKonfig" --version) == "$(head -1 <<<"$version")" ]] ||
    falsch "OrvoKonfig --version differs from orvocli's"
scan=$("$root/fs/usr/bin/orvocli" scan) || falsch "orvocli scan failed"
[[ $(wc -l <<<"$scan") -eq 8 ]] || falsch "orvocli scan found not the 8 demo instruments: $scan"
grep -qP '^9\t42500077\tOrvo RT 425$' <<<"$scan" || falsch "orvocli scan lacks the RT 425: $scan"

# man renders the pages; the completion completes from the installed file.
if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$root/fs/usr/share/man/man1/orvocli.1.gz" 2>/dev/null |
        grep -q "orvocli backup ADDRESS FILE.json" || falsch "man orvocli lacks the backup command"
fi
angebot=$(bash -c 'source "$1"; COMP_WORDS=(orvocli cu); COMP_CWORD=1; _orvocli; echo "${COMPREPLY[*]}"' \
    _ "$root/fs/usr/share/bash-completion/completions/orvocli")
[[ $angebot == curve ]] || falsch "the completion offers [$angebot] for cu"

# apt would find every dependency on this system.
if command -v apt-get >/dev/null; then
    apt-get install --simulate -qq "$(realpath "$deb")" >"$root/apt.log" 2>&1 ||
        { cat "$root/apt.log"; falsch "apt-get cannot install the package"; }
fi
[[ $fehler -eq 0 ]] && echo "package: $deb is whole and runs"
exit $fehler
