// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lvglcfont.h"

#include "cdeclarations.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// What lvgl.h gives a font's C source, as LVGL 9 with compressed fonts has it.
const QHash<QByteArray, qint64>& lvglMacros()
{
    static const QHash<QByteArray, qint64> macros {
        { "LVGL_VERSION_MAJOR", 9 },
        { "LVGL_VERSION_MINOR", 5 },
        { "LVGL_VERSION_PATCH", 0 },
        { "LV_USE_FONT_COMPRESSED", 1 },
        { "LV_FONT_FMT_TXT_LARGE", 1 },
        { "NULL", 0 },
        { "LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL", 0 },
        { "LV_FONT_FMT_TXT_CMAP_SPARSE_FULL", 1 },
        { "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY", 2 },
        { "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY", 3 },
        { "LV_FONT_FMT_TXT_PLAIN", 0 },
        { "LV_FONT_FMT_TXT_COMPRESSED", 1 },
        { "LV_FONT_FMT_TXT_COMPRESSED_NO_PREFILTER", 2 },
        { "LV_FONT_SUBPX_NONE", 0 },
    };
    return macros;
}

} // namespace

std::unique_ptr<LvglCFont> LvglCFont::read(
    const QByteArray& source, const QString& name, QString* error)
{
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it names LVGL's font types, but %1").arg(why);
        return nullptr;
    };
    QString why;
    const std::optional<CDeclarations> c = readCDeclarations(source, lvglMacros(), &why);
    if (!c)
        return damaged(QStringLiteral("it cannot be read as LVGL 9 compiles it: %1").arg(why));
    const auto number = [](const CValue* value, qint64 otherwise = 0) {
        return value ? value->numberValue().value_or(otherwise) : otherwise;
    };
    // The font: the first lv_font_t whose descriptor is declared.
    const CValue* font = nullptr;
    const CValue* dsc = nullptr;
    for (const QByteArray& fontName : c->ofType("lv_font_t")) {
        font = c->valueOf(fontName);
        if ((dsc = c->valueOf(font->field("dsc"))))
            break;
    }
    if (!dsc)
        return damaged(QStringLiteral("it declares no lv_font_t with its descriptor"));
    const qint64 lineHeight = number(font->field("line_height"), -1);
    const qint64 baseLine = number(font->field("base_line"), -1);
    if (lineHeight < 1 || baseLine < 0 || baseLine > lineHeight || lineHeight > MaximumGlyphBox)
        return damaged(QStringLiteral("its line_height or base_line is no screen's"));
    std::unique_ptr<LvglCFont> read(new LvglCFont);
    read->m_depth = int(number(dsc->field("bpp"), -1));
    const qint64 format = number(dsc->field("bitmap_format"), -1);
    if (read->m_depth != 1 && read->m_depth != 2 && read->m_depth != 3 && read->m_depth != 4
        && read->m_depth != 8)
        return damaged(QStringLiteral("its bpp is none that LVGL draws"));
    if (format < 0 || format > 2)
        return damaged(QStringLiteral("its bitmap_format is none that LVGL reads"));
    read->m_packing = LvglPacking(format);

    const std::optional<std::vector<qint64>> bytes = c->numbersOf(dsc->field("glyph_bitmap"));
    if (!bytes)
        return damaged(QStringLiteral("its glyph_bitmap is no array of bytes"));
    read->m_bitmaps.reserve(qsizetype(bytes->size()));
    for (const qint64 byte : *bytes) {
        if (byte < 0 || byte > 0xFF)
            return damaged(QStringLiteral("its glyph_bitmap holds %1, which is no byte").arg(byte));
        read->m_bitmaps += char(byte);
    }

    const CValue* boxes = c->valueOf(dsc->field("glyph_dsc"));
    if (!boxes || boxes->kind != CValue::Kind::List || boxes->items.empty())
        return damaged(QStringLiteral("its glyph_dsc is no array of glyphs"));
    int widest = 1;
    for (const CValue::Item& item : boxes->items) {
        const CValue& box = item.value;
        Box b { number(box.field("bitmap_index")), int(number(box.field("adv_w"))),
            int(number(box.field("box_w"))), int(number(box.field("box_h"))),
            int(number(box.field("ofs_x"))), int(number(box.field("ofs_y"))) };
        if (box.kind != CValue::Kind::List || b.start < 0 || b.width < 0 || b.height < 0
            || b.width > MaximumGlyphBox || b.height > MaximumGlyphBox
            || std::abs(b.left) > MaximumGlyphBox || std::abs(b.bottom) > MaximumGlyphBox
            || b.advance16 < 0 || b.advance16 > MaximumGlyphBox * 16)
            return damaged(QStringLiteral("its glyph %1 is damaged").arg(read->m_boxes.size()));
        widest = std::max(widest, (b.advance16 + 15) / 16);
        read->m_boxes.push_back(b);
    }

    const CValue* cmaps = c->valueOf(dsc->field("cmaps"));
    const qint64 count = number(dsc->field("cmap_num"), -1);
    if (!cmaps || cmaps->kind != CValue::Kind::List || count < 0
        || count > qint64(cmaps->items.size()))
        return damaged(QStringLiteral("its cmaps are no array of character maps"));
    std::vector<LvglMap> maps;
    for (qint64 m = 0; m < count; ++m) {
        const CValue& entry = cmaps->items[std::size_t(m)].value;
        LvglMap map;
        const qint64 start = number(entry.field("range_start"), -1);
        const qint64 length = number(entry.field("range_length"), -1);
        const qint64 first = number(entry.field("glyph_id_start"), -1);
        const qint64 entries = number(entry.field("list_length"), 0);
        map.kind = int(number(entry.field("type"), -1));
        if (entry.kind != CValue::Kind::List || start < 0 || start > 0x10FFFF || length < 0
            || length > 0xFFFF || first < 0 || first > 0xFFFF || entries < 0 || map.kind < 0
            || map.kind > 3)
            return damaged(QStringLiteral("its character map %1 is damaged").arg(m + 1));
        map.start = char32_t(start);
        map.length = quint32(length);
        map.first = quint32(first);
        // A list's entries, where the kind has them: as many as list_length tells.
        const auto list = [&](const char* field, std::vector<quint32>* into) {
            const std::optional<std::vector<qint64>> values = c->numbersOf(entry.field(field));
            if (!values || qint64(values->size()) < entries)
                return false;
            for (qint64 i = 0; i < entries; ++i) {
                if ((*values)[std::size_t(i)] < 0 || (*values)[std::size_t(i)] > 0xFFFF)
                    return false;
                into->push_back(quint32((*values)[std::size_t(i)]));
            }
            return true;
        };
        if (((map.kind == 1 || map.kind == 3) && !list("unicode_list", &map.codes))
            || ((map.kind == 0 || map.kind == 1) && !list("glyph_id_ofs_list", &map.ids)))
            return damaged(
                QStringLiteral("the lists of its character map %1 are damaged").arg(m + 1));
        maps.push_back(std::move(map));
    }
    std::optional<std::vector<LvglCharacter>> characters
        = lvglCharacters(maps, quint32(read->m_boxes.size()));
    if (!characters)
        return damaged(QStringLiteral("its character maps span more code points than there are"));
    read->m_characters = std::move(*characters);
    // The kerning, where it has any: pairs of glyph ids (8 or 16 bits each) and their values, or
    // the classes of glyphs and the values of pairs of them.
    if (const CValue* kerning = c->valueOf(dsc->field("kern_dsc"))) {
        LvglKerning& k = read->m_kerning;
        k.scale16 = int(number(dsc->field("kern_scale")));
        k.classes = number(dsc->field("kern_classes")) != 0;
        const auto values = [&](const char* field) {
            const std::optional<std::vector<qint64>> list = c->numbersOf(kerning->field(field));
            std::vector<int> ints;
            for (const qint64 value : list.value_or(std::vector<qint64>()))
                ints.push_back(int(value));
            return list ? std::optional<std::vector<int>>(ints) : std::nullopt;
        };
        if (k.classes) {
            const std::optional<std::vector<int>> pairs = values("class_pair_values");
            const std::optional<std::vector<int>> lefts = values("left_class_mapping");
            const std::optional<std::vector<int>> rights = values("right_class_mapping");
            const qint64 leftCount = number(kerning->field("left_class_cnt"));
            k.rightClasses = int(number(kerning->field("right_class_cnt")));
            if (!pairs || !lefts || !rights || leftCount < 0 || k.rightClasses < 0
                || qint64(pairs->size()) < leftCount * k.rightClasses)
                return damaged(QStringLiteral("its kerning classes are damaged"));
            k.classValues = *pairs;
            k.leftClass = *lefts;
            k.rightClass = *rights;
        } else {
            const std::optional<std::vector<int>> ids = values("glyph_ids");
            const std::optional<std::vector<int>> pairValues = values("values");
            const qint64 count = number(kerning->field("pair_cnt"));
            if (!ids || !pairValues || count < 0 || qint64(ids->size()) < 2 * count
                || qint64(pairValues->size()) < count)
                return damaged(QStringLiteral("its kerning pairs are damaged"));
            for (qint64 i = 0; i < count; ++i) {
                k.pairs.push_back({ quint32((*ids)[std::size_t(2 * i)]),
                    quint32((*ids)[std::size_t(2 * i + 1)]) });
                k.pairValues.push_back((*pairValues)[std::size_t(i)]);
            }
        }
    }
    read->setLine(name, widest, int(lineHeight - baseLine), int(baseLine));
    return read;
}

QByteArray LvglCFont::description() const { return described("C"); }

FontSource::Inked LvglCFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const LvglCharacter* entry = entryOfCharacter(m_characters, character);
    if (!entry)
        return { std::nullopt, missing(character, code) };
    const Box& box = m_boxes[entry->glyph];
    if (box.start > m_bitmaps.size())
        return damagedGlyph(character, code);
    LvglBits bits(m_bitmaps, box.start, m_bitmaps.size());
    const GlyphBitmap dots = lvglDots(bits, box.width, box.height, m_depth, m_packing, depth);
    return { ::inkedGlyph(dots, box.left, box.bottom + box.height, box.advance16), {} };
}
