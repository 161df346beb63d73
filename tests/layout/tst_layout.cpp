// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "formats/formats.h"
#include "gb2312.h"
#include "preview/preview.h"

#include <QByteArrayList>
#include <QFile>
#include <QTest>

namespace
{

QByteArray fontFile(const char* name)
{
    QFile file(QStringLiteral(FONT_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the font file %s", name);
    return file.readAll();
}

GlyphBitmap bitmapOf(const QByteArray& font, InternalCode code)
{
    return GlyphBitmap::fromRows({ 16, 16 }, font.mid(recordOffset(code), GlyphBytes));
}

GlyphTables tablesOf(std::vector<LaidOutGlyph> glyphs, CellSize cell = { 16, 16 })
{
    return { { cell, "an HZK16 font file", "characters", std::move(glyphs) }, {} };
}

// Sixteen bytes given as a hex string, the same byte n times, and so on.
QByteArray bytes(const char* hex) { return QByteArray::fromHex(hex); }
QByteArray repeated(const char* hex, int times) { return bytes(hex).repeated(times); }

Layout layoutOf(const QString& name)
{
    Layout layout;
    layout.scan = name.startsWith(u"page") ? Scan::Page
        : name.startsWith(u"column")       ? Scan::Column
                                           : Scan::Row;
    layout.reverseBits = name.contains(u"reversed");
    layout.invert = name.contains(u"inverted");
    return layout;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handWorked_data();
    void handWorked();
    void otherSizes_data();
    void otherSizes();
    void otherSizesInWriters();
    void roundTrip();
    void halfWidth();
    void displays();

private:
    QByteArray font;
    QByteArray ascii;
};

void TestLayout::initTestCase()
{
    font = fontFile("hzk16");
    ascii = fontFile("asc16");
}

// 一 (D2BB) is row 7 inked from column 0 to 14; 丨 (D8AD) is column 7 inked from top to bottom.
void TestLayout::handWorked_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("stroke");

    const QByteArray zero16 = QByteArray(16, '\0');
    QTest::newRow("row") << QByteArray(14, '\0') + bytes("fffe") + zero16 << repeated("0100", 16);
    QTest::newRow("row reversed") << QByteArray(14, '\0') + bytes("ff7f") + zero16
                                  << repeated("8000", 16);
    QTest::newRow("row inverted") << QByteArray(14, '\xFF') + bytes("0001") + repeated("ff", 16)
                                  << repeated("feff", 16);
    QTest::newRow("page") << repeated("80", 15) + bytes("00") + zero16
                          << QByteArray(7, '\0') + bytes("ff") + QByteArray(15, '\0') + bytes("ff")
            + QByteArray(8, '\0');
    QTest::newRow("page reversed") << repeated("01", 15) + bytes("00") + zero16
                                   << QByteArray(7, '\0') + bytes("ff") + QByteArray(15, '\0')
            + bytes("ff") + QByteArray(8, '\0');
    QTest::newRow("page inverted")
        << repeated("7f", 15) + repeated("ff", 17)
        << repeated("ff", 7) + bytes("00") + repeated("ff", 15) + bytes("00") + repeated("ff", 8);
    QTest::newRow("column") << repeated("8000", 15) + bytes("0000")
                            << QByteArray(14, '\0') + bytes("ffff") + zero16;
    QTest::newRow("column reversed inverted") << repeated("feff", 15)
            + bytes("ffff") << repeated("ff", 14) + bytes("0000") + repeated("ff", 16);
}

// The bytes, worked out by hand, in the layout itself and in the c, bin and asm outputs.
void TestLayout::handWorked()
{
    QFETCH(QByteArray, one);
    QFETCH(QByteArray, stroke);
    const Layout layout = layoutOf(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(encodeGlyph(bitmapOf(font, 0xD2BB), layout).toHex(' '), one.toHex(' '));
    QCOMPARE(encodeGlyph(bitmapOf(font, 0xD8AD), layout).toHex(' '), stroke.toHex(' '));

    const GlyphTables tables
        = tablesOf({ { 0xD2BB, U'一', encodeGlyph(bitmapOf(font, 0xD2BB), layout) },
            { 0xD8AD, U'丨', encodeGlyph(bitmapOf(font, 0xD8AD), layout) } });
    QCOMPARE(writeBinFormat(tables).toHex(' '), (bytes("0002d2bbd8ad") + one + stroke).toHex(' '));

    FormatOptions options;
    options.layout = layout;
    const auto cEntries = [](const QByteArray& record) {
        QByteArrayList entries;
        for (char b : record)
            entries << "0x" + QByteArray(1, b).toHex().toUpper();
        return entries.join(',');
    };
    const QByteArray c = writeCFormat(tables, options);
    QVERIFY(c.contains("    /* 一 D2BBH */ {" + cEntries(one) + "},\n"));
    QVERIFY(c.contains("    /* 丨 D8ADH */ {" + cEntries(stroke) + "},\n"));
    QVERIFY(c.contains("\n * Layout: " + layoutOptions(layout) + ".\n"));

    const auto asmLines = [](const QByteArray& record) {
        QByteArray lines;
        for (int half = 0; half < 2; ++half) {
            QByteArrayList entries;
            for (char b : record.mid(16 * half, 16)) {
                QByteArray hex = QByteArray(1, b).toHex().toUpper();
                entries << (hex[0] > '9' ? "0" + hex : hex) + 'H';
            }
            lines += QByteArray(16, ' ') + "DB      " + entries.join(',') + '\n';
        }
        return lines;
    };
    const QByteArray assembler = writeAsmFormat(tables, options);
    QVERIFY(assembler.contains("\n; Layout: " + layoutOptions(layout) + ".\n"));
    QVERIFY(assembler.contains("; 一 D2BBH\nhzk16_D2BB:\n" + asmLines(one)));
    QVERIFY(assembler.contains("; 丨 D8ADH\nhzk16_D8AD:\n" + asmLines(stroke)));
}

namespace
{

// 12 x 12: dots at (row 0, column 0), (0, 11) and (11, 3). 24 x 24: at (0, 0), (0, 23), (12, 12)
// and (23, 0).
GlyphBitmap testGlyph(int size)
{
    GlyphBitmap glyph({ size, size });
    const int last = size - 1;
    glyph.set(0, 0);
    glyph.set(0, last);
    if (size == 12) {
        glyph.set(11, 3);
    } else {
        glyph.set(12, 12);
        glyph.set(23, 0);
    }
    return glyph;
}

// Bytes given as (index, value) pairs, the rest 0.
QByteArray sparse(qsizetype size, std::initializer_list<std::pair<int, quint8>> set, bool invert)
{
    QByteArray bytes(size, invert ? '\xFF' : '\0');
    for (const auto& [index, value] : set)
        bytes[index] = char(invert ? quint8(~value) : value);
    return bytes;
}

} // namespace

// A 12 x 12 and a 24 x 24 glyph in every layout, the bytes worked out by hand: rows of
// ceil(w / 8) bytes, pages of 8 rows (12 rows: a second page filled in its bits 0 to 3), columns
// of ceil(h / 8) bytes.
void TestLayout::otherSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("12 row") << 12 << sparse(24, { { 0, 0x80 }, { 1, 0x10 }, { 22, 0x10 } }, false);
    QTest::newRow("12 row reversed")
        << 12 << sparse(24, { { 0, 0x01 }, { 1, 0x08 }, { 22, 0x08 } }, false);
    QTest::newRow("12 page") << 12
                             << sparse(24, { { 0, 0x01 }, { 11, 0x01 }, { 15, 0x08 } }, false);
    QTest::newRow("12 page inverted")
        << 12 << sparse(24, { { 0, 0x01 }, { 11, 0x01 }, { 15, 0x08 } }, true);
    QTest::newRow("12 column") << 12
                               << sparse(24, { { 0, 0x01 }, { 7, 0x08 }, { 22, 0x01 } }, false);
    QTest::newRow("12 column reversed")
        << 12 << sparse(24, { { 0, 0x80 }, { 7, 0x10 }, { 22, 0x80 } }, false);
    QTest::newRow("24 row") << 24
                            << sparse(72, { { 0, 0x80 }, { 2, 0x01 }, { 37, 0x08 }, { 69, 0x80 } },
                                   false);
    QTest::newRow("24 row inverted")
        << 24 << sparse(72, { { 0, 0x80 }, { 2, 0x01 }, { 37, 0x08 }, { 69, 0x80 } }, true);
    QTest::newRow("24 page") << 24
                             << sparse(72,
                                    { { 0, 0x01 }, { 23, 0x01 }, { 36, 0x10 }, { 48, 0x80 } },
                                    false);
    QTest::newRow("24 page reversed")
        << 24 << sparse(72, { { 0, 0x80 }, { 23, 0x80 }, { 36, 0x08 }, { 48, 0x01 } }, false);
    QTest::newRow("24 column") << 24
                               << sparse(72,
                                      { { 0, 0x01 }, { 2, 0x80 }, { 37, 0x10 }, { 69, 0x01 } },
                                      false);
    QTest::newRow("24 column reversed inverted")
        << 24 << sparse(72, { { 0, 0x80 }, { 2, 0x01 }, { 37, 0x08 }, { 69, 0x80 } }, true);
}

void TestLayout::otherSizes()
{
    QFETCH(int, size);
    QFETCH(QByteArray, bytes);
    const Layout layout = layoutOf(QString::fromUtf8(QTest::currentDataTag()).sliced(3));
    const GlyphBitmap glyph = testGlyph(size);
    QCOMPARE(encodeGlyph(glyph, layout).toHex(' '), bytes.toHex(' '));
    QCOMPARE(decodeGlyph(bytes, { size, size }, layout), glyph);
}

// The writers print a table of another size as they print 16 x 16: the C header's record
// dimension, the binary sections, the assembler's DB lines, an HZK file of 24-byte records, and the
// preview's lines as high as the cell.
void TestLayout::otherSizesInWriters()
{
    const Layout pages { Scan::Page, false, false };
    const QByteArray twelve = encodeGlyph(testGlyph(12), pages);
    const GlyphTables tables = tablesOf({ { 0xB0A1, U'啊', twelve } }, { 12, 12 });
    FormatOptions options;
    options.layout = pages;
    const QByteArray c = writeCFormat(tables, options);
    QVERIFY(c.contains("/* The glyphs of 1 character from an HZK16 font file, 12 x 12 dots in 24 "
                       "bytes\n * each: two pages of 8 rows: bytes 0-11 are columns 0-11 of rows "
                       "0-7, bytes\n * 12-23 the same columns of rows 8-11 (from bit 0); the top "
                       "dot of each byte in\n * bit 0; an inked dot a set bit.\n"));
    QVERIFY(c.contains(
        "static const unsigned char hzk16_glyphs[HZK16_COUNT][HZK16_GLYPH_BYTES] = {\n    /* 啊 "
        "B0A1H */ {0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x01,"
        "0x00,0x00,0x00,0x08,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00},\n};\n"));
    // A size other than 16 x 16 is said first: "HZKS", then the width, the height and the bytes
    // of a glyph before the section.
    QCOMPARE(writeBinFormat(tables),
        QByteArray("HZKS") + QByteArray::fromHex("0c0c00180001b0a1") + twelve);
    QVERIFY(writeAsmFormat(tables, options)
                .contains("; 啊 B0A1H\nhzk16_B0A1:\n" + QByteArray(16, ' ')
                    + "DB      01H,00H,00H,00H,00H,00H,00H,00H,00H,00H,00H,01H,00H,00H,00H,08H\n"
                    + QByteArray(16, ' ') + "DB      00H,00H,00H,00H,00H,00H,00H,00H\n"));

    const QByteArray rows = encodeGlyph(testGlyph(12), Layout {});
    const QByteArray file
        = writeHzk16Format(tablesOf({ { 0xB0A1, U'啊', rows } }, { 12, 12 }).glyphs);
    // Zone 16, the first of B0A1, ends at 16 zones of 94 records of 24 bytes.
    QCOMPARE(file.size(), 16 * 94 * 24);
    QCOMPARE(file.mid(recordOffset(0xB0A1, 24), 24), rows);
    QCOMPARE(file.count('\0'), file.size() - 3);

    const QByteArray twentyFour = encodeGlyph(testGlyph(24), Layout {});
    const QByteArray header
        = writeCFormat(tablesOf({ { 0xB0A1, U'啊', twentyFour } }, { 24, 24 }), {});
    QVERIFY(header.contains("24 x 24 dots in 72 bytes\n * each: rows from the top, three bytes a "
                            "row (columns 0-7, 8-15, then 16-23),\n * the leftmost dot in bit 7"));
    QVERIFY(header.contains("#define HZK16_GLYPH_BYTES 72\n"));
    QVERIFY(header.contains(
        "[HZK16_COUNT][HZK16_GLYPH_BYTES] = {\n    /* 啊 B0A1H */ {0x80,0x00,0x01,"));

    // Lines as high as the cell: 12 rows, six of the terminal's.
    const std::vector<std::optional<GlyphBitmap>> items { testGlyph(12), std::nullopt,
        testGlyph(12) };
    const Composition composition = compose(items, 0, 0, 12);
    QCOMPARE(composition.height, 24);
    std::vector<quint8> dots;
    composition.drawLine(12, dots);
    QCOMPARE(dots.size(), std::size_t(12 * 12));
    QVERIFY(dots[0] && dots[11] && dots[11 * 12 + 3] && !dots[1]);
}

// Every layout read back gives the font file's dots, for every character of the table.
void TestLayout::roundTrip()
{
    const QList<quint16> codes = gb2312Codes();
    QCOMPARE(codes.size(), 7445);
    for (const Scan scan : { Scan::Row, Scan::Page, Scan::Column }) {
        for (const bool reverse : { false, true }) {
            for (const bool invert : { false, true }) {
                const Layout layout { scan, reverse, invert };
                for (quint16 code : codes) {
                    const GlyphBitmap dots = bitmapOf(font, code);
                    const GlyphBitmap back
                        = decodeGlyph(encodeGlyph(dots, layout), { 16, 16 }, layout);
                    if (back != dots)
                        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(code, 0, 16).arg(int(scan))));
                }
            }
        }
    }
}

