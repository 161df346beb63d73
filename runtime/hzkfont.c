/* SPDX-FileCopyrightText: 2027 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later
 *
 * The layout it reads (little-endian; docs/formats.md describes each field):
 *   header, 64 bytes: "HZKF", version 1, header size 64, file size, CRC-32 of what follows the
 *     header, bpp, compression, line height, 0, base line (int16), descriptor size 8, glyph
 *     count, first page, page count, and the offsets of the directory, the page records, the
 *     descriptors and the bitmaps, and the bitmaps' size;
 *   directory: a 32-bit offset of each page's record (0: none) from the first page on;
 *   page record, 36 bytes: the number of its first glyph, and a bitmap of the 256 code points of
 *     the page that have a glyph, code point p's bit (p & 7) of byte (p & 0xFF) >> 3;
 *   descriptor, 8 bytes a glyph in the order of the code points: the bitmap's offset from the
 *     bitmaps' start (24 bits), the advance in dots, box_w, box_h, ofs_x, ofs_y;
 *   bitmaps: each glyph's pixels packed as LVGL packs them.
 */
#include "hzkfont.h"

/* On the 8051 the buffers lie in external RAM: its stack is a few dozen bytes of internal RAM.
 * They are then static, so that the reader serves one call at a time, as a firmware's one
 * thread calls it. */
#ifdef __SDCC_mcs51
#define BUFFER static __xdata
#else
#define BUFFER
#endif

#define HEADER_SIZE 64u
#define RECORD_SIZE 36u
#define DESCRIPTOR_SIZE 8u

static uint32_t little32(const uint8_t* bytes)
{
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16
        | (uint32_t)bytes[3] << 24;
}

static uint16_t little16(const uint8_t* bytes)
{
    /* unsigned, as a 16-bit int would overflow. */
    return (uint16_t)((unsigned)bytes[0] | (unsigned)bytes[1] << 8);
}

/* Reads length bytes at offset, never past the file's end. */
static int read_in(hzkfont_t* font, uint32_t offset, uint8_t* buffer, uint16_t length)
{
    if (offset > font->size || length > font->size - offset)
        return HZKFONT_E_DAMAGED;
    return font->read(font->ctx, offset, buffer, length) == 0 ? 0 : HZKFONT_E_READ;
}

/* Whether [offset, offset + length) lies within [from, to). */
static int within(uint32_t offset, uint32_t length, uint32_t from, uint32_t to)
{
    return offset >= from && offset <= to && length <= to - offset;
}

int hzkfont_open(hzkfont_t* font, hzkfont_read_fn read, void* ctx)
{
    BUFFER uint8_t head[HEADER_SIZE];
    if (!font || !read)
        return HZKFONT_E_ARGUMENT;
    font->open = 0;
    if (read(ctx, 0, head, HEADER_SIZE) != 0)
        return HZKFONT_E_READ;
    if (head[0] != 'H' || head[1] != 'Z' || head[2] != 'K' || head[3] != 'F')
        return HZKFONT_E_MAGIC;
    if (little16(head + 4) != 1)
        return HZKFONT_E_VERSION;
    font->read = read;
    font->ctx = ctx;
    font->size = little32(head + 8);
    font->crc = little32(head + 12);
    font->bpp = head[16];
    font->compression = head[17];
    font->line_height = head[18];
    font->base_line = (int16_t)little16(head + 20);
    font->glyph_count = little32(head + 24);
    font->first_page = little32(head + 28);
    font->page_count = little32(head + 32);
    font->directory = little32(head + 36);
    font->descriptors = little32(head + 44);
    font->bitmaps = little32(head + 48);
    font->bitmaps_size = little32(head + 52);
    if (little16(head + 6) != HEADER_SIZE || little16(head + 22) != DESCRIPTOR_SIZE
        || font->size < HEADER_SIZE)
        return HZKFONT_E_DAMAGED;
    if (font->bpp != 1 && font->bpp != 2 && font->bpp != 4 && font->bpp != 8)
        return HZKFONT_E_DAMAGED;
    if (font->compression > 2 || (font->compression != 0 && (font->bpp < 2 || font->bpp > 4)))
        return HZKFONT_E_DAMAGED;
    if (font->first_page > 0x10FFu || font->page_count > 0x1100u - font->first_page)
        return HZKFONT_E_DAMAGED;
    if (!within(font->directory, font->page_count * 4u, HEADER_SIZE, font->size)
        || font->glyph_count > (font->size - HEADER_SIZE) / DESCRIPTOR_SIZE
        || !within(font->descriptors, font->glyph_count * DESCRIPTOR_SIZE, HEADER_SIZE, font->size)
        || !within(font->bitmaps, font->bitmaps_size, HEADER_SIZE, font->size))
        return HZKFONT_E_DAMAGED;
    font->open = 1;
    return 0;
}

