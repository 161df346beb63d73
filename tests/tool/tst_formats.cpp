// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "select/glyphselection.h"
#include "tool/formats/formats.h"

#include <QByteArrayList>
#include <QFile>
#include <QTest>

#include <iconv.h>

namespace
{

// The fixture's font file: 啊 (B0A1) holds the bytes 00 to 1F, 一 (D2BB) F8 0F sixteen times,
// every other record is blank.
QByteArray fixtureFont()
{
    QByteArray bytes(FontTableBytes, '\0');
    for (int i = 0; i < GlyphBytes; ++i) {
        bytes[recordOffset(0xB0A1) + i] = char(i);
        bytes[recordOffset(0xD2BB) + i] = i % 2 == 0 ? '\xF8' : '\x0F';
    }
    return bytes;
}

Glyph glyphOf(InternalCode code, char32_t character)
{
    Glyph glyph { code, character, {} };
    const QByteArray font = fixtureFont();
    std::copy_n(font.constData() + recordOffset(code), GlyphBytes, glyph.pattern.begin());
    return glyph;
}

// 啊 and 一: in the order of their codes 啊 comes first, in that of their code points 一.
const std::vector<Glyph> TwoGlyphs = { glyphOf(0xB0A1, U'啊'), glyphOf(0xD2BB, U'一') };
const GlyphTables Two { TwoGlyphs, {}, false };

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the golden file %s", name);
    return file.readAll();
}

QByteArray record(InternalCode code) { return fixtureFont().mid(recordOffset(code), GlyphBytes); }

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
    void selection_data();
    void selection();
    void gb2312Table();
};

void TestFormats::cFormat()
{
    QCOMPARE(writeCFormat(Two, {}), golden("two-glyphs.h"));
    QCOMPARE(writeCFormat(GlyphTables {}, {}), golden("no-glyphs.h"));
}

void TestFormats::cFormatNamesAndStorage()
{
    const QByteArray out = writeCFormat(Two, FormatOptions { "fx", "__code", {}, {} });
    QVERIFY(!out.contains("hzk16_") && !out.contains("HZK16_"));
    for (const char* line :
        { "#define FX_COUNT 2\n", "const unsigned char *fx_glyph(unsigned int code);\n",
            "const unsigned char *fx_glyph_unicode(unsigned long code_point);\n",
            "static const unsigned char __code fx_glyphs[FX_COUNT][32] = {\n",
            "static const unsigned short __code fx_codes[FX_COUNT] = {\n",
            "static const unsigned short __code fx_code_points[FX_COUNT] = {\n",
            "static const unsigned short __code fx_code_point_glyphs[FX_COUNT] = {\n",
            "#define FX_READ_ENTRY(entry) (entry)\n" }) {
        QVERIFY2(out.contains(line), line);
    }
    // An AVR's flash is read with its own functions.
    const QByteArray avr = writeCFormat(Two, FormatOptions { "hzk16", "PROGMEM", {}, {} });
    QVERIFY(avr.contains("#ifndef HZK16_READ_ENTRY\n#include <avr/pgmspace.h>\n"
                         "#define HZK16_READ_ENTRY(entry) pgm_read_word(&(entry))\n#endif\n"));
    QVERIFY(avr.contains("static const unsigned char PROGMEM hzk16_glyphs[HZK16_COUNT][32] = {\n"));
}

void TestFormats::asmFormat() { QCOMPARE(writeAsmFormat(Two, {}), golden("two-glyphs.asm")); }

void TestFormats::binFormat()
{
    QCOMPARE(writeBinFormat(Two, {}),
        QByteArray("\x00\x02\xB0\xA1\xD2\xBB", 6) + record(0xB0A1) + record(0xD2BB));
    QCOMPARE(writeBinFormat(GlyphTables {}, {}), QByteArray(2, '\0'));
}

void TestFormats::hzk16Format()
{
    const QByteArray out = writeHzk16Format(TwoGlyphs);
    // To the end of zone 50, that of D2BB.
    QCOMPARE(out.size(), 50 * 94 * 32);
    QByteArray expected = fixtureFont().first(out.size());
    QCOMPARE(out, expected);
    // Only what was asked for: 一 alone leaves 啊's record blank.
    const QByteArray one = writeHzk16Format({ TwoGlyphs[1] });
    QCOMPARE(one.mid(recordOffset(0xB0A1), GlyphBytes), QByteArray(GlyphBytes, '\0'));
    QCOMPARE(one.mid(recordOffset(0xD2BB), GlyphBytes), record(0xD2BB));
    QCOMPARE(writeHzk16Format({}), QByteArray());
    // Zone 1 only.
    QCOMPARE(writeHzk16Format({ Glyph { 0xA1A1, U'\u3000', {} } }).size(), 94 * 32);
}

