// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "freetypefont.h"

#include "fontkind.h"
#include "gzipped.h"
#include "kerning.h"

#include "common/charactername.h"
#include "common/codepage936.h"
#include "common/fontfiles.h"
#include "common/gb2312.h"
#include "common/lazylibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The largest font file read: a collection of CJK outline faces is some tens of megabytes.
constexpr qint64 LargestFontFile = 256 * 1024 * 1024;

// Ideographs whose ink, together, is where a face puts its ideographs.
constexpr char32_t SampleIdeographs[] = { U'一', U'丨', U'国', U'中', U'田', U'龍' };

// FreeType's own words for its errors, made from its list of them as fterrors.h shows.
struct ErrorText {
    int code;
    const char* text;
};
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) { v, s },
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST { 0, nullptr } };
const ErrorText ErrorTexts[] =
#include FT_ERRORS_H
    // clang-format on

    QString freetypeError(FT_Error error)
{
    for (const ErrorText& known : ErrorTexts) {
        if (known.text && known.code == error)
            return QString::fromUtf8(known.text).toLower();
    }
    return QStringLiteral("FreeType error %1").arg(error);
}

// FreeType's functions, from the library loaded where a face is first read: a run that reads
// none starts without it.
struct Freetype {
    decltype(&FT_Init_FreeType) initFreeType;
    decltype(&FT_Done_FreeType) doneFreeType;
    decltype(&FT_New_Memory_Face) newMemoryFace;
    decltype(&FT_Done_Face) doneFace;
    decltype(&FT_Select_Charmap) selectCharmap;
    decltype(&FT_Select_Size) selectSize;
    decltype(&FT_Set_Pixel_Sizes) setPixelSizes;
    decltype(&FT_Get_Char_Index) getCharIndex;
    decltype(&FT_Load_Glyph) loadGlyph;
    decltype(&FT_Load_Sfnt_Table) loadSfntTable;
};

// Loaded once; nothing, with the reason, where the library cannot be.
const Freetype* loadFreetype(QString* error)
{
    static LazyLibrary library("libfreetype.so.6");
    static const Freetype functions {
        LAZY_FUNCTION(library, FT_Init_FreeType),
        LAZY_FUNCTION(library, FT_Done_FreeType),
        LAZY_FUNCTION(library, FT_New_Memory_Face),
        LAZY_FUNCTION(library, FT_Done_Face),
        LAZY_FUNCTION(library, FT_Select_Charmap),
        LAZY_FUNCTION(library, FT_Select_Size),
        LAZY_FUNCTION(library, FT_Set_Pixel_Sizes),
        LAZY_FUNCTION(library, FT_Get_Char_Index),
        LAZY_FUNCTION(library, FT_Load_Glyph),
        LAZY_FUNCTION(library, FT_Load_Sfnt_Table),
    };
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return &functions;
}

// The functions, once a face has been opened.
const Freetype& ft()
{
    QString unused;
    return *loadFreetype(&unused);
}

// The FreeType library of the thread, made on first use: a library and its faces are read from
// one thread at a time.
std::shared_ptr<FT_LibraryRec_> library(QString* error)
{
    static thread_local std::shared_ptr<FT_LibraryRec_> shared;
    if (!shared) {
        const Freetype* freetype = loadFreetype(error);
        if (!freetype)
            return nullptr;
        FT_Library made = nullptr;
        if (const FT_Error failed = freetype->initFreeType(&made)) {
            *error = freetypeError(failed);
            return nullptr;
        }
        shared.reset(made, [](FT_Library done) { ft().doneFreeType(done); });
    }
    return shared;
}

// The whole file, read without blocking on a FIFO or a device in its place.
std::optional<QByteArray> readFile(const QByteArray& path, QString* error)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        *error = fontFileError(errno);
        return std::nullopt;
    }
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || status.st_size > LargestFontFile) {
        *error = status.st_size > LargestFontFile
            ? QStringLiteral("larger than %1 MiB").arg(LargestFontFile >> 20)
            : fontFileError(errno);
        ::close(fd);
        return std::nullopt;
    }
    // A file read before in the run, and unchanged since, is not read again: the fonts of a
    // project often share their faces.
    struct Read {
        dev_t device;
        ino_t inode;
        off_t size;
        struct timespec modified;
        QByteArray bytes;
    };
    static std::mutex lock;
    static std::vector<Read> read;
    {
        const std::lock_guard<std::mutex> locked(lock);
        for (const Read& known : read) {
            if (known.device == status.st_dev && known.inode == status.st_ino
                && known.size == status.st_size && known.modified.tv_sec == status.st_mtim.tv_sec
                && known.modified.tv_nsec == status.st_mtim.tv_nsec) {
                ::close(fd);
                return known.bytes;
            }
        }
    }
    std::optional<QByteArray> bytes = readAndClose(fd, qsizetype(status.st_size), error);
    if (bytes) {
        const std::lock_guard<std::mutex> locked(lock);
        read.push_back({ status.st_dev, status.st_ino, status.st_size, status.st_mtim, *bytes });
    }
    return bytes;
}

