// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "showtext.h"

#include "lookup/fontfile.h"
#include "lookup/glyphpresenter.h"
#include "lookup/lookup.h"
#include "lookup/prompts.h"

ShownCharacter showCharacter(QStringView character, FontFile& font)
{
    ShownCharacter shown;
    shown.text = character.toString() + u'\n';
    if (!isAcceptedCharacter(character)) {
        shown.text += inputRejectedMessage() + u'\n';
        return shown;
    }
    const FoundGlyph glyph = findGlyph(font, character.toString());
    QString assembler;
    QString c;
    for (qsizetype i = 0; i < glyph.bytes.size(); ++i) {
        const ListingEntries entries = listingEntries(int(i) + 1, quint8(glyph.bytes[i]));
        assembler += entries.assembler.text();
        c += entries.c.text();
    }
    // The window's listings break their lines with CR LF; here each line ends with LF.
    const auto lines = [](QString listing) {
        listing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return listing.isEmpty() ? listing : listing + u'\n';
    };
    shown.text += codePrompt() + glyph.code + u'\n';
    shown.text += addressPrompt() + glyph.address + u'\n';
    shown.text += asmListingPrompt() + u'\n' + lines(assembler);
    shown.text += cListingPrompt() + u'\n' + lines(c);
    if (!glyph.found)
        shown.text += notInFontFileMessage() + u'\n';
    shown.found = glyph.found;
    return shown;
}
