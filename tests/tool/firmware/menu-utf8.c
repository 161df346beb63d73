/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* The menu's text in UTF-8, for the host: each character's glyph found by its code point with
 * hzk16_glyph_unicode(), its 32 bytes written to standard output. The glyphs are those that
 * menu.c includes; this file only declares their functions. */
#define HZK16_DECLARATIONS_ONLY
#include "glyphs.h"

#include <stdio.h>

void send_utf8_glyphs(void);

static const char text[] = "温度：25℃，湿度：60％；设置、确认、返回，电压菜单时间日期语言亮度";

void send_utf8_glyphs(void)
{
    const unsigned char *p = (const unsigned char *)text;
    while (*p) {
        unsigned long c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        const unsigned char *glyph;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        while (more-- > 0)
            c = c << 6 | (*p++ & 0x3F);
        if (c < 0x80)
            continue;
        glyph = hzk16_glyph_unicode(c);
        if (glyph)
            fwrite(glyph, 1, 32, stdout);
    }
}