int rounded(FT_Pos value) { return int((value + 32) >> 6); }

} // namespace

struct FreetypeFont::Face {
    std::shared_ptr<FT_LibraryRec_> library;
    // The file's bytes, which FreeType reads from.
    QByteArray bytes;
    FT_Face face = nullptr;
    QString name;
    int size = 16;
    // Where a glyph's origin lies in the cell: its baseline's row from the top, and its column.
    int baseline = 0;
    int originX = 0;
    // What glyphs with levels are loaded with: their target and hinting.
    FT_Int32 levels = FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT;
    // The face of the file, and the strike chosen of a bitmap face.
    int faceIndex = 0;
    int strike = -1;

    ~Face()
    {
        if (face)
            ft().doneFace(face);
    }
};

namespace
{

// The strike of the size, or the face's only one (or 16) without a size; false with error set
// where it has none of that size.
bool selectStrike(FT_Face face, std::optional<int> size, int* chosen, int* strike, QString* error)
{
    QStringList sizes;
    int only = -1;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const int pixels = rounded(face->available_sizes[i].y_ppem);
        sizes << QString::number(pixels);
        if (pixels == size.value_or(face->num_fixed_sizes == 1 ? pixels : 16))
            only = i;
    }
    if (only < 0) {
        *error = size ? QStringLiteral("it has no strike of %1 pixels; its sizes are %2")
                            .arg(*size)
                            .arg(sizes.join(QStringLiteral(", ")))
                      : QStringLiteral("it has strikes of %1 pixels: choose one with --size")
                            .arg(sizes.join(QStringLiteral(", ")));
        return false;
    }
    // A size read from the file is believed only as far as a screen can use it.
    if (const int pixels = rounded(face->available_sizes[only].y_ppem);
        pixels < 1 || pixels > MaximumGlyphSize) {
        *error = QStringLiteral("its strike of %1 pixels is larger than any screen's glyph (at "
                                "most %2), or the file is damaged")
                     .arg(pixels)
                     .arg(MaximumGlyphSize);
        return false;
    }
    if (const FT_Error failed = ft().selectSize(face, only)) {
        *error = freetypeError(failed);
        return false;
    }
    *chosen = rounded(face->available_sizes[only].y_ppem);
    *strike = only;
    return true;
}

// Where the face's origin lies in a cell of its size: on its baseline where its ascent and
// descent fill the cell, else where its sample ideographs' ink is centred.
void placeOrigin(FreetypeFont::Face& face)
{
    const FT_Size_Metrics& metrics = face.face->size->metrics;
    const int ascent = rounded(metrics.ascender);
    const int descent = rounded(-metrics.descender);
    face.baseline = std::clamp(ascent, 0, face.size);
    face.originX = 0;
    if (ascent + descent == face.size)
        return;
    int top = -1000000;
    int bottom = 1000000;
    int left = 1000000;
    int right = -1000000;
    for (const char32_t c : SampleIdeographs) {
        const FT_UInt index = ft().getCharIndex(face.face, c);
        if (index == 0
            || ft().loadGlyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = face.face->glyph;
        top = std::max(top, slot->bitmap_top);
        bottom = std::min(bottom, slot->bitmap_top - int(slot->bitmap.rows));
        left = std::min(left, slot->bitmap_left);
        right = std::max(right, slot->bitmap_left + int(slot->bitmap.width));
    }
    if (top < bottom)
        return;
    face.baseline = (face.size - (top - bottom)) / 2 + top;
    face.originX = (face.size - (right - left)) / 2 - left;
}

// Where a run of length dots starting at position goes in a cell of extent dots: moved in just
// enough, or, larger than the cell, kept from its start on.
int movedIn(int position, int length, int extent)
{
    if (length > extent)
        return std::clamp(position, extent - length, 0);
    return std::clamp(position, 0, extent - length);
}

} // namespace

