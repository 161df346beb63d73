/* SPDX-FileCopyrightText: 2026 The hzk16view developers
 *
 * SPDX-License-Identifier: GPL-2.0-or-later */

/* Menu strings of known widths for fit: at 16 dots, a glyph 16 wide and ASCII 8. */
static const char *items[] = {
    "温度设置",                /* 4 x 16 = 64 */
    "喷嘴温度: 200℃ 热床: 60℃", /* wide */
    "第一行\n第二行\n第三行\n第四行\n第五行",
    "ascii only, never listed but fits",
    "一二三四五六七八",        /* 8 x 16 = 128: fits exactly */
    "一二三四五六七八九",      /* 144 */
    /* The same, in the GB2312 bytes that gb2312 writes: 144 */
    "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5",
    "一二三四" /* joined by the compiler */ "五六七八九", /* 144 */
};
