// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "showtext.h"

#include "common/glyphview.h"
#include "font/fontfile.h"
#include "glyph/lookup.h"
#include "glyph/prompts.h"

#include <QStringList>

namespace
{

// The window's controls as text: captions, listings and messages; the drawing is left out.
class TextView : public GlyphView
{
public:
    explicit TextView(const QString& input)
        : input(input)
    {
    }

    QString GetInputText() const override { return input; }
    void SetInputText(const QString& text) override { input = text; }
    void SetCodeCaption(const QString& text) override { code = text; }
    void SetAddressCaption(const QString& text) override { address = text; }
    QString GetAsmListing() const override { return asmListing; }
    void SetAsmListing(const QString& text) override { asmListing = text; }
    QString GetCListing() const override { return cListing; }
    void SetCListing(const QString& text) override { cListing = text; }
    void SetAsmSavedCopy(const QString&) override { }
    void SetCSavedCopy(const QString&) override { }
    void SelectCrossHatchFill() override { }
    void ClearDrawing() override { }
    void DrawCircle(qreal, qreal, qreal) override { }
    void ShowMessage(const QString& prompt) override { messages << prompt; }

    QString input;
    QString code;
    QString address;
    QString asmListing;
    QString cListing;
    QStringList messages;
};

QString lines(const QString& listing)
{
    QString text = listing;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.isEmpty() ? text : text + u'\n';
}

} // namespace

ShownCharacter showCharacter(QStringView character, FontFile& font)
{
    ShownCharacter shown;
    shown.text = character.toString() + u'\n';
    if (!isAcceptedCharacter(character)) {
        shown.text += inputRejectedMessage() + u'\n';
        return shown;
    }
    TextView view(character.toString());
    LookUpCharacter(view, font);
    shown.text += codePrompt() + view.code + u'\n';
    shown.text += addressPrompt() + view.address + u'\n';
    shown.text += asmListingPrompt() + u'\n' + lines(view.asmListing);
    shown.text += cListingPrompt() + u'\n' + lines(view.cListing);
    for (const QString& message : view.messages)
        shown.text += message + u'\n';
    shown.found = view.messages.isEmpty();
    return shown;
}

bool openFontFileForShow(FontFile& font)
{
    TextView view { QString() };
    return font.OpenFontFile(view);
}