std::unique_ptr<FreetypeFont> FreetypeFont::open(const QByteArray& path, const QString& name,
    const Options& options, QString* error, bool* notAFace)
{
    *notAFace = false;
    auto face = std::make_shared<Face>();
    face->name = name;
    face->levels = options.hinting == Options::Hinting::AutohintOff
        ? FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_AUTOHINT
        : options.hinting == Options::Hinting::AutohintStrong
        // The auto-hinter at its full strength: the normal target.
        ? FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT
        // Light hinting by the auto-hinter for every kind of outline, as lv_font_conv draws: a
        // CFF face's own hinter, which FreeType would take for light hinting, places its glyphs
        // otherwise.
        : FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT;
    if (!(face->library = library(error)))
        return nullptr;
    std::optional<QByteArray> bytes = readFile(path, error);
    // A file that does not begin as a face of the kinds FreeType reads is left to the reader of
    // records, whatever FreeType makes of it; one that does and fails is a damaged face, never
    // records.
    const FontKind kind = bytes ? fontKindOf(*bytes) : FontKind::Records;
    if (bytes && kind == FontKind::Gzip)
        bytes = gunzipped(*bytes, error);
    if (!bytes)
        return nullptr;
    face->bytes = std::move(*bytes);
    face->faceIndex = options.faceIndex;
    const FT_Error opened = ft().newMemoryFace(face->library.get(),
        reinterpret_cast<const FT_Byte*>(face->bytes.constData()), FT_Long(face->bytes.size()),
        options.faceIndex, &face->face);
    if (opened != 0) {
        face->face = nullptr;
        *notAFace = kind == FontKind::Records;
        *error = opened == FT_Err_Invalid_Argument && options.faceIndex > 0
            ? QStringLiteral("it has no face %1").arg(options.faceIndex)
            : opened == FT_Err_Unknown_File_Format
            ? QStringLiteral("it begins as %1 does, but FreeType cannot read it: it is damaged")
                  .arg(fontKindName(kind))
            : freetypeError(opened);
        return nullptr;
    }
    if (ft().selectCharmap(face->face, FT_ENCODING_UNICODE) != 0) {
        *error = QStringLiteral("its face has no Unicode character map");
        return nullptr;
    }
    if (FT_IS_SCALABLE(face->face)) {
        face->size = options.size.value_or(16);
        if (const FT_Error failed = ft().setPixelSizes(face->face, 0, FT_UInt(face->size))) {
            *error = freetypeError(failed);
            return nullptr;
        }
    } else if (!selectStrike(face->face, options.size, &face->size, &face->strike, error)) {
        return nullptr;
    }
    placeOrigin(*face);
    return std::unique_ptr<FreetypeFont>(
        new FreetypeFont(std::move(face), CellSize { options.size.value_or(0), 0 }));
}

FreetypeFont::FreetypeFont(std::shared_ptr<Face> face, CellSize cell)
    : m_face(std::move(face))
    , m_cell(cell.width > 0 && cell.height > 0 ? cell : CellSize { m_face->size, m_face->size })
{
}

FreetypeFont::~FreetypeFont() = default;

std::unique_ptr<FontSource> FreetypeFont::replica() const
{
    const Freetype& f = ft();
    auto face = std::make_shared<Face>();
    FT_Library made = nullptr;
    if (f.initFreeType(&made) != 0)
        return nullptr;
    face->library.reset(made, [](FT_Library done) { ft().doneFreeType(done); });
    face->bytes = m_face->bytes;
    face->name = m_face->name;
    face->size = m_face->size;
    face->baseline = m_face->baseline;
    face->originX = m_face->originX;
    face->levels = m_face->levels;
    face->faceIndex = m_face->faceIndex;
    face->strike = m_face->strike;
    if (f.newMemoryFace(face->library.get(),
            reinterpret_cast<const FT_Byte*>(face->bytes.constData()), FT_Long(face->bytes.size()),
            face->faceIndex, &face->face)
        != 0) {
        face->face = nullptr;
        return nullptr;
    }
    const bool sized = FT_IS_SCALABLE(face->face)
        ? f.setPixelSizes(face->face, 0, FT_UInt(face->size)) == 0
        : face->strike >= 0 && f.selectSize(face->face, face->strike) == 0;
    if (f.selectCharmap(face->face, FT_ENCODING_UNICODE) != 0 || !sized)
        return nullptr;
    return std::unique_ptr<FontSource>(new FreetypeFont(std::move(face), m_cell));
}

