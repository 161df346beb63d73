// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "lvglglyph.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A font for flash (as hzk16tool's flash format writes it), read back whole, so that a font built
// for a firmware is measured and drawn as the firmware has it: its header (the bits of a dot, the
// packing, the line), the directory of pages and their records (which code points have a glyph,
// and its number), the descriptors (each glyph's bitmap, advance, box and offsets) and the bitmaps,
// packed as LVGL packs them. Its cell is as wide as its widest advance, as it stores no size.
class FlashFont : public LvglFont
{
public:
    // The font of the bytes, named name in messages; nothing, with why in error, where they are
    // no such font.
    static std::unique_ptr<FlashFont> read(QByteArray bytes, const QString& name, QString* error);

    QByteArray description() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new FlashFont(*this));
    }

private:
    FlashFont() = default;

    QByteArray m_bytes;
    qsizetype m_descriptors = 0;
    qsizetype m_bitmaps = 0;
    qsizetype m_bitmapsEnd = 0;
    int m_depth = 1;
    int m_packing = 0;
};
