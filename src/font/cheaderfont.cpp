// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cheaderfont.h"

#include "builtfont.h"
#include "cdeclarations.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{

// The layout its opening comment names: "Layout: --scan page --reverse-bits".
std::optional<Layout> layoutOfComment(const QByteArray& source)
{
    static const QRegularExpression line(
        QStringLiteral("Layout: --scan (row|page|column)( --reverse-bits)?( --invert)?[.,]"));
    const QRegularExpressionMatch found
        = line.match(QString::fromLatin1(source.first(std::min<qsizetype>(source.size(), 4096))));
    if (!found.hasMatch())
        return std::nullopt;
    Layout layout;
    layout.scan = found.captured(1) == u"row" ? Scan::Row
        : found.captured(1) == u"page"        ? Scan::Page
                                              : Scan::Column;
    layout.reverseBits = found.capturedLength(2) > 0;
    layout.invert = found.capturedLength(3) > 0;
    return layout;
}

} // namespace

std::unique_ptr<CHeaderFont> CHeaderFont::read(
    const QByteArray& source, const QString& name, QString* error)
{
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it begins as a C header of hzk16tool's does, but %1").arg(why);
        return nullptr;
    };
    const std::optional<Layout> layout = layoutOfComment(source);
    if (!layout)
        return damaged(QStringLiteral("its opening comment names no layout"));
    QString why;
    const std::optional<CDeclarations> c = readCDeclarations(source, {}, &why);
    if (!c)
        return damaged(QStringLiteral("it cannot be read as C: %1").arg(why));
    // The prefix of its names, as its count's macro gives it: C1_COUNT for c1_glyphs.
    QByteArray prefix;
    for (auto macro = c->macros.cbegin(); macro != c->macros.cend(); ++macro) {
        if (macro.key().endsWith("_GLYPH_BYTES") && !macro.key().endsWith("_ASCII_GLYPH_BYTES"))
            prefix = macro.key().chopped(int(qstrlen("_GLYPH_BYTES")));
    }
    if (prefix.isEmpty())
        return damaged(QStringLiteral("it defines no size of its glyphs"));
    // The tables of the glyphs of a cell: NAME_glyphs and their characters.
    const auto table = [&](CHeaderFont& font, const QByteArray& macros, const QByteArray& names,
                           bool ascii) -> std::optional<QString> {
        const std::optional<qint64> width = c->macroNumber(macros + "_WIDTH");
        const std::optional<qint64> height = c->macroNumber(macros + "_HEIGHT");
        const std::optional<qint64> bytes = c->macroNumber(macros + "_BYTES");
        if (!width || !height || !bytes || *width < 1 || *height < 1 || *width > MaximumGlyphSize
            || *height > MaximumGlyphSize
            || *bytes != glyphBytes({ int(*width), int(*height) }, layout->scan))
            return QStringLiteral("its size of %1 is damaged").arg(QString::fromUtf8(macros));
        // The cell's rows above and below its baseline, as a file of records has them.
        const int rows = int(*height);
        font.setLine(name, int(*width), rows - rows / 8, rows / 8);
        font.m_layout = *layout;
        font.m_recordBytes = qsizetype(*bytes);
        // The arrays' names, as the prefix was given (the macros' in capitals); a table without
        // glyphs has no arrays at all.
        const CValue* records = nullptr;
        QByteArray base;
        for (const QByteArray& declaration : c->order) {
            if (declaration.toUpper() == names + "_GLYPHS") {
                records = c->valueOf(declaration);
                base = declaration.chopped(int(qstrlen("_glyphs")));
            }
        }
        if (!records)
            return std::nullopt;
        const CValue* characters = c->valueOf(base + (ascii ? "_codes" : "_code_points"));
        const CValue* indices = ascii ? nullptr : c->valueOf(base + "_code_point_glyphs");
        const std::optional<std::vector<qint64>> codes
            = characters ? characters->numberList() : std::nullopt;
        std::optional<std::vector<qint64>> order = indices ? indices->numberList() : std::nullopt;
        if (ascii && codes) {
            order = std::vector<qint64>();
            for (std::size_t i = 0; i < codes->size(); ++i)
                order->push_back(qint64(i));
        }
        const std::size_t count = records->items.size();
        if (records->kind != CValue::Kind::List || !codes || !order || codes->size() != count
            || order->size() != count)
            return QStringLiteral("its tables of glyphs and code points are damaged");
        for (const CValue::Item& item : records->items) {
            const std::optional<std::vector<qint64>> record = item.value.numberList();
            if (!record || qsizetype(record->size()) != font.m_recordBytes)
                return QStringLiteral("its glyph %1 is damaged")
                    .arg(font.m_records.size() / std::max<qsizetype>(1, font.m_recordBytes));
            for (const qint64 byte : *record)
                font.m_records += char(byte & 0xFF);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const qint64 code = (*codes)[i];
            const qint64 index = (*order)[i];
            if (code < 0 || code > 0xFFFF || index < 0 || index >= qint64(count)
                || (i > 0 && code <= font.m_characters.back().character))
                return QStringLiteral("its table of code points is damaged");
            font.m_characters.push_back({ char32_t(code), qsizetype(index) });
        }
        return std::nullopt;
    };
    std::unique_ptr<CHeaderFont> font(new CHeaderFont);
    if (const std::optional<QString> wrong = table(*font, prefix + "_GLYPH", prefix, false))
        return damaged(*wrong);
    if (c->macroNumber(prefix + "_ASCII_COUNT")) {
        std::shared_ptr<CHeaderFont> half(new CHeaderFont);
        if (const std::optional<QString> wrong
            = table(*half, prefix + "_ASCII_GLYPH", prefix + "_ASCII", true))
            return damaged(*wrong);
        font->m_halfWidth = std::move(half);
    }
    return font;
}

QByteArray CHeaderFont::description() const
{
    const qsizetype count = qsizetype(m_characters.size())
        + (m_halfWidth ? qsizetype(m_halfWidth->m_characters.size()) : 0);
    return "a C header of " + QByteArray::number(count) + " glyphs";
}

FontSource::Glyph CHeaderFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    const Entry* entry = entryOfCharacter(m_characters, character);
    if (!entry)
        return { std::nullopt, missing(character, code), {} };
    const QByteArrayView record
        = QByteArrayView(m_records).sliced(entry->record * m_recordBytes, m_recordBytes);
    return { decodeGlyph(record, cell(), m_layout), {}, {} };
}

bool CHeaderFont::hasGlyph(char32_t character) const
{
    return entryOfCharacter(m_characters, character) != nullptr;
}

std::vector<char32_t> CHeaderFont::characters() const
{
    std::vector<char32_t> all = charactersOf(m_characters);
    if (m_halfWidth) {
        const std::vector<char32_t> half = m_halfWidth->characters();
        all.insert(all.end(), half.begin(), half.end());
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
    }
    return all;
}

std::unique_ptr<FontSource> CHeaderFont::halfWidth() const
{
    return m_halfWidth ? m_halfWidth->copy() : nullptr;
}
