// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scan/sourcescanner.h"

#include <QByteArrayList>
#include <QTest>

namespace
{

// Each character found as "U+6E29 1:2".
class Found : public CharacterSink
{
public:
    void found(char32_t character, SourcePosition position) override
    {
        list << "U+" + QByteArray::number(character, 16).toUpper() + ' '
                + QByteArray::number(position.line) + ':' + QByteArray::number(position.column);
    }
    QByteArrayList list;
};

// Feeds text to the scanner in blocks of blockSize bytes (all at once for 0), and ends it.
bool feedInBlocks(SourceScanner& scanner, const QByteArray& text, int blockSize)
{
    const qsizetype step = blockSize == 0 ? std::max<qsizetype>(text.size(), 1) : blockSize;
    for (qsizetype i = 0; i < text.size(); i += step) {
        if (!scanner.feed(text.constData() + i, std::min(step, text.size() - i)))
            return false;
    }
    return scanner.finish();
}

// Scans text in blocks of blockSize bytes (all at once for 0); the characters found, then the
// error with its place, if any.
QByteArrayList scan(
    SourceSyntax syntax, SourceEncoding encoding, const QByteArray& text, int blockSize)
{
    Found sink;
    SourceScanner scanner(syntax, encoding, sink);
    if (!feedInBlocks(scanner, text, blockSize)) {
        sink.list << QByteArray::number(scanner.errorPosition().line) + ':'
                + QByteArray::number(scanner.errorPosition().column) + ": "
                + scanner.error().toUtf8();
    }
    return sink.list;
}

// Each literal as "1:5 raw: BYTES" (a "+" before one joined to the one before), each warning as
// "warning 1:3: MESSAGE", in the order told.
class Told : public LiteralSink, public WarningSink
{
public:
    void literalBegins(SourcePosition position, bool raw, bool joined) override
    {
        current = list.size();
        list << (joined ? "+" : "") + QByteArray::number(position.line) + ':'
                + QByteArray::number(position.column) + (raw ? " raw: " : ": ");
    }
    void literalBytes(const char* data, qsizetype size) override
    {
        list[current].append(data, size);
    }
    void literalEnds() override { list[current] += '|'; }
    void warning(SourcePosition position, const QString& message) override
    {
        list << "warning " + QByteArray::number(position.line) + ':'
                + QByteArray::number(position.column) + ": " + message.toUtf8();
    }
    QByteArrayList list;
    qsizetype current = 0;
};

// Each literal's characters as "1:5: CHARACTERS|" (a "+" before one joined to the one before, a
// "~" after one cut at the limit), each control character left out as "control U+0009 1:7", each
// escape of bytes that encode nothing as "undecoded CE C2 in GBK 1:3", in the order told.
class Characters : public LiteralSink
{
public:
    explicit Characters(qsizetype limit)
        : limit(limit)
    {
    }
    bool wantsCharacters() const override { return true; }
    void literalsRead(LiteralBatch& batch) override { visitEvents(batch, *this); }
    void begins(SourcePosition position, bool, bool joined)
    {
        begun = (joined ? "+" : "") + place(position) + ": ";
    }
    qsizetype literalLimit() const override { return limit; }
    void ends(std::u32string_view characters, qsizetype, bool cut)
    {
        list << begun + QString::fromUcs4(characters.data(), qsizetype(characters.size())).toUtf8()
                + (cut ? "~" : "") + '|';
    }
    void control(char32_t character, SourcePosition position)
    {
        list << "control U+" + QByteArray::number(character, 16).toUpper().rightJustified(4, '0')
                + ' ' + place(position);
    }
    void undecoded(QByteArrayView bytes, bool utf8, SourcePosition position)
    {
        list << "undecoded " + bytes.toByteArray().toHex(' ').toUpper()
                + (utf8 ? " in UTF-8 " : " in GBK ") + place(position);
    }
    QByteArrayList list;

private:
    static QByteArray place(SourcePosition position)
    {
        return QByteArray::number(position.line) + ':' + QByteArray::number(position.column);
    }
    qsizetype limit;
    QByteArray begun;
};

} // namespace

