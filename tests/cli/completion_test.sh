#!/bin/bash
# The bash completion of orvocli, sourced as bash-completion does: it offers the words
# asked for, and every command and option that orvocli's help lists.
# usage: completion_test.sh ORVOCLI COMPLETION_FILE
orvocli=$1
source "$2" || exit 1
fehler=0

# The completions of the command line's last word, one a line, sorted.
angebot() {
    COMP_WORDS=(orvocli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _orvocli orvocli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

# erwarte "WORDS" EXPECTED...: exactly these completions.
erwarte() {
    local woerter=$1
    shift
    local ist soll
    ist=$(eval "angebot $woerter" | tr '\n' ' ')
    soll=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    if [[ $ist != "$soll" ]]; then
        echo "orvocli $woerter: got [$ist], expected [$soll]"
        fehler=1
    fi
}

# unter "OFFERED" "WORDS" WORD: WORD among what was offered for orvocli WORDS.
unter() {
    if [[ $'\n'$1$'\n' != *$'\n'"$3"$'\n'* ]]; then
        echo "orvocli $2: $3 not offered"
        fehler=1
    fi
}

[[ $(complete -p orvocli) == *"-F _orvocli"* ]] || { echo "not registered"; fehler=1; }
erwarte "cu" curve
erwarte "co" corrections
erwarte "curve w" write
erwarte "--lang DEU p" ph poweroff ports pressure
erwarte "--lang D" DEU
erwarte "alarm 7 2 --horn ''" off on
erwarte "curve use 9 ''" standard user
erwarte "--port 2 pressure tare 4 r" reset
erwarte "restore 1 f.json --f" --force-family
erwarte "moisture write 3 1 f.lin --y" --yes
erwarte "scan --po" --port
erwarte "--min 10 alarm 7 2 --ma" --max
erwarte "info 1 ''"

# Every command and option the help lists is offered.
befehle=$("$orvocli" --help | sed -n '/^commands:/,/^$/s/^  \([a-z][a-z0-9]*\( [a-z][a-z0-9]*\)\?\)  .*/\1/p')
[[ -n $befehle ]] || { echo "no commands in the help"; fehler=1; }
befehle_angeboten=$(angebot '')
while read -r befehl unterbefehl; do
    unter "$befehle_angeboten" "''" "$befehl"
    [[ -n $unterbefehl ]] && unter "$(angebot "$befehl" '')" "$befehl ''" "$unterbefehl"
    optionen_angeboten=$(angebot $befehl $unterbefehl 1 --)
    for option in $("$orvocli" $befehl $unterbefehl --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
        unter "$optionen_angeboten" "$befehl $unterbefehl 1 --" "$option"
    done
done <<<"$befehle"
exit $fehler
