// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontimage.h"
#include "fontsource.h"

// An HZK16 font file as a source: the 16 x 16 glyphs of the 94 x 94 cells of the GB2312 table,
// a record a cell in rows, zone by zone.
class HzkFont : public FontSource
{
public:
    HzkFont(FontImage image, const QString& path);

    CellSize cell() const override { return { 16, 16 }; }
    QByteArray description() const override { return "an HZK16 font file"; }
    QString name() const override;
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;

private:
    FontImage m_image;
    QString m_path;
};

// A half-width font file as a source: 256 records of 8 x 16 dots in rows, record c for byte c; it
// serves the printable ASCII characters.
class HalfWidthFont : public FontSource
{
public:
    HalfWidthFont(FontImage image, const QString& path);

    CellSize cell() const override { return { 8, 16 }; }
    QByteArray description() const override { return "a half-width font file"; }
    QString name() const override;
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;

private:
    FontImage m_image;
    QString m_path;
};
