// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lookup.h"

#include "common/codepage936.h"
#include "common/glyphview.h"
#include "common/types.h"
#include "font/fontimage.h"
#include "lookup/fontfile.h"
#include "lookup/glyphpresenter.h"

namespace
{

// Only a code with both bytes at 0xA1 or above has a record of its own in the file; for any
// other the address formula points at another character's record, or before the file.
bool hasOwnRecord(InternalCode code)
{
    return (code >> 8) >= FirstTableByte && (code & 0xFF) >= FirstTableByte;
}

// The record's bytes, as far as the file can be positioned and read.
QByteArray readRecord(FontFile& font, StartAddress address)
{
    QByteArray bytes;
    if (!font.SeekGlyph(address))
        return bytes;
    while (bytes.size() < GlyphBytes) {
        const std::optional<quint8> b = font.ReadByte();
        if (!b)
            break;
        bytes += char(*b);
    }
    return bytes;
}

} // namespace

FoundGlyph findGlyph(FontFile& font, const QString& input)
{
    FoundGlyph glyph;
    const std::optional<InternalCode> code = internalCodeOf(input);
    if (!code)
        return glyph;
    const QString text = codeText(*code);
    glyph.code = text + QLatin1Char('H');
    if (text.size() != 4)
        return glyph;
    const StartAddress address = ComputeStartAddress(text);
    glyph.address = addressCaption(address);
    if (hasOwnRecord(*code))
        glyph.bytes = readRecord(font, address);
    glyph.found = glyph.bytes.size() == GlyphBytes;
    return glyph;
}

QString notInFontFileMessage() { return QStringLiteral("你所查得字在UCDOS的HZK16中没有收录"); }

void LookUpCharacter(GlyphView& view, FontFile& font)
{
    GlyphPresenter presenter(view);
    presenter.BeginPlot();
    view.SetAsmListing(QString());
    view.SetCListing(QString());
    view.SetCodeCaption(QString());
    view.SetAddressCaption(QString());

    const QString input = view.GetInputText();
    if (!input.isEmpty()) {
        const FoundGlyph glyph = findGlyph(font, input);
        if (!glyph.code.isEmpty())
            view.SetCodeCaption(glyph.code);
        if (!glyph.address.isEmpty())
            view.SetAddressCaption(glyph.address);
        for (qsizetype i = 0; i < glyph.bytes.size(); ++i) {
            presenter.AppendListingEntries(int(i) + 1, quint8(glyph.bytes[i]));
            presenter.PlotByte(quint8(glyph.bytes[i]));
        }
        if (!glyph.found) {
            view.ShowMessage(notInFontFileMessage());
            view.SetInputText(QString());
            return;
        }
    }
    view.SetAsmSavedCopy(view.GetAsmListing());
    view.SetCSavedCopy(view.GetCListing());
}
