// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "formats.h"

#include <algorithm>
#include <cstring>

namespace
{

void appendBigEndian16(QByteArray& out, unsigned value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

} // namespace

QByteArray writeBinFormat(const GlyphTables& tables)
{
    QByteArray out;
    // Glyphs of another size than HZK16's say theirs before each section.
    const bool sized = tables.glyphs.cell != CellSize { 16, 16 }
        || (tables.ascii && tables.ascii->cell != CellSize { 8, 16 });
    if (sized)
        out += "HZKS";
    for (const GlyphTable* table : { &tables.glyphs, tables.ascii ? &*tables.ascii : nullptr }) {
        if (!table)
            continue;
        if (sized) {
            out += char(table->cell.width);
            out += char(table->cell.height);
            appendBigEndian16(out, unsigned(table->bytesEach()));
        }
        appendBigEndian16(out, unsigned(table->glyphs.size()));
        for (const LaidOutGlyph& glyph : table->glyphs)
            appendBigEndian16(out, glyph.code);
        for (const LaidOutGlyph& glyph : table->glyphs)
            out += glyph.bytes;
    }
    return out;
}

QByteArray writeHzk16Format(const GlyphTable& table)
{
    const qsizetype recordBytes = glyphBytes(table.cell, Scan::Row);
    qsizetype size = 0;
    for (const LaidOutGlyph& glyph : table.glyphs) {
        // To the end of the glyph's zone: the offset of the next zone's first record.
        const InternalCode nextZone = InternalCode(((glyph.code >> 8) + 1) << 8 | FirstTableByte);
        size = std::max<qsizetype>(size, recordOffset(nextZone, recordBytes));
    }
    QByteArray out(size, '\0');
    for (const LaidOutGlyph& glyph : table.glyphs) {
        std::memcpy(out.data() + recordOffset(glyph.code, recordBytes), glyph.bytes.constData(),
            recordBytes);
    }
    return out;
}
