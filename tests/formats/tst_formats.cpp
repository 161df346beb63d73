// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "formats/formats.h"

#include "fixturefont.h"

#include <QByteArrayList>
#include <QFile>
#include <QTest>

namespace
{

// A glyph of the fixture, laid out in rows: its record.
LaidOutGlyph glyphOf(InternalCode code, char32_t character)
{
    return { code, character, fixtureFont().mid(recordOffset(code), GlyphBytes) };
}

GlyphTable tableOf(std::vector<LaidOutGlyph> glyphs)
{
    return { { 16, 16 }, "an HZK16 font file", "characters", std::move(glyphs) };
}

// 啊 and 一: in the order of their codes 啊 comes first, in that of their code points 一.
const std::vector<LaidOutGlyph> TwoGlyphs = { glyphOf(0xB0A1, U'啊'), glyphOf(0xD2BB, U'一') };
const GlyphTables Two { tableOf(TwoGlyphs), {} };
const GlyphTables None { tableOf({}), {} };

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the golden file %s", name);
    return file.readAll();
}

QByteArray record(InternalCode code) { return fixtureRecord(code); }

} // namespace

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void cFormat();
    void cFormatNamesAndStorage();
    void asmFormat();
    void binFormat();
    void hzk16Format();
    void lvglCharacterMaps_data();
    void lvglCharacterMaps();
    void lvglBinary();
};

void TestFormats::cFormat()
{
    QCOMPARE(writeCFormat(Two, {}), golden("two-glyphs.h"));
    QCOMPARE(writeCFormat(None, {}), golden("no-glyphs.h"));
}

void TestFormats::cFormatNamesAndStorage()
{
    const QByteArray out = writeCFormat(Two, FormatOptions { "fx", "__code", {}, {}, {}, {} });
    QVERIFY(!out.contains("hzk16_") && !out.contains("HZK16_"));
    for (const char* line :
        { "#define FX_COUNT 2\n", "const unsigned char *fx_glyph(unsigned int code);\n",
            "const unsigned char *fx_glyph_unicode(unsigned long code_point);\n",
            "static const unsigned char __code fx_glyphs[FX_COUNT][FX_GLYPH_BYTES] = {\n",
            "static const unsigned short __code fx_codes[FX_COUNT] = {\n",
            "static const unsigned short __code fx_code_points[FX_COUNT] = {\n",
            "static const unsigned short __code fx_code_point_glyphs[FX_COUNT] = {\n",
            "#define FX_READ_ENTRY(entry) (entry)\n" }) {
        QVERIFY2(out.contains(line), line);
    }
    // An AVR's flash is read with its own functions.
    const QByteArray avr = writeCFormat(Two, FormatOptions { "hzk16", "PROGMEM", {}, {}, {}, {} });
    QVERIFY(avr.contains("#if !defined HZK16_READ_ENTRY || !defined HZK16_READ_BYTE\n"
                         "#include <avr/pgmspace.h>\n#endif\n#ifndef HZK16_READ_ENTRY\n"
                         "#define HZK16_READ_ENTRY(entry) pgm_read_word(&(entry))\n#endif\n"
                         "#ifndef HZK16_READ_BYTE\n"
                         "#define HZK16_READ_BYTE(pointer) pgm_read_byte(pointer)\n#endif\n"));
    QVERIFY(avr.contains(" * pointer. */\nconst unsigned char *hzk16_glyph_unicode(unsigned long "
                         "code_point);\n/* Copy the bytes"));
    QVERIFY(
        avr.contains("/* The tables are in flash: the pointers above point into it, where the "
                     "bytes are read\n * with pgm_read_byte() (or HZK16_READ_BYTE()), not "
                     "through the pointer; the _copy\n * functions bring a glyph into RAM. */\n"));
    QVERIFY(avr.contains(
        "static const unsigned char PROGMEM hzk16_glyphs[HZK16_COUNT][HZK16_GLYPH_BYTES] = {\n"));
}

void TestFormats::asmFormat() { QCOMPARE(writeAsmFormat(Two, {}), golden("two-glyphs.asm")); }

void TestFormats::binFormat()
{
    QCOMPARE(writeBinFormat(Two),
        QByteArray("\x00\x02\xB0\xA1\xD2\xBB", 6) + record(0xB0A1) + record(0xD2BB));
    QCOMPARE(writeBinFormat(None), QByteArray(2, '\0'));
}