class TestSourceScanner : public QObject
{
    Q_OBJECT

private slots:
    void scanning_data();
    void scanning();
    void literalsAndWarnings_data();
    void literalsAndWarnings();
    void literalCharacters_data();
    void literalCharacters();
    void literalLimit();
    void cSourceNames();
    void notShownMarks();
};

void TestSourceScanner::scanning_data()
{
    QTest::addColumn<SourceSyntax>("syntax");
    QTest::addColumn<SourceEncoding>("encoding");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("expected");

    const SourceSyntax c = SourceSyntax::CLiterals;
    const SourceSyntax all = SourceSyntax::AllText;
    const SourceEncoding utf8 = SourceEncoding::Utf8;
    const SourceEncoding gbk = SourceEncoding::Gbk;

    // Columns count bytes: 温 takes three in UTF-8, two in GBK.
    QTest::newRow("string, columns in bytes") << c << utf8 << QByteArray("s = \"温度\";")
                                              << QByteArrayList { "U+6E29 1:6", "U+5EA6 1:9" };
    QTest::newRow("comments are left out")
        << c << utf8 << QByteArray("// 注释 \"温\"\n/* 块\n 注 */ x = '度'; /**/ \"湿\"")
        << QByteArrayList { "U+5EA6 3:14", "U+6E7F 3:26" };
    QTest::newRow("every text is taken whole") << all << utf8 << QByteArray("// 注\nx\t温")
                                               << QByteArrayList { "U+6CE8 1:4", "U+6E29 2:3" };
    QTest::newRow("prefixes") << c << utf8 << QByteArray("L\"温\" u\"度\" U'湿' u8\"电\"")
                              << QByteArrayList { "U+6E29 1:3", "U+5EA6 1:10", "U+6E7F 1:17",
                                     "U+7535 1:25" };
    QTest::newRow("raw strings hold quotes and backslashes")
        << c << utf8 << QByteArray("R\"x(压 \")\" \\ 设)x\" /* 置 */ u8R\"(确\n认)\"")
        << QByteArrayList { "U+538B 1:5", "U+8BBE 1:15", "U+786E 1:37", "U+8BA4 2:1" };
    QTest::newRow("not a raw string behind a longer name")
        << c << utf8 << QByteArray("FOOR\"(温\" \"度\"")
        << QByteArrayList { "U+6E29 1:7", "U+5EA6 1:13" };
    QTest::newRow("escapes, universal character names")
        << c << utf8 << QByteArray(R"("\"温\\" "\u6E7F\U00005EA6\u12" "\x41度")")
        << QByteArrayList { "U+6E29 1:4", "U+6E7F 1:12", "U+5EA6 1:18" };
    // A literal's escaped bytes are UTF-8 where all its runs are, else GBK; each character stands
    // at the escape of its first byte.
    QTest::newRow("escaped bytes beyond ASCII")
        << c << utf8 << QByteArray(R"("\xE6\xB8\xA9\345\272\246" "\xCA\xD6x\xB6\xAF" '\xCE')")
        << QByteArrayList { "U+6E29 1:2", "U+5EA6 1:14", "U+624B 1:29", "U+52A8 1:38" };
    QTest::newRow("each character once, at its first use")
        << all << utf8 << QByteArray("温度\n温度湿")
        << QByteArrayList { "U+6E29 1:1", "U+5EA6 1:4", "U+6E7F 2:7" };
    QTest::newRow("a line comment goes on behind a backslash")
        << c << utf8 << QByteArray("// 注 \\\r\n \"认\"\n\"返\"")
        << QByteArrayList { "U+8FD4 3:2" };
    QTest::newRow("a literal goes on behind a backslash and CR LF")
        << c << utf8 << QByteArray("\"温\\\r\n度\"\r\n\"湿\"")
        << QByteArrayList { "U+6E29 1:2", "U+5EA6 2:1", "U+6E7F 3:2" };
    QTest::newRow("digit separators are no character literals")
        << c << utf8 << QByteArray("n = 1'000'000; \"回\"") << QByteArrayList { "U+56DE 1:17" };
    // However far back the number or the name reaches, and however the text is cut.
    QTest::newRow("a long number's separators, a long name's character literal")
        << c << utf8
        << QByteArray("n = 1000000000000000000000'000; x = L'温' u_abcdefghijklmnopq1'度'")
        << QByteArrayList { "U+6E29 1:39", "U+5EA6 1:65" };
    QTest::newRow("a literal ends at its line's end")
        << c << utf8 << QByteArray("\"温\n度 '\n\"湿\"")
        << QByteArrayList { "U+6E29 1:2", "U+6E7F 3:2" };
    QTest::newRow("a byte order mark is no character")
        << all << utf8 << QByteArray("\xEF\xBB\xBF温") << QByteArrayList { "U+6E29 1:4" };
    QTest::newRow("GBK: a trail byte 0x5C is no backslash")
        << c << gbk << QByteArray("\"\x81\x5C\" \"\xCE\xC2\" \x80 \"\x80\"")
        << QByteArrayList { "U+4E57 1:2", "U+6E29 1:7", "U+20AC 1:14" };
    QTest::newRow("GBK: every text")
        << all << gbk << QByteArray("a\n\xB0\xA1") << QByteArrayList { "U+554A 2:1" };

    QTest::newRow("UTF-8: a stray continuation byte")
        << all << utf8 << QByteArray("ab\n温\x80")
        << QByteArrayList { "U+6E29 2:1",
               "2:4: invalid UTF-8: byte 0x80 cannot begin a character" };
    QTest::newRow("UTF-8: a character broken off")
        << c << utf8 << QByteArray("\"\xE6\xB8(\"")
        << QByteArrayList {
               "1:2: invalid UTF-8: the character that byte 0xE6 begins is broken off by byte 0x28"
           };
    QTest::newRow("UTF-8: an overlong form")
        << all << utf8 << QByteArray("\xC0\xAF")
        << QByteArrayList { "1:1: invalid UTF-8: byte 0xC0 cannot begin a character" };
    QTest::newRow("UTF-8: an overlong three-byte form")
        << all << utf8 << QByteArray("x\xE0\x80\xAF")
        << QByteArrayList { "1:2: invalid UTF-8: the bytes from 0xE0 on encode no character" };
    QTest::newRow("UTF-8: a surrogate")
        << all << utf8 << QByteArray("\xED\xA0\x80")
        << QByteArrayList { "1:1: invalid UTF-8: the bytes from 0xED on encode no character" };
    QTest::newRow("UTF-8: beyond U+10FFFF")
        << all << utf8 << QByteArray("\xF4\x90\x80\x80")
        << QByteArrayList { "1:1: invalid UTF-8: the bytes from 0xF4 on encode no character" };
    QTest::newRow("UTF-8: the text ends inside a character")
        << all << utf8 << QByteArray("\n\n  \xE6\xB8")
        << QByteArrayList { "3:3: invalid UTF-8: the text ends inside a character" };
    QTest::newRow("GBK: no trail byte")
        << c << gbk << QByteArray("x\n\"\xCE\"")
        << QByteArrayList { "2:2: invalid GBK: bytes 0xCE 0x22 encode no character" };
    QTest::newRow("GBK: 0xFF") << all << gbk << QByteArray("\xFF")
                               << QByteArrayList {
                                      "1:1: invalid GBK: byte 0xFF cannot begin a character"
                                  };
    QTest::newRow("GBK: the text ends inside a character")
        << all << gbk << QByteArray("\xB0")
        << QByteArrayList { "1:1: invalid GBK: the text ends inside a character" };
}

