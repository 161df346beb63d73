// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "preview.h"

#include <algorithm>

Composition compose(const std::vector<std::optional<Dots>>& items, int width, int height)
{
    const bool fixed = width > 0 && height > 0;
    // Where each glyph goes.
    struct Placed {
        const Dots* dots;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    int x = 0;
    int y = 0;
    int right = 0;
    for (const std::optional<Dots>& item : items) {
        if (!item) {
            x = 0;
            y += 16;
            continue;
        }
        if (fixed && x > 0 && x + item->width > width) {
            x = 0;
            y += 16;
        }
        placed.push_back({ &*item, x, y });
        x += item->width;
        right = std::max(right, x);
    }
    const int bottom = placed.empty() && y == 0 ? 0 : y + 16;

    Composition composition;
    Screen& screen = composition.screen;
    screen.width = fixed ? width : right;
    screen.height = fixed ? height : bottom;
    screen.dots.assign(std::size_t(screen.width) * screen.height, false);
    if (fixed) {
        composition.overflowRight = std::max(0, right - width);
        composition.overflowBottom = std::max(0, bottom - height);
    }
    for (const Placed& glyph : placed) {
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < glyph.dots->width; ++column) {
                const int px = glyph.x + column;
                const int py = glyph.y + row;
                if (px < screen.width && py < screen.height && glyph.dots->at(row, column))
                    screen.dots[std::size_t(py) * screen.width + px] = true;
            }
        }
    }
    return composition;
}

QByteArray terminalPicture(const Screen& screen, bool frame)
{
    QByteArray out;
    QByteArray horizontal;
    for (int x = 0; x < screen.width; ++x)
        horizontal += "─";
    if (frame)
        out += "┌" + horizontal + "┐\n";
    for (int y = 0; y < screen.height; y += 2) {
        if (frame)
            out += "│";
        for (int x = 0; x < screen.width; ++x) {
            const bool top = screen.at(x, y);
            const bool bottom = y + 1 < screen.height && screen.at(x, y + 1);
            out += top && bottom ? "█" : top ? "▀" : bottom ? "▄" : " ";
        }
        if (frame)
            out += "│";
        else
            while (out.endsWith(' '))
                out.chop(1);
        out += '\n';
    }
    if (frame)
        out += "└" + horizontal + "┘\n";
    return out;
}
