// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/byteorder.h"
#include "bitmap/glyphbitmap.h"
#include "common/types.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class FontSource;

// A glyph of a table, in the layout: its code (the GB2312 code, or the character itself for a
// half-width one), its character, its bytes.
struct LaidOutGlyph {
    InternalCode code = 0;
    char32_t character = 0;
    QByteArray bytes;
};

// A table of glyphs of one cell size, laid out once for every writer: where they come from, what
// they are ("characters", "printable ASCII characters"), and the glyphs in ascending order of
// their codes.
struct GlyphTable {
    CellSize cell;
    QByteArray source;
    QByteArray what;
    std::vector<LaidOutGlyph> glyphs;
    // What the codes are: "GB2312", or "code page 936" for a face that serves the whole page.
    QByteArray codes = "GB2312";
    // The bytes of each glyph in the table's layout; 0 for glyphs.front().bytes.size().
    qsizetype recordBytes = 0;
    qsizetype bytesEach() const
    {
        return recordBytes > 0 ? recordBytes : glyphs.empty() ? 0 : glyphs.front().bytes.size();
    }
};

// A display controller whose memory a firmware writes glyphs into.
struct Display {
    const char* name;
    // Its usual panel, and what it is, after the panel's size ("OLED: pages of 8 rows, ...").
    CellSize panel;
    const char* description;
    Layout layout;
};

// The controllers that --display names.
const std::vector<Display>& displays();
std::optional<Display> displayNamed(QByteArrayView name);

// The selected glyphs of a source as a table laid out once for every writer.
GlyphTable layOut(const std::vector<SelectedGlyph>& glyphs, const FontSource& source,
    const QByteArray& what, const Layout& layout);

// The layout in words, for the comment at the top of an output: "rows from the top, ...".
QByteArray layoutDescription(const Layout& layout, CellSize size);
// The layout as the options that give it: "--scan page --reverse-bits".
QByteArray layoutOptions(const Layout& layout);
