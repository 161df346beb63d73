// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

class Arguments;

// The commands of hzk16tool, each given the arguments after its name; each gives the status.
int runShow(Arguments& arguments);
int runSubset(Arguments& arguments);
int runGb2312(Arguments& arguments);
int runPreview(Arguments& arguments);
