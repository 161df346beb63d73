// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The window as the font access, the look-up and the glyph presentation see it. Each operation
// acts on one control of the main window; the drawing uses a 17 x 17-unit coordinate system over
// the drawing surface's inner area, origin at the top left, y growing downwards.
class GlyphView
{
public:
    virtual ~GlyphView() = default;

    // The input field.
    virtual QString GetInputText() const = 0;
    // Replaces the input field's content; the field's change handling runs before this returns.
    virtual void SetInputText(const QString& text) = 0;

    // The caption that shows the internal code.
    virtual void SetCodeCaption(const QString& text) = 0;
    // The caption that shows the start address.
    virtual void SetAddressCaption(const QString& text) = 0;

    // The assembler listing, line breaks as CR LF.
    virtual QString GetAsmListing() const = 0;
    virtual void SetAsmListing(const QString& text) = 0;
    // The C listing, line breaks as CR LF.
    virtual QString GetCListing() const = 0;
    virtual void SetCListing(const QString& text) = 0;

    // The copies that the listings are restored from after typing into them.
    virtual void SetAsmSavedCopy(const QString& text) = 0;
    virtual void SetCSavedCopy(const QString& text) = 0;

    // Circles drawn from now on are filled with a diagonal cross-hatch.
    virtual void SelectCrossHatchFill() = 0;
    // Removes everything drawn.
    virtual void ClearDrawing() = 0;
    // Draws a circle with centre (x, y) and the given radius, in drawing units.
    virtual void DrawCircle(qreal x, qreal y, qreal radius) = 0;

    // Shows a modal message box with this prompt and returns once the user has pressed OK.
    virtual void ShowMessage(const QString& prompt) = 0;
};