void TestFormats::hzk16Format()
{
    const QByteArray out = writeHzk16Format(tableOf(TwoGlyphs));
    // To the end of zone 50, that of D2BB.
    QCOMPARE(out.size(), 50 * 94 * 32);
    QByteArray expected = fixtureFont().first(out.size());
    QCOMPARE(out, expected);
    // Only what was asked for: 一 alone leaves 啊's record blank.
    const QByteArray one = writeHzk16Format(tableOf({ TwoGlyphs[1] }));
    QCOMPARE(one.mid(recordOffset(0xB0A1), GlyphBytes), QByteArray(GlyphBytes, '\0'));
    QCOMPARE(one.mid(recordOffset(0xD2BB), GlyphBytes), record(0xD2BB));
    QCOMPARE(writeHzk16Format(tableOf({})), QByteArray());
    // Zone 1 only.
    QCOMPARE(writeHzk16Format(tableOf({ glyphOf(0xA1A1, U'\u3000') })).size(), 94 * 32);
}

namespace
{

// A font of one-dot glyphs for these code points, 8 dots wide on lines of 16, the baseline 14 from
// the top.
InkedFont dotFont(const std::vector<char32_t>& characters)
{
    InkedFont font { { 16, 16 }, 14, "a test", 1, InkedFont::Packing::Plain, {}, {}, {}, {} };
    GlyphBitmap dot({ 1, 1 });
    dot.set(0, 0);
    for (const char32_t c : characters)
        font.glyphs.push_back({ c, { dot, 1, 0, 8 * 16 } });
    return font;
}

QByteArrayList linesWith(const QByteArray& text, const QByteArray& part)
{
    QByteArrayList found;
    for (const QByteArray& line : text.split('\n')) {
        if (line.contains(part))
            found << line.trimmed();
    }
    return found;
}

} // namespace

// Sixteen consecutive code points make a range; fifteen, and code points further apart, go in
// lists, each spanning at most 65535 from its first and holding about 256 at most, ended where the
// next code point leaves a gap; the glyph ids follow the code points, and the maps with most glyphs
// come first. Each length is one less for LVGL before 9. Where a list of code points every other
// one (or two next to each other) is served by a table in as few bytes, LVGL 9.3 and later get the
// table.
void TestFormats::lvglCharacterMaps_data()
{
    QTest::addColumn<std::vector<char32_t>>("characters");
    QTest::addColumn<QByteArrayList>("maps");
    QTest::addColumn<QByteArrayList>("tables");
    std::vector<char32_t> mixed;
    for (char32_t c = 0x20; c < 0x30; ++c)
        mixed.push_back(c);
    for (char32_t c = 0x31; c < 0x40; ++c)
        mixed.push_back(c);
    mixed.push_back(0x4E00);
    mixed.push_back(0x4E00 + 0xFFFE);
    mixed.push_back(0x4E00 + 0xFFFF);
    QTest::newRow("a range, and lists as far as their offsets reach")
        << mixed
        << QByteArrayList({
               "{.range_start = 32, .range_length = 16 - HZK16_CMAP_SPAN_END, .glyph_id_start = "
               "1, .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = "
               "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},",
               "{.range_start = 49, .range_length = 19920 - HZK16_CMAP_SPAN_END, .glyph_id_start "
               "= 17, .unicode_list = hzk16_unicode_list_1, .glyph_id_ofs_list = NULL, "
               ".list_length = 16, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},",
               "{.range_start = 85502, .range_length = 2 - HZK16_CMAP_SPAN_END, .glyph_id_start "
               "= 33, .unicode_list = NULL, .glyph_id_ofs_list = hzk16_glyph_id_ofs_list_2, "
               ".list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL},",
               "{.range_start = 85502, .range_length = 2 - HZK16_CMAP_SPAN_END, .glyph_id_start "
               "= 33, .unicode_list = hzk16_unicode_list_2, .glyph_id_ofs_list = NULL, "
               ".list_length = 2, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},",
           })
        << QByteArrayList(
               { "static const uint8_t hzk16_glyph_id_ofs_list_2[] = {\n    0, 1,\n};" });
    // 300 code points, every third one, then a range of 20: the list ends at the first gap once
    // it holds 240, after the range that holds more glyphs than the second list.
    std::vector<char32_t> long_;
    for (int i = 0; i < 300; ++i)
        long_.push_back(char32_t(0x4E00 + 3 * i));
    for (int i = 0; i < 20; ++i)
        long_.push_back(char32_t(0x6000 + i));
    QTest::newRow("a long list cut at a gap, most glyphs first")
        << long_
        << QByteArrayList({
               "{.range_start = 19968, .range_length = 718 - HZK16_CMAP_SPAN_END, "
               ".glyph_id_start = 1, .unicode_list = hzk16_unicode_list_0, .glyph_id_ofs_list = "
               "NULL, .list_length = 240, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},",
               "{.range_start = 20688, .range_length = 178 - HZK16_CMAP_SPAN_END, "
               ".glyph_id_start = 241, .unicode_list = hzk16_unicode_list_1, .glyph_id_ofs_list "
               "= NULL, .list_length = 60, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},",
               "{.range_start = 24576, .range_length = 20 - HZK16_CMAP_SPAN_END, "
               ".glyph_id_start = 301, .unicode_list = NULL, .glyph_id_ofs_list = NULL, "
               ".list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},",
           })
        << QByteArrayList();
    std::vector<char32_t> dense;
    for (int i = 0; i < 100; ++i)
        dense.push_back(char32_t(0x4E00 + 2 * i));
    QTest::newRow("a list every other code point, a table from LVGL 9.3")
        << dense
        << QByteArrayList({
               "{.range_start = 19968, .range_length = 199 - HZK16_CMAP_SPAN_END, "
               ".glyph_id_start = 1, .unicode_list = NULL, .glyph_id_ofs_list = "
               "hzk16_glyph_id_ofs_list_0, .list_length = 0, .type = "
               "LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL},",
               "{.range_start = 19968, .range_length = 199 - HZK16_CMAP_SPAN_END, "
               ".glyph_id_start = 1, .unicode_list = hzk16_unicode_list_0, .glyph_id_ofs_list = "
               "NULL, .list_length = 100, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},",
           })
        << QByteArrayList({ "#if HZK16_CMAP_TABLES",
               "static const uint8_t "
               "hzk16_glyph_id_ofs_list_0[] = {",
               "0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0," });
}

