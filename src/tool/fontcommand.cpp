// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "common/codepage936.h"
#include "font/fontimage.h"

namespace
{

// What font takes beside the options it shares: the table of the file it writes.
struct FontOptions {
    GlyphOptions glyphs;
    bool gbk = false;
    const GlyphOptions& shared() const { return glyphs; }

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (argument.option == OptionId::Table) {
            if (argument.value == "gb2312" || argument.value == "gbk") {
                gbk = argument.value == "gbk";
                return true;
            }
            *wrong = QStringLiteral("unknown table '%1' (gb2312 or gbk)")
                         .arg(bytesText(argument.value));
            return false;
        }
        if (!argument.option) {
            *wrong = QStringLiteral("font takes no input: name its source with --font");
            return false;
        }
        return *glyphs.takeShared(argument, wrong);
    }
};

// A record a cell of the table: the character of each cell, 0 where it has none.
std::vector<char32_t> tableCharacters(bool gbk, bool ascii)
{
    std::vector<char32_t> characters;
    if (ascii) {
        for (int c = 0; c < 256; ++c)
            characters.push_back(c >= 0x20 && c <= 0x7E ? char32_t(c) : 0);
        return characters;
    }
    if (!gbk) {
        for (int row = FirstTableByte; row < FirstTableByte + ZoneCells; ++row) {
            for (int cell = FirstTableByte; cell < FirstTableByte + ZoneCells; ++cell) {
                // Code page 936's character of the cell, as the window looks it up.
                characters.push_back(gbkCharacter(quint8(row), quint8(cell)));
            }
        }
        return characters;
    }
    // GBK: record (lead - 0x81) * 190 + trail - 0x40, less one above 0x7F.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F)
                characters.push_back(gbkCharacter(quint8(lead), quint8(trail)));
        }
    }
    return characters;
}

} // namespace

int runFont(Arguments& arguments, const CommandEntry& command)
{
    FontOptions options;
    if (const std::optional<int> status = readOptions(arguments, command, options))
        return *status;
    GlyphOptions& glyphs = options.glyphs;
    if (!glyphs.output)
        return usageError(QStringLiteral("the font file is binary: name it with -o"), &command);
    if (glyphs.ascii && options.gbk)
        return usageError(
            QStringLiteral("--ascii writes the 256 records of bytes: it takes no --table"),
            &command);
    const std::unique_ptr<FontSource> font = loadFont(glyphs);
    if (!font)
        return 1;
    std::unique_ptr<FontSource> ascii;
    QByteArray asciiPath;
    if (glyphs.ascii && !(ascii = loadAsciiFont(glyphs, *font, &asciiPath)))
        return 1;
    if (!outputIsNoInput(glyphs.output, {}, { fontPath(glyphs.font), asciiPath }))
        return 1;

    const FontSource& source = ascii ? *ascii : *font;
    const Layout layout = glyphs.layout();
    const qsizetype recordBytes = glyphBytes(source.cell(), layout.scan);
    const QByteArray blank = encodeGlyph(GlyphBitmap(source.cell()), layout);
    QByteArray out;
    int missing = 0;
    for (const char32_t character : tableCharacters(options.gbk, bool(ascii))) {
        const FontSource::Glyph glyph
            = character ? source.glyph(character, source.codeOf(character)) : FontSource::Glyph {};
        if (character && !glyph.bitmap)
            ++missing;
        out += glyph.bitmap ? encodeGlyph(*glyph.bitmap, layout) : blank;
    }
    Q_ASSERT(out.size() % recordBytes == 0);
    if (missing > 0) {
        warning(QStringLiteral("%1 characters of the table have no glyph in %2; their records are "
                               "blank")
                    .arg(missing)
                    .arg(source.name()));
    }
    return writeOutput(glyphs.output, out) ? 0 : 1;
}
