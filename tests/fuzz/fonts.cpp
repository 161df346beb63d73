// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: a font file's bytes as the readers take them. Told by its first bytes, it is
// unpacked where gzipped, then read as a face through FreeType (from a file in memory, as any
// font file is read), and as a file of records of the size and order the first byte chooses; a
// few characters' glyphs are asked of each, in cells and by their own metrics, and the face's
// kerning between them. The bytes are read as a GPOS table and as a kern table too, and as each
// font that hzk16tool writes and reads back (for graphics libraries, and its C header).

#include "font/cheaderfont.h"
#include "font/flashfont.h"
#include "font/fontkind.h"
#include "font/freetypefont.h"
#include "font/gzipped.h"
#include "font/hzkfont.h"
#include "font/kerning.h"
#include "font/lvglbinfont.h"
#include "font/lvglcfont.h"
#include "font/u8g2font.h"
#include "font/vlwfont.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

void askGlyphs(const FontSource& font)
{
    for (const char32_t c : { U'温', U'A', U'一', U'€', U'\u3000', U'\uE000' }) {
        const std::optional<InternalCode> code = font.codeOf(c);
        font.glyph(c, code);
        font.inkedGlyph(c, code);
    }
}

// An LVGL font's glyphs at each depth, and its kerning.
void askLvglGlyphs(const LvglFont& font)
{
    for (const int depth : { 1, 4, 8 })
        font.inkedGlyph(U'温', std::nullopt, depth);
    askGlyphs(font);
    font.kerning({ U'A', U'V', U'温', U'A' });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (fontKindOf(bytes) == FontKind::Gzip) {
        QString error;
        gunzipped(bytes, &error);
    }
    // The face, from a file that lives in memory only.
    const int fd = ::memfd_create("font", MFD_CLOEXEC);
    if (fd >= 0) {
        if (::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size()) {
            const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
            FreetypeFont::Options options;
            options.size = mode & 1 ? std::optional<int>(12) : std::nullopt;
            QString error;
            bool notAFace = false;
            if (const std::unique_ptr<FreetypeFont> face
                = FreetypeFont::open(path, QStringLiteral("fuzz"), options, &error, &notAFace)) {
                askGlyphs(*face);
                askGlyphs(*face->halfWidth());
                face->kerning({ U'A', U'V', U'T', U'o', U'温', U'A' });
            }
        }
        ::close(fd);
    }
    // The same bytes as the tables of kerning, between the first glyphs.
    std::vector<std::uint32_t> glyphs;
    for (std::uint32_t i = 0; i < 48; ++i)
        glyphs.push_back(i % 40);
    faceKerning(bytes, {}, glyphs);
    faceKerning({}, bytes, glyphs);
    // The same bytes as records.
    HzkFont::Options records;
    const int side = 6 + (mode >> 1) % 24;
    records.cell = CellSize { side, side };
    records.columns = (mode & 0x40) != 0;
    records.firstZone = 1 + (mode >> 7) * 15;
    askGlyphs(HzkFont(FontImage(bytes), QStringLiteral("fuzz"), HzkFont::Table::Gb2312, records));
    // And as a TFT_eSPI smooth font, where they begin as one (its version word 11 or 12).
    QByteArray vlw = bytes;
    if (vlw.size() >= 8 && (mode & 0x20) != 0)
        vlw.replace(4, 4, QByteArray("\0\0\0\x0B", 4));
    QString error;
    if (const std::unique_ptr<VlwFont> font = VlwFont::read(vlw, QStringLiteral("fuzz"), &error)) {
        askGlyphs(*font);
        askGlyphs(*font->halfWidth());
    }
    // And as an LVGL binary font, where they begin as one (with its head table).
    QByteArray lvgl = bytes;
    if (lvgl.size() >= 8 && (mode & 0x10) != 0)
        lvgl.replace(4, 4, "head");
    if (const std::unique_ptr<LvglBinFont> font
        = LvglBinFont::read(lvgl, QStringLiteral("fuzz"), &error)) {
        askLvglGlyphs(*font);
    }
    // And as a font for flash, its header's sizes made the file's where they begin as one.
    QByteArray flash = bytes;
    if (flash.size() >= 64 && (mode & 0x10) != 0) {
        const quint32 size = quint32(flash.size());
        flash.replace(0, 4, "HZKF");
        for (int i = 0; i < 4; ++i)
            flash[8 + i] = char(size >> (8 * i));
        flash[4] = 1;
        flash[5] = 0;
        flash[6] = 64;
        flash[7] = 0;
        flash[22] = 8;
        flash[23] = 0;
    }
    if (const std::unique_ptr<FlashFont> font
        = FlashFont::read(flash, QStringLiteral("fuzz"), &error))
        askLvglGlyphs(*font);
    // And as the bytes of a u8g2 font's array.
    if (const std::unique_ptr<U8g2Font> font
        = U8g2Font::read(bytes, QStringLiteral("fuzz"), &error))
        askGlyphs(*font);
    // And as the C header of the c format.
    if (const std::unique_ptr<CHeaderFont> font
        = CHeaderFont::read(bytes, QStringLiteral("fuzz"), &error)) {
        askGlyphs(*font);
        if (const std::unique_ptr<FontSource> half = font->halfWidth())
            askGlyphs(*half);
    }
    // And as the C source of an LVGL font.
    if (const std::unique_ptr<LvglCFont> font
        = LvglCFont::read(bytes, QStringLiteral("fuzz"), &error)) {
        askLvglGlyphs(*font);
    }
    return 0;
}
