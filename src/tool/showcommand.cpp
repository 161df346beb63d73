// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "common/codepage936.h"
#include "font/fontfile.h"
#include "glyph/showtext.h"

#include <QStringDecoder>

namespace
{

constexpr char Usage[] = "usage: hzk16tool show [--font <file>] <text>...\n";

constexpr char Help[]
    = "\n"
      "For each character of each text, what hzk16view shows once it is looked up: the\n"
      "code, the start address, the assembler and the C listing, and the window's message\n"
      "where it gives one. The status is 1 where any character gets a message.\n"
      "\n"
      "    --font <file>         the HZK16 font file (default: hzk16 beside this program)\n";

std::optional<QString> decodeArgument(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

int runShow(Arguments& arguments)
{
    std::optional<QByteArray> font;
    QByteArrayList texts;
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next({ "--font" });
        const QString name = bytesText(item.name);
        if (const CommonTaken common = takeCommon(item, Usage, Help, "show", nullptr);
            common.taken) {
            if (common.status)
                return *common.status;
        } else if (!item.isOption) {
            texts << item.value;
        } else if (item.name == "--font") {
            font = item.value;
        } else {
            return usageError(QStringLiteral("unknown option '%1'").arg(name), Usage, "show");
        }
    }
    if (texts.isEmpty())
        return usageError(QStringLiteral("no text to show"), Usage, "show");

    // The font file is opened once, and read as the window reads it.
    const QByteArray path = fontPath(font);
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the font file "
                             "with --font"));
        return 1;
    }
    FontFile fontFile(FontFile::Path { path });
    if (!fontFile.openForReading()) {
        error(QStringLiteral("cannot read the font file %1: %2")
                  .arg(quoted(path), fontFileError(errno)));
        return 1;
    }

    QString out;
    bool allFound = true;
    for (const QByteArray& bytes : texts) {
        const std::optional<QString> text = decodeArgument(bytes);
        if (!text) {
            error(QStringLiteral("the text %1 is not valid UTF-8").arg(quoted(bytes)));
            return 1;
        }
        for (qsizetype i = 0; i < text->size();) {
            const QStringView character = firstCharacter(QStringView(*text).sliced(i));
            const ShownCharacter shown = showCharacter(character, fontFile);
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
