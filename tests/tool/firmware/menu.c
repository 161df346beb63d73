/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* A small firmware's menu: it walks its text's GBK bytes, finds the glyph of each character with
 * hzk16_glyph() and sends the glyph's 32 bytes out of the serial port. The test keeps this file in
 * GBK, as a Keil project would, and builds it with SDCC for an 8051 (run in the simulator s51) and
 * with gcc for the host, where menu-utf8.c walks the same text in UTF-8 after it. */
#include "glyphs.h"

static const char text[] = "温度：25℃，湿度：60％；设置、确认、返回，电压菜单时间日期语言亮度";

#ifdef __SDCC
#include <8051.h>

/* Writing 's' to the simulator's interface stops the simulation. */
#define SIMULATOR (*(volatile __xdata unsigned char *)0xFFFF)

static void send(unsigned char c)
{
    SBUF = c;
    while (!TI)
        ;
    TI = 0;
}
#else
#include <stdio.h>

void send_utf8_glyphs(void);

static void send(unsigned char c) { putchar(c); }
#endif

static void send_gbk_glyphs(void)
{
    const unsigned char *p = (const unsigned char *)text;
    while (*p) {
        if (p[0] >= 0x81 && p[1]) {
            const unsigned char *glyph = hzk16_glyph((unsigned int)p[0] << 8 | p[1]);
            unsigned char i;
            if (glyph)
                for (i = 0; i < 32; ++i)
                    send(glyph[i]);
            p += 2;
        } else {
            ++p;
        }
    }
}

#ifdef __SDCC
void main(void)
{
    /* 9600 baud at 11.0592 MHz: serial mode 1, timer 1 in auto-reload mode. */
    SCON = 0x50;
    TMOD = 0x20;
    TH1 = 0xFD;
    TR1 = 1;
    send_gbk_glyphs();
    SIMULATOR = 's';
    for (;;)
        ;
}
#else
int main(void)
{
    send_gbk_glyphs();
    send_utf8_glyphs();
    return 0;
}
#endif
