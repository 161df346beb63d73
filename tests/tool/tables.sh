#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# hzk16tool's words where users meet them, held to one another: the commands that --help lists
# are those that the bash completion offers; each command's options in its --help are those that
# the completion offers after a dash, each is taken by the parser and has its entry in the manual
# page; every value the completion offers for an option is one the parser takes; the guides name
# every command and option.
# Usage: tables.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"

source "$build/hzk16tool.bash-completion"
offered() { # offered WORD...: what the completion offers for the last word
    COMP_WORDS=(hzk16tool "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _hzk16tool
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
manual=$(MANWIDTH=200 man -l "$build/src/hzk16tool.1" 2>/dev/null)
options_section=$(sed -n '/^OPTIONS/,/^DIAGNOSTICS/p' <<<"$manual")

commands=$("$tool" --help | sed -n '/^Commands:/,/^$/p' | grep -E '^   [a-z0-9]+ ' | awk '{ print $1 }' | sort)
check "the completion offers the commands that --help lists" \
    "$(printf '%s\n' $commands --help --version | sort)" "$(offered '')"
for command in $commands; do
    listed=$("$tool" "$command" --help | grep -oE '^    (-[a-z], )?--[a-z0-9-]+' |
        sed 's/^ *//; s/, /\n/' | sort)
    check "$command: the completion offers the options its --help lists" \
        "$(printf '%s\n' $listed --help -h | sort -u)" "$(offered "$command" -)"
    unknown=
    missing=
    for option in $listed; do
        case $option in --*) ;; *) continue ;; esac
        # Every option has its entry in the manual page.
        grep -qE -- "^ +(-[a-z], )?${option}( |$)" <<<"$options_section" || missing+=" $option"
        # The parser takes it: its help, with a value where it takes one.
        choices=$(offered "$command" "$option" '')
        value=()
        # grep reads the whole help: one that stops at its match (-q) may end the tool's writing
        # with SIGPIPE, which fails the pipeline.
        if "$tool" "$command" --help | grep -E -- "${option} <" >/dev/null; then
            value=("${choices%%$'\n'*}")
            [ -n "${value[0]}" ] || value=(x)
            [[ $option == --size || $option == --face-index || $option == --first-zone ||
                $option == --scale ]] && value=(16)
            [[ $option == --screen ]] && value=(128x64)
            [[ $option == --range ]] && value=(0x4E00)
        fi
        "$tool" "$command" "$option" "${value[@]}" --help >/dev/null 2>&1 || unknown+=" $option"
        # Every value the completion offers is one the parser takes.
        for choice in $choices; do
            "$tool" "$command" "$option" "$choice" --help >/dev/null 2>&1 ||
                unknown+=" $option=$choice"
        done
    done
    check "$command: the parser takes every option and value that help and completion offer" "" \
        "$unknown"
    check "$command: the manual page has an entry for every option" "" "$missing"
done
# The guides name every option of every command (by its long name or its short one), so that a
# new option is not left out of them, and every command with its first words.
docs=$(cat "$(dirname "$0")/../../README.md" "$(dirname "$0")"/../../docs/*.md)
undocumented=
for command in $commands; do
    grep -qE -- "hzk16tool $command( |\`)" <<<"$docs" || undocumented+=" $command"
    while read -r short long; do
        [ -n "$long" ] || { long=$short; short=; }
        grep -qE -- "(^|[^a-z0-9-])$long([^a-z0-9-]|\$)" <<<"$docs" ||
            { [ -n "$short" ] && grep -qE -- "(^|[ \`(\[])${short%,}( |\`)" <<<"$docs"; } ||
            undocumented+=" $command $long"
    done < <("$tool" "$command" --help | grep -oE '^    (-[a-z], )?--[a-z0-9-]+' | sed 's/^ *//')
done
check "the guides name every command and every option of each" "" "$undocumented"
check "the manual page names the tool as it is now" \
    "hzk16tool - the glyphs of a firmware's strings, as data the firmware compiles" \
    "$(sed -n '/^NAME/{n;p}' <<<"$manual" | sed 's/^ *//')"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
