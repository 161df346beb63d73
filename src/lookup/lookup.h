// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

class FontFile;
class GlyphView;

// Looks up the first character of the view's input text: shows its code and the start address
// of its glyph, reads the glyph's 32 bytes from the font file and presents each as it arrives,
// and at the end stores both listings as their saved copies. An empty input clears every output.
// A character the font file does not hold (its record lies outside the file, or its code lies
// outside the 94 x 94 table) ends the run with a message and an emptied input field; what was
// listed and drawn until then stays, and the saved copies keep what they held.
void LookUpCharacter(GlyphView& view, FontFile& font);

// What a look-up finds for the first character of input: the code and start address captions
// (empty where it has none), the bytes of the glyph's record that the file holds (all 32, or as
// many as there are before the file ends), and whether it found the glyph whole.
struct FoundGlyph {
    QString code;
    QString address;
    QByteArray bytes;
    bool found = false;
};
FoundGlyph findGlyph(FontFile& font, const QString& input);

// The message of a look-up that found no glyph.
QString notInFontFileMessage();
