/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* Walks an LVGL C font's tables as lv_font_fmt_txt.h describes them, and prints its line height
 * and base line, then each character's glyph as lvglfont.py prints it, in the order of its code
 * points. With code points as arguments (hexadecimal), finds each as LVGL's lookup of the version
 * it is built for finds it instead, walking the maps in their order, and prints its glyph's id
 * ("U+4E00 3", "U+4E01 none"). With --time, finds every character of the font so, in a shuffled
 * order, many times over, and prints the fewest nanoseconds a lookup took in a pass ("41.2"),
 * for the benchmarks. Built with the font named FONT, against the stand-in lvgl.h. */
/* clock_gettime(), beside C99. */
#define _POSIX_C_SOURCE 199309L

#include "lvgl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

LV_FONT_DECLARE(FONT)

/* The font refers to LVGL's own functions, which this program never calls. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc_out,
    uint32_t unicode_letter, uint32_t unicode_letter_next)
{
    (void)font;
    (void)dsc_out;
    (void)unicode_letter;
    (void)unicode_letter_next;
    return false;
}

#if LVGL_VERSION_MAJOR < 9
const uint8_t* lv_font_get_bitmap_fmt_txt(const lv_font_t* font, uint32_t unicode_letter)
{
    (void)font;
    (void)unicode_letter;
    return NULL;
}
#else
const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* g_dsc, lv_draw_buf_t* draw_buf)
{
    (void)g_dsc;
    (void)draw_buf;
    return NULL;
}
#endif

/* The letter of each glyph id, as the character maps give them. */
static uint32_t letters[65536];

/* Each pair of glyphs the font kerns, as LVGL moves the pen on between them beyond the first
 * one's advance (in 1/16 of a dot): the value times kern_scale, shifted down by 4. */
static void print_kerning(const lv_font_fmt_txt_dsc_t* dsc, unsigned glyphs)
{
    unsigned l, r, i;
    if (!dsc->kern_dsc)
        return;
    if (dsc->kern_classes) {
        const lv_font_fmt_txt_kern_classes_t* k
            = (const lv_font_fmt_txt_kern_classes_t*)dsc->kern_dsc;
        for (l = 1; l < glyphs; ++l) {
            for (r = 1; r < glyphs; ++r) {
                const unsigned lc = k->left_class_mapping[l], rc = k->right_class_mapping[r];
                int value;
                if (lc == 0 || rc == 0)
                    continue;
                value = (int)k->class_pair_values[(lc - 1) * k->right_class_cnt + (rc - 1)]
                        * dsc->kern_scale
                    >> 4;
                if (value)
                    printf("U+%04X U+%04X kern=%d\n", (unsigned)letters[l], (unsigned)letters[r],
                        value);
            }
        }
    } else {
        const lv_font_fmt_txt_kern_pair_t* k = (const lv_font_fmt_txt_kern_pair_t*)dsc->kern_dsc;
        for (i = 0; i < k->pair_cnt; ++i) {
            const unsigned left = k->glyph_ids_size ? ((const uint16_t*)k->glyph_ids)[2 * i]
                                                    : ((const uint8_t*)k->glyph_ids)[2 * i];
            const unsigned right = k->glyph_ids_size ? ((const uint16_t*)k->glyph_ids)[2 * i + 1]
                                                     : ((const uint8_t*)k->glyph_ids)[2 * i + 1];
            const int value = (int)k->values[i] * dsc->kern_scale >> 4;
            if (value)
                printf("U+%04X U+%04X kern=%d\n", (unsigned)letters[left], (unsigned)letters[right],
                    value);
        }
    }
}

static unsigned glyph_count;

