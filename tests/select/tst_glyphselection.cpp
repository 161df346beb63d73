// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/gb2312.h"
#include "font/hzkfont.h"
#include "select/glyphselection.h"

#include "fixturefont.h"

#include <QByteArrayList>
#include <QTest>

#include <iconv.h>

namespace
{

QByteArray record(InternalCode code) { return fixtureRecord(code); }

} // namespace

class TestGlyphSelection : public QObject
{
    Q_OBJECT

private slots:
    void selection_data();
    void selection();
    void halfWidth();
    void gb2312Table();
};

void TestGlyphSelection::selection_data()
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
        << QByteArrayList { "B0A1",
               "error 1:1: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a "
               "font "
               "of the whole code page (--font) serves it",
               "error 1:3: '€' (U+20AC) has no GB2312 code",
               "error 1:4: '😀' (U+1F600) has no GB2312 code", "failed" };
    QTest::newRow("skipped")
        << QStringLiteral("丂啊") << whole << true
        << QByteArrayList { "B0A1",
               "warning 1:1: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), "
               "and a font of the whole code page (--font) serves it; it "
               "is left out" };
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
    // The cells of the grid that code page 936 fills and GB2312 leaves empty are read as hzk16view
    // reads them; a code outside the grid is not.
    QTest::newRow("code page 936's additions to the grid, and private use in it")
        << QStringLiteral("\uE000ⅰ︵啊丂") << whole << false
        << QByteArrayList { "A2A1", "A6E0", "AAA1", "B0A1",
               "warning 1:1: the glyph of U+E000 (code AAA1H) in the font file 'fx' has no dot",
               "warning 1:2: the glyph of 'ⅰ' (U+2170, code A2A1H) in the font file 'fx' has no "
               "dot",
               "warning 1:3: the glyph of '︵' (U+FE35, code A6E0H) in the font file 'fx' has no "
               "dot",
               "error 1:5: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a "
               "font of the whole code page (--font) serves it",
               "failed" };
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
void TestGlyphSelection::selection()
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
    const HzkFont font(FontImage(fixtureFont().first(fontSize)), QStringLiteral("fx"));
    const GlyphSelection selection
        = selectGlyphs(uses.uses(), font, skip ? MissingGlyphs::Skip : MissingGlyphs::Error);
    QByteArrayList actual;
    for (const SelectedGlyph& glyph : selection.glyphs) {
        actual << QByteArray::number(glyph.code, 16).toUpper();
        QCOMPARE(glyph.bitmap.size(), (CellSize { 16, 16 }));
        if (glyph.code == 0xB0A1 || glyph.code == 0xD2BB)
            QCOMPARE(glyph.bitmap.rows(), record(glyph.code));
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

// Printable ASCII characters take their glyphs from the half-width file, record c for byte c;
// control characters none; a blank one but the space is a warning, one beyond the file's end an
// error.
void TestGlyphSelection::halfWidth()
{
    QByteArray ascii(0x42 * 16, '\0');
    for (int row = 0; row < 16; ++row)
        ascii[0x41 * 16 + row] = char(row);
    const HzkFont font(FontImage(fixtureFont()), QStringLiteral("fx"));
    const HzkFont half(FontImage(ascii), QStringLiteral("ax"), HzkFont::Table::Bytes);
    CharacterUses uses;
    qint64 column = 1;
    for (char32_t c : { U'B', U'A', U' ', U'\t', U'!', U'啊' })
        uses.found(c, SourcePosition { 1, column++ });
    const GlyphSelection selection = selectGlyphs(uses.uses(), font, MissingGlyphs::Error, &half);
    QByteArrayList actual;
    for (const SelectedGlyph& glyph : selection.ascii) {
        actual << QByteArray::number(glyph.code, 16) + ' ' + glyph.bitmap.rows().toHex();
        QCOMPARE(glyph.bitmap.size(), (CellSize { 8, 16 }));
    }
    for (const Diagnostic& d : selection.diagnostics)
        actual << QByteArray::number(d.position.column) + ": " + d.message.toUtf8();
    QCOMPARE(actual,
        (QByteArrayList { "20 00000000000000000000000000000000",
            "21 00000000000000000000000000000000", "41 000102030405060708090a0b0c0d0e0f",
            "1: the glyph of 'B' (U+0042) lies beyond the end of the ASCII font file 'ax' (1056 "
            "bytes)",
            "5: the glyph of '!' (U+0021) in the ASCII font file 'ax' has no dot" }));
    QVERIFY(selection.failed);
    QCOMPARE(selection.glyphs.size(), std::size_t(1));
}

// The cells and characters of GB2312 are those of the C library's own GB2312 converter.
void TestGlyphSelection::gb2312Table()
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

QTEST_GUILESS_MAIN(TestGlyphSelection)
#include "tst_glyphselection.moc"