std::unique_ptr<FontSource> FreetypeFont::halfWidth() const
{
    return std::unique_ptr<FontSource>(
        new FreetypeFont(m_face, CellSize { m_face->size / 2, m_face->size }));
}

QByteArray FreetypeFont::description() const
{
    const FT_Face face = m_face->face;
    QByteArray text = face->family_name ? QByteArray(face->family_name) : QByteArray("a face");
    if (face->style_name && QByteArray(face->style_name) != "Regular")
        text += QByteArray(" (") + face->style_name + ')';
    return text + " at " + QByteArray::number(m_face->size) + " pixels";
}

QString FreetypeFont::name() const
{
    return QStringLiteral("the font file '%1'").arg(m_face->name);
}

std::optional<InternalCode> FreetypeFont::codeOf(char32_t character) const
{
    // GB2312's own ・ and ―, which code page 936 maps elsewhere, keep their GB2312 codes.
    if (const std::optional<InternalCode> code = doubleByteCodeOf(character))
        return code;
    return gb2312CodeOf(character);
}

// Loads the character's glyph into the face's slot, drawn at one bit a dot (with levels: its
// coverage, a byte a dot, as light hinting draws it); false with why not.
bool FreetypeFont::load(
    char32_t character, std::optional<InternalCode> code, QString* message, bool levels) const
{
    const FT_Face face = m_face->face;
    const FT_UInt index = ft().getCharIndex(face, character);
    if (index == 0) {
        *message
            = QStringLiteral("%1 has no glyph of %2").arg(name(), characterName(character, code));
        return false;
    }
    const FT_Int32 target = levels ? m_face->levels : FT_LOAD_TARGET_MONO;
    if (const FT_Error failed = ft().loadGlyph(face, index, FT_LOAD_RENDER | target)) {
        *message = QStringLiteral("the glyph of %1 in %2 cannot be drawn: %3")
                       .arg(characterName(character, code), name(), freetypeError(failed));
        return false;
    }
    // A box read from the file is believed only as far as a screen's glyph can reach.
    if (const FT_Bitmap& bitmap = face->glyph->bitmap;
        bitmap.width > unsigned(MaximumGlyphBox) || bitmap.rows > unsigned(MaximumGlyphBox)) {
        *message = QStringLiteral("the glyph of %1 in %2 is %3 x %4 dots, larger than a screen's "
                                  "glyph can be (at most %5 a side); the file may be damaged")
                       .arg(characterName(character, code), name())
                       .arg(bitmap.width)
                       .arg(bitmap.rows)
                       .arg(MaximumGlyphBox);
        return false;
    }
    return true;
}

namespace
{

// The dots of the slot's bitmap, placed at (x, y) in a bitmap of the size given (those that fall
// outside dropped), at depth bits a dot: above one, each dot's coverage shifted down to the depth,
// a bitmap's dots full or none.
GlyphBitmap slotDots(const FT_Bitmap& bitmap, CellSize size, int x, int y, int depth = 1)
{
    // Dots of one bit that fill the bitmap are its rows, as FreeType has them.
    if (bitmap.buffer && bitmap.pixel_mode == FT_PIXEL_MODE_MONO && depth == 1 && x == 0 && y == 0
        && size.width == int(bitmap.width) && size.height == int(bitmap.rows) && bitmap.pitch > 0) {
        const int perRow = (size.width + 7) / 8;
        QByteArray rows(qsizetype(perRow) * size.height, Qt::Uninitialized);
        for (int r = 0; r < size.height; ++r) {
            std::memcpy(rows.data() + qsizetype(r) * perRow,
                bitmap.buffer + qptrdiff(r) * bitmap.pitch, std::size_t(perRow));
        }
        return GlyphBitmap::fromRows(size, rows);
    }
    GlyphBitmap dots(size, depth);
    // A damaged font's glyph may claim a box and hold no dots for it.
    if (!bitmap.buffer)
        return dots;
    for (int r = 0; r < int(bitmap.rows); ++r) {
        const unsigned char* line = bitmap.buffer + qptrdiff(r) * bitmap.pitch;
        for (int c = 0; c < int(bitmap.width); ++c) {
            const int level = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                ? ((line[c / 8] & (0x80 >> (c % 8))) != 0 ? dots.topLevel() : 0)
                : depth == 1 ? (line[c] >= 128 ? 1 : 0)
                             : line[c] >> (8 - depth);
            const int row = y + r;
            const int column = x + c;
            if (level && row >= 0 && row < size.height && column >= 0 && column < size.width)
                dots.setLevel(row, column, level);
        }
    }
    return dots;
}

} // namespace

