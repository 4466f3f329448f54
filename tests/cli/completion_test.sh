#!/bin/bash
# The bash completion of orvocli, sourced as bash-completion does: it offers the words
# asked for, and every command and option that orvocli's help lists.
# usage: completion_test.sh ORVOCLI COMPLETION_FILE
orvocli=$1
source "$2" || exit 1
fehler=0

# Fills COMPREPLY with the completions of the command line's last word, in this shell:
# a subshell and a sort for every question made this test slow.
anbieten() {
    COMP_WORDS=(orvocli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _orvocli orvocli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

# angeboten WORD: WORD is among the completions.
angeboten() {
    local w
    for w in "${COMPREPLY[@]}"; do
        [[ $w == "$1" ]] && return 0
    done
    return 1
}

# erwarte "WORDS" EXPECTED...: exactly these completions, each once.
erwarte() {
    local woerter=$1
    shift
    eval "anbieten $woerter"
    local gleich=1 w
    ((${#COMPREPLY[@]} == $#)) || gleich=0
    for w in "$@"; do
        angeboten "$w" || gleich=0
    done
    if ((!gleich)); then
        echo "orvocli $woerter: got [${COMPREPLY[*]}], expected [$*]"
        fehler=1
    fi
}

# unter "WORDS" WORD...: each WORD among what is offered for orvocli WORDS.
unter() {
    local woerter=$1 w
    shift
    eval "anbieten $woerter"
    for w in "$@"; do
        if ! angeboten "$w"; then
            echo "orvocli $woerter: $w not offered"
            fehler=1
        fi
    done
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
while read -r befehl unterbefehl; do
    unter "''" "$befehl"
    [[ -n $unterbefehl ]] && unter "$befehl ''" "$unterbefehl"
    unter "$befehl $unterbefehl 1 --" \
        $("$orvocli" $befehl $unterbefehl --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
done <<<"$befehle"
exit $fehler
