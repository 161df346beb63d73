// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "gb2312.h"

#include "codepage936.h"

#include <vector>

namespace
{

// The cells of GB2312's rows that the standard fills, where a row is not full: the rows of
// symbols in part, rows 10 to 15 and 88 to 94 not at all (code page 936 gives them to private use
// and to its own additions, such as the small Roman numerals before row 2's ⒈).
struct RowCells {
    quint8 row;
    quint8 first;
    quint8 last;
};
constexpr RowCells PartRows[] = {
    { 0xA2, 0xB1, 0xE2 },
    { 0xA2, 0xE5, 0xEE },
    { 0xA2, 0xF1, 0xFC },
    { 0xA4, 0xA1, 0xF3 },
    { 0xA5, 0xA1, 0xF6 },
    { 0xA6, 0xA1, 0xB8 },
    { 0xA6, 0xC1, 0xD8 },
    { 0xA7, 0xA1, 0xC1 },
    { 0xA7, 0xD1, 0xF1 },
    { 0xA8, 0xA1, 0xBA },
    { 0xA8, 0xC5, 0xE9 },
    { 0xA9, 0xA4, 0xEF },
    { 0xD7, 0xA1, 0xF9 },
};

bool isFullRow(int row)
{
    return row == 0xA1 || row == 0xA3 || (row >= 0xB0 && row <= 0xF7 && row != 0xD7);
}

} // namespace

bool isGb2312Code(InternalCode code)
{
    const int row = code >> 8;
    const int cell = code & 0xFF;
    if (cell < 0xA1 || cell > 0xFE)
        return false;
    if (isFullRow(row))
        return true;
    for (const RowCells& cells : PartRows) {
        if (cells.row == row && cell >= cells.first && cell <= cells.last)
            return true;
    }
    return false;
}

const InternalCode* gb2312CodeTable()
{
    static const std::vector<InternalCode> codes = [] {
        std::vector<InternalCode> table(0x10000, 0);
        for (int row = 0xA1; row <= 0xFE; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                const InternalCode code = InternalCode(row << 8 | cell);
                if (isGb2312Code(code)) {
                    if (const char16_t c = gbkCharacter(quint8(row), quint8(cell)))
                        table[c] = code;
                }
            }
        }
        // GB2312's own mapping of two symbols, which code page 936 maps to others: KATAKANA
        // MIDDLE DOT beside MIDDLE DOT, HORIZONTAL BAR beside EM DASH.
        table[0x30FB] = 0xA1A4;
        table[0x2015] = 0xA1AA;
        return table;
    }();
    return codes.data();
}

std::optional<InternalCode> gridCodeOf(char32_t character)
{
    if (const std::optional<InternalCode> code = gb2312CodeOf(character))
        return code;
    const std::optional<InternalCode> code = doubleByteCodeOf(character);
    if (code && (*code >> 8) >= 0xA1 && (*code & 0xFF) >= 0xA1)
        return code;
    return std::nullopt;
}

std::optional<InternalCode> gb2312CodeOf(char32_t character)
{
    if (character >= 0x10000)
        return std::nullopt;
    const InternalCode code = gb2312CodeTable()[character];
    return code != 0 ? std::optional<InternalCode>(code) : std::nullopt;
}