FontSource::Glyph FreetypeFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    QString message;
    if (!load(character, code, &message))
        return { std::nullopt, message, {} };
    const FT_GlyphSlot slot = m_face->face->glyph;
    const bool halfWidth = m_cell.width < m_face->size;
    const int width = int(slot->bitmap.width);
    const int rows = int(slot->bitmap.rows);
    const int x
        = movedIn((halfWidth ? 0 : m_face->originX) + slot->bitmap_left, width, m_cell.width);
    const int y = movedIn(m_face->baseline - slot->bitmap_top, rows, m_cell.height);
    Glyph found { slotDots(slot->bitmap, m_cell, x, y), {}, {} };
    if (width > m_cell.width || rows > m_cell.height) {
        found.warning = QStringLiteral("the glyph of %1 in %2 is %3 x %4 dots, larger than the "
                                       "%5 x %6 cell; it is cut")
                            .arg(characterName(character, code), name())
                            .arg(width)
                            .arg(rows)
                            .arg(m_cell.width)
                            .arg(m_cell.height);
    }
    return found;
}

FontSource::Inked FreetypeFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    QString message;
    if (!load(character, code, &message, depth > 1))
        return { std::nullopt, message };
    const FT_GlyphSlot slot = m_face->face->glyph;
    const CellSize size { int(slot->bitmap.width), int(slot->bitmap.rows) };
    // The advance as the outline has it, unhinted (16.16 dots), in sixteenths of a dot; a bitmap
    // face has no outline, and its strike's own advance (26.6, whole dots) is the one.
    const int advance16 = FT_IS_SCALABLE(m_face->face) ? int((slot->linearHoriAdvance + 2048) >> 12)
                                                       : int(slot->advance.x >> 2);
    return { ::inkedGlyph(slotDots(slot->bitmap, size, 0, 0, depth), slot->bitmap_left,
                 slot->bitmap_top, advance16),
        {} };
}

int FreetypeFont::baseline() const { return m_face->baseline; }

bool FreetypeFont::drawsOutlines() const { return FT_IS_SCALABLE(m_face->face); }

GlyphLine FreetypeFont::ownLine() const
{
    if (!drawsOutlines())
        return FontSource::ownLine();
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    return { rounded(metrics.ascender), rounded(-metrics.descender) };
}

bool FreetypeFont::hasGlyph(char32_t character) const
{
    return ft().getCharIndex(m_face->face, character) != 0;
}

namespace
{

// A table of the face's, whole; empty where it has none (or is no SFNT face).
QByteArray sfntTable(FT_Face face, const char (&tag)[5])
{
    const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    if (!FT_IS_SFNT(face) || ft().loadSfntTable(face, name, 0, nullptr, &length) != 0 || length == 0
        || length > FT_ULong(LargestFontFile))
        return {};
    QByteArray table(qsizetype(length), Qt::Uninitialized);
    if (ft().loadSfntTable(face, name, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
        return {};
    return table;
}

} // namespace

bool FreetypeFont::hasKerning() const
{
    const FT_Face face = m_face->face;
    return FT_IS_SCALABLE(face) && face->units_per_EM != 0
        && hasFaceKerning(sfntTable(face, "GPOS"), sfntTable(face, "kern"));
}

std::vector<GlyphKerning> FreetypeFont::kerning(const std::vector<char32_t>& characters) const
{
    const FT_Face face = m_face->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return {};
    std::vector<std::uint32_t> glyphs;
    glyphs.reserve(characters.size());
    for (const char32_t c : characters)
        glyphs.push_back(ft().getCharIndex(face, c));
    std::vector<GlyphKerning> pairs;
    for (const FaceKerningPair& pair :
        faceKerning(sfntTable(face, "GPOS"), sfntTable(face, "kern"), glyphs)) {
        pairs.push_back({ pair.left, pair.right,
            double(pair.units) * double(m_face->size) / double(face->units_per_EM) });
    }
    return pairs;
}
