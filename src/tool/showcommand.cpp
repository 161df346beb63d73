// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "common/codepage936.h"
#include "font/builtfont.h"
#include "font/fontkind.h"
#include "layout/layout.h"
#include "lookup/fontfile.h"
#include "lookup/prompts.h"
#include "lookup/showtext.h"

#include <QStringDecoder>

namespace
{

std::optional<QString> decodeArgument(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// What show takes: its texts, and the options of the fonts and layouts that subset takes.
struct ShowOptions {
    GlyphOptions glyphs;
    QByteArrayList texts;
    const GlyphOptions& shared() const { return glyphs; }

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (!argument.option) {
            texts << argument.value;
            return true;
        }
        return *glyphs.takeShared(argument, wrong);
    }

    // Whether the glyphs are shown as the window shows them: from a file of 16 x 16 records in
    // rows from zone 1, laid out as HZK16's own.
    bool asTheWindow() const
    {
        return !glyphs.size && !glyphs.fontColumns && glyphs.firstZone == 1 && glyphs.faceIndex == 0
            && !glyphs.layoutGiven();
    }
};

// The bytes in the window's two listings, of any number of them: "0FH" entries eight a line
// and "0x0F" entries seven a line, comma-separated.
QString listings(const QByteArray& bytes)
{
    const auto listing = [&](int perLine, const auto& entry) {
        QString text;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            text += entry(quint8(bytes[i]));
            text += i + 1 == bytes.size() ? QStringLiteral("\n")
                : (i + 1) % perLine == 0  ? QStringLiteral(",\n")
                                          : QStringLiteral(",");
        }
        return text;
    };
    const auto hex
        = [](quint8 b) { return QString::number(b, 16).toUpper().rightJustified(2, u'0'); };
    return asmListingPrompt() + u'\n' + listing(8, [&](quint8 b) { return hex(b) + u'H'; })
        + cListingPrompt() + u'\n'
        + listing(7, [&](quint8 b) { return QStringLiteral("0x") + hex(b); });
}

// A character's glyph from the font as subset takes it, laid out as subset writes it: its code,
// where it comes from (a record's start, or a face's code point and size), its bytes; or why
// there is none.
ShownCharacter shownGlyph(char32_t character, const FontSource& font, const Layout& layout)
{
    ShownCharacter shown;
    shown.text = QString::fromUcs4(&character, 1) + u'\n';
    const std::optional<InternalCode> code = font.codeOf(character);
    FontSource::Glyph glyph;
    if (const std::optional<QString> missing = withoutCode(character, code, font))
        glyph.message = *missing;
    else
        glyph = font.glyph(character, code);
    if (code)
        shown.text += codePrompt() + codeText(*code) + u'H' + u'\n';
    if (const std::optional<qint64> start = code ? font.recordStart(*code) : std::nullopt;
        start && *start >= 0) {
        shown.text += addressPrompt() + QString::number(*start, 16).toUpper() + u'H' + u'\n';
    } else if (!font.keyedByCode()) {
        shown.text
            += QStringLiteral("From: U+%1 in %2\n")
                   .arg(QString::number(uint(character), 16).toUpper().rightJustified(4, u'0'),
                       QString::fromUtf8(font.description()));
    }
    if (!glyph.bitmap) {
        shown.text += glyph.message + u'\n';
        return shown;
    }
    if (!glyph.warning.isEmpty())
        shown.text += glyph.warning + u'\n';
    shown.text += listings(encodeGlyph(*glyph.bitmap, layout));
    shown.found = true;
    return shown;
}

} // namespace

int runShow(Arguments& arguments, const CommandEntry& command)
{
    ShowOptions options;
    if (const std::optional<int> status = readOptions(arguments, command, options))
        return *status;
    QByteArrayList& texts = options.texts;
    if (texts.isEmpty())
        return usageError(QStringLiteral("no text to show"), &command);
    const std::optional<QByteArray>& font = options.glyphs.font;
    // A face (a file, or a family that no file is named as), a font that hzk16tool made for
    // TFT_eSPI or LVGL, or a font or layout of the options: the glyphs as subset takes them.
    std::unique_ptr<FontSource> source;
    const bool keyedByCodePoint
        = font && (isFaceFile(*font) || isBuiltFontFile(*font) || namesFamily(*font));
    if (!options.asTheWindow() || keyedByCodePoint) {
        if (!(source = loadFont(options.glyphs)))
            return 1;
    } else if (font && !loadFont(options.glyphs)) {
        // A file named to be read as the window reads it is first read as subset reads it: a
        // file that no command takes (no face, and no whole number of records) is refused here
        // too.
        return 1;
    }

    // Otherwise the font file is opened once, and read as the window reads it.
    const QByteArray path = fontPath(font);
    if (!source && path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the font file "
                             "with --font"));
        return 1;
    }
    FontFile fontFile(FontFile::Path { path });
    if (!source && !fontFile.openForReading()) {
        error(QStringLiteral("cannot read the font file %1: %2")
                  .arg(quoted(path), fontFileError(errno)));
        return 1;
    }

    QString out;
    bool allFound = true;
    for (const QByteArray& bytes : texts) {
        const std::optional<QString> text = decodeArgument(bytes);
        if (!text) {
            // Its bytes by their values: echoed raw, they would not show.
            error(QStringLiteral("the text is not valid UTF-8: its bytes are %1")
                      .arg(QString::fromLatin1(bytes.toHex(' ').toUpper())));
            return 1;
        }
        for (qsizetype i = 0; i < text->size();) {
            const QStringView character = firstCharacter(QStringView(*text).sliced(i));
            const ShownCharacter shown = source
                ? shownGlyph(character.toUcs4().value(0), *source, options.glyphs.layout())
                : showCharacter(character, fontFile);
            if (!out.isEmpty())
                out += u'\n';
            out += shown.text;
            allFound = allFound && shown.found;
            i += character.size();
        }
    }
    if (!writeStandardOutput(out.toUtf8()))
        return 1;
    return allFound ? 0 : 1;
}
