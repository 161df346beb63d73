// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "builtfont.h"

#include "bitmap/byteorder.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The C header that hzk16tool's c format writes, read back as the firmware reads it: each glyph's
// record in its cell, laid out as its opening comment's layout line says, found by the table of
// code points; its half-width glyphs, where it holds them, a font of their own (halfWidth()).
// The characters it lacks are missing.
class CHeaderFont : public BuiltFont
{
public:
    // The font of the C source, named name in messages; nothing, with why in error, where it is
    // no such header.
    static std::unique_ptr<CHeaderFont> read(
        const QByteArray& source, const QString& name, QString* error);

    QByteArray description() const override;
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;
    bool hasGlyph(char32_t character) const override;
    std::vector<char32_t> characters() const override;
    std::unique_ptr<FontSource> halfWidth() const override;

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new CHeaderFont(*this));
    }

private:
    struct Entry {
        char32_t character = 0;
        qsizetype record = 0;
    };
    CHeaderFont() = default;

    Layout m_layout;
    qsizetype m_recordBytes = 0;
    QByteArray m_records;
    // In ascending order of their characters.
    std::vector<Entry> m_characters;
    std::shared_ptr<const CHeaderFont> m_halfWidth;
};
