// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontsource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

// A font that hzk16tool wrote, read back, so that a firmware's strings are measured and drawn with
// the glyphs the firmware has. Its glyphs are found by code point, as a face's, each under its
// code page 936 code (else its GB2312 code); its cell is as wide as its size and as high as its
// line. Where it keeps each glyph by its own metrics, as the fonts for graphics libraries do
// (LVGL's, TFT_eSPI's), a glyph in its cell is its ink from the pen at the cell's left edge on the
// baseline, cut at the cell; a font of cells (the c format's header) gives its cells itself.
class BuiltFont : public FontSource
{
public:
    CellSize cell() const override { return m_cell; }
    QString name() const override;
    std::optional<InternalCode> codeOf(char32_t character) const override;
    QByteArray codeName() const override { return "code page 936"; }
    bool keyedByCode() const override { return false; }
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;
    int baseline() const override { return m_ascent; }
    GlyphLine ownLine() const override { return { m_ascent, m_descent }; }
    std::unique_ptr<FontSource> replica() const override { return copy(); }
    std::unique_ptr<FontSource> halfWidth() const override;
    // The characters it has glyphs of, in ascending order (its half-width ones, where it holds
    // them apart, among them).
    virtual std::vector<char32_t> characters() const = 0;

protected:
    // The font named name in messages, of the size, on the line of the ascent and descent.
    void setLine(const QString& name, int size, int ascent, int descent);
    // The same font, glyphs and all.
    virtual std::unique_ptr<BuiltFont> copy() const = 0;
    // Why a character has no glyph.
    QString missing(char32_t character, std::optional<InternalCode> code) const;
    // That the data of a character's glyph cannot be drawn.
    Inked damagedGlyph(char32_t character, std::optional<InternalCode> code) const;

private:
    QString m_name;
    CellSize m_cell;
    int m_ascent = 0;
    int m_descent = 0;
};

// The kinds of font that hzk16tool writes for graphics libraries and reads back, as the first
// bytes of a file tell them: LVGL's binary font (its first table head), TFT_eSPI's smooth font
// (its version word 11 or 12), the C array of a u8g2 font (U8G2_FONT_SECTION in its first
// BuiltKindHead bytes), an LVGL C font (LVGL's font types or its bitmap's attribute there), a C
// header of the c format (made by hzk16tool, with its tables of glyph bytes and code points), a
// font for flash (its magic HZKF); none of them.
enum class BuiltKind { None, LvglBin, Vlw, U8g2, LvglC, CHeader, Flash };
// Whether the first bytes of a file are those of a file that hzk16tool wrote: its opening
// comment says "Made by hzk16tool", however it was broken into lines.
bool madeByHzk16tool(QByteArrayView head);
constexpr qsizetype BuiltKindHead = 64 * 1024;
BuiltKind builtKindOf(QByteArrayView head);
// Whether the file at path begins as one of them.
bool isBuiltFontFile(const QByteArray& path);
// The font of the file at path, of the kind its first bytes tell, named name in messages;
// nothing, with why in error, where it cannot be read, and with notBuilt set too where it is
// none of those kinds.
std::unique_ptr<BuiltFont> openBuiltFont(
    const QByteArray& path, const QString& name, QString* error, bool* notBuilt);

// The characters of entries in ascending order of their characters.
template <typename Entry> std::vector<char32_t> charactersOf(const std::vector<Entry>& entries)
{
    std::vector<char32_t> characters;
    characters.reserve(entries.size());
    for (const Entry& entry : entries)
        characters.push_back(entry.character);
    return characters;
}

// The entry of a character among entries in ascending order of their characters, if any.
template <typename Entry>
const Entry* entryOfCharacter(const std::vector<Entry>& entries, char32_t character)
{
    const auto found = std::lower_bound(entries.begin(), entries.end(), character,
        [](const Entry& entry, char32_t c) { return entry.character < c; });
    return found != entries.end() && found->character == character ? &*found : nullptr;
}
