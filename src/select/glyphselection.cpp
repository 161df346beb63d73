// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphselection.h"

#include "common/codepage936.h"
#include "font/fontimage.h"

#include <algorithm>

void CharacterUses::found(char32_t character, SourcePosition position)
{
    quint64& word = m_seen[character / 64];
    const quint64 bit = quint64(1) << (character % 64);
    if (word & bit)
        return;
    word |= bit;
    m_uses.push_back(Use { character, m_source, position });
}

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

std::optional<InternalCode> gb2312CodeOf(char32_t character)
{
    if (character >= 0x10000)
        return std::nullopt;
    const InternalCode code = gb2312CodeTable()[character];
    return code != 0 ? std::optional<InternalCode>(code) : std::nullopt;
}

QString characterName(char32_t character, std::optional<InternalCode> code)
{
    const QString number
        = QStringLiteral("U+") + QString::number(character, 16).toUpper().rightJustified(4, u'0');
    const QString codeNumber = code ? QStringLiteral("code ") + codeText(*code) + u'H' : QString();
    if (!QChar::isPrint(character) || QChar::category(character) == QChar::Mark_NonSpacing)
        return code ? QStringLiteral("%1 (%2)").arg(number, codeNumber) : number;
    const QString text = QString::fromUcs4(&character, 1);
    return code ? QStringLiteral("'%1' (%2, %3)").arg(text, number, codeNumber)
                : QStringLiteral("'%1' (%2)").arg(text, number);
}

GlyphSelection selectGlyphs(const std::vector<CharacterUses::Use>& uses, const FontImage& font,
    const QString& fontName, MissingGlyphs missing, const FontImage* asciiFont,
    const QString& asciiName)
{
    GlyphSelection selection;
    const auto report = [&](const CharacterUses::Use& use, bool isError, const QString& message) {
        const bool error = isError && missing == MissingGlyphs::Error;
        const QString left = isError && !error ? QStringLiteral("; it is left out") : QString();
        selection.diagnostics.push_back(Diagnostic {
            error ? Diagnostic::Severity::Error : Diagnostic::Severity::Warning,
            use.source,
            use.position,
            message + left,
        });
        selection.failed = selection.failed || error;
    };
    for (const CharacterUses::Use& use : uses) {
        if (use.character < 0x80) {
            if (!asciiFont || use.character < 0x20 || use.character > 0x7E)
                continue;
            const std::optional<QByteArray> record
                = asciiFont->bytes(use.character * HalfGlyphBytes, HalfGlyphBytes);
            if (!record) {
                report(use, true,
                    QStringLiteral("the glyph of %1 lies beyond the end of the ASCII font file "
                                   "'%2' (%3 bytes)")
                        .arg(characterName(use.character), asciiName)
                        .arg(asciiFont->size()));
                continue;
            }
            HalfGlyph glyph { quint8(use.character), {} };
            std::copy(record->begin(), record->end(), glyph.pattern.begin());
            if (use.character != u' '
                && std::all_of(record->begin(), record->end(), [](char b) { return b == 0; })) {
                report(use, false,
                    QStringLiteral("the glyph of %1 in the ASCII font file '%2' has no dot")
                        .arg(characterName(use.character), asciiName));
            }
            selection.ascii.push_back(glyph);
            continue;
        }
        const std::optional<InternalCode> code = gb2312CodeOf(use.character);
        if (!code) {
            report(use, true,
                QStringLiteral("%1 has no GB2312 code").arg(characterName(use.character)));
            continue;
        }
        const std::optional<GlyphPattern> pattern = font.record(*code);
        if (!pattern) {
            report(use, true,
                QStringLiteral("the glyph of %1 lies beyond the end of the font file '%2' (%3 "
                               "bytes)")
                    .arg(characterName(use.character, *code), fontName)
                    .arg(font.size()));
            continue;
        }
        if (use.character != U'\u3000'
            && std::all_of(pattern->begin(), pattern->end(), [](quint8 b) { return b == 0; })) {
            report(use, false,
                QStringLiteral("the glyph of %1 in the font file '%2' has no dot")
                    .arg(characterName(use.character, *code), fontName));
        }
        selection.glyphs.push_back(Glyph { *code, use.character, *pattern });
    }
    std::sort(selection.glyphs.begin(), selection.glyphs.end(),
        [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    std::sort(selection.ascii.begin(), selection.ascii.end(),
        [](const HalfGlyph& a, const HalfGlyph& b) { return a.code < b.code; });
    return selection;
}
