// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontimage.h"
#include "fontsource.h"

// How a file of records holds its glyphs.
struct HzkFontOptions {
    // The cell, 16 x 16 (8 x 16 for a half-width file) where none is given.
    std::optional<CellSize> cell;
    bool columns = false;
    int firstZone = 1;
};

// A font file of fixed records as a source. Its table is either GB2312's (an HZK file: the glyphs
// of the 94 x 94 cells, a record a cell, zone by zone, from zone 1 or a later one) or one of bytes
// (a half-width file: 256 records, record c for byte c, which serves the printable ASCII
// characters). A record holds its glyph in rows (ceil(w / 8) bytes a row from the top, the
// leftmost dot in the high bit) or in columns (ceil(h / 8) bytes a column from the left, the top
// dot in the high bit).
class HzkFont : public FontSource
{
public:
    enum class Table { Gb2312, Bytes };
    using Options = HzkFontOptions;

    HzkFont(FontImage image, const QString& path, Table table = Table::Gb2312);
    HzkFont(FontImage image, const QString& path, Table table, const Options& options);

    CellSize cell() const override { return m_cell; }
    QByteArray description() const override;
    QString name() const override;
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;
    std::optional<qint64> recordStart(InternalCode code) const override;

private:
    qsizetype recordBytes() const;

    FontImage m_image;
    QString m_path;
    Table m_table;
    CellSize m_cell;
    Options m_options;
};
