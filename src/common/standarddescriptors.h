// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that a file or a
// connection the program opens never takes the place of standard input, output or error (a
// program started with 2>&- would write its warnings into it). Call first in main.
void openStandardDescriptors();
