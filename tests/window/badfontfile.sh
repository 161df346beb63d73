#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Starts the real program (run under xvfb-run) beside font files it cannot use: a directory, a
# FIFO (which must not block the start), a dangling link and a file the user may not read. Each
# shows the message and ends with status 1, leaving the directory as it was; a link to a real
# font file works, and so does a program directory of any name. A font file in the working
# directory is never taken. Usage: badfontfile.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fresh() { # fresh NAME: a directory holding only a copy of the program
    mkdir -m 755 "$work/$1"
    cp "$build/hzk16view" "$work/$1/"
    echo "$work/$1"
}
listing() { (cd "$1" && find . -printf '%p %y %m %s\n' | sort); }

dir=$(fresh directory); mkdir "$dir/hzk16"
before=$(listing "$dir"); expect_open_failure "$dir" "" "a directory named hzk16"
check "a directory named hzk16: nothing changed" "$before" "$(listing "$dir")"

dir=$(fresh fifo); mkfifo "$dir/hzk16"
before=$(listing "$dir"); expect_open_failure "$dir" "" "a FIFO named hzk16"
check "a FIFO named hzk16: nothing changed" "$before" "$(listing "$dir")"

dir=$(fresh dangling); ln -s "$work/gone" "$dir/hzk16"
before=$(listing "$dir"); expect_open_failure "$dir" "" "a dangling link"
check "a dangling link: nothing changed" "$before" "$(listing "$dir")"

dir=$(fresh unreadable); cp "$build/hzk16" "$dir/hzk16"
if [ "$(id -u)" -eq 0 ]; then
    # Root reads every file: start the program as the unprivileged user "nobody", who must reach
    # the X server too.
    chmod 600 "$dir/hzk16"
    cp "$XAUTHORITY" "$work/xauthority"; chmod 644 "$work/xauthority"
    before=$(listing "$dir")
    XAUTHORITY=$work/xauthority expect_open_failure "$dir" 65534 "an unreadable font file"
else
    chmod 200 "$dir/hzk16"
    before=$(listing "$dir")
    expect_open_failure "$dir" "" "an unreadable font file"
fi
check "an unreadable font file: nothing changed" "$before" "$(listing "$dir")"

dir=$(fresh link); ln -s "$build/hzk16" "$dir/hzk16"
expect_window "$dir/hzk16view" "a link to a font file"

# A directory whose name is not valid UTF-8 (the GBK bytes of 中文, as a disk shared with Windows
# may hold): the font file beside the program is found all the same.
dir=$(fresh $'\xd6\xd0\xce\xc4'); cp "$build/hzk16" "$dir/hzk16"
expect_window "$dir/hzk16view" "a program directory named in GBK"

# The font file is never looked for in the working directory.
dir=$(fresh elsewhere); mkdir "$work/cwd"; cp "$build/hzk16" "$work/cwd/hzk16"
pushd "$work/cwd" >/dev/null
expect_open_failure "$dir" "" "a font file only in the working directory"
popd >/dev/null

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
