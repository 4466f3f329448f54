# bash completion for orvocli: commands, their options and the values the options take.
# Installed into share/bash-completion/completions; source it by hand elsewhere.

_orvocli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local globale="--sim --sim-save --library --port --lang --trace --help --version"
    local -A mit_wert=()
    local o
    for o in --sim --library --port --lang --trace --id --min --max --delay --horn --offset \
        --scale --from --to --margins --ref --base --favourites --interval --count --serial \
        --since --until --csv; do
        mit_wert[$o]=1
    done
    local befehle="version ports text scan info alarm corrections poweroff lid ph curve
        moisture material pressure backup diff restore clock watch log report"
    local -A unter=(
        [lid]="read write"
        [ph]="read interval print"
        [curve]="read write use pt100 ni100 adjust measure plot"
        [moisture]="read write factory plot"
        [pressure]="read write tare"
    )
    local -A optionen=(
        [text]="--id"
        [alarm]="--on --off --min --max --delay --horn"
        [corrections]="--offset --scale"
        [lid write]="--yes"
        [ph print]="--from --to --landscape --margins"
        [curve write]="--yes --clear-corrections"
        [curve adjust]="--ref --no-limit --base"
        [curve measure]="--clear-corrections"
        [moisture write]="--yes"
        [moisture factory]="--yes"
        [material]="--free --favourites"
        [pressure write]="--yes"
        [restore]="--yes --force-family --to"
        [backup]="--all"
        [diff]="--all"
        [clock]="--all"
        [scan]="--long"
        [watch]="--interval --count --csv"
        [log]="--serial --since --until --csv"
    )
    # Commands that take files, and the words of arguments that are a choice.
    local -A mit_datei=()
    for o in "lid read" "lid write" "ph read" "ph print" "curve read" "curve write" \
        "curve pt100" "curve ni100" "curve adjust" "curve plot" "moisture read" \
        "moisture write" "moisture plot" "pressure read" "pressure write" backup diff restore \
        report; do
        mit_datei[$o]=1
    done
    local -A wahl=([curve use]="user standard" [pressure tare]="set reset")

    case $prev in
    --sim | --trace | --library | --base | --csv)
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --lang)
        COMPREPLY=($(compgen -W "DEU ENG CZH" -- "$cur"))
        return
        ;;
    --horn)
        COMPREPLY=($(compgen -W "on off" -- "$cur"))
        return
        ;;
    esac
    [[ -n ${mit_wert[$prev]:-} ]] && return

    # The words before the cursor that are neither options nor their values.
    local woerter=() i
    for ((i = 1; i < COMP_CWORD; i++)); do
        local w=${COMP_WORDS[i]}
        if [[ $w == -* ]]; then
            [[ -n ${mit_wert[$w]:-} ]] && ((i++))
            continue
        fi
        woerter+=("$w")
    done

    local befehl=${woerter[0]:-_}
    if [[ -n ${unter[$befehl]:-} ]]; then
        if ((${#woerter[@]} < 2)); then
            [[ $cur != -* ]] && COMPREPLY=($(compgen -W "${unter[$befehl]}" -- "$cur"))
            return
        fi
        befehl="$befehl ${woerter[1]}"
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$globale ${optionen[$befehl]:-}" -- "$cur"))
    elif [[ $befehl == _ ]]; then
        COMPREPLY=($(compgen -W "$befehle" -- "$cur"))
    elif [[ -n ${wahl[$befehl]:-} ]]; then
        # The choice follows the two words of the command and the address.
        ((${#woerter[@]} == 3)) && COMPREPLY=($(compgen -W "${wahl[$befehl]}" -- "$cur"))
    elif [[ -n ${mit_datei[$befehl]:-} ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _orvocli orvocli
