// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"
#include "common/types.h"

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

void TestCodePage936::hexTexts()
{
    QCOMPARE(hexByteText(0x00), QStringLiteral("00"));
    QCOMPARE(hexByteText(0x0F), QStringLiteral("0F"));
    QCOMPARE(hexByteText(0xB0), QStringLiteral("B0"));
    QCOMPARE(hexByteText(0xFF), QStringLiteral("FF"));
}

QTEST_GUILESS_MAIN(TestCodePage936)
#include "tst_codepage936.moc"
