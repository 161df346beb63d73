// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"
#include "glyph/glyphbitmap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Where glyphs come from: a font file of one kind or another, read whole before a run. Each gives
// its cell's size and, for a character, its glyph in that cell or why it has none.
class FontSource
{
public:
    virtual ~FontSource() = default;

    // The size of every glyph's cell.
    virtual CellSize cell() const = 0;
    // What an output's opening comment calls the source: "an HZK16 font file".
    virtual QByteArray description() const = 0;
    // What messages call it: "the font file 'hzk16'".
    virtual QString name() const = 0;

    // The code a character's glyph is kept under: its GB2312 code for a file of GB2312's table
    // (the default), its code page 936 code for a face that serves the whole code page.
    virtual std::optional<InternalCode> codeOf(char32_t character) const;
    // What those codes are, in an output's words.
    virtual QByteArray codeName() const { return "GB2312"; }

    // The glyph of a character, with its code where it has one; or, in message, why there is
    // none ("'丂' (U+4E02) has no GB2312 code", "the glyph of ... lies beyond the end of the font
    // file 'hzk16' (45150 bytes)"). A glyph that had to be cut to fit the cell says so in
    // warning.
    struct Glyph {
        std::optional<GlyphBitmap> bitmap;
        QString message;
        QString warning;
    };
    virtual Glyph glyph(char32_t character, std::optional<InternalCode> code) const = 0;
};
