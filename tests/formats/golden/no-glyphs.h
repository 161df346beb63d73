/* The glyphs of 0 characters from an HZK16 font file, 16 x 16 dots in 32 bytes
 * each: rows from the top, two bytes a row (columns 0-7, then 8-15), the
 * leftmost dot in bit 7; an inked dot a set bit.
 * Layout: --scan row.
 * Made by hzk16tool; include it in one file, and declare the functions
 * elsewhere (or include it there with HZK16_DECLARATIONS_ONLY defined). */
#ifndef HZK16_GLYPHS_H
#define HZK16_GLYPHS_H

#define HZK16_COUNT 0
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

const unsigned char *hzk16_glyph(unsigned int code)
{
    (void)code;
    return 0;
}

const unsigned char *hzk16_glyph_unicode(unsigned long code_point)
{
    (void)code_point;
    return 0;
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
