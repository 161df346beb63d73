/* SPDX-FileCopyrightText: 2027 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later
 *
 * hzkfont: reads a font for external flash (hzk16tool subset -f flash) in place, a glyph at a
 * time, through a function the firmware gives: SPI flash, an SD card, a memory-mapped partition,
 * a file. C99; no allocation, no stdio; its state is an hzkfont_t, which the firmware declares,
 * and no call takes more than a few dozen bytes of stack beside the read function's own.
 *
 * On the 8051 (SDCC), the read function is called through a pointer: build this file and the
 * function with --stack-auto, or declare the function __reentrant.
 */
#ifndef HZKFONT_H
#define HZKFONT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads length bytes at offset of the font's file into buffer: 0 where it read them all. */
typedef int (*hzkfont_read_fn)(void* ctx, uint32_t offset, void* buffer, uint16_t length);

/* What goes wrong, as negative numbers. */
#define HZKFONT_E_READ (-1) /* the read function failed */
#define HZKFONT_E_MAGIC (-2) /* not a font for flash */
#define HZKFONT_E_VERSION (-3) /* a layout this reader does not know */
#define HZKFONT_E_DAMAGED (-4) /* a field that points outside the file, or is none */
#define HZKFONT_E_CRC (-5) /* the CRC-32 does not match */
#define HZKFONT_E_STRIDE (-6) /* a row of the glyph is wider than the stride */
#define HZKFONT_E_ARGUMENT (-7) /* a null pointer, or a font not opened */

/* The font, as hzkfont_open() reads its header. */
typedef struct hzkfont {
    hzkfont_read_fn read;
    void* ctx;
    uint32_t size;
    uint32_t crc;
    uint32_t glyph_count;
    uint32_t first_page;
    uint32_t page_count;
    uint32_t directory;
    uint32_t descriptors;
    uint32_t bitmaps;
    uint32_t bitmaps_size;
    int16_t base_line;
    uint8_t bpp;
    uint8_t compression; /* 0 none, 1 LVGL's runs of rows XORed, 2 LVGL's runs */
    uint8_t line_height;
    uint8_t open;
} hzkfont_t;

/* A glyph: its advance in dots, its box and offsets (the box's left edge right of the pen, its
 * bottom above the baseline), and where its pixels lie in the file. */
typedef struct {
    uint16_t adv_w;
    uint8_t box_w, box_h;
    int8_t ofs_x, ofs_y;
    uint32_t bitmap;
} hzkfont_glyph_t;

/* Reads the header: 0, or a negative HZKFONT_E_... */
int hzkfont_open(hzkfont_t* font, hzkfont_read_fn read, void* ctx);
/* Checks the CRC-32 of all that follows the header: 0 or HZKFONT_E_CRC (or another error). */
int hzkfont_verify(hzkfont_t* font);
/* The glyph of a code point: 1 found, 0 none, < 0 an error. */
int hzkfont_glyph(hzkfont_t* font, uint32_t code_point, hzkfont_glyph_t* glyph);
/* Whether the font has a glyph of the code point: 1 or 0. */
int hzkfont_has(hzkfont_t* font, uint32_t code_point);
/* The glyph's rows at the font's bpp, the first pixel in the high bits, row y at rows + y *
 * stride, the bits past box_w clear: 0, or < 0 (HZKFONT_E_STRIDE where a row passes stride).
 * Nothing is written past rows + box_h * stride. */
int hzkfont_bitmap(hzkfont_t* font, const hzkfont_glyph_t* glyph, uint8_t* rows, uint16_t stride);
uint8_t hzkfont_bpp(const hzkfont_t* font);
uint8_t hzkfont_line_height(const hzkfont_t* font);
int8_t hzkfont_base_line(const hzkfont_t* font);

#ifdef __cplusplus
}
#endif

#endif
