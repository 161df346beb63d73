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

#ifndef HZK16_DECLARATIONS_ONLY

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

#endif

#ifdef __cplusplus
}
#endif

#endif
