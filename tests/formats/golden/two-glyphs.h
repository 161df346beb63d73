/* The glyphs of 2 characters from an HZK16 font file, 16 x 16 dots in 32 bytes
 * each: rows from the top, two bytes a row (columns 0-7, then 8-15), the
 * leftmost dot in bit 7; an inked dot a set bit.
 * Layout: --scan row.
 * Made by hzk16tool; include it in one file, and declare the functions
 * elsewhere (or include it there with HZK16_DECLARATIONS_ONLY defined). */
#ifndef HZK16_GLYPHS_H
#define HZK16_GLYPHS_H

#define HZK16_COUNT 2
#define HZK16_GLYPH_WIDTH 16
#define HZK16_GLYPH_HEIGHT 16
#define HZK16_GLYPH_BYTES 32

#ifdef __cplusplus
extern "C" {
#endif

/* The HZK16_GLYPH_BYTES bytes of the glyph of a GB2312 code (high byte first,
 * as a GBK string holds it), or a null pointer. */
const unsigned char *hzk16_glyph(unsigned int code);
/* The HZK16_GLYPH_BYTES bytes of the glyph of a Unicode code point, or a null
 * pointer. */
const unsigned char *hzk16_glyph_unicode(unsigned long code_point);
/* Copy the bytes of the glyph that the function of the same name without _copy
 * gives into buffer, which holds as many, and return 1; or return 0, buffer
 * untouched. */
int hzk16_glyph_copy(unsigned int code, unsigned char *buffer);
int hzk16_glyph_unicode_copy(unsigned long code_point, unsigned char *buffer);

#ifndef HZK16_DECLARATIONS_ONLY

/* Read an entry of the code tables, and a byte of a glyph; define them before including
 * this file where the tables need reading in a way of their own. */
#ifndef HZK16_READ_ENTRY
#define HZK16_READ_ENTRY(entry) (entry)
#endif
#ifndef HZK16_READ_BYTE
#define HZK16_READ_BYTE(pointer) (*(pointer))
#endif

static unsigned int hzk16_find(const unsigned short *table, unsigned int count, unsigned int value)
{
    unsigned int low = 0;
    unsigned int high = count;
    while (low < high) {
        unsigned int middle = low + (high - low) / 2;
        unsigned int entry = HZK16_READ_ENTRY(table[middle]);
        if (entry == value)
            return middle;
        if (entry < value)
            low = middle + 1;
        else
            high = middle;
    }
    return count;
}

static const unsigned char hzk16_glyphs[HZK16_COUNT][HZK16_GLYPH_BYTES] = {
    /* 啊 B0A1H */ {0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,0x18,0x19,0x1A,0x1B,0x1C,0x1D,0x1E,0x1F},
    /* 一 D2BBH */ {0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F,0xF8,0x0F},
};

/* The GB2312 code of each glyph, in ascending order. */
static const unsigned short hzk16_codes[HZK16_COUNT] = {
    0xB0A1, 0xD2BB,
};

/* The code points of the glyphs, in ascending order, and the glyph of each. */
static const unsigned short hzk16_code_points[HZK16_COUNT] = {
    0x4E00, 0x554A,
};

static const unsigned short hzk16_code_point_glyphs[HZK16_COUNT] = {
    0x0001, 0x0000,
};

const unsigned char *hzk16_glyph(unsigned int code)
{
    unsigned int i = hzk16_find(hzk16_codes, HZK16_COUNT, code);
    return i < HZK16_COUNT ? hzk16_glyphs[i] : 0;
}

const unsigned char *hzk16_glyph_unicode(unsigned long code_point)
{
    unsigned int i;
    if (code_point > 0xFFFFUL)
        return 0;
    i = hzk16_find(hzk16_code_points, HZK16_COUNT, (unsigned int)code_point);
    return i < HZK16_COUNT ? hzk16_glyphs[HZK16_READ_ENTRY(hzk16_code_point_glyphs[i])] : 0;
}

static int hzk16_copy(const unsigned char *glyph, unsigned char *buffer, unsigned int bytes)
{
    unsigned int i;
    if (!glyph)
        return 0;
    for (i = 0; i < bytes; ++i)
        buffer[i] = (unsigned char)HZK16_READ_BYTE(glyph + i);
    return 1;
}

int hzk16_glyph_copy(unsigned int code, unsigned char *buffer)
{
    return hzk16_copy(hzk16_glyph(code), buffer, HZK16_GLYPH_BYTES);
}

int hzk16_glyph_unicode_copy(unsigned long code_point, unsigned char *buffer)
{
    return hzk16_copy(hzk16_glyph_unicode(code_point), buffer, HZK16_GLYPH_BYTES);
}

#endif

#ifdef __cplusplus
}
#endif

#endif
