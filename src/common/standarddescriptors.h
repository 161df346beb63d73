// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that a file or a
// connection the program opens never takes the place of standard input, output or error (a
// program started with 2>&- would write its warnings into it). It is opened the other way round
// (standard input for writing, the outputs for reading), so that reading or writing there still
// fails as on a closed descriptor, and output is never lost without a word. Call first in main.
void openStandardDescriptors();
