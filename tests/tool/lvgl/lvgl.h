/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* A stand-in for LVGL's public font structures, written from the declarations of LVGL 6's, 7's,
 * 8's and 9's lv_font.h and lv_font_fmt_txt.h, so that a font can be compiled, and its tables
 * walked, without LVGL. LVGL_VERSION_MAJOR (6 to 9) and LVGL_VERSION_MINOR choose which; in LVGL
 * 6 and 7, LV_USE_USER_DATA gives a font its user data. */
#ifndef LVGL_H
#define LVGL_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifndef LVGL_VERSION_MAJOR
#define LVGL_VERSION_MAJOR 9
#endif
#ifndef LVGL_VERSION_MINOR
#define LVGL_VERSION_MINOR 0
#endif
#ifndef LVGL_VERSION_PATCH
#define LVGL_VERSION_PATCH 0
#endif
/* Whether this is version x.y.z or a later one of the same major version. */
#define LV_VERSION_CHECK(x, y, z)                                                                  \
    ((x) == LVGL_VERSION_MAJOR                                                                     \
        && ((y) < LVGL_VERSION_MINOR || ((y) == LVGL_VERSION_MINOR && (z) <= LVGL_VERSION_PATCH)))
#ifndef LV_FONT_FMT_TXT_LARGE
#define LV_FONT_FMT_TXT_LARGE 0
#endif
#define LV_ATTRIBUTE_LARGE_CONST
#if LVGL_VERSION_MAJOR < 8
#define LV_FONT_DECLARE(font_name) extern lv_font_t font_name;
#else
#define LV_FONT_DECLARE(font_name) extern const lv_font_t font_name;
#endif

#if LVGL_VERSION_MAJOR < 9
typedef int16_t lv_coord_t;
#else
typedef int32_t lv_coord_t;
typedef struct lv_draw_buf_t lv_draw_buf_t;
#endif

enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR, LV_FONT_SUBPX_VER, LV_FONT_SUBPX_BOTH };

/* What a font tells of a glyph when asked. */
typedef struct {
    uint16_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t bpp;
} lv_font_glyph_dsc_t;

#if LVGL_VERSION_MAJOR < 8
typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(
        const struct _lv_font_t*, lv_font_glyph_dsc_t*, uint32_t letter, uint32_t letter_next);
    const uint8_t* (*get_glyph_bitmap)(const struct _lv_font_t*, uint32_t letter);
    uint8_t line_height;
    int8_t base_line;
    uint8_t subpx : 2;
    void* dsc;
#if LV_USE_USER_DATA
    void* user_data;
#endif
} lv_font_t;
#else
typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(
        const struct _lv_font_t*, lv_font_glyph_dsc_t*, uint32_t letter, uint32_t letter_next);
#if LVGL_VERSION_MAJOR == 8
    const uint8_t* (*get_glyph_bitmap)(const struct _lv_font_t*, uint32_t letter);
#else
    const void* (*get_glyph_bitmap)(lv_font_glyph_dsc_t*, lv_draw_buf_t*);
#endif
    lv_coord_t line_height;
    lv_coord_t base_line;
    uint8_t subpx : 2;
#if LVGL_VERSION_MAJOR >= 9
    uint8_t kerning : 1;
    uint8_t static_bitmap : 1;
#endif
    int8_t underline_position;
    int8_t underline_thickness;
    const void* dsc;
    const struct _lv_font_t* fallback;
    void* user_data;
} lv_font_t;
#endif

typedef struct {
#if LV_FONT_FMT_TXT_LARGE == 0
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
#else
    uint32_t bitmap_index;
    uint32_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
#endif
} lv_font_fmt_txt_glyph_dsc_t;

typedef enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
} lv_font_fmt_txt_cmap_type_t;

typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t* unicode_list;
    const void* glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

/* Kerning by pairs of glyph ids (their values in 4.4 fixed point), or by classes of them. */
typedef struct {
    const void* glyph_ids;
    const int8_t* values;
#if LVGL_VERSION_MAJOR < 8
    uint32_t pair_cnt : 24;
#else
    uint32_t pair_cnt : 30;
#endif
    uint32_t glyph_ids_size : 2;
} lv_font_fmt_txt_kern_pair_t;

typedef struct {
    const int8_t* class_pair_values;
    const uint8_t* left_class_mapping;
    const uint8_t* right_class_mapping;
    uint8_t left_class_cnt;
    uint8_t right_class_cnt;
} lv_font_fmt_txt_kern_classes_t;

#if LVGL_VERSION_MAJOR == 8
typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;
#endif

#if LVGL_VERSION_MAJOR < 8
/* The cache in the descriptor itself, which LVGL writes; at most 4 bits a pixel. */
typedef struct {
    const uint8_t* glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t* glyph_dsc;
    const lv_font_fmt_txt_cmap_t* cmaps;
    const void* kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num : 10;
    uint16_t bpp : 3;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_dsc_t;
#else
typedef struct {
    const uint8_t* glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t* glyph_dsc;
    const lv_font_fmt_txt_cmap_t* cmaps;
    const void* kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR == 8
    lv_font_fmt_txt_glyph_cache_t* cache;
#endif
} lv_font_fmt_txt_dsc_t;
#endif

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc_out,
    uint32_t unicode_letter, uint32_t unicode_letter_next);
#if LVGL_VERSION_MAJOR < 9
const uint8_t* lv_font_get_bitmap_fmt_txt(const lv_font_t* font, uint32_t unicode_letter);
#else
const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* g_dsc, lv_draw_buf_t* draw_buf);
#endif

#endif