// The same characters and errors in the same places, however the text is cut into blocks.
void TestSourceScanner::scanning()
{
    QFETCH(SourceSyntax, syntax);
    QFETCH(SourceEncoding, encoding);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, expected);
    for (int blockSize : { 0, 1, 2, 3 })
        QCOMPARE(scan(syntax, encoding, text, blockSize), expected);
}

void TestSourceScanner::literalsAndWarnings_data()
{
    QTest::addColumn<SourceSyntax>("syntax");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("expected");

    const SourceSyntax c = SourceSyntax::CLiterals;
    QTest::newRow("string literals, a raw string's body alone")
        << c << QByteArray("s = \"温度\"; R\"x(压 \")x\" u8R\"(确\n认)\"")
        << QByteArrayList { "1:6: 温度|", "1:19 raw: 压 \"|", "1:33 raw: 确\n认|" };
    QTest::newRow("a backslash and CR LF: the literal goes on")
        << c << QByteArray("\"温度\\\r\n设置\"\r\n") << QByteArrayList { "1:2: 温度\\\r\n设置|" };
    QTest::newRow("literals with blanks, line breaks and comments between are joined")
        << c
        << QByteArray(
               "{ \"温\" \"度\"\n  /* 注 */ \"a\" // x\n \"b\", \"c\" / \"d\" '1' \"e\" x \"f\" }")
        << QByteArrayList { "1:4: 温|", "+1:10: 度|", "+2:14: a|", "+3:3: b|", "3:8: c|",
               "3:14: d|", "3:22: e|", "3:28: f|" };
    QTest::newRow("lines of a text, behind a byte order mark")
        << SourceSyntax::AllText << QByteArray("\xEF\xBB\xBF温\r\nab")
        << QByteArrayList { "1:4: 温\r|", "2:1: ab|" };
    QTest::newRow("a comment open at the end")
        << c << QByteArray("\"a\"\n x /* 注")
        << QByteArrayList { "1:2: a|",
               "warning 2:4: this comment is not closed by the end of the file" };
    QTest::newRow("a string open at the end")
        << c << QByteArray("x = \"温")
        << QByteArrayList { "1:6: 温|",
               "warning 1:5: this string literal is not closed by the end of the file" };
    QTest::newRow("a character literal open at the end")
        << c << QByteArray("x = '\\")
        << QByteArrayList {
               "warning 1:5: this character literal is not closed by the end of the file"
           };
    QTest::newRow("a raw string open at the end: its body to the end")
        << c << QByteArray("R\"(中文")
        << QByteArrayList { "1:4 raw: 中文|",
               "warning 1:2: this raw string literal is not closed by the end of the file" };
    QTest::newRow("a raw string open at the end, behind a delimiter")
        << c << QByteArray("R\"xy(a中)x")
        << QByteArrayList { "1:6 raw: a中)x|",
               "warning 1:2: this raw string literal is not closed by the end of the file" };
    QTest::newRow("a delimiter of 17 characters")
        << c << QByteArray("R\"12345678901234567(中)12345678901234567\"")
        << QByteArrayList { "warning 1:2: this raw string's delimiter is longer than 16 "
                            "characters; it is read as an ordinary string literal",
               "1:3: 12345678901234567(中)12345678901234567|" };
}

