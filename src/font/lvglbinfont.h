// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "lvglglyph.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// LVGL's binary font (as hzk16tool's lvgl-bin format writes it and lv_binfont_create() loads it),
// so that a font built for a firmware is measured and drawn as the firmware has it, the characters
// it lacks missing: its tables head (the size, the line's ascent and descent, the widths of each
// glyph's fields, the bits of a dot and the packing), cmap (the characters' maps to glyph ids),
// loca (where each glyph begins in glyf), glyf (each glyph's advance, offsets, box and dots,
// high bit first, plain or in LVGL's runs) and kern (its pairs or classes of glyphs).
class LvglBinFont : public LvglFont
{
public:
    // The font of the bytes, named name in messages; nothing, with why in error, where they are
    // no such font.
    static std::unique_ptr<LvglBinFont> read(QByteArray bytes, const QString& name, QString* error);

    QByteArray description() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new LvglBinFont(*this));
    }

private:
    LvglBinFont() = default;

    QByteArray m_bytes;
    // Where each glyph's data begins and ends in the file.
    std::vector<qsizetype> m_starts;
    int m_depth = 1;
    int m_packing = 0;
    int m_placeBits = 0;
    int m_sizeBits = 0;
    int m_advanceBits = 0;
    bool m_wholeAdvances = false;
};