int hzkfont_verify(hzkfont_t* font)
{
    BUFFER uint8_t chunk[64];
    uint32_t crc = 0xFFFFFFFFu;
    uint32_t at;
    int wrong;
    if (!font || !font->open)
        return HZKFONT_E_ARGUMENT;
    for (at = HEADER_SIZE; at < font->size;) {
        uint16_t length
            = font->size - at < sizeof chunk ? (uint16_t)(font->size - at) : (uint16_t)sizeof chunk;
        uint16_t i;
        if ((wrong = read_in(font, at, chunk, length)) != 0)
            return wrong;
        for (i = 0; i < length; ++i) {
            uint8_t k;
            crc ^= chunk[i];
            for (k = 0; k < 8; ++k)
                crc = crc & 1u ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        at += length;
    }
    return (crc ^ 0xFFFFFFFFu) == font->crc ? 0 : HZKFONT_E_CRC;
}

int hzkfont_glyph(hzkfont_t* font, uint32_t code_point, hzkfont_glyph_t* glyph)
{
    BUFFER uint8_t record[RECORD_SIZE];
    BUFFER uint8_t descriptor[DESCRIPTOR_SIZE];
    uint32_t page = code_point >> 8;
    uint32_t offset;
    uint32_t number;
    uint8_t low = (uint8_t)(code_point & 0xFFu);
    uint8_t i;
    int wrong;
    if (!font || !font->open || !glyph)
        return HZKFONT_E_ARGUMENT;
    if (code_point > 0x10FFFFu || page < font->first_page
        || page - font->first_page >= font->page_count)
        return 0;
    if ((wrong = read_in(font, font->directory + (page - font->first_page) * 4u, record, 4)) != 0)
        return wrong;
    offset = little32(record);
    if (offset == 0)
        return 0;
    if ((wrong = read_in(font, offset, record, RECORD_SIZE)) != 0)
        return wrong;
    if (!(record[4 + (low >> 3)] >> (low & 7) & 1u))
        return 0;
    /* Its number: the page's first, and one for each code point of the page before it. */
    number = little32(record);
    for (i = 0; i <= (low >> 3); ++i) {
        uint8_t bits
            = i < (low >> 3) ? record[4 + i] : (uint8_t)(record[4 + i] & ((1u << (low & 7)) - 1u));
        while (bits) {
            bits &= (uint8_t)(bits - 1);
            ++number;
        }
    }
    if (number >= font->glyph_count)
        return HZKFONT_E_DAMAGED;
    if ((wrong = read_in(
             font, font->descriptors + number * DESCRIPTOR_SIZE, descriptor, DESCRIPTOR_SIZE))
        != 0)
        return wrong;
    offset = (uint32_t)descriptor[0] | (uint32_t)descriptor[1] << 8 | (uint32_t)descriptor[2] << 16;
    if (offset > font->bitmaps_size)
        return HZKFONT_E_DAMAGED;
    glyph->bitmap = font->bitmaps + offset;
    glyph->adv_w = descriptor[3];
    glyph->box_w = descriptor[4];
    glyph->box_h = descriptor[5];
    glyph->ofs_x = (int8_t)descriptor[6];
    glyph->ofs_y = (int8_t)descriptor[7];
    return 1;
}

int hzkfont_has(hzkfont_t* font, uint32_t code_point)
{
    hzkfont_glyph_t glyph;
    return hzkfont_glyph(font, code_point, &glyph) == 1;
}

/* The bits of a glyph's pixels, read a chunk at a time. */
typedef struct {
    hzkfont_t* font;
    uint32_t next;
    uint8_t chunk[32];
    uint8_t length;
    uint8_t at;
    uint8_t bit;
    int wrong;
} bit_reader;

static uint8_t next_bits(bit_reader* in, uint8_t count)
{
    uint8_t value = 0;
    while (count--) {
        if (in->at == in->length) {
            uint32_t left = in->font->bitmaps + in->font->bitmaps_size - in->next;
            in->length = left < sizeof in->chunk ? (uint8_t)left : (uint8_t)sizeof in->chunk;
            in->at = 0;
            if (in->length == 0 || in->next < in->font->bitmaps) {
                in->wrong = HZKFONT_E_DAMAGED;
                return 0;
            }
            if ((in->wrong = read_in(in->font, in->next, in->chunk, in->length)) != 0)
                return 0;
            in->next += in->length;
        }
        value = (uint8_t)(value << 1 | (in->chunk[in->at] >> (7 - in->bit) & 1u));
        if (++in->bit == 8) {
            in->bit = 0;
            ++in->at;
        }
    }
    return value;
}

/* LVGL's runs: a value, a value again begins runs of it, a bit 1 a time, after eleven a count. */
typedef struct {
    uint8_t state; /* 0 single, 1 repeating, 2 counting */
    uint8_t previous;
    uint8_t count;
    uint8_t first;
} runs;

static uint8_t next_level(bit_reader* in, runs* r, uint8_t bpp)
{
    uint8_t value;
    if (r->state == 0) {
        value = next_bits(in, bpp);
        if (!r->first && value == r->previous) {
            r->state = 1;
            r->count = 0;
        }
        r->first = 0;
        r->previous = value;
        return value;
    }
    if (r->state == 1) {
        if (next_bits(in, 1)) {
            value = r->previous;
            if (++r->count == 11) {
                r->count = next_bits(in, 6);
                if (r->count != 0) {
                    r->state = 2;
                } else {
                    r->previous = next_bits(in, bpp);
                    r->state = 0;
                }
            }
            return value;
        }
        r->previous = next_bits(in, bpp);
        r->state = 0;
        return r->previous;
    }
    if (--r->count == 0) {
        r->previous = next_bits(in, bpp);
        r->state = 0;
    }
    return r->previous;
}

static uint8_t level_at(const uint8_t* row, uint16_t x, uint8_t bpp)
{
    uint16_t bit = (uint16_t)(x * bpp);
    return (uint8_t)(row[bit >> 3] >> (8 - bpp - (bit & 7)) & ((1u << bpp) - 1u));
}

int hzkfont_bitmap(hzkfont_t* font, const hzkfont_glyph_t* glyph, uint8_t* rows, uint16_t stride)
{
    BUFFER bit_reader in;
    runs r;
    uint16_t x;
    uint8_t y;
    uint8_t bpp;
    uint16_t row_bytes;
    if (!font || !font->open || !glyph || (!rows && glyph->box_h != 0 && glyph->box_w != 0))
        return HZKFONT_E_ARGUMENT;
    bpp = font->bpp;
    row_bytes = (uint16_t)(((uint16_t)glyph->box_w * bpp + 7u) >> 3);
    if (row_bytes > stride && glyph->box_h != 0)
        return HZKFONT_E_STRIDE;
    in.font = font;
    in.next = glyph->bitmap;
    in.length = 0;
    in.at = 0;
    in.bit = 0;
    in.wrong = 0;
    r.state = 0;
    r.previous = 0;
    r.count = 0;
    r.first = 1;
    for (y = 0; y < glyph->box_h; ++y) {
        uint8_t* row = rows + (uint32_t)y * stride;
        for (x = 0; x < row_bytes; ++x)
            row[x] = 0;
        for (x = 0; x < glyph->box_w; ++x) {
            uint8_t level = font->compression == 0 ? next_bits(&in, bpp) : next_level(&in, &r, bpp);
            uint16_t bit = (uint16_t)(x * bpp);
            if (in.wrong)
                return in.wrong;
            /* Runs of row changes: each row XORed with the one above. */
            if (font->compression == 1 && y > 0)
                level ^= level_at(row - stride, x, bpp);
            row[bit >> 3] |= (uint8_t)(level << (8 - bpp - (bit & 7)));
        }
    }
    return 0;
}

uint8_t hzkfont_bpp(const hzkfont_t* font) { return font ? font->bpp : 0; }

uint8_t hzkfont_line_height(const hzkfont_t* font) { return font ? font->line_height : 0; }

int8_t hzkfont_base_line(const hzkfont_t* font)
{
    if (!font)
        return 0;
    return font->base_line > 127 ? 127 : font->base_line < -128 ? -128 : (int8_t)font->base_line;
}
