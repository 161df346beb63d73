#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs Orca, the screen reader, with its debugging log (where it records each thing it says as
# "SPEECH OUTPUT: '...'") written line by line, so that a test reads what Orca says as it says it;
# Orca itself writes the log in blocks. Usage: orcaspeech.py LOG
import builtins
import sys

log = sys.argv[1]
system_open = builtins.open


def open_line_by_line(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return system_open(file, mode, 1)
    return system_open(file, mode, *args, **kwargs)


builtins.open = open_line_by_line
sys.argv = ["/usr/bin/orca", "--replace", "--debug-file=" + log]
exec(compile(system_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"))
