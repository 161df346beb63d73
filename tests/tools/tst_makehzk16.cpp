// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The glyph bitmaps of unifont.hex by code point, as hexadecimal text.
QHash<uint, QByteArray> unifontBitmaps()
{
    QHash<uint, QByteArray> bitmaps;
    QFile file(QStringLiteral(UNIFONT_HEX));
    if (!file.open(QIODevice::ReadOnly))
        return bitmaps;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(':');
        if (fields.size() == 2)
            bitmaps.insert(fields[0].toUInt(nullptr, 16), fields[1]);
    }
    return bitmaps;
}

QByteArray record(const QByteArray& font, int code)
{
    const int zone = (code >> 8) - 0xA0;
    const int position = (code & 0xFF) - 0xA0;
    return font.mid(((zone - 1) * 94 + (position - 1)) * 32, 32);
}

} // namespace

class TestMakeHzk16 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void records_data();
    void records();
    void unassignedCellsAreBlank();
    void asciiRecords();
    void badInputStops_data();
    void badInputStops();

private:
    QByteArray font;
    QHash<uint, QByteArray> bitmaps;
};

void TestMakeHzk16::initTestCase()
{
    QFile file(QStringLiteral(FONT_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    font = file.readAll();
    QCOMPARE(font.size(), 282752);
    bitmaps = unifontBitmaps();
    QVERIFY(!bitmaps.isEmpty());
}

void TestMakeHzk16::records_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<bool>("halfWidth");

    QTest::newRow("啊 B0A1") << 0xB0A1 << 0x554Au << false;
    QTest::newRow("ideographic space A1A1") << 0xA1A1 << 0x3000u << false;
    QTest::newRow("middle dot A1A4") << 0xA1A4 << 0x00B7u << true;
    QTest::newRow("em dash A1AA") << 0xA1AA << 0x2014u << true;
    QTest::newRow("齄 F7FE") << 0xF7FE << 0x9F44u << false;
    QTest::newRow("一 D2BB") << 0xD2BB << 0x4E00u << false;
}

void TestMakeHzk16::records()
{
    QFETCH(int, code);
    QFETCH(uint, codePoint);
    QFETCH(bool, halfWidth);

    QCOMPARE(characterOf(code).toUcs4().value(0), codePoint);
    const QByteArray bitmap = QByteArray::fromHex(bitmaps.value(codePoint));
    QCOMPARE(bitmap.size(), halfWidth ? 16 : 32);
    QByteArray expected = bitmap;
    if (halfWidth) {
        // Each 8-dot row stands in the left half of its 16-dot row.
        expected.clear();
        for (char row : bitmap)
            expected.append(row).append('\0');
    }
    QCOMPARE(record(font, code).toHex(' '), expected.toHex(' '));
}

void TestMakeHzk16::unassignedCellsAreBlank()
{
    // Zone 10 onwards up to zone 15 and zones 88 to 94 hold no GB2312 character.
    QCOMPARE(record(font, 0xAAA1), QByteArray(32, '\0'));
    QCOMPARE(record(font, 0xFEFE), QByteArray(32, '\0'));
}

// The half-width file: Unifont's glyph for each printable ASCII character, a byte a row, and
// blank records for every other byte.
void TestMakeHzk16::asciiRecords()
{
    QFile file(QStringLiteral(ASCII_FONT_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ascii = file.readAll();
    QCOMPARE(ascii.size(), 4096);
    for (int c = 0; c < 256; ++c) {
        const QByteArray expected = c >= 0x20 && c <= 0x7E
            ? QByteArray::fromHex(bitmaps.value(uint(c)))
            : QByteArray(16, '\0');
        QCOMPARE(ascii.mid(c * 16, 16).toHex(' '), expected.toHex(' '));
    }
    // 'A', as Unifont draws it.
    QCOMPARE(ascii.mid(0x41 * 16, 16).toHex(), QByteArray("0000000018242442427e424242420000"));
}

void TestMakeHzk16::badInputStops_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");

    QTest::newRow("short bitmap") << QByteArray("0041:0000\n")
                                  << QStringLiteral("bad.hex:1: not a Unifont glyph line");
    QTest::newRow("no colon on line 2")
        << QByteArray("0041:00000000000000000000000000000000\n0042\n")
        << QStringLiteral("bad.hex:2: not a Unifont glyph line");
    QTest::newRow("not hexadecimal") << QByteArray("00G1:00000000000000000000000000000000\n")
                                     << QStringLiteral("bad.hex:1: not a Unifont glyph line");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("bad.hex: holds no glyph");
}

void TestMakeHzk16::badInputStops()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QFile hex(dir.filePath(QStringLiteral("bad.hex")));
    QVERIFY(hex.open(QIODevice::WriteOnly));
    hex.write(contents);
    hex.close();

    QProcess generator;
    generator.setWorkingDirectory(dir.path());
    generator.start(QStringLiteral(MAKEHZK16),
        { QStringLiteral("bad.hex"), QStringLiteral("out"), QStringLiteral("out-ascii") });
    QVERIFY(generator.waitForFinished());
    QCOMPARE(generator.exitCode(), 1);
    QVERIFY2(
        QString::fromUtf8(generator.readAllStandardError()).contains(message), qPrintable(message));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out-ascii"))));
}

QTEST_GUILESS_MAIN(TestMakeHzk16)
#include "tst_makehzk16.moc"
