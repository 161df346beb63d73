// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QStringView>

class FontFile;

struct ShownCharacter {
    // The character, then what the window shows for it, a line a caption and listing line, with
    // LF line breaks; the window's message where it gives one.
    QString text;
    // Whether the window looks the character up and finds its glyph.
    bool found = false;
};

// What the window shows for one character (one code point) once it is typed and looked up in
// the open font file, through the window's own look-up and listing entries. A character that the
// window's field refuses gives the field's message instead.
ShownCharacter showCharacter(QStringView character, FontFile& font);
