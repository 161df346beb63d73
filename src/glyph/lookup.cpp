// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lookup.h"

#include "common/codepage936.h"
#include "common/glyphview.h"
#include "common/types.h"
#include "font/fontfile.h"
#include "glyph/glyphpresenter.h"

namespace
{

// Only a code with both bytes at 0xA1 or above has a record of its own in the file; for any
// other the address formula points at another character's record, or before the file.
bool hasOwnRecord(InternalCode code) { return (code >> 8) >= 0xA1 && (code & 0xFF) >= 0xA1; }

// Reads and presents the glyph; false as soon as the file cannot be positioned or read.
bool presentGlyph(GlyphPresenter& presenter, FontFile& font, StartAddress address)
{
    if (!font.SeekGlyph(address))
        return false;
    for (int i = 1; i <= GlyphBytes; ++i) {
        const std::optional<quint8> b = font.ReadByte();
        if (!b)
            return false;
        presenter.AppendListingEntries(i, *b);
        presenter.PlotByte(*b);
    }
    return true;
}

// Shows the code and the address captions and reads the glyph; false where there is none.
bool lookUp(GlyphView& view, GlyphPresenter& presenter, FontFile& font, const QString& input)
{
    const std::optional<InternalCode> code = internalCodeOf(input);
    if (!code)
        return false;
    const QString text = codeText(*code);
    view.SetCodeCaption(text + QLatin1Char('H'));
    if (text.size() != 4)
        return false;
    const StartAddress address = ComputeStartAddress(text);
    view.SetAddressCaption(addressCaption(address));
    return hasOwnRecord(*code) && presentGlyph(presenter, font, address);
}

} // namespace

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
    if (!input.isEmpty() && !lookUp(view, presenter, font, input)) {
        view.ShowMessage(notInFontFileMessage());
        view.SetInputText(QString());
        return;
    }
    view.SetAsmSavedCopy(view.GetAsmListing());
    view.SetCSavedCopy(view.GetCListing());
}
