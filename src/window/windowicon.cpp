// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "windowicon.h"

#include <array>

namespace
{

// One letter a pixel: g grey (the rim), n navy and b blue (the grid of background dots), Y yellow
// (the character's dots).
constexpr std::array<const char*, 32> Pixels = {
    "gggggggggggggggggggggggggggggggg",
    "gnnnnnnnnnnnnnYYYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnYYYYYYYYYYYYYYYYYYYYYYYYYYYYbg",
    "gnYYYYYYYYYYYYYYYYYYYYYYYYYYYYng",
    "gnYYbnbnbnbnbnbnbnbnbnbnbnbnYYbg",
    "gnYYnnnnnnnnnnnnnnnnnnnnnnnnYYng",
    "gnYYbnbnYYYYYYYYYYYYYYYYbnbnYYbg",
    "gnYYnnnnYYYYYYYYYYYYYYYYnnnnYYng",
    "gnbnbnbnbnbnbnbnbnbnYYbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnnnnnYYnnnnnnnnng",
    "gnbnbnbnbnbnbnbnbnYYbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnnnYYnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYg",
    "gYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYg",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnnnnnYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnYYYYYYbnbnbnbnbnbnbg",
    "gnnnnnnnnnnnYYYYYYnnnnnnnnnnnnng",
    "gnbnbnbnbnbnbnbnbnbnbnbnbnbnbnbg",
    "gggggggggggggggggggggggggggggggg",
};

} // namespace

QImage windowIconImage()
{
    QImage image(32, 32, QImage::Format_Indexed8);
    image.setColorTable({ qRgb(0x80, 0x80, 0x80), qRgb(0x00, 0x00, 0x80), qRgb(0x00, 0x00, 0xFF),
        qRgb(0xFF, 0xFF, 0x00) });
    for (int y = 0; y < 32; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < 32; ++x) {
            switch (Pixels[y][x]) {
            case 'n':
                line[x] = 1;
                break;
            case 'b':
                line[x] = 2;
                break;
            case 'Y':
                line[x] = 3;
                break;
            default:
                line[x] = 0;
            }
        }
    }
    return image;
}