// Half-width glyphs: 8 columns, two pages of 8 bytes in page scan, and back again.
void TestLayout::halfWidth()
{
    const QByteArray a = ascii.mid('A' * 16, 16);
    const GlyphBitmap letter = GlyphBitmap::fromRows({ 8, 16 }, a);
    QCOMPARE(encodeGlyph(letter, Layout {}).toHex(), a.toHex());
    // Unifont's A: rows 4 to 13 of the columns 1 to 6.
    QCOMPARE(encodeGlyph(letter, Layout { Scan::Page, false, false }).toHex(' '),
        QByteArray("00 80 60 10 10 60 80 00 00 3f 02 02 02 02 3f 00"));
    for (int c = 0x20; c <= 0x7E; ++c) {
        const GlyphBitmap dots = GlyphBitmap::fromRows({ 8, 16 }, ascii.mid(c * 16, 16));
        for (const Scan scan : { Scan::Row, Scan::Page, Scan::Column }) {
            const Layout layout { scan, c % 2 == 0, c % 3 == 0 };
            QCOMPARE(decodeGlyph(encodeGlyph(dots, layout), { 8, 16 }, layout), dots);
        }
    }
}

void TestLayout::displays()
{
    for (const char* name : { "ssd1306", "sh1106", "st7565", "uc1701", "pcd8544", "ks0108" })
        QCOMPARE(displayNamed(name)->layout, (Layout { Scan::Page, false, false }));
    QCOMPARE(displayNamed("ST7920")->layout, Layout {});
    QVERIFY(!displayNamed("ili9341"));
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