// Literals are told as their bytes come, and warnings where they stand, however the text is cut
// into blocks.
void TestSourceScanner::literalsAndWarnings()
{
    QFETCH(SourceSyntax, syntax);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, expected);
    for (int blockSize : { 0, 1, 2, 3 }) {
        Found found;
        Told told;
        SourceScanner scanner(syntax, SourceEncoding::Utf8, found);
        scanner.tellLiterals(told);
        scanner.tellWarnings(told);
        QVERIFY(feedInBlocks(scanner, text, blockSize));
        QCOMPARE(told.list, expected);
    }
}

// The characters of each literal as the compiler reads them, which fit and preview measure and
// draw.
void TestSourceScanner::literalCharacters_data()
{
    QTest::addColumn<SourceSyntax>("syntax");
    QTest::addColumn<SourceEncoding>("encoding");
    QTest::addColumn<ExecutionCharset>("charset");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("expected");
    const SourceSyntax c = SourceSyntax::CLiterals;
    const SourceEncoding utf8 = SourceEncoding::Utf8;
    const ExecutionCharset detect = ExecutionCharset::Detect;
    QTest::newRow("escapes") << c << utf8 << detect
                             << QByteArray(R"(s = "\u6E29\n\x41\101\"\\\t\q\温";)")
                             << QByteArrayList { "control U+0009 1:26", "1:6: 温\nAA\"\\q温|" };
    QTest::newRow("a backslash before a line break joins the lines")
        << c << utf8 << detect << QByteArray("\"温\\\r\n度\\\n丂\"")
        << QByteArrayList { "1:2: 温度丂|" };
    QTest::newRow("GB2312 bytes, as gb2312 writes them")
        << c << utf8 << detect << QByteArray(R"("\xCE\xC2\xB6\xC8: 25\xA1\xE6")")
        << QByteArrayList { "1:2: 温度: 25℃|" };
    QTest::newRow("UTF-8 bytes") << c << utf8 << detect
                                 << QByteArray(R"("\xe6\xb8\xa9\xe5\xba\xa6")")
                                 << QByteArrayList { "1:2: 温度|" };
    // GB2312's 一 (D2 BB) is UTF-8's U+04BB: where every run of the literal is UTF-8, UTF-8 it is.
    QTest::newRow("runs that are UTF-8 and GB2312's codes both: UTF-8")
        << c << utf8 << detect
        << QByteArray(R"("\xD2\xBB \xC3\x97 \xCE\xB1 \xE6\xB8\xA9\xE5\xBA\xA6")")
        << QByteArrayList { "1:2: \u04BB × α 温度|" };
    QTest::newRow("one run that is not UTF-8: all of the literal GBK")
        << c << utf8 << detect << QByteArray(R"("\xD2\xBB \xB6\xC8")")
        << QByteArrayList { "1:2: 一 度|" };
    QTest::newRow("--exec-charset gbk")
        << c << utf8 << ExecutionCharset::Gbk << QByteArray(R"("\xD2\xBB\xE6\xB8")")
        << QByteArrayList { "1:2: 一娓|" };
    QTest::newRow("--exec-charset utf-8: what is not UTF-8 encodes nothing, and is left out")
        << c << utf8 << ExecutionCharset::Utf8 << QByteArray(R"("\xCE\xC2\xe6\xb8\xa9")")
        << QByteArrayList { "undecoded CE in UTF-8 1:2", "undecoded C2 in UTF-8 1:6", "1:2: 温|" };
    // Together CE C2 is 温; a tab between them leaves two bytes that encode nothing.
    QTest::newRow("an escape of a control character ends a run")
        << c << utf8 << detect << QByteArray(R"("\xCE\t\xC2")")
        << QByteArrayList { "control U+0009 1:6", "undecoded CE in GBK 1:2",
               "undecoded C2 in GBK 1:8", "1:2: |" };
    QTest::newRow("a file in GBK")
        << c << SourceEncoding::Gbk << detect << QByteArray("\"\xCE\xC2\\n1\"")
        << QByteArrayList { "1:2: 温\n1|" };
    QTest::newRow("an escape cut short, and bytes of neither left out")
        << c << utf8 << detect << QByteArray(R"("\u6E\xFF")")
        << QByteArrayList { "undecoded FF in GBK 1:6", "1:2: \uFFFD|" };
    QTest::newRow("a raw string keeps its backslashes; CR LF reads as LF, a lone CR is none")
        << c << utf8 << detect << QByteArray("R\"x(温\\n\r\n度\r)x\" \"a\"")
        << QByteArrayList { "control U+000D 2:4", "1:5: 温\\n\n度|", "+2:10: a|" };
    QTest::newRow("a line of a text ends before its CR LF; a tab is none")
        << SourceSyntax::AllText << utf8 << detect << QByteArray("温\t度\r\n\r\nab\r")
        << QByteArrayList { "control U+0009 1:4", "1:1: 温度|", "2:1: |", "control U+000D 3:3",
               "3:1: ab|" };
}

