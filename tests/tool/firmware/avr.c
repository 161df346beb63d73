/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* An ATmega328P's firmware, kept in GBK, with its glyphs in flash (subset --storage PROGMEM). Each
 * character of its text is copied from flash into RAM with hzk16_glyph_copy() and sent on the
 * serial port as a line of hex, then two characters by code point with
 * hzk16_glyph_unicode_copy(), and one the header lacks, which leaves the buffer as it was. */
#include "glyphs.h"

#include <avr/io.h>
#include <avr/sleep.h>

static const char text[] = "温度：25℃，湿度：60％；设置、确认、返回";

static void send(char c)
{
    while (!(UCSR0A & (1 << UDRE0)))
        ;
    UDR0 = (unsigned char)c;
}

static void send_line(const unsigned char *bytes, unsigned int count)
{
    static const char digits[] = "0123456789abcdef";
    unsigned int i;
    for (i = 0; i < count; ++i) {
        send(digits[bytes[i] >> 4]);
        send(digits[bytes[i] & 0xF]);
    }
    send('\n');
}

int main(void)
{
    static const unsigned long code_points[] = { 0x6E29UL, 0x5EA6UL, 0x4E00UL };
    unsigned char glyph[HZK16_GLYPH_BYTES];
    const unsigned char *p = (const unsigned char *)text;
    unsigned int i;

    UCSR0B = 1 << TXEN0;
    while (*p) {
        unsigned int code = *p++;
        if (code < 0x80)
            continue;
        code = code << 8 | *p++;
        if (hzk16_glyph_copy(code, glyph))
            send_line(glyph, sizeof glyph);
    }
    for (i = 0; i < sizeof code_points / sizeof code_points[0]; ++i) {
        unsigned int k;
        for (k = 0; k < sizeof glyph; ++k)
            glyph[k] = 0xEE;
        if (!hzk16_glyph_unicode_copy(code_points[i], glyph))
            send('-');
        send_line(glyph, 2);
    }
    /* Sleeping with interrupts off ends the simulation. */
    __asm__ __volatile__("cli");
    sleep_mode();
    return 0;
}