static void print_glyph(const lv_font_fmt_txt_dsc_t* dsc, uint32_t letter, uint32_t id)
{
    const lv_font_fmt_txt_glyph_dsc_t* g = &dsc->glyph_dsc[id];
    const uint8_t* bits = dsc->glyph_bitmap + g->bitmap_index;
    unsigned row, column;
    letters[id & 0xFFFF] = letter;
    if (id + 1 > glyph_count)
        glyph_count = id + 1;
    printf("U+%04X adv=%u box=%ux%u ofs=%d,%d dots=", (unsigned)letter, (unsigned)g->adv_w,
        (unsigned)g->box_w, (unsigned)g->box_h, (int)g->ofs_x, (int)g->ofs_y);
    for (row = 0; row < g->box_h; ++row) {
        if (row > 0)
            putchar('/');
        for (column = 0; column < g->box_w; ++column) {
            /* Each dot bpp bits, the first dot's in the high bits of the first byte. */
            const unsigned bpp = dsc->bpp;
            const unsigned bit = (row * g->box_w + column) * bpp;
            const unsigned level = (bits[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
            if (bpp == 1)
                putchar(level ? '#' : '.');
            else if (bpp == 8 && level)
                printf("%02x", level);
            else if (bpp == 8)
                printf("..");
            else if (level)
                printf("%x", level);
            else
                putchar('.');
        }
    }
    putchar('\n');
}

/* The glyphs the maps give, each character's once, to print in the order of code points. */
static struct mapped {
    uint32_t letter, id;
} mapped[70000];
static unsigned mapped_count;

static void take(uint32_t letter, uint32_t id)
{
    mapped[mapped_count].letter = letter;
    mapped[mapped_count++].id = id;
}

static int by_letter(const void* a, const void* b)
{
    const uint32_t x = ((const struct mapped*)a)->letter, y = ((const struct mapped*)b)->letter;
    return x < y ? -1 : x > y;
}

static int by_offset(const void* key, const void* element)
{
    return (int)*(const uint16_t*)key - (int)*(const uint16_t*)element;
}

/* The glyph id of a letter as LVGL finds it: the first map whose span holds the letter answers
 * (before LVGL 9 the span reaches one past its end); from LVGL 9.3, a table's offset of 0 past its
 * first code point is no glyph, and the walk goes on. */
static uint32_t find(const lv_font_fmt_txt_dsc_t* dsc, uint32_t letter)
{
    unsigned i;
    for (i = 0; i < dsc->cmap_num; ++i) {
        const lv_font_fmt_txt_cmap_t* cmap = &dsc->cmaps[i];
        const uint32_t rcp = letter - cmap->range_start;
#if LVGL_VERSION_MAJOR < 9
        if (rcp > cmap->range_length)
            continue;
#else
        if (rcp >= cmap->range_length)
            continue;
#endif
        if (cmap->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY)
            return cmap->glyph_id_start + rcp;
        if (cmap->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL) {
            const uint8_t offset = ((const uint8_t*)cmap->glyph_id_ofs_list)[rcp];
#if LVGL_VERSION_MAJOR > 9 || (LVGL_VERSION_MAJOR == 9 && LVGL_VERSION_MINOR >= 3)
            if (offset == 0 && rcp != 0)
                continue;
#endif
            return cmap->glyph_id_start + offset;
        }
        if (cmap->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
            const uint16_t key = (uint16_t)rcp;
            const uint16_t* found = (const uint16_t*)bsearch(
                &key, cmap->unicode_list, cmap->list_length, sizeof key, by_offset);
            return found ? cmap->glyph_id_start + (uint32_t)(found - cmap->unicode_list) : 0;
        }
        return 0;
    }
    return 0;
}

/* The fewest nanoseconds a lookup of the mapped characters takes, in a pass over them in a
 * shuffled order (the same every run), printed. */
static int time_lookups(const lv_font_fmt_txt_dsc_t* dsc)
{
    static uint32_t letters[70000];
    unsigned i, pass, round;
    uint32_t seed = 1, found = 0;
    double best = 1e18;
    for (i = 0; i < mapped_count; ++i)
        letters[i] = mapped[i].letter;
    for (i = mapped_count; i > 1; --i) {
        const unsigned j = (seed = seed * 1103515245u + 12345u) % i;
        const uint32_t t = letters[i - 1];
        letters[i - 1] = letters[j];
        letters[j] = t;
    }
    for (pass = 0; pass < 40; ++pass) {
        struct timespec start, end;
        double ns;
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (round = 0; round < 10; ++round) {
            for (i = 0; i < mapped_count; ++i)
                found += find(dsc, letters[i]) != 0;
        }
        clock_gettime(CLOCK_MONOTONIC, &end);
        ns = ((double)(end.tv_sec - start.tv_sec) * 1e9 + (double)(end.tv_nsec - start.tv_nsec))
            / (10.0 * mapped_count);
        if (ns < best)
            best = ns;
    }
    printf("%.1f\n", best);
    return found == 400u * mapped_count ? 0 : 1;
}

int main(int argc, char** argv)
{
    const lv_font_fmt_txt_dsc_t* dsc = (const lv_font_fmt_txt_dsc_t*)FONT.dsc;
    unsigned m, i;
    if (argc > 1 && strcmp(argv[1], "--time") != 0) {
        int a;
        for (a = 1; a < argc; ++a) {
            const uint32_t letter = (uint32_t)strtoul(argv[a], NULL, 16);
            const uint32_t id = find(dsc, letter);
            if (id)
                printf("U+%04X %u\n", (unsigned)letter, (unsigned)id);
            else
                printf("U+%04X none\n", (unsigned)letter);
        }
        return 0;
    }
    if (argc == 1)
        printf("line_height=%d base_line=%d bpp=%u\n", (int)FONT.line_height, (int)FONT.base_line,
            (unsigned)dsc->bpp);
    for (m = 0; m < dsc->cmap_num; ++m) {
        const lv_font_fmt_txt_cmap_t* cmap = &dsc->cmaps[m];
        switch (cmap->type) {
        case LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY:
            /* Before LVGL 9 a map spans one code point more than its length. */
            for (i = 0; i < cmap->range_length + (LVGL_VERSION_MAJOR < 9 ? 1u : 0u); ++i)
                take(cmap->range_start + i, cmap->glyph_id_start + i);
            break;
        case LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL:
            for (i = 0; i < cmap->range_length + (LVGL_VERSION_MAJOR < 9 ? 1u : 0u); ++i) {
                const uint8_t offset = ((const uint8_t*)cmap->glyph_id_ofs_list)[i];
                if (i == 0 || offset != 0)
                    take(cmap->range_start + i, cmap->glyph_id_start + offset);
            }
            break;
        case LV_FONT_FMT_TXT_CMAP_SPARSE_TINY:
            for (i = 0; i < cmap->list_length; ++i)
                take(cmap->range_start + cmap->unicode_list[i], cmap->glyph_id_start + i);
            break;
        case LV_FONT_FMT_TXT_CMAP_SPARSE_FULL:
            for (i = 0; i < cmap->list_length; ++i) {
                const uint16_t offset = ((const uint16_t*)cmap->glyph_id_ofs_list)[i];
                take(cmap->range_start + cmap->unicode_list[i], cmap->glyph_id_start + offset);
            }
            break;
        }
    }
    if (argc > 1)
        return time_lookups(dsc);
    qsort(mapped, mapped_count, sizeof mapped[0], by_letter);
    for (i = 0; i < mapped_count; ++i)
        print_glyph(dsc, mapped[i].letter, mapped[i].id);
    print_kerning(dsc, glyph_count);
    return 0;
}