// The same however the text is cut into blocks.
void TestSourceScanner::literalCharacters()
{
    QFETCH(SourceSyntax, syntax);
    QFETCH(SourceEncoding, encoding);
    QFETCH(ExecutionCharset, charset);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, expected);
    for (int blockSize : { 0, 1, 2, 3 }) {
        Found found;
        Characters told(std::numeric_limits<qsizetype>::max());
        SourceScanner scanner(syntax, encoding, found);
        scanner.setExecutionCharset(charset);
        scanner.tellLiterals(told);
        QVERIFY(feedInBlocks(scanner, text, blockSize));
        QCOMPARE(told.list, expected);
    }
}

// A string's characters are read from its first bytes as far as the limit (of the literals joined
// into it, together), in every kind of literal, the rest left out and said to be; what past it
// encodes is still found.
void TestSourceScanner::literalLimit()
{
    const QByteArray text = "a = \"温度\\xD6\\xC3\\t\" \"设\"; b = R\"xy(温度)xy\";"
                            " c = R\"xy(温)xy\"; d = \"\\t\\u6E29\"; e = \"温度温度\";"
                            " f = \"度a温\\t度\"";
    // Characters told before are cut as the first are.
    const QByteArrayList expected { "1:6: 温度~|", "+1:25: ~|", "1:40: 温度~|", "1:61: 温|",
        "control U+0009 1:75", "1:75: 温|", "1:91: 温度~|", "1:111: 度a~|" };
    for (int blockSize : { 0, 1, 2, 3 }) {
        Found found;
        Characters told(4);
        SourceScanner scanner(SourceSyntax::CLiterals, SourceEncoding::Utf8, found);
        scanner.tellLiterals(told);
        QVERIFY(feedInBlocks(scanner, text, blockSize));
        QCOMPARE(told.list, expected);
        QCOMPARE(found.list,
            QByteArrayList({ "U+6E29 1:6", "U+5EA6 1:9", "U+7F6E 1:12", "U+8BBE 1:25" }));
    }
}

