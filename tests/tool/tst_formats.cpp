// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "tool/formats/formats.h"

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
};

void TestFormats::cFormat()
{
    QCOMPARE(writeCFormat(Two, {}), golden("two-glyphs.h"));
    QCOMPARE(writeCFormat(None, {}), golden("no-glyphs.h"));
}

void TestFormats::cFormatNamesAndStorage()
{
    const QByteArray out = writeCFormat(Two, FormatOptions { "fx", "__code", {}, {} });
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
    const QByteArray avr = writeCFormat(Two, FormatOptions { "hzk16", "PROGMEM", {}, {} });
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

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
