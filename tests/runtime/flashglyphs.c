/* SPDX-FileCopyrightText: 2027 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later
 *
 * Reads a font for flash through runtime/hzkfont.c as a firmware does, from a file through the
 * read callback, and prints each glyph of every code point it has, as tests/tool/lvgl/lvglfont.py
 * prints an LVGL font's (U+XXXX adv=A box=WxH ofs=X,Y dots=ROW/ROW/...), the advance in dots;
 * or, where a call fails, its code. Usage: flashglyphs FILE
 */
#include "hzkfont.h"

#include <stdio.h>

static int read_file(void* ctx, uint32_t offset, void* buffer, uint16_t length)
{
    FILE* file = (FILE*)ctx;
    if (fseek(file, (long)offset, SEEK_SET) != 0)
        return -1;
    return fread(buffer, 1, length, file) == length ? 0 : -1;
}

int main(int argc, char** argv)
{
    hzkfont_t font;
    FILE* file;
    uint32_t c;
    int status;
    static uint8_t rows[256 * 256];
    if (argc != 2 || !(file = fopen(argv[1], "rb")))
        return 2;
    if ((status = hzkfont_open(&font, read_file, file)) != 0) {
        printf("open: %d\n", status);
        return 1;
    }
    if ((status = hzkfont_verify(&font)) != 0) {
        printf("verify: %d\n", status);
        return 1;
    }
    printf("line_height=%d base_line=%d bpp=%d\n", hzkfont_line_height(&font),
        hzkfont_base_line(&font), hzkfont_bpp(&font));
    for (c = 0; c <= 0x10FFFF; ++c) {
        hzkfont_glyph_t glyph;
        uint16_t stride;
        int x, y;
        status = hzkfont_glyph(&font, c, &glyph);
        if (status < 0) {
            printf("U+%04lX: %d\n", (unsigned long)c, status);
            return 1;
        }
        if (status == 0)
            continue;
        if (hzkfont_has(&font, c) != 1)
            return 1;
        stride = (uint16_t)((glyph.box_w * hzkfont_bpp(&font) + 7) / 8);
        if ((status = hzkfont_bitmap(&font, &glyph, rows, stride)) != 0) {
            printf("U+%04lX bitmap: %d\n", (unsigned long)c, status);
            return 1;
        }
        printf("U+%04lX adv=%d box=%dx%d ofs=%d,%d dots=", (unsigned long)c, glyph.adv_w,
            glyph.box_w, glyph.box_h, glyph.ofs_x, glyph.ofs_y);
        for (y = 0; y < glyph.box_h; ++y) {
            for (x = 0; x < glyph.box_w; ++x) {
                const uint8_t bpp = hzkfont_bpp(&font);
                const int bit = x * bpp;
                const int level
                    = rows[y * stride + bit / 8] >> (8 - bpp - bit % 8) & ((1 << bpp) - 1);
                if (bpp == 1)
                    putchar(level ? '#' : '.');
                else if (bpp == 8)
                    level ? printf("%02x", level) : printf("..");
                else
                    level ? printf("%x", level) : printf(".");
            }
            if (y + 1 < glyph.box_h)
                putchar('/');
        }
        putchar('\n');
    }
    return 0;
}
