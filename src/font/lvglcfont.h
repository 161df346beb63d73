// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "lvglglyph.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// LVGL's C font (as hzk16tool's lvgl format and lv_font_conv write it, and the firmware compiles
// it), read as LVGL 9 compiles and reads it, so that a font built for a firmware is measured and
// drawn as the firmware has it, the characters it lacks missing: its lv_font_t (the line's height
// and base line), its descriptor (the bits of a dot, the packing), the glyphs' boxes, their dots
// the character maps and the kerning. A C font holds no size of its own: its cell is as wide as
// its widest advance.
class LvglCFont : public LvglFont
{
public:
    // The font of the C source, named name in messages; nothing, with why in error, where it is
    // no such font.
    static std::unique_ptr<LvglCFont> read(
        const QByteArray& source, const QString& name, QString* error);

    QByteArray description() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new LvglCFont(*this));
    }

private:
    struct Box {
        qint64 start = 0;
        int advance16 = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int bottom = 0;
    };
    LvglCFont() = default;

    QByteArray m_bitmaps;
    std::vector<Box> m_boxes;
    int m_depth = 1;
    LvglPacking m_packing = LvglPacking::Plain;
};