void TestFormats::selection_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<qsizetype>("fontSize");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QByteArrayList>("expected");

    const qsizetype whole = FontTableBytes;
    QTest::newRow("each once, by code")
        << QStringLiteral("一啊") << whole << false << QByteArrayList { "B0A1", "D2BB" };
    QTest::newRow("no GB2312 code")
        << QStringLiteral("丂啊€😀") << whole << false
        << QByteArrayList { "B0A1", "error 1:1: '丂' (U+4E02) has no GB2312 code",
               "error 1:3: '€' (U+20AC) has no GB2312 code",
               "error 1:4: '😀' (U+1F600) has no GB2312 code", "failed" };
    QTest::newRow("skipped") << QStringLiteral("丂啊") << whole << true
                             << QByteArrayList {
                                    "B0A1",
                                    "warning 1:1: '丂' (U+4E02) has no GB2312 code; it is left out"
                                };
    QTest::newRow("beyond the end of the file")
        << QStringLiteral("一啊") << qsizetype(recordOffset(0xB0A1) + 31) << false
        << QByteArrayList { "error 1:1: the glyph of '一' (U+4E00, code D2BBH) lies beyond the end "
                            "of the font file 'fx' (45151 bytes)",
               "error 1:2: the glyph of '啊' (U+554A, code B0A1H) lies beyond the end of the font "
               "file 'fx' (45151 bytes)",
               "failed" };
    QTest::newRow("beyond the end, skipped")
        << QStringLiteral("一啊") << qsizetype(recordOffset(0xB0A1) + 32) << true
        << QByteArrayList { "B0A1",
               "warning 1:1: the glyph of '一' (U+4E00, code D2BBH) lies beyond the end of the "
               "font file 'fx' (45152 bytes); it is left out" };
    QTest::newRow("private use and code page 936's additions are no GB2312")
        << QStringLiteral("\uE000ⅰ︵啊") << whole << false
        << QByteArrayList { "B0A1", "error 1:1: U+E000 has no GB2312 code",
               "error 1:2: 'ⅰ' (U+2170) has no GB2312 code",
               "error 1:3: '︵' (U+FE35) has no GB2312 code", "failed" };
    QTest::newRow("GB2312's own mapping beside code page 936's")
        << QStringLiteral("・·―—") << whole << false
        << QByteArrayList { "A1A4", "A1A4", "A1AA", "A1AA", "B0A1",
               "warning 1:1: the glyph of '・' (U+30FB, code A1A4H) in the font file 'fx' has no "
               "dot",
               "warning 1:2: the glyph of '·' (U+00B7, code A1A4H) in the font file 'fx' has no "
               "dot",
               "warning 1:3: the glyph of '―' (U+2015, code A1AAH) in the font file 'fx' has no "
               "dot",
               "warning 1:4: the glyph of '—' (U+2014, code A1AAH) in the font file 'fx' has no "
               "dot" };
    QTest::newRow("a blank glyph is kept, with a warning")
        << QStringLiteral("温\u3000") << whole << false
        << QByteArrayList { "A1A1", "B0A1", "CEC2",
               "warning 1:1: the glyph of '温' (U+6E29, code CEC2H) in the font file 'fx' has no "
               "dot" };
}

// Characters used at columns 1, 2, ... of one line.
void TestFormats::selection()
{
    QFETCH(QString, characters);
    QFETCH(qsizetype, fontSize);
    QFETCH(bool, skip);
    QFETCH(QByteArrayList, expected);

    CharacterUses uses;
    qint64 column = 1;
    for (char32_t c : characters.toUcs4())
        uses.found(c, SourcePosition { 1, column++ });
    uses.found(U'啊', SourcePosition { 2, 1 });
    const FontImage font(fixtureFont().first(fontSize));
    const GlyphSelection selection = selectGlyphs(
        uses.uses(), font, QStringLiteral("fx"), skip ? MissingGlyphs::Skip : MissingGlyphs::Error);
    QByteArrayList actual;
    for (const Glyph& glyph : selection.glyphs) {
        actual << QByteArray::number(glyph.code, 16).toUpper();
        if (glyph.code == 0xB0A1 || glyph.code == 0xD2BB)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(glyph.pattern.data()), GlyphBytes),
                record(glyph.code));
    }
    for (const Diagnostic& d : selection.diagnostics) {
        actual << (d.severity == Diagnostic::Severity::Error ? "error " : "warning ")
                + QByteArray::number(d.position.line) + ':' + QByteArray::number(d.position.column)
                + ": " + d.message.toUtf8();
    }
    if (selection.failed)
        actual << "failed";
    QCOMPARE(actual, expected);
}

// The cells and characters of GB2312 are those of the C library's own GB2312 converter.
void TestFormats::gb2312Table()
{
    const iconv_t converter = ::iconv_open("UTF-32LE", "GB2312");
    QVERIFY(converter != iconv_t(-1));
    int cells = 0;
    for (int row = 0xA1; row <= 0xFE; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            char in[2] = { char(row), char(cell) };
            char32_t out = 0;
            char* from = in;
            char* to = reinterpret_cast<char*>(&out);
            std::size_t left = 2;
            std::size_t room = sizeof out;
            const bool converted = ::iconv(converter, &from, &left, &to, &room) != std::size_t(-1);
            const InternalCode code = InternalCode(row << 8 | cell);
            QCOMPARE(isGb2312Code(code), converted);
            if (converted) {
                ++cells;
                QCOMPARE(gb2312CodeOf(out), std::optional<InternalCode>(code));
            }
        }
    }
    ::iconv_close(converter);
    QCOMPARE(cells, 7445);
    // Code page 936's mapping of A1A4 and A1AA stays.
    QCOMPARE(gb2312CodeOf(U'\u00B7'), std::optional<InternalCode>(0xA1A4));
    QCOMPARE(gb2312CodeOf(U'\u2014'), std::optional<InternalCode>(0xA1AA));
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
