// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The conversions of a printf format (%04d, %.1f, %s) in a string, as C's printf reads them: its
// flags, field width, precision and length, and what each may print, for measuring the string as
// the screen shows it once formatted.
struct FormatConversion {
    // Where it stands in the text, from its % to its conversion character.
    std::size_t begin = 0;
    std::size_t end = 0;
    // The characters it prints, and at most how many of them: its field width where one is given
    // (%04d four digits, %5.1f five characters), else the most the type's widest value takes
    // (%d eleven, %u ten, %x eight, an ll's twice as many; %c one); %% the sign itself. The
    // characters of each kind of conversion are one constant, which outlives the conversion.
    std::u32string_view characters;
    int count = 0;
    // Whether that can be known: not for %s, %p, or a number of floating point or a width given
    // as *, without a width of its own.
    bool known = true;
};

// The conversions of the text, in their order, where it is a format: where at least one
// conversion other than %% stands in it; none otherwise. A % that begins no conversion is text.
std::vector<FormatConversion> printfConversions(std::u32string_view text);
// The same into conversions, whose room is kept for the next text.
void printfConversions(std::u32string_view text, std::vector<FormatConversion>* conversions);
