// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "printfformats.h"

namespace
{

constexpr std::u32string_view Digits = U"0123456789";
constexpr std::u32string_view Percent = U"%";
// A number's digits and the signs it may print: "-", with + "-+", with a space "- ".
constexpr std::u32string_view Integers[] = { U"0123456789-", U"0123456789-+", U"0123456789- " };
constexpr std::u32string_view Floats[]
    = { U"0123456789.eE-", U"0123456789.eE-+", U"0123456789.eE- " };
constexpr char32_t PrintableAscii[]
    = U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      U"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The conversion that begins at the % at i, where one does.
bool readConversion(std::u32string_view text, std::size_t i, FormatConversion* conversion)
{
    std::size_t at = i + 1;
    const auto next = [&]() { return at < text.size() ? text[at] : U'\0'; };
    if (next() == U'%') {
        *conversion = { i, at + 1, Percent, 1, true };
        return true;
    }
    bool plus = false;
    bool space = false;
    bool alternate = false;
    while (next() == U'-' || next() == U'+' || next() == U' ' || next() == U'#' || next() == U'0') {
        plus = plus || next() == U'+';
        space = space || next() == U' ';
        alternate = alternate || next() == U'#';
        ++at;
    }
    int width = -1;
    bool starred = false;
    if (next() == U'*') {
        starred = true;
        ++at;
    } else {
        while (isDigit(next()) && width < 10000) {
            width = std::max(width, 0) * 10 + int(next() - U'0');
            ++at;
        }
    }
    if (next() == U'.') {
        ++at;
        if (next() == U'*') {
            ++at;
        } else {
            while (isDigit(next()))
                ++at;
        }
    }
    int longs = 0;
    while (next() == U'h' || next() == U'l' || next() == U'j' || next() == U'z' || next() == U't'
        || next() == U'L' || next() == U'q') {
        longs += next() == U'l' || next() == U'j' || next() == U'q' ? 1 : 0;
        ++at;
    }
    const char32_t kind = next();
    if (kind == U'\0')
        return false;
    const bool wide = longs >= 2;
    FormatConversion found { i, at + 1, {}, 0, !starred };
    const int sign = plus ? 1 : space ? 2 : 0;
    int most = 0;
    switch (kind) {
    case U'd':
    case U'i':
        found.characters = Integers[sign];
        most = wide ? 20 : 11;
        break;
    case U'u':
        found.characters = Digits;
        most = wide ? 20 : 10;
        break;
    case U'o':
        found.characters = U"01234567";
        most = wide ? 22 : 11;
        break;
    case U'x':
    case U'X':
        found.characters = kind == U'x' ? U"0123456789abcdefx" : U"0123456789ABCDEFX";
        most = (wide ? 16 : 8) + (alternate ? 2 : 0);
        break;
    case U'c':
        found.characters = std::u32string_view(PrintableAscii, std::size(PrintableAscii) - 1);
        most = 1;
        break;
    case U'f':
    case U'F':
    case U'e':
    case U'E':
    case U'g':
    case U'G':
    case U'a':
    case U'A':
        found.characters = Floats[sign];
        found.known = found.known && width >= 0;
        break;
    case U's':
    case U'p':
        found.known = false;
        break;
    case U'n':
        break;
    default:
        return false;
    }
    found.count = width >= 0 ? width : most;
    *conversion = found;
    return true;
}

} // namespace

std::vector<FormatConversion> printfConversions(std::u32string_view text)
{
    std::vector<FormatConversion> conversions;
    printfConversions(text, &conversions);
    return conversions;
}

void printfConversions(std::u32string_view text, std::vector<FormatConversion>* conversions)
{
    conversions->clear();
    bool format = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        FormatConversion conversion;
        if (text[i] != U'%' || !readConversion(text, i, &conversion))
            continue;
        format = format || conversion.characters != Percent;
        i = conversion.end - 1;
        conversions->push_back(conversion);
    }
    if (!format)
        conversions->clear();
}