void TestSourceScanner::cSourceNames()
{
    for (const char* name : { "a.c", "a.h", "a.cc", "a.cpp", "a.cxx", "a.c++", "a.hh", "a.hpp",
             "a.hxx", "a.h++", "a.ipp", "a.tcc", "a.ino", "dir/MENU.C" })
        QVERIFY2(isCSourceName(QString::fromUtf8(name)), name);
    for (const char* name : { "a.txt", "c", "a.c.orig", "a.asm", "a.hpp~" })
        QVERIFY2(!isCSourceName(QString::fromUtf8(name)), name);
}

// The marked lines are the same however the text is cut into blocks.
void TestSourceScanner::notShownMarks()
{
    const QByteArray text = "a = \"x\"; // hzk16tool: not shown\n\n"
                            "\t//hzk16tool: not shown\n"
                            "b = \"y\";\n\n"
                            "/* hzk16tool: not shown */ c = \"z\";\n\n"
                            "d = \"hzk16tool: not shown\"; /*  hzk16tool: not shown */  \n\n"
                            "e(); // says hzk16tool: not shown\n"
                            "//  hzk16tool: not shown, a page\n";
    const std::vector<LineRange> expected { { 1, 1 }, { 3, 4 }, { 6, 6 }, { 8, 8 }, { 11, 12 } };
    for (qsizetype block : { qsizetype(1), qsizetype(2), qsizetype(7), text.size() }) {
        NotShownMarks marks;
        for (qsizetype at = 0; at < text.size(); at += block)
            marks.feed(text.constData() + at, std::min(block, text.size() - at));
        marks.finish();
        QCOMPARE(marks.lines(), expected);
    }
    // Behind a line longer than what is held of it, and on a line of its own after one.
    const QByteArray longLine = "x = \"" + QByteArray(5000, 'a') + "\"; // hzk16tool: not shown\n"
        + QByteArray(6000, ' ') + "/* hzk16tool: not shown */\n\n";
    for (qsizetype block : { qsizetype(7), qsizetype(1000), longLine.size() }) {
        NotShownMarks marks;
        for (qsizetype at = 0; at < longLine.size(); at += block)
            marks.feed(longLine.constData() + at, std::min(block, longLine.size() - at));
        marks.finish();
        QCOMPARE(marks.lines(), std::vector<LineRange>({ { 1, 1 }, { 2, 3 } }));
    }
}

QTEST_GUILESS_MAIN(TestSourceScanner)
#include "tst_sourcescanner.moc"
