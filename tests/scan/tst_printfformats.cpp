// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scan/printfformats.h"

#include <QStringList>
#include <QTest>

class TestPrintfFormats : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
};

void TestPrintfFormats::conversions_data()
{
    QTest::addColumn<QString>("text");
    // Each conversion as written, what it prints and at most how many ("?" where that cannot be
    // known), split by |.
    QTest::addColumn<QString>("conversions");

    QTest::newRow("a date: each field its width, a name unknown")
        << "%04d年%02d月%02d日 星期%s"
        << "%04d 0123456789- 4|%02d 0123456789- 2|%02d 0123456789- 2|%s ?";
    QTest::newRow("an int, unsigned and hexadecimal at their widest")
        << "%d %u %x %lld %#X"
        << "%d 0123456789- 11|%u 0123456789 10|%x 0123456789abcdefx 8|"
           "%lld 0123456789- 20|%#X 0123456789ABCDEFX 10";
    QTest::newRow("a float with a width, one without, and the per cent sign")
        << "温度 %5.1f℃ %.1f%%"
        << "%5.1f 0123456789.eE- 5|%.1f ?|%% % 1";
    QTest::newRow("a sign flag, a width given as *, a character")
        << "%+3d %*d %c"
        << "%+3d 0123456789-+ 3|%*d ?|%c ASCII 1";
    QTest::newRow("no conversion but %%: no format") << "电量 100%%"
                                                     << "";
    QTest::newRow("a % that begins no conversion: no format") << "电量 100%"
                                                              << "";
    QTest::newRow("text around a conversion that is cut off") << "%d%"
                                                              << "%d 0123456789- 11";
}

void TestPrintfFormats::conversions()
{
    QFETCH(QString, text);
    QFETCH(QString, conversions);
    const std::u32string characters = text.toStdU32String();
    QStringList found;
    for (const FormatConversion& c : printfConversions(characters)) {
        const QString written
            = QString::fromStdU32String(characters.substr(c.begin, c.end - c.begin));
        QString what = QString::fromUcs4(c.characters.data(), qsizetype(c.characters.size()));
        if (what.size() == 0x7F - 0x20)
            what = QStringLiteral("ASCII");
        found << (c.known ? QStringLiteral("%1 %2 %3").arg(written, what, QString::number(c.count))
                          : written + QStringLiteral(" ?"));
    }
    QCOMPARE(found.join(u'|'), conversions);
}

QTEST_GUILESS_MAIN(TestPrintfFormats)
#include "tst_printfformats.moc"
