// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "builtfont.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

// A TFT_eSPI smooth font (Processing's .vlw, as hzk16tool's vlw format writes it and TFT_eSPI's
// loadFont() reads it), so that a font built for a firmware is measured and drawn as the firmware
// has it, the characters it lacks missing: six big-endian words (the glyphs' count, the encoder's
// version, the size, one ignored, the line's ascent and descent), a record of seven words a glyph
// (its code point, height, width, advance, its box's top above the baseline, its left offset, one
// ignored), then each glyph's box of 8-bit levels of ink, row after row. Its glyphs are keyed by
// code point.
class VlwFont : public BuiltFont
{
public:
    // The font of the bytes, named path in messages; nothing, with why in error, where they are
    // no such font.
    static std::unique_ptr<VlwFont> read(QByteArray bytes, const QString& path, QString* error);

    QByteArray description() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;
    bool hasGlyph(char32_t character) const override;
    std::vector<char32_t> characters() const override { return charactersOf(m_records); }

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new VlwFont(*this));
    }

private:
    struct Record {
        char32_t character = 0;
        int height = 0;
        int width = 0;
        int advance = 0;
        int top = 0;
        int left = 0;
        qsizetype bitmap = 0;
    };
    VlwFont() = default;

    QByteArray m_bytes;
    std::vector<Record> m_records;
};
