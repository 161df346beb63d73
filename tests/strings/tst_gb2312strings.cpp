// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "strings/gb2312strings.h"

#include <QByteArrayList>
#include <QTest>

class TestGb2312Strings : public QObject
{
    Q_OBJECT

private slots:
    void gb2312Strings_data();
    void gb2312Strings();
};

void TestGb2312Strings::gb2312Strings_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<SourceEncoding>("encoding");
    QTest::addColumn<StringKind>("kind");
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArrayList>("errors");

    const SourceEncoding utf8 = SourceEncoding::Utf8;
    const StringKind c = StringKind::CLiteral;
    QTest::newRow("characters and ASCII")
        << QByteArray("温度: 25℃") << utf8 << c << QByteArray(R"("\xCE\xC2\xB6\xC8: 25\xA1\xE6")")
        << QByteArray("温度: 25℃") << QByteArrayList {};
    QTest::newRow("a hexadecimal digit after a character is split off")
        << QByteArray("度C") << utf8 << c << QByteArray(R"("\xB6\xC8" "C")") << QByteArray("度C")
        << QByteArrayList {};
    QTest::newRow("escapes as written, a universal character name as its character")
        << QByteArray(R"(\u6E29\n\x41BC\"度)") << utf8 << c
        << QByteArray(R"("\xCE\xC2\n\x41BC\"\xB6\xC8")") << QByteArray(R"(\u6E29\n\x41BC\"度)")
        << QByteArrayList {};
    QTest::newRow("a raw string's body, its quotes and backslashes escaped")
        << QByteArray("温\"\\\n度") << utf8 << StringKind::CRawLiteral
        << QByteArray(R"("\xCE\xC2\"\\\n\xB6\xC8")") << QByteArray("温\"\\\\n度")
        << QByteArrayList {};
    QTest::newRow("a line of text")
        << QByteArray("温 \"*/\"\r") << utf8 << StringKind::Text
        << QByteArray(R"("\xCE\xC2 \"*/\"")") << QByteArray("温 \"*\\/\"") << QByteArrayList {};
    // A GBK file's comment is in GBK too, as the rest of the file.
    QTest::newRow("GBK") << QByteArray("\xCE\xC2\x31") << SourceEncoding::Gbk << c
                         << QByteArray(R"("\xCE\xC2" "1")")
                         << QByteArray("\xCE\xC2"
                                       "1")
                         << QByteArrayList {};
    QTest::newRow("trigraphs: the second question mark of every two escaped") << QByteArray(
        "温??"
        "/ ??"
        "=???") << utf8 << StringKind::Text << QByteArray(R"("\xCE\xC2?\?/ ?\?=?\?\?")")
                                                                              << QByteArray("温??"
                                                                                            "/ ??"
                                                                                            "=???")
                                                                              << QByteArrayList {};
    QTest::newRow("a NUL byte as an escape of three digits")
        << QByteArray("温\0"
                      "1",
               3 + 2)
        << utf8 << c << QByteArray(R"("\xCE\xC2\0001")") << QByteArray("温1") << QByteArrayList {};
    QTest::newRow("a backslash and CR LF join the lines")
        << QByteArray("温\\\r\n度\\\n丂") << utf8 << c << QByteArray(R"("\xCE\xC2\xB6\xC8")")
        << QByteArray("温度丂") << QByteArrayList { "5:1 '丂' (U+4E02) has no GB2312 code" };
    QTest::newRow("CR LF in a raw string as LF; a CR that ends a line dropped")
        << QByteArray("温\r\n丂\r\r") << utf8 << StringKind::CRawLiteral
        << QByteArray(R"("\xCE\xC2\n\r")") << QByteArray("温\\n丂")
        << QByteArrayList { "4:1 '丂' (U+4E02) has no GB2312 code" };
    QTest::newRow("no GB2312 code")
        << QByteArray("a丂€") << utf8 << c << QByteArray("\"a\"") << QByteArray("a丂€")
        << QByteArrayList { "3:12 '丂' (U+4E02) has no GB2312 code",
               "3:15 '€' (U+20AC) has no GB2312 code" };
}

// Strings whose first byte stands at 3:11, converted whole and in parts of 1, 2 and 3 bytes,
// with what is made taken away after each part.
void TestGb2312Strings::gb2312Strings()
{
    QFETCH(QByteArray, source);
    QFETCH(SourceEncoding, encoding);
    QFETCH(StringKind, kind);
    QFETCH(QByteArray, literal);
    QFETCH(QByteArray, comment);
    QFETCH(QByteArrayList, errors);

    for (int part : { 0, 1, 2, 3 }) {
        StringConverter converter;
        converter.begin(encoding, kind, SourcePosition { 3, 11 });
        ConvertedString whole;
        const auto take = [&] {
            whole.literal += QByteArray::fromStdString(converter.literal);
            whole.comment += QByteArray::fromStdString(converter.comment);
            whole.errors.insert(
                whole.errors.end(), converter.errors.begin(), converter.errors.end());
            converter.literal.clear();
            converter.comment.clear();
            converter.errors.clear();
        };
        const qsizetype step = part == 0 ? source.size() : part;
        for (qsizetype i = 0; i < source.size(); i += step) {
            converter.feed(source.constData() + i, std::min(step, source.size() - i));
            take();
        }
        converter.end();
        take();
        QCOMPARE(whole.literal, literal);
        QCOMPARE(whole.comment, comment);
        QByteArrayList actual;
        for (const ConvertedString::Error& e : whole.errors) {
            actual << QByteArray::number(e.position.line) + ':'
                    + QByteArray::number(e.position.column) + ' ' + e.message.toUtf8();
        }
        QCOMPARE(actual, errors);
        QVERIFY(converter.beyondAscii);
    }
    QCOMPARE(convertString(source, encoding, kind, SourcePosition { 3, 11 }).literal, literal);
}

QTEST_GUILESS_MAIN(TestGb2312Strings)
#include "tst_gb2312strings.moc"
