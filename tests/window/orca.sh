#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The real program as Orca speaks it (run under dbus-run-session and xvfb-run): Orca and its speech
# (speech-dispatcher with espeak-ng, into a silent audio output) are started by the test in its
# own session and home, and what Orca says is read from its debugging log (see orcaspeech.py). A look-up by Return in
# the field, and one by the button, must be heard with their code and address, without the user
# moving. Usage: orca.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

fresh_home
start_accessibility
# Speech into libao's null output: the machine may have no sound at all.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
{
    cat /etc/speech-dispatcher/speechd.conf
    echo 'AudioOutputMethod "libao"'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo "default_driver=null" >"$HOME/.libao"
before_exit() { pkill -f "speech-dispatcher.*$XDG_RUNTIME_DIR" 2>/dev/null || true; }

log=$home/orca.log
/usr/bin/python3 "$(dirname "$0")/orcaspeech.py" "$log" >"$home/orca.out" 2>&1 &
other_pid=$!
spoken() { sed -n "s/.* - SPEECH OUTPUT: '\\(.*\\)' \\?{.*/\\1/p" "$log" 2>/dev/null; }
heard() { # heard TEXT: waits until Orca has said TEXT (whole), 30 s at most
    for _ in $(seq 300); do
        spoken | grep -qxF "$1" && return 0
        sleep 0.1
    done
    return 1
}
check "Orca starts" yes "$(heard 'Screen reader on.' && echo yes || echo no)"

start_window
check "Orca reads the field that has the focus" yes \
    "$(heard '请输入一个汉字： text.' && echo yes || echo no)"

# Orca speaks a notification with its role first.
result="notification 它的内码是：B0A1H，字模的起始地址是：B040H."
said=$(spoken | wc -l)
look_up 啊 B0A1H
check "Return in the field: the code and the address are heard" yes \
    "$(heard "$result" && echo yes || echo no)"
check "Return in the field: heard after the key's own echo" "return 
$result" "$(spoken | tail -n +$((said + 1)) | grep -xF -e 'return ' -e "$result" | tail -n 2)"

# Tab to the button (past the assembler listing), and press it with the space bar.
xdotool key Tab
xdotool key Tab
check "the button gets the focus" yes "$(heard '确     定 push button.' && echo yes || echo no)"
said=$(spoken | wc -l)
xdotool key space
for _ in $(seq 300); do
    spoken | tail -n +$((said + 1)) | grep -qxF "$result" && break
    sleep 0.1
done
check "the button: the same result is heard again" "$result" \
    "$(spoken | tail -n +$((said + 1)) | grep -xF "$result" | head -n 1)"

"$xhelper" close "$window"
wait_exit "$pid"
pid=
check "closing ends the program with status 0" 0 "$status"

if [ "$failures" -gt 0 ]; then
    echo "What Orca said:"
    spoken
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
