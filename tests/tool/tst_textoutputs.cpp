// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tool/formats/gb2312strings.h"
#include "tool/formats/preview.h"

#include <QByteArrayList>
#include <QTest>

class TestTextOutputs : public QObject
{
    Q_OBJECT

private slots:
    void gb2312Strings_data();
    void gb2312Strings();
    void composition();
    void terminal();
};

void TestTextOutputs::gb2312Strings_data()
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
    QTest::newRow("GBK") << QByteArray("\xCE\xC2\x31") << SourceEncoding::Gbk << c
                         << QByteArray(R"("\xCE\xC2" "1")") << QByteArray("温1")
                         << QByteArrayList {};
    QTest::newRow("trigraphs: the second question mark of every two escaped")
        << QByteArray("温??/ ??=???") << utf8 << StringKind::Text
        << QByteArray(R"("\xCE\xC2?\?/ ?\?=?\?\?")") << QByteArray("温??/ ??=???")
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
void TestTextOutputs::gb2312Strings()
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
            whole.literal += converter.out.literal;
            whole.comment += converter.out.comment;
            whole.errors.insert(
                whole.errors.end(), converter.out.errors.begin(), converter.out.errors.end());
            converter.out.literal.clear();
            converter.out.comment.clear();
            converter.out.errors.clear();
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
        QVERIFY(converter.out.beyondAscii);
    }
    QCOMPARE(convertString(source, encoding, kind, SourcePosition { 3, 11 }).literal, literal);
}

namespace
{

Dots block(int width)
{
    Dots dots;
    dots.width = width;
    dots.rows.fill(width == 16 ? 0xFFFF : 0xFF00);
    return dots;
}

} // namespace

// Glyphs side by side; on a screen, lines break at its width, and what passes its edges is
// measured.
void TestTextOutputs::composition()
{
    const std::vector<std::optional<Dots>> items
        = { block(16), block(8), std::nullopt, block(16), block(16), block(8) };
    const Composition free = compose(items);
    QCOMPARE(free.screen.width, 40);
    QCOMPARE(free.screen.height, 32);
    QVERIFY(free.screen.at(23, 0) && !free.screen.at(24, 0) && free.screen.at(39, 16));
    QVERIFY(!free.screen.at(16, 16) == false && !free.screen.at(39, 0));

    const Composition narrow = compose(items, 32, 40);
    QCOMPARE(narrow.screen.width, 32);
    QCOMPARE(narrow.screen.height, 40);
    // The second line's third glyph goes to a third line, which passes the bottom by 8 dots.
    QVERIFY(narrow.screen.at(31, 16) && narrow.screen.at(7, 39) && !narrow.screen.at(8, 39));
    QCOMPARE(narrow.overflowBottom, 8);
    QCOMPARE(narrow.overflowRight, 0);
    QCOMPARE(compose({ block(16) }, 10, 16).overflowRight, 6);
}

void TestTextOutputs::terminal()
{
    Dots dots;
    dots.width = 8;
    dots.rows[0] = 0xC000; // ##......
    dots.rows[1] = 0x8000; // #.......
    dots.rows[3] = 0x4000; // .#......
    const Composition composition = compose({ dots }, 4, 4);
    QCOMPARE(terminalPicture(composition.screen, true),
        QByteArray("┌────┐\n"
                   "│█▀  │\n"
                   "│ ▄  │\n"
                   "└────┘\n"));
    QCOMPARE(terminalPicture(compose({ dots }).screen, false), QByteArray("█▀\n ▄\n\n\n\n\n\n\n"));
    QCOMPARE(composition.overflowRight, 4);
    QCOMPARE(composition.overflowBottom, 12);
}

QTEST_GUILESS_MAIN(TestTextOutputs)
#include "tst_textoutputs.moc"
