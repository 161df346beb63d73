/* SPDX-FileCopyrightText: 2027 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later
 *
 * An ATmega328P's firmware that keeps a font for flash in its own flash (PROGMEM, fontdata.h) and
 * reads it glyph by glyph through runtime/hzkfont.c, its callback copying with pgm_read_byte():
 * it opens the font, checks its CRC-32, and sends each code point's status, box, offsets, advance
 * and rows as a line of hexadecimal on the serial port. Built for the host (without __AVR__), the
 * font in RAM, it prints the same lines.
 */
#include "fontdata.h"
#include "hzkfont.h"

#ifdef __AVR__
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>

static void send(char c)
{
    while (!(UCSR0A & (1 << UDRE0)))
        ;
    UDR0 = (unsigned char)c;
}
#define FONT_BYTE(at) pgm_read_byte(&font_data[at])
#else
#include <stdio.h>
static void send(char c) { putchar(c); }
#define FONT_BYTE(at) font_data[at]
#endif

static const uint32_t points[] = { 0x6E29UL, 0x5EA6UL, 0xB0UL, 0x32UL, 0x4E00UL, 0x9FA5UL };

static int read_font(void* ctx, uint32_t offset, void* buffer, uint16_t length)
{
    uint8_t* out = (uint8_t*)buffer;
    uint16_t i;
    (void)ctx;
    if (offset > sizeof font_data || length > sizeof font_data - offset)
        return -1;
    for (i = 0; i < length; ++i)
        out[i] = FONT_BYTE(offset + i);
    return 0;
}

static void send_byte(uint8_t b)
{
    static const char digits[] = "0123456789abcdef";
    send(digits[b >> 4]);
    send(digits[b & 0xF]);
}

static hzkfont_t font;
static uint8_t rows[32 * 8];

int main(void)
{
    uint8_t i;
#ifdef __AVR__
    UCSR0B = 1 << TXEN0;
#endif
    send_byte((uint8_t)hzkfont_open(&font, read_font, 0));
    send_byte((uint8_t)hzkfont_verify(&font));
    send('\n');
    for (i = 0; i < sizeof points / sizeof points[0]; ++i) {
        hzkfont_glyph_t glyph;
        uint16_t n;
        uint16_t stride;
        const int found = hzkfont_glyph(&font, points[i], &glyph);
        send_byte((uint8_t)found);
        if (found == 1) {
            stride = (uint16_t)((glyph.box_w * hzkfont_bpp(&font) + 7) / 8);
            send_byte(glyph.box_w);
            send_byte(glyph.box_h);
            send_byte((uint8_t)glyph.ofs_x);
            send_byte((uint8_t)glyph.ofs_y);
            send_byte((uint8_t)glyph.adv_w);
            send_byte((uint8_t)hzkfont_bitmap(&font, &glyph, rows, stride));
            for (n = 0; n < (uint16_t)(stride * glyph.box_h); ++n)
                send_byte(rows[n]);
        }
        send('\n');
    }
#ifdef __AVR__
    /* Sleeping with interrupts off ends the simulation. */
    __asm__ __volatile__("cli");
    sleep_mode();
#endif
    return 0;
}
