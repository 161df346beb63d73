// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "strings/gb2312strings.h"
#include "strings/literaltext.h"

#include <QByteArrayList>
#include <QTest>

class TestGb2312Strings : public QObject
{
    Q_OBJECT

private slots:
    void gb2312Strings_data();
    void gb2312Strings();
    void literalCharacters_data();
    void literalCharacters();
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

// The characters of a literal's body as the compiler reads them, which fit measures.
void TestGb2312Strings::literalCharacters_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<SourceEncoding>("encoding");
    QTest::addColumn<StringKind>("kind");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<ExecutionCharset>("charset");
    const SourceEncoding utf8 = SourceEncoding::Utf8;
    const StringKind c = StringKind::CLiteral;
    const ExecutionCharset detect = ExecutionCharset::Detect;
    QTest::newRow("escapes") << QByteArray(R"(\u6E29\n\x41\101\"\\\t)") << utf8 << c
                             << QStringLiteral("温\nAA\"\\") << detect;
    QTest::newRow("a backslash before a line break joins the lines")
        << QByteArray("温\\\r\n度\\\n丂") << utf8 << c << QStringLiteral("温度丂") << detect;
    QTest::newRow("GB2312 bytes, as gb2312 writes them")
        << QByteArray(R"(\xCE\xC2\xB6\xC8: 25\xA1\xE6)") << utf8 << c << QStringLiteral("温度: 25℃")
        << detect;
    QTest::newRow("UTF-8 bytes") << QByteArray(R"(\xe6\xb8\xa9\xe5\xba\xa6)") << utf8 << c
                                 << QStringLiteral("温度") << detect;
    // GB2312's 一 (D2 BB) is UTF-8's U+04BB: where every run of the literal is UTF-8, UTF-8 it is.
    QTest::newRow("runs that are UTF-8 and GB2312's codes both: UTF-8")
        << QByteArray(R"(\xD2\xBB \xC3\x97 \xCE\xB1 \xE6\xB8\xA9\xE5\xBA\xA6)") << utf8 << c
        << QStringLiteral("\u04BB × α 温度") << detect;
    QTest::newRow("one run that is not UTF-8: all of the literal GBK")
        << QByteArray(R"(\xD2\xBB \xB6\xC8)") << utf8 << c << QStringLiteral("一 度") << detect;
    QTest::newRow("--exec-charset gbk") << QByteArray(R"(\xD2\xBB\xE6\xB8)") << utf8 << c
                                        << QStringLiteral("一娓") << ExecutionCharset::Gbk;
    QTest::newRow("--exec-charset utf-8: what is not UTF-8 encodes nothing, and is left out")
        << QByteArray(R"(\xCE\xC2\xe6\xb8\xa9)") << utf8 << c << QStringLiteral("温")
        << ExecutionCharset::Utf8;
    // Together CE C2 is 温; a tab between them leaves two bytes that encode nothing.
    QTest::newRow("an escape of a control character ends a run")
        << QByteArray(R"(\xCE\t\xC2)") << utf8 << c << QString() << detect;
    QTest::newRow("a file in GBK") << QByteArray("\xCE\xC2\\n1") << SourceEncoding::Gbk << c
                                   << QStringLiteral("温\n1") << detect;
    QTest::newRow("an escape cut short, and bytes of neither left out")
        << QByteArray(R"(\u6E\xFF)") << utf8 << c << QStringLiteral("\uFFFD") << detect;
    QTest::newRow("a raw string keeps its backslashes; CR LF reads as LF")
        << QByteArray("温\\n\r\n度") << utf8 << StringKind::CRawLiteral
        << QStringLiteral("温\\n\n度") << detect;
}

void TestGb2312Strings::literalCharacters()
{
    QFETCH(QByteArray, body);
    QFETCH(SourceEncoding, encoding);
    QFETCH(StringKind, kind);
    QFETCH(QString, characters);
    QFETCH(ExecutionCharset, charset);
    const std::u32string read = ::literalCharacters(body, encoding, kind, charset);
    QCOMPARE(QString::fromUcs4(read.data(), qsizetype(read.size())), characters);
}

QTEST_GUILESS_MAIN(TestGb2312Strings)
#include "tst_gb2312strings.moc"
