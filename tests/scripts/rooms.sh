#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The library's rooms, from the ground up, and the includes between them: no file includes one of
# a room above its own, so the drawing of the includes has no arrow up and no circle. A room that
# is not in the list fails the test until it is given its floor.
# Usage: rooms.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"

rooms=(common scan strings bitmap font select layout formats preview output project lookup tool window)
floor() { # floor ROOM: its place in the list, or nothing
    local i
    for i in "${!rooms[@]}"; do
        [ "${rooms[$i]}" = "$1" ] && echo "$i" && return
    done
}

wrong=()
while IFS= read -r file; do
    room=${file%%/*}
    [ "$room" = "$file" ] && continue # main.cpp, on top of everything
    own=$(floor "$room")
    if [ -z "$own" ]; then
        wrong+=("$file: the room '$room' has no floor")
        continue
    fi
    while IFS= read -r included; do
        [[ $included == */* ]] || continue
        other=${included%%/*}
        theirs=$(floor "$other")
        if [ -z "$theirs" ] || [ "$theirs" -gt "$own" ]; then
            wrong+=("$file includes $included, of a room above its own")
        fi
    done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

if [ ${#wrong[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${wrong[@]}"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "PASS: no file includes one of a room above its own"
echo "1 passed, 0 failed"
