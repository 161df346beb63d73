// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "layout.h"

#include <QByteArray>

#include <optional>
#include <vector>

// Text drawn as a display shows it: glyphs side by side in lines 16 dots high.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<bool> dots;

    bool at(int x, int y) const { return dots[std::size_t(y) * width + x]; }
};

struct Composition {
    Screen screen;
    // How far the text reaches beyond the screen's right and bottom edges, in dots.
    int overflowRight = 0;
    int overflowBottom = 0;
};

// Lays the glyphs out from the top left, a line break where an item is empty. On a screen of a
// given size (width and height above 0) lines also break where the next glyph would pass the
// right edge, and what passes an edge is left out and measured; otherwise the screen is as
// large as the text.
Composition compose(const std::vector<std::optional<Dots>>& items, int width = 0, int height = 0);

// The screen in a terminal, two rows of dots a character (▀ ▄ █), framed where asked for.
QByteArray terminalPicture(const Screen& screen, bool frame);
