// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontimage.h"
#include "fontsource.h"

// A font file of fixed records, rows of dots, as a source. Its table is either GB2312's (an HZK16
// file: the 16 x 16 glyphs of the 94 x 94 cells, a record a cell, zone by zone from zone 1) or
// one of bytes (a half-width file: 256 records of 8 x 16 dots, record c for byte c, which serves
// the printable ASCII characters).
class HzkFont : public FontSource
{
public:
    enum class Table { Gb2312, Bytes };

    HzkFont(FontImage image, const QString& path, Table table = Table::Gb2312);

    CellSize cell() const override;
    QByteArray description() const override;
    QString name() const override;
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;

private:
    FontImage m_image;
    QString m_path;
    Table m_table;
};
