// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "gb2312.h"
#include "tool/formats/formats.h"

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

Glyph glyphOf(const QByteArray& font, InternalCode code, char32_t character)
{
    Glyph glyph { code, character, {} };
    std::copy_n(font.constData() + recordOffset(code), GlyphBytes, glyph.pattern.begin());
    return glyph;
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
    const Glyph glyphOne = glyphOf(font, 0xD2BB, U'一');
    const Glyph glyphStroke = glyphOf(font, 0xD8AD, U'丨');
    QCOMPARE(laidOut(glyphOne, layout).toHex(' '), one.toHex(' '));
    QCOMPARE(laidOut(glyphStroke, layout).toHex(' '), stroke.toHex(' '));

    const GlyphTables tables { { glyphOne, glyphStroke }, {}, false };
    QCOMPARE(writeBinFormat(tables, layout).toHex(' '),
        (bytes("0002d2bbd8ad") + one + stroke).toHex(' '));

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
                    const Dots dots = dotsOfRecord(font.mid(recordOffset(code), GlyphBytes));
                    const Dots back = decodeDots(encodeDots(dots, layout), 16, layout);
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
    const HalfGlyph glyph { 'A', {} };
    HalfGlyph letter = glyph;
    std::copy(a.begin(), a.end(), letter.pattern.begin());
    QCOMPARE(laidOut(letter, Layout {}).toHex(), a.toHex());
    // Unifont's A: rows 4 to 13 of the columns 1 to 6.
    QCOMPARE(laidOut(letter, Layout { Scan::Page, false, false }).toHex(' '),
        QByteArray("00 80 60 10 10 60 80 00 00 3f 02 02 02 02 3f 00"));
    for (int c = 0x20; c <= 0x7E; ++c) {
        const Dots dots = dotsOfRecord(ascii.mid(c * 16, 16));
        QCOMPARE(dots.width, 8);
        for (const Scan scan : { Scan::Row, Scan::Page, Scan::Column }) {
            const Layout layout { scan, c % 2 == 0, c % 3 == 0 };
            QCOMPARE(decodeDots(encodeDots(dots, layout), 8, layout), dots);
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
