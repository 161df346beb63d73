// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"
#include "common/types.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestCodePage936 : public QObject
{
    Q_OBJECT

private slots:
    void internalCode_data();
    void internalCode();
    void firstCharacterKeepsSurrogatePairs();
    void characterOfCode_data();
    void characterOfCode();
    void tablesAreTheCodec();
    void hexTexts();
};

void TestCodePage936::internalCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1: no code
    QTest::addColumn<QString>("codeText");

    QTest::newRow("啊") << QStringLiteral("啊") << 0xB0A1 << QStringLiteral("B0A1");
    QTest::newRow("ideographic space")
        << QStringLiteral("\u3000") << 0xA1A1 << QStringLiteral("A1A1");
    QTest::newRow("middle dot") << QStringLiteral("\u00B7") << 0xA1A4 << QStringLiteral("A1A4");
    QTest::newRow("em dash") << QStringLiteral("\u2014") << 0xA1AA << QStringLiteral("A1AA");
    QTest::newRow("horizontal bar") << QStringLiteral("\u2015") << 0xA844 << QStringLiteral("A844");
    QTest::newRow("丂") << QStringLiteral("丂") << 0x8140 << QStringLiteral("8140");
    QTest::newRow("euro sign") << QStringLiteral("\u20AC") << 0x80 << QStringLiteral("80");
    QTest::newRow("a") << QStringLiteral("a") << 0x61 << QStringLiteral("61");
    QTest::newRow("first of two") << QStringLiteral("啊a") << 0xB0A1 << QStringLiteral("B0A1");
    QTest::newRow("yen sign") << QStringLiteral("\u00A5") << -1 << QString();
    QTest::newRow("emoji") << QStringLiteral("\U0001F600") << -1 << QString();
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << -1 << QString();
    QTest::newRow("lone low surrogate then 啊")
        << (QChar(0xDE00) + QStringLiteral("啊")) << -1 << QString();
    QTest::newRow("empty") << QString() << -1 << QString();
}

void TestCodePage936::internalCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, codeText);

    const std::optional<InternalCode> found = internalCodeOf(text);
    QCOMPARE(found.has_value(), code >= 0);
    if (found) {
        QCOMPARE(int(*found), code);
        QCOMPARE(::codeText(*found), codeText);
    }
}

void TestCodePage936::firstCharacterKeepsSurrogatePairs()
{
    const QString emoji = QStringLiteral("\U0001F600");
    QCOMPARE(firstCharacter(emoji + QStringLiteral("啊")).toString(), emoji);
    QCOMPARE(firstCharacter(QStringLiteral("啊吧")).toString(), QStringLiteral("啊"));
    QCOMPARE(firstCharacter(QString(QChar(0xD83D)) + u'a').size(), 1);
    QVERIFY(firstCharacter(QString()).isEmpty());
}

void TestCodePage936::characterOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("B0A1") << 0xB0A1 << QStringLiteral("啊");
    QTest::newRow("A1A1") << 0xA1A1 << QStringLiteral("\u3000");
    QTest::newRow("A844") << 0xA844 << QStringLiteral("\u2015");
    QTest::newRow("8140") << 0x8140 << QStringLiteral("丂");
    QTest::newRow("unassigned FF40") << 0xFF40 << QString();
}

void TestCodePage936::characterOfCode()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QCOMPARE(characterOf(static_cast<InternalCode>(code)), character);
}

// The tables the build read agree with Qt's codec as this run has it, for every code and every
// character: each double-byte code decodes to its character alone, and each character encodes
// to its code, or fails where it has none.
void TestCodePage936::tablesAreTheCodec()
{
    // A converter's error is sticky: a new one after each.
    std::optional<QStringDecoder> decoder;
    int wrongCharacters = 0;
    for (int code = 0x8100; code <= 0xFFFF; ++code) {
        if (!decoder)
            decoder.emplace("GBK", QStringConverter::Flag::Stateless);
        QVERIFY(decoder->isValid());
        const char bytes[2] = { char(code >> 8), char(code & 0xFF) };
        const QString text = decoder->decode(QByteArrayView(bytes, 2));
        const bool one
            = !decoder->hasError() && text.size() == 1 && text[0] != QChar::ReplacementCharacter;
        if (decoder->hasError())
            decoder.reset();
        if (characterOf(InternalCode(code)) != (one ? text : QString()) && ++wrongCharacters < 5)
            qWarning("%04X: the table and the codec differ", code);
    }
    QCOMPARE(wrongCharacters, 0);

    std::optional<QStringEncoder> encoder;
    int wrongCodes = 0;
    for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 0x3F) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (!encoder)
            encoder.emplace("GBK", QStringConverter::Flag::Stateless);
        const QString character = QString::fromUcs4(&c, 1);
        const QByteArray bytes = encoder->encode(character);
        std::optional<InternalCode> code;
        if (encoder->hasError())
            encoder.reset();
        else if (bytes.size() == 1)
            code = quint8(bytes[0]);
        else if (bytes.size() == 2)
            code = InternalCode(quint8(bytes[0]) << 8 | quint8(bytes[1]));
        if (internalCodeOf(character) != code && ++wrongCodes < 5)
            qWarning("U+%04X: the table and the codec differ", unsigned(c));
    }
    QCOMPARE(wrongCodes, 0);
}

void TestCodePage936::hexTexts()
{
    QCOMPARE(hexByteText(0x00), QStringLiteral("00"));
    QCOMPARE(hexByteText(0x0F), QStringLiteral("0F"));
    QCOMPARE(hexByteText(0xB0), QStringLiteral("B0"));
    QCOMPARE(hexByteText(0xFF), QStringLiteral("FF"));
}

QTEST_GUILESS_MAIN(TestCodePage936)
#include "tst_codepage936.moc"
