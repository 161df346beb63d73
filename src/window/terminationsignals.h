// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

class QWidget;

// The program ends well when asked to (SIGTERM, as a session that logs out sends, SIGINT or
// SIGHUP), from its first instant on: such a signal closes the message box that is up, if any,
// as its button would, and the window, as its close button would, so that the font file is
// closed and the event loop ends normally.

// Catches the signals from now on, holding them until the event loop runs. Call first in main.
void catchTerminationSignals();
// Once the application exists: a signal caught, before or after, closes the message box that is
// up; the window, once it is given, closes too.
void watchTerminationSignals();
void closeOnTerminationSignals(QWidget* window);
