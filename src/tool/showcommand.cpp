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

std::optional<QString> decodeArgument(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

int runShow(Arguments& arguments, const CommandEntry& command)
{
    std::optional<QByteArray> font;
    QByteArrayList texts;
    const std::optional<int> status
        = readArguments(arguments, command, [&](const ReadArgument& argument, QString* wrong) {
              if (!argument.option) {
                  texts << argument.value;
              } else if (argument.value.isEmpty()) {
                  *wrong = QStringLiteral("option '%1' needs a file").arg(argument.name);
                  return false;
              } else {
                  font = argument.value;
              }
              return true;
          });
    if (status)
        return *status;
    if (texts.isEmpty())
        return usageError(QStringLiteral("no text to show"), &command);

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
