// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "preview/preview.h"
#include "strings/gb2312strings.h"

#include "output/outputfile.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <png.h>

class TestTextOutputs : public QObject
{
    Q_OBJECT

private slots:
    void gb2312Strings_data();
    void gb2312Strings();
    void composition();
    void terminal();
    void picture();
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

namespace
{

Dots block(int width)
{
    Dots dots;
    dots.width = width;
    dots.rows.fill(width == 16 ? 0xFFFF : 0xFF00);
    return dots;
}

bool at(const Composition& composition, int x, int y)
{
    std::vector<quint8> dots;
    composition.drawLine(y - y % PreviewLineHeight, dots);
    return dots[std::size_t(y % PreviewLineHeight) * composition.width + x];
}

// What a writer puts in a file.
template <typename Write> QByteArray written(Write write)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    OutputFile out;
    QString reason;
    if (!out.open(path, &reason) || !write(out) || !out.commit(&reason))
        return "(failed)";
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A PNG file read back by libpng: its palette's colours as 0xRRGGBB, and its pixels' indices.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<quint32> palette;
    std::vector<quint8> pixels;
    quint32 at(int x, int y) const { return palette[pixels[std::size_t(y) * width + x]]; }
};

Picture readPng(const QByteArray& data)
{
    Picture picture;
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.constData(), data.size()))
        return picture;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.pixels.resize(std::size_t(image.width) * image.height);
    std::vector<quint8> colours(3 * 256);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, colours.data()))
        return Picture();
    for (unsigned i = 0; i < image.colormap_entries; ++i)
        picture.palette.push_back(
            colours[3 * i] << 16 | colours[3 * i + 1] << 8 | colours[3 * i + 2]);
    return picture;
}

} // namespace

// Glyphs side by side; on a screen, lines break at its width, and what passes its edges is
// measured.
void TestTextOutputs::composition()
{
    const std::vector<std::optional<Dots>> items
        = { block(16), block(8), std::nullopt, block(16), block(16), block(8) };
    const Composition free = compose(items);
    QCOMPARE(free.width, 40);
    QCOMPARE(free.height, 32);
    QVERIFY(at(free, 23, 0) && !at(free, 24, 0) && at(free, 39, 16));
    QVERIFY(at(free, 16, 16) && !at(free, 39, 0));

    const Composition narrow = compose(items, 32, 40);
    QCOMPARE(narrow.width, 32);
    QCOMPARE(narrow.height, 40);
    // The second line's third glyph goes to a third line, which passes the bottom by 8 dots.
    QVERIFY(at(narrow, 31, 16) && at(narrow, 7, 39) && !at(narrow, 8, 39));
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
    const std::vector<std::optional<Dots>> one { dots };
    const Composition composition = compose(one, 4, 4);
    QCOMPARE(written([&](OutputFile& out) { return writeTerminalPicture(composition, true, out); }),
        QByteArray("┌────┐\n"
                   "│█▀  │\n"
                   "│ ▄  │\n"
                   "└────┘\n"));
    QCOMPARE(
        written([&](OutputFile& out) { return writeTerminalPicture(compose(one), false, out); }),
        QByteArray("█▀\n ▄\n\n\n\n\n\n\n"));
    QCOMPARE(composition.overflowRight, 4);
    QCOMPARE(composition.overflowBottom, 12);

    // 100000 line breaks: a line of text at a time, never the screen whole.
    std::vector<std::optional<Dots>> tall(100000);
    tall.push_back(dots);
    const QByteArray picture
        = written([&](OutputFile& out) { return writeTerminalPicture(compose(tall), false, out); });
    QCOMPARE(picture.size(), 800000 + 18);
    QVERIFY(picture.endsWith("\n█▀\n ▄\n\n\n\n\n\n\n"));
}

// The PNG picture: a palette of four colours at two bits a pixel, each dot scale pixels with a
// pixel of grid, in a frame of two dots; one beyond the limit is refused before anything is
// written.
void TestTextOutputs::picture()
{
    Dots dots;
    dots.width = 8;
    dots.rows[0] = 0x8000;
    const std::vector<std::optional<Dots>> one { dots };
    const Composition composition = compose(one, 8, 16);
    const QByteArray png = written([&](OutputFile& out) {
        QString reason;
        return writePicture(composition, 3, true, out, &reason);
    });
    // IHDR: 8 x 16 dots of 3 pixels and a frame of 6 a side, 2 bits, a palette.
    QCOMPARE(png.mid(16, 10).toHex(), QByteArray("000000240000003c0203"));
    const Picture image = readPng(png);
    QCOMPARE(image.width, 36);
    QCOMPARE(image.height, 60);
    QCOMPARE(image.palette.size(), std::size_t(4));
    const quint32 frame = 0x444444, grid = 0x101418, off = 0x1C2A36, on = 0x6FD0FF;
    QCOMPARE(image.at(0, 0), frame);
    QCOMPARE(image.at(5, 5), frame);
    QCOMPARE(image.at(6, 6), on);
    QCOMPARE(image.at(7, 7), on);
    QCOMPARE(image.at(8, 7), grid);
    QCOMPARE(image.at(7, 8), grid);
    QCOMPARE(image.at(9, 6), off);
    QCOMPARE(image.at(6, 9), off);
    QCOMPARE(image.at(29, 53), grid);
    QCOMPARE(image.at(30, 53), frame);
    QCOMPARE(image.at(29, 54), frame);

    const Composition huge = compose(one, 4096, 4096);
    QCOMPARE(pictureSize(huge, 32, true).width, 131200);
    QString reason;
    OutputFile out;
    QVERIFY(!writePicture(huge, 32, true, out, &reason));
    QCOMPARE(reason,
        QStringLiteral("the picture would be 131200 x 131200 pixels; hzk16tool draws from 1 to "
                       "16384 pixels a side"));
}

QTEST_GUILESS_MAIN(TestTextOutputs)
#include "tst_textoutputs.moc"
