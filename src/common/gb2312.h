// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "types.h"

#include <optional>

// Whether the code is one of the 7445 cells that GB2312 fills (of its 94 x 94).
bool isGb2312Code(InternalCode code);
// The GB2312 code of a character: the code page's code for it where that is one of GB2312's
// cells, and A1A4 and A1AA for U+30FB and U+2015 (GB2312's own mapping, beside the code page's
// U+00B7 and U+2014); nothing for any other (丂, €, an emoji, the private use characters that the
// code page puts in GB2312's empty rows).
std::optional<InternalCode> gb2312CodeOf(char32_t character);
// The same as a table of the Basic Multilingual Plane, 0 for no code, for looking up many.
const InternalCode* gb2312CodeTable();
// The cell of GB2312's 94 x 94 grid that holds a character in a file of that grid, as hzk16view
// looks it up: its GB2312 code, or else its code page 936 code where that lies in the grid (the
// small Roman numerals at A2A1 and the other characters the code page adds to GB2312's empty
// cells, and the private use characters of its empty rows); nothing for any other.
std::optional<InternalCode> gridCodeOf(char32_t character);
