# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the scripts that run the real hzk16tool share, sourced with the build directory as $1: the
# checks, the tool, a work directory of their own (gone at the end) to run in, and run().
build=$(realpath "$1")
tool=$build/hzk16tool
source "$(dirname "${BASH_SOURCE[0]}")/../window/xtest.sh"

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"

run() { # run ARGS...: sets out, err and status from one run of the tool
    status=0
    "$tool" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
