/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* A firmware for a 128 x 64 SSD1306 OLED whose glyphs may be of any size: it draws its text, lines
 * of Chinese and ASCII as high as the header's glyphs, into a frame buffer laid out as the
 * controller's memory is (eight pages of 128 bytes, each byte eight rows of one column, the top
 * one in bit 0), a dot at a time from glyphs in rows, and sends the buffer out of the serial
 * port. Its glyphs come from `hzk16tool subset --ascii` with the face and size the test gives;
 * lines break at a line break and where the next glyph would pass the right edge. The test keeps
 * this file in GBK. */
#include "glyphs.h"

#define WIDTH 128
#define HEIGHT 64

static const char text[] = "主菜单\n准备打印 温度\n喷嘴: 200℃\n热床: 60℃\n设置 返回";

#ifdef __SDCC
#include <8051.h>

#define SIMULATOR (*(volatile __xdata unsigned char *)0xFFFF)

static __xdata unsigned char frame[HEIGHT / 8 * WIDTH];

static void send(unsigned char c)
{
    SBUF = c;
    while (!TI)
        ;
    TI = 0;
}
#else
#include <stdio.h>

static unsigned char frame[HEIGHT / 8 * WIDTH];

static void send(unsigned char c) { putchar(c); }
#endif

/* A glyph of width x height dots in rows, at (x, y); what passes the screen's edges is left out. */
static void draw(const unsigned char *glyph, unsigned char width, unsigned char height,
    unsigned char x, unsigned char y)
{
    unsigned char row;
    unsigned char column;
    const unsigned char bytes = (unsigned char)((width + 7) / 8);
    for (row = 0; row < height && y + row < HEIGHT; ++row) {
        for (column = 0; column < width && x + column < WIDTH; ++column) {
            const unsigned int byte = (unsigned int)row * bytes + column / 8;
            if (glyph[byte] & (unsigned char)(0x80 >> (column % 8))) {
                const unsigned char dot = (unsigned char)(y + row);
                const unsigned int at = (unsigned int)(dot >> 3) * WIDTH + x + column;
                frame[at] |= (unsigned char)(1 << (dot & 7));
            }
        }
    }
}

static void draw_text(void)
{
    const unsigned char *p = (const unsigned char *)text;
    unsigned char x = 0;
    unsigned char y = 0;
    while (*p && y < HEIGHT) {
        const unsigned char *glyph;
        unsigned char width;
        if (*p == '\n') {
            x = 0;
            y += HZK16_GLYPH_HEIGHT;
            ++p;
            continue;
        }
        if (p[0] >= 0x81 && p[1]) {
            glyph = hzk16_glyph((unsigned int)p[0] << 8 | p[1]);
            width = HZK16_GLYPH_WIDTH;
            p += 2;
        } else {
            glyph = hzk16_ascii_glyph(p[0]);
            width = HZK16_ASCII_GLYPH_WIDTH;
            ++p;
        }
        if (x + width > WIDTH) {
            x = 0;
            y += HZK16_GLYPH_HEIGHT;
        }
        if (glyph && y < HEIGHT)
            draw(glyph, width, HZK16_GLYPH_HEIGHT, x, y);
        x += width;
    }
}

static void send_frame(void)
{
    unsigned int i;
    for (i = 0; i < HEIGHT / 8 * WIDTH; ++i)
        send(frame[i]);
}

#ifdef __SDCC
void main(void)
{
    unsigned int i;
    for (i = 0; i < HEIGHT / 8 * WIDTH; ++i)
        frame[i] = 0;
    SCON = 0x50;
    TMOD = 0x20;
    TH1 = 0xFD;
    TR1 = 1;
    draw_text();
    send_frame();
    SIMULATOR = 's';
    for (;;)
        ;
}
#else
int main(void)
{
    draw_text();
    send_frame();
    return 0;
}
#endif
