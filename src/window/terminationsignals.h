// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

class QWidget;

// Closes window, as its close button would, when the process is asked to end (SIGTERM, as a
// session that logs out sends, SIGINT or SIGHUP): the font file is closed and the event loop
// ends normally, so the program's exit status says it ended well. Call once.
void closeOnTerminationSignals(QWidget* window);
