// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The window's words for what a look-up shows, and the input field's rule, in one place: the
// window shows them, and hzk16tool's show writes them, so that the two cannot differ.

// The captions that prompt the code, the address and the two listings.
QString codePrompt();
QString addressPrompt();
QString asmListingPrompt();
QString cListingPrompt();

// Whether the input field keeps a character (the first of its text): one with a double-byte code
// in code page 936. Any other is refused with inputRejectedMessage().
bool isAcceptedCharacter(QStringView character);
QString inputRejectedMessage();
