// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// What the commands of hzk16tool share, each concern in a file of its own: reading the command
// line, the options that choose the glyphs and their layout, reading the fonts and the inputs,
// writing the output, and reporting, the way GCC and git report.

#include "arguments.h"
#include "glyphoptions.h"
#include "inputs.h"
#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
