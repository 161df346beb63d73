// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

class Arguments;
struct CommandEntry;

// The commands of hzk16tool, each given the arguments after its name and its table; each gives
// the status.
int runShow(Arguments& arguments, const CommandEntry& command);
int runSubset(Arguments& arguments, const CommandEntry& command);
int runGb2312(Arguments& arguments, const CommandEntry& command);
int runPreview(Arguments& arguments, const CommandEntry& command);
int runFont(Arguments& arguments, const CommandEntry& command);
int runFit(Arguments& arguments, const CommandEntry& command);