void TestFormats::lvglCharacterMaps()
{
    QFETCH(std::vector<char32_t>, characters);
    QFETCH(QByteArrayList, maps);
    QFETCH(QByteArrayList, tables);
    const QByteArray out = writeLvglFormat(dotFont(characters), {});
    QCOMPARE(linesWith(out, ".range_start"), maps);
    QCOMPARE(out.count("#if HZK16_CMAP_TABLES"), tables.isEmpty() ? 0 : 2);
    for (const QByteArray& line : tables)
        QVERIFY2(out.contains(line), line.constData());
    // LVGL before 9 reads each span one code point longer.
    QVERIFY(out.contains("#if LVGL_VERSION_MAJOR < 9\n#define HZK16_CMAP_SPAN_END 1\n#else\n"
                         "#define HZK16_CMAP_SPAN_END 0\n#endif\n"));
}

// The binary font's bytes, as LVGL's loader reads them: one glyph, 啊's box of one dot.
void TestFormats::lvglBinary()
{
    const QByteArray out = writeLvglBinFormat(dotFont({ U'啊' }));
    const QByteArray expected = QByteArray::fromHex(
        // head: 48 bytes; version 1, 3 tables, size 16, ascent 14, descent -2 (twice), no gap,
        // min y 0, max y 1, no default advance or kerning; loca of 16 bits, glyph ids of 8,
        // advances of 4 fractional bits, 1 bit a dot, x/y of 2 bits, w/h of 1, advance of 8,
        // uncompressed, no subpixels, no underline.
        "30000000"
        "68656164"
        "01000000"
        "0300"
        "1000"
        "0e00"
        "feff"
        "0e00"
        "feff"
        "0000"
        "0000"
        "0100"
        "0000"
        "0000"
        "00"
        "00"
        "01"
        "01"
        "02"
        "01"
        "08"
        "00"
        "00"
        "00"
        "0000"
        "0000"
        // cmap: one sparse list at offset 28: 啊 (U+554A), 1 long, glyph 1, 1 entry.
        "20000000"
        "636d6170"
        "01000000"
        "1c000000"
        "4a550000"
        "0100"
        "0100"
        "0100"
        "03"
        "00"
        "0000"
        "0000"
        // loca: 2 glyphs, 0 empty at 8 and 1 at 8.
        "10000000"
        "6c6f6361"
        "02000000"
        "0800"
        "0800"
        // glyf: advance 128 (8 bits), x 1 and y 0 (2 bits each), w 1 and h 1, then the dot:
        // 10000000 01 00 1 1 1 and a bit of padding, 0x80 0x4e; the table padded to 4 bytes.
        "0c000000"
        "676c7966"
        "804e"
        "0000");
    QCOMPARE(out.toHex(), expected.toHex());
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
