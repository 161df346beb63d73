// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"
#include "font/freetypefont.h"
#include "gb2312.h"

#include <QTest>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace
{

struct Dot {
    int row;
    int column;
    bool operator==(const Dot&) const = default;
};

// FreeType's own rendering of a character at the size, as its inked dots from the bitmap's top
// left.
std::vector<Dot> rendered(FT_Face face, char32_t character)
{
    std::vector<Dot> dots;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return dots;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        for (unsigned c = 0; c < bitmap.width; ++c) {
            const unsigned char* line = bitmap.buffer + qptrdiff(r) * bitmap.pitch;
            const bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                ? (line[c / 8] & (0x80 >> (c % 8))) != 0
                : line[c] >= 128;
            if (inked)
                dots.push_back({ int(r), int(c) });
        }
    }
    return dots;
}

std::vector<Dot> inked(const GlyphBitmap& glyph)
{
    std::vector<Dot> dots;
    for (int r = 0; r < glyph.height(); ++r) {
        for (int c = 0; c < glyph.width(); ++c) {
            if (glyph.at(r, c))
                dots.push_back({ r, c });
        }
    }
    return dots;
}

} // namespace

class TestFreetypeFont : public QObject
{
    Q_OBJECT

private slots:
    void dotsMovedWhole_data();
    void dotsMovedWhole();
};

void TestFreetypeFont::dotsMovedWhole_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    const QString misc = QStringLiteral("/usr/share/fonts/X11/misc/");
    QTest::newRow("WenQuanYi 12") << misc + QStringLiteral("wenquanyi_9pt.pcf") << 12;
    QTest::newRow("WenQuanYi 13") << misc + QStringLiteral("wenquanyi_10pt.pcf") << 13;
    QTest::newRow("WenQuanYi 15") << misc + QStringLiteral("wenquanyi_11pt.pcf") << 15;
    QTest::newRow("WenQuanYi 16") << misc + QStringLiteral("wenquanyi_12pt.pcf") << 16;
    const QString zenhei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
    QTest::newRow("Zen Hei 12") << zenhei << 12;
    QTest::newRow("Zen Hei 16") << zenhei << 16;
    QTest::newRow("Zen Hei 32") << zenhei << 32;
    QTest::newRow("AR PL SungtiL GB 24")
        << QStringLiteral("/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf") << 24;
}

// Every ideograph of GB2312 is FreeType's own rendering at the size, moved into the cell whole:
// the same dots, all shifted alike, none scaled or redrawn; one larger than the cell is cut, and
// says so.
void TestFreetypeFont::dotsMovedWhole()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QString error;
    bool notAFace = false;
    FreetypeFont::Options options;
    options.size = size;
    const std::unique_ptr<FreetypeFont> font
        = FreetypeFont::open(QFile::encodeName(path), path, options, &error, &notAFace);
    QVERIFY2(font, qPrintable(error));
    QCOMPARE(font->cell(), (CellSize { size, size }));

    FT_Library library = nullptr;
    QCOMPARE(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    QCOMPARE(FT_New_Face(library, QFile::encodeName(path).constData(), 0, &face), 0);
    if (FT_IS_SCALABLE(face)) {
        QCOMPARE(FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)), 0);
    } else {
        QCOMPARE(face->num_fixed_sizes, 1);
        QCOMPARE(FT_Select_Size(face, 0), 0);
    }
    int ideographs = 0;
    int cut = 0;
    for (const quint16 code : gb2312Codes()) {
        if (code < 0xB0A1)
            continue;
        const char32_t character = gbkCharacter(quint8(code >> 8), quint8(code & 0xFF));
        const FontSource::Glyph ours = font->glyph(character, code);
        const std::vector<Dot> theirs = rendered(face, character);
        if (!ours.bitmap) {
            QVERIFY2(theirs.empty(), qPrintable(ours.message));
            continue;
        }
        ++ideographs;
        const std::vector<Dot> dots = inked(*ours.bitmap);
        if (!ours.warning.isEmpty()) {
            ++cut;
            QVERIFY(dots.size() <= theirs.size());
            continue;
        }
        QCOMPARE(dots.size(), theirs.size());
        if (dots.empty())
            continue;
        const int dr = dots.front().row - theirs.front().row;
        const int dc = dots.front().column - theirs.front().column;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (dots[i] != Dot { theirs[i].row + dr, theirs[i].column + dc })
                QFAIL(qPrintable(QStringLiteral("%1: a dot moved apart").arg(code, 0, 16)));
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    QCOMPARE(ideographs, 6763);
    qInfo("%d ideographs, %d of them cut to the cell", ideographs, cut);
}

QTEST_GUILESS_MAIN(TestFreetypeFont)
#include "tst_freetypefont.moc"
