/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* A firmware for a 128 x 64 SSD1306 OLED: it draws its text, Chinese and ASCII mixed, into a frame
 * buffer laid out as the controller's memory is, eight pages of 128 bytes (each byte eight rows of
 * one column, the top one in bit 0), and sends the buffer out of the serial port. Its glyphs come
 * from `hzk16tool subset --display ssd1306 --ascii`; lines break where the next glyph would pass
 * the right edge. The test keeps this file in GBK. */
#include "glyphs.h"

#define WIDTH 128
#define PAGES 8

static const char text[] = "温度: 25.5℃ 湿度: 60% 电压: 3.3V 设置 确认 返回";

#ifdef __SDCC
#include <8051.h>

#define SIMULATOR (*(volatile __xdata unsigned char *)0xFFFF)

static __xdata unsigned char frame[PAGES * WIDTH];

static void send(unsigned char c)
{
    SBUF = c;
    while (!TI)
        ;
    TI = 0;
}
#else
#include <stdio.h>

static unsigned char frame[PAGES * WIDTH];

static void send(unsigned char c) { putchar(c); }
#endif

/* A glyph of width columns: its first width bytes go to the page, the others to the next. */
static void draw(const unsigned char *glyph, unsigned char width, unsigned char x, unsigned char page)
{
    unsigned char i;
    for (i = 0; i < width; ++i) {
        frame[page * WIDTH + x + i] = glyph[i];
        frame[(page + 1) * WIDTH + x + i] = glyph[width + i];
    }
}

static void draw_text(void)
{
    const unsigned char *p = (const unsigned char *)text;
    unsigned char x = 0;
    unsigned char page = 0;
    while (*p && page < PAGES) {
        const unsigned char *glyph;
        unsigned char width;
        if (p[0] >= 0x81 && p[1]) {
            glyph = hzk16_glyph((unsigned int)p[0] << 8 | p[1]);
            width = 16;
            p += 2;
        } else {
            glyph = hzk16_ascii_glyph(p[0]);
            width = 8;
            ++p;
        }
        if (x + width > WIDTH) {
            x = 0;
            page += 2;
            if (page >= PAGES)
                break;
        }
        if (glyph)
            draw(glyph, width, x, page);
        x += width;
    }
}

static void send_frame(void)
{
    unsigned int i;
    for (i = 0; i < PAGES * WIDTH; ++i)
        send(frame[i]);
}

#ifdef __SDCC
void main(void)
{
    unsigned int i;
    for (i = 0; i < PAGES * WIDTH; ++i)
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
