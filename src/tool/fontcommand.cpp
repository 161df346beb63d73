// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "common/charactername.h"
#include "common/codepage936.h"
#include "font/fontimage.h"
#include "formats/formats.h"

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

bool isSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// The first few of the names, and how many more there are.
QString namedFew(const std::vector<QString>& names)
{
    constexpr std::size_t Shown = 8;
    QStringList shown;
    for (std::size_t i = 0; i < names.size() && i < Shown; ++i)
        shown << names[i];
    QString text = shown.join(QStringLiteral(", "));
    if (names.size() > Shown)
        text += QStringLiteral(" and %1 more").arg(names.size() - Shown);
    return text;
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
    if (!outputIsNoInput(glyphs.output, {}, fontPaths(glyphs) << asciiPath))
        return 1;

    const FontSource& source = ascii ? *ascii : *font;
    const Layout layout = glyphs.layout();
    const qsizetype recordBytes = glyphBytes(source.cell(), layout.scan);
    const QByteArray blank = encodeGlyph(GlyphBitmap(source.cell()), layout);
    QByteArray out;
    // The characters whose glyph the font lacks, and those whose glyph has no dot. A place of the
    // table that holds no character (code page 936's private use in GB2312's empty rows among
    // them) is blank without a word, unless the font has a glyph there.
    std::vector<QString> missing;
    std::vector<QString> blankGlyphs;
    for (const char32_t character : tableCharacters(options.gbk, bool(ascii))) {
        const std::optional<InternalCode> code
            = character ? source.codeOf(character) : std::nullopt;
        const FontSource::Glyph glyph
            = character ? source.glyph(character, code) : FontSource::Glyph {};
        const bool privateUse = character >= 0xE000 && character <= 0xF8FF;
        if (character && !privateUse && !glyph.bitmap)
            missing.push_back(characterName(character, code));
        if (glyph.bitmap && glyph.bitmap->isBlank() && !isSpace(character) && !privateUse)
            blankGlyphs.push_back(characterName(character, code));
        out += glyph.bitmap ? encodeGlyph(*glyph.bitmap, layout) : blank;
    }
    Q_ASSERT(out.size() % recordBytes == 0);
    if (!missing.empty()) {
        warning(QStringLiteral("%1 of the table %2 no glyph in %3 (%4); their records are blank")
                    .arg(QString::fromUtf8(counted(qsizetype(missing.size()), "characters")),
                        missing.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
                        source.name(), namedFew(missing)));
    }
    if (!blankGlyphs.empty()) {
        const bool one = blankGlyphs.size() == 1;
        warning(QStringLiteral("the %1 of %2 in %3 %4 no dot: %5")
                    .arg(one ? QStringLiteral("glyph") : QStringLiteral("glyphs"),
                        QString::fromUtf8(counted(qsizetype(blankGlyphs.size()), "characters")),
                        source.name(), one ? QStringLiteral("has") : QStringLiteral("have"),
                        namedFew(blankGlyphs)));
    }
    return writeOutput(glyphs.output, out) ? 0 : 1;
}
