// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// LVGL's fonts, as its lv_font_fmt_txt.h and the description of its binary fonts (font_spec.md)
// give them: each glyph's box of ink, 1 bit a dot, row after row without padding, the first dot
// in the high bit; the box's offsets from the pen (y of its bottom, up from the baseline) and the
// advance in 1/16 of a dot; the characters mapped to glyph ids by ranges ("format 0 tiny": a run
// of consecutive code points) and lists ("sparse tiny": code points as offsets from the range's
// start), glyph ids in ascending order of code points, id 0 none.

#include "bitwriter.h"
#include "formats.h"

#include <QByteArrayList>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace
{

// A run of consecutive code points at least this long is a range of its own.
constexpr std::size_t RangeRun = 16;
// The glyphs of a list of code points, at most, so that LVGL searches it in few steps, and so that
// a table of one byte a code point (whose offsets are bytes) can take its place.
constexpr std::size_t ListGlyphs = 256;
// The share of the font's glyph data that tables may add beyond the lists they replace.
constexpr double TableShare = 0.01;

// One character map: its first code point and span, its first glyph id, and, for a list, the
// offsets of its code points from the first (searched by halves).
struct CharacterMap {
    char32_t start = 0;
    quint32 length = 0;
    quint32 firstGlyph = 0;
    std::vector<quint16> list;
    bool sparse = false;
    std::size_t glyphs() const { return sparse ? list.size() : length; }
};

// The maps of the characters for LVGL's lookup, which walks the maps in order until one spans the
// code point, then finds it in that one: runs of consecutive code points as ranges, the others in
// lists of at most ListGlyphs, the maps with most glyphs first. No map begins right after another
// ends: LVGL before 9 takes the code point after a map's span as within it.
std::vector<CharacterMap> characterMaps(const InkedFont& font)
{
    std::vector<CharacterMap> maps;
    const std::vector<InkedFont::Entry>& glyphs = font.glyphs;
    const auto code = [&](std::size_t i) { return glyphs[i].character; };
    // The run of consecutive code points from glyph i on.
    const auto runFrom = [&](std::size_t i) {
        std::size_t run = 1;
        while (i + run < glyphs.size() && code(i + run) == code(i) + run && run < 0xFFFF)
            ++run;
        return run;
    };
    std::size_t i = 0;
    while (i < glyphs.size()) {
        if (const std::size_t run = runFrom(i); run >= RangeRun) {
            maps.push_back({ code(i), quint32(run), quint32(i + 1), {}, false });
            i += run;
            continue;
        }
        // A list, up to the next range, as far as its offsets reach, ending where the next code
        // point leaves a gap once it holds nearly ListGlyphs.
        CharacterMap& map = maps.emplace_back();
        map.start = code(i);
        map.firstGlyph = quint32(i + 1);
        map.sparse = true;
        while (i < glyphs.size() && code(i) - map.start <= 0xFFFE && map.list.size() < 0xFFFF
            && runFrom(i) < RangeRun) {
            map.list.push_back(quint16(code(i) - map.start));
            ++i;
            // A run shorter than a range ends within RangeRun glyphs: a gap comes by ListGlyphs.
            if (map.list.size() >= ListGlyphs - RangeRun && i < glyphs.size()
                && code(i) > code(i - 1) + 1)
                break;
        }
        map.length = quint32(map.list.back()) + 1;
    }
    std::stable_sort(maps.begin(), maps.end(),
        [](const CharacterMap& a, const CharacterMap& b) { return a.glyphs() > b.glyphs(); });
    return maps;
}

// Which of the maps a table of each code point's glyph offset from the first glyph (0 for none but
// the first's) serves instead, for LVGL 9.3 and later, which find a code point in it at once and
// read a 0 past the first as no glyph: the lists that a table serves for the fewest bytes more a
// glyph first, as long as they add no more than TableShare of the glyph data (bitmapBytes and
// each glyph's description).
std::vector<bool> tablesAmong(
    const std::vector<CharacterMap>& maps, std::size_t glyphs, qsizetype bitmapBytes)
{
    std::vector<std::pair<double, std::size_t>> costs;
    for (std::size_t m = 0; m < maps.size(); ++m) {
        if (maps[m].sparse && maps[m].list.size() <= ListGlyphs) {
            const double more = double(maps[m].length) - 2.0 * double(maps[m].list.size());
            costs.push_back({ more / double(maps[m].list.size()), m });
        }
    }
    std::stable_sort(costs.begin(), costs.end());
    std::vector<bool> tables(maps.size(), false);
    double budget = TableShare * double(bitmapBytes + 8 * qsizetype(glyphs));
    for (const auto& [perGlyph, m] : costs) {
        const double more = perGlyph * double(maps[m].list.size());
        if (more > budget)
            break;
        budget -= std::max(0.0, more);
        tables[m] = true;
    }
    return tables;
}

// The glyph offsets of a list's code points, one byte each from its first to its last, 0 for a
// code point without a glyph, as a C list.
QByteArray tableOffsets(const CharacterMap& list)
{
    std::vector<quint8> offsets(list.length, 0);
    for (std::size_t k = 0; k < list.list.size(); ++k)
        offsets[list.list[k]] = quint8(k);
    QByteArray out;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        out += k % 16 == 0 ? QByteArray("\n    ") : QByteArray(" ");
        out += QByteArray::number(offsets[k]) + ',';
    }
    return out;
}

using HighBitWriter = BitWriter<BitOrder::HighFirst>;

// A glyph's pixels, each its level at depth bits with the high bit first, row after row, appended
// to bits: plain, or as LVGL decompresses them (lv_font_fmt_txt.c, rle_next): the first pixel's
// level as it is; a pixel equal to the one before enters runs, where each further equal pixel is
// a 1 bit and a 0 bit ends the run before the next pixel's level; the 11th 1 bit is followed by a
// 6-bit count c, which stands for c - 1 more equal pixels before the next level. With the row
// changes, each row is XORed with the one above it first.
void appendPacked(
    HighBitWriter& bits, const GlyphBitmap& ink, int depth, InkedFont::Packing packing)
{
    const GlyphBitmap levels = ink.depth() == depth ? GlyphBitmap() : ink.withDepth(depth);
    const GlyphBitmap& dots = ink.depth() == depth ? ink : levels;
    const int width = dots.width();
    const int height = dots.height();
    if (packing == InkedFont::Packing::Plain) {
        if (depth == 1) {
            // Each row's bytes, less the bits past the width.
            const QByteArray& rows = dots.rows();
            const int perRow = dots.bytesPerRow();
            for (int row = 0; row < height; ++row) {
                const char* line = rows.constData() + qsizetype(row) * perRow;
                int left = width;
                for (int byte = 0; left > 0; ++byte, left -= 8) {
                    const int count = std::min(left, 8);
                    bits.append(quint8(line[byte]) >> (8 - count), count);
                }
            }
            return;
        }
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column)
                bits.append(quint32(dots.level(row, column)), depth);
        }
        return;
    }
    std::vector<int> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int level = dots.level(row, column);
            if (packing == InkedFont::Packing::RunsOfRowChanges && row > 0)
                level ^= dots.level(row - 1, column);
            pixels.push_back(level);
        }
    }
    const std::size_t count = pixels.size();
    if (count == 0)
        return;
    bits.append(quint32(pixels[0]), depth);
    int previous = pixels[0];
    bool repeating = false;
    int repeats = 0;
    for (std::size_t i = 1; i < count;) {
        if (!repeating) {
            bits.append(quint32(pixels[i]), depth);
            repeating = pixels[i] == previous;
            repeats = 0;
            previous = pixels[i];
            ++i;
        } else if (pixels[i] == previous) {
            bits.append(1, 1);
            ++i;
            if (++repeats == 11) {
                // The equal pixels after this one that the count covers, at most 62.
                std::size_t more = 0;
                while (more < 62 && i + more < count && pixels[i + more] == previous)
                    ++more;
                bits.append(quint32(more + 1), 6);
                i += more;
                if (i < count) {
                    bits.append(quint32(pixels[i]), depth);
                    previous = pixels[i];
                    ++i;
                }
                repeating = false;
            }
        } else {
            bits.append(0, 1);
            bits.append(quint32(pixels[i]), depth);
            previous = pixels[i];
            repeating = false;
            ++i;
        }
    }
}

// The glyph's pixels, packed, from a byte of their own.
QByteArray packedGlyph(const GlyphBitmap& ink, int depth, InkedFont::Packing packing)
{
    QByteArray bytes;
    HighBitWriter bits(bytes);
    appendPacked(bits, ink, depth, packing);
    bits.finish();
    return bytes;
}

QByteArray number(qint64 value) { return QByteArray::number(value); }

// A number in decimal, appended.
void appendNumber(QByteArray& out, qint64 value)
{
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr - text);
}

} // namespace

QByteArray lvglPackedGlyph(const GlyphBitmap& ink, int depth, InkedFont::Packing packing)
{
    return packedGlyph(ink, depth, packing);
}

InkedFont::Packing lvglPacking(int depth, bool compress, bool prefilter)
{
    if (!compress || depth < 2 || depth > 4)
        return InkedFont::Packing::Plain;
    return prefilter ? InkedFont::Packing::RunsOfRowChanges : InkedFont::Packing::Runs;
}

namespace
{
std::optional<QByteArray> lvglProblem(const InkedFont& font, bool large);
} // namespace

QByteArrayList lvglBoxProblems(const InkedGlyph& glyph)
{
    QByteArrayList wrong;
    if (glyph.ink.width() > 255 || glyph.ink.height() > 255) {
        wrong << "its box of " + QByteArray::number(glyph.ink.width()) + " x "
                + QByteArray::number(glyph.ink.height()) + " dots passes box_w and box_h (255)";
    }
    if (glyph.left < -128 || glyph.left > 127 || glyph.bottom < -128 || glyph.bottom > 127) {
        wrong << "its offsets " + QByteArray::number(glyph.left) + ", "
                + QByteArray::number(glyph.bottom) + " pass ofs_x and ofs_y (-128 to 127)";
    }
    return wrong;
}

std::optional<QByteArray> lvglFontProblem(const InkedFont& font)
{
    return lvglProblem(font, false);
}

std::optional<QByteArray> lvglCFontProblem(const InkedFont& font)
{
    return lvglProblem(font, true);
}

namespace
{

std::optional<QByteArray> lvglProblem(const InkedFont& font, bool large)
{
    qint64 bitmaps = 0;
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& glyph = entry.glyph;
        QByteArrayList wrong = lvglBoxProblems(glyph);
        if (glyph.advance16 < 0 || glyph.advance16 > 4095)
            wrong << "its advance passes adv_w (255 dots)";
        if (!wrong.isEmpty())
            return "the glyph of " + characterComment(entry.character) + " does not fit LVGL's "
                + "glyph description: " + wrong.join("; ");
        // At most a bit more than its level a pixel, packed.
        const qint64 pixels = qint64(glyph.ink.width()) * glyph.ink.height();
        bitmaps += (pixels * (font.depth + (font.packing == InkedFont::Packing::Plain ? 0 : 1)) + 7)
            / 8;
    }
    // A C font past it is written in LVGL's large layout.
    if (large)
        return std::nullopt;
    // Where they might pass it, their bytes as packed.
    if (bitmaps > (1 << 20) - 1 && font.packing != InkedFont::Packing::Plain) {
        bitmaps = 0;
        for (const InkedFont::Entry& entry : font.glyphs)
            bitmaps += packedGlyph(entry.glyph.ink, font.depth, font.packing).size();
    }
    if (bitmaps > (1 << 20) - 1) {
        return "the glyphs' bitmaps take " + QByteArray::number(bitmaps)
            + " bytes, more than bitmap_index reaches (1048575): write fewer glyphs in a font, "
              "or the C font (-f lvgl), which LVGL's large layout holds";
    }
    return std::nullopt;
}

} // namespace

namespace
{

// The kerning as LVGL holds it, as lv_font_conv chooses it: each value in 4.4 fixed point of the
// scale (1, or larger where a value reaches 7.5 dots), in pairs of glyph ids, or in classes of
// glyphs with the same kerning (on either side) where those take no more bytes, and fewer than
// 255 of them on each side.
struct LvglKerning {
    // kern_scale: the scale in 12.4 fixed point.
    int scale16 = 16;
    bool classes = false;
    bool wideIds = false;
    std::vector<std::pair<quint32, quint32>> pairs;
    std::vector<qint8> pairValues;
    // Each glyph id's class on the left and on the right (0 none), and the values of each pair of
    // classes, row by row of the left class.
    std::vector<quint8> leftClass;
    std::vector<quint8> rightClass;
    int leftClasses = 0;
    int rightClasses = 0;
    std::vector<qint8> classValues;

    // The size of a table of this kind in the binary font, after its header (whose choice of
    // classes or pairs the C font makes the same way).
    qsizetype pairBytes() const { return align4(4 + qsizetype(pairs.size()) * (wideIds ? 5 : 3)); }
    qsizetype classBytes() const
    {
        return align4(4 + 2 * qsizetype(leftClass.size()) + qsizetype(leftClasses) * rightClasses);
    }
    static qsizetype align4(qsizetype size) { return (size + 3) / 4 * 4; }
};

// Classes of glyph ids with the same kerning: each glyph's kerning with the others (theirs by
// id), those equal in one class, the classes in the order of their first glyph's id.
struct KerningClasses {
    std::vector<std::vector<quint32>> members;
    std::vector<quint8> classOf;
};
KerningClasses kerningClasses(
    const std::vector<std::vector<std::pair<quint32, double>>>& kerning, std::size_t ids)
{
    KerningClasses classes;
    classes.classOf.assign(ids, 0);
    std::map<std::vector<std::pair<quint32, double>>, std::size_t> known;
    for (quint32 id = 0; id < kerning.size(); ++id) {
        if (kerning[id].empty())
            continue;
        const auto [found, added] = known.try_emplace(kerning[id], classes.members.size());
        if (added)
            classes.members.emplace_back();
        classes.members[found->second].push_back(id);
        classes.classOf[id] = quint8(std::min<std::size_t>(found->second + 1, 255));
    }
    return classes;
}

// JavaScript's Math.round, which lv_font_conv rounds with: halves up.
int jsRound(double value) { return int(std::floor(value + 0.5)); }

// The scale of the kerning's values, which keeps each within 4.4 fixed point: 1, or larger where a
// value reaches 7.5 dots.
double kerningScale(const std::vector<GlyphKerning>& kerning)
{
    double most = 0;
    for (const GlyphKerning& pair : kerning)
        most = std::max(most, std::abs(pair.dots));
    return most >= 7.5 ? std::ceil(most / 7.5 * 16) / 16 : 1.0;
}

qint8 fixedKerning(double dots, double scale) { return qint8(jsRound(dots / scale * 16)); }

std::optional<LvglKerning> lvglKerning(const InkedFont& font)
{
    if (font.kerning.empty())
        return std::nullopt;
    LvglKerning k;
    const double scale = kerningScale(font.kerning);
    k.scale16 = jsRound(scale * 16);
    const auto fixed = [scale](double dots) { return fixedKerning(dots, scale); };
    const std::size_t ids = font.glyphs.size() + 1;
    k.wideIds = font.glyphs.size() > 255;
    std::vector<std::vector<std::pair<quint32, double>>> left(ids);
    std::vector<std::vector<std::pair<quint32, double>>> right(ids);
    for (const GlyphKerning& pair : font.kerning) {
        k.pairs.push_back({ pair.left + 1, pair.right + 1 });
        k.pairValues.push_back(fixed(pair.dots));
        left[pair.left + 1].push_back({ pair.right + 1, pair.dots });
        right[pair.right + 1].push_back({ pair.left + 1, pair.dots });
    }
    const KerningClasses lefts = kerningClasses(left, ids);
    const KerningClasses rights = kerningClasses(right, ids);
    k.leftClasses = int(lefts.members.size());
    k.rightClasses = int(rights.members.size());
    k.leftClass = lefts.classOf;
    k.rightClass = rights.classOf;
    if (k.leftClasses < 255 && k.rightClasses < 255 && k.classBytes() <= k.pairBytes()) {
        k.classes = true;
        for (const std::vector<quint32>& l : lefts.members) {
            const std::vector<std::pair<quint32, double>>& row = left[l.front()];
            for (const std::vector<quint32>& r : rights.members) {
                const auto at = std::find_if(row.begin(), row.end(),
                    [&r](const auto& value) { return value.first == r.front(); });
                k.classValues.push_back(at != row.end() ? fixed(at->second) : 0);
            }
        }
    }
    return k;
}

template <typename T> QByteArray numberList(const std::vector<T>& values, int perLine)
{
    QByteArray out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i % std::size_t(perLine) == 0 ? QByteArray("\n    ") : QByteArray(" ");
        out += QByteArray::number(values[i]) + ',';
    }
    return out + '\n';
}

} // namespace

std::vector<int> lvglKerning16(const std::vector<GlyphKerning>& kerning)
{
    const double scale = kerningScale(kerning);
    const int scale16 = jsRound(scale * 16);
    std::vector<int> values;
    values.reserve(kerning.size());
    // As LVGL scales each value: times kern_scale, shifted down by 4 (towards minus infinity).
    for (const GlyphKerning& pair : kerning)
        values.push_back((int(fixedKerning(pair.dots, scale)) * scale16) >> 4);
    return values;
}

QByteArray writeLvglFormat(const InkedFont& font, const FormatOptions& options)
{
    const QByteArray& name = options.prefix;
    const GlyphLine line = font.line();
    const QByteArray about = "An LVGL font of the glyphs of "
        + counted(qsizetype(font.glyphs.size()), "characters") + " from " + font.source
        + ", on lines of " + number(line.height()) + " dots with the baseline "
        + number(line.descent) + " above their bottom: " + counted(font.depth, "bits") + " a dot, "
        + (font.packing == InkedFont::Packing::Plain ? "uncompressed"
                : font.packing == InkedFont::Packing::Runs
                ? "compressed (LV_USE_FONT_COMPRESSED in lv_conf.h), its rows not prefiltered"
                : "compressed (LV_USE_FONT_COMPRESSED in lv_conf.h)")
        + ", for LVGL 6.1 to 9. Made by hzk16tool; compile it with the firmware, and where the "
          "font is used:";
    QByteArray out = "/*" + wrapped(about, " *", 80).sliced(2) + " *     LV_FONT_DECLARE(" + name
        + ");\n *     lv_obj_set_style_text_font(label, &" + name + ", 0); */\n\n"
        + (options.lvglInclude.isEmpty()
                ? QByteArray("#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n"
                             "#include \"lvgl/lvgl.h\"\n#endif\n\n")
                : "#include \"" + options.lvglInclude + "\"\n\n")
        + "#if LVGL_VERSION_MAJOR < 6 || (LVGL_VERSION_MAJOR == 6 && LVGL_VERSION_MINOR < 1)\n"
          "#error \"this font is made for LVGL 6.1 to 9\"\n#endif\n";
    // What a version cannot draw stops the build, never a wrong glyph: LVGL 6 and 7 hold at most
    // 4 bits a pixel, and read a compressed font's rows as XORed.
    if (font.depth == 8) {
        out += "#if LVGL_VERSION_MAJOR < 8\n#error \"LVGL before 8 draws at most 4 bits a pixel: "
               "this font has 8\"\n#endif\n";
    }
    if (!options.fallback.isEmpty()) {
        out += "#if LVGL_VERSION_MAJOR < 8 || (LVGL_VERSION_MAJOR == 8 && LVGL_VERSION_MINOR < 2)\n"
               "#error \"a fallback font needs LVGL 8.2 or later\"\n#endif\n";
    }
    // A firmware built without LVGL's decompressor draws a compressed font's glyphs blank (LVGL 9
    // says so only in its log, at run time). LVGL 6 names no such option.
    if (font.packing != InkedFont::Packing::Plain) {
        out += "#if defined(LV_USE_FONT_COMPRESSED) && !LV_USE_FONT_COMPRESSED\n#error \"this font "
               "is compressed: set LV_USE_FONT_COMPRESSED to 1 in lv_conf.h, or write the font "
               "with --no-compress\"\n#endif\n";
    }
    if (font.packing == InkedFont::Packing::Runs) {
        out += "#if LVGL_VERSION_MAJOR < 8\n#error \"LVGL before 8 reads a compressed font's rows "
               "as XORed: this font's are not (write it without --no-prefilter)\"\n#endif\n";
    }
    out += '\n';

    // The boxes' dots, each glyph's from a byte of its own.
    out += font.depth == 1
        ? QByteArray(
            "/* The dots of each glyph's box, row after row, the first in the high bit. */\n")
        : "/* The dots of each glyph's box, row after row, each dot's level of ink in "
            + number(font.depth) + " bits, the\n * first dot's in the high bits. */\n";
    out += "static LV_ATTRIBUTE_LARGE_CONST const uint8_t " + name + "_bitmaps[] = {";
    std::vector<qsizetype> index;
    qsizetype size = 0;
    for (const InkedFont::Entry& entry : font.glyphs) {
        index.push_back(size);
        const QByteArray bytes = packedGlyph(entry.glyph.ink, font.depth, font.packing);
        size += bytes.size();
        out += "\n    /* ";
        out += characterComment(entry.character);
        out += " */";
        appendHexList(out, bytes, 12, "    ");
        out += '\n';
    }
    if (size == 0)
        out += "\n    0x00,\n";
    out += "};\n\n";
    if (size > 0xFFFFF) {
        out += "#if !LV_FONT_FMT_TXT_LARGE\n#error \"the glyphs' " + number(size)
            + " bytes are more than 1 MB: set LV_FONT_FMT_TXT_LARGE in lv_conf.h\"\n#endif\n\n";
    }

    out += "/* Each glyph's box: its bytes, the advance in 1/16 of a dot, its size, and its place\n"
           " * from the pen (the bottom's, up from the baseline). Glyph 0 is none. */\n"
           "static const lv_font_fmt_txt_glyph_dsc_t "
        + name + "_glyph_dsc[] = {\n";
    out += "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},\n";
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const InkedGlyph& glyph = font.glyphs[i].glyph;
        out += "    {.bitmap_index = ";
        appendNumber(out, index[i]);
        out += ", .adv_w = ";
        appendNumber(out, glyph.advance16);
        out += ", .box_w = ";
        appendNumber(out, glyph.ink.width());
        out += ", .box_h = ";
        appendNumber(out, glyph.ink.height());
        out += ", .ofs_x = ";
        appendNumber(out, glyph.left);
        out += ", .ofs_y = ";
        appendNumber(out, glyph.bottom);
        out += "}, /* ";
        out += characterComment(font.glyphs[i].character);
        out += " */\n";
    }
    out += "};\n\n";

    // The maps for LVGL before 9.3, and where any list is a table, those for 9.3 and later: the
    // same maps in the same order, of other kinds.
    const std::vector<CharacterMap> maps = characterMaps(font);
    const std::vector<bool> table = tablesAmong(maps, font.glyphs.size(), size);
    const bool tables = std::find(table.begin(), table.end(), true) != table.end();
    const QByteArray tablesMacro = name.toUpper() + "_CMAP_TABLES";
    const QByteArray spanMacro = name.toUpper() + "_CMAP_SPAN_END";
    out += "/* LVGL before 9 takes a map to span one code point more than its length: there each "
           "map's\n * length is one less. */\n#if LVGL_VERSION_MAJOR < 9\n#define "
        + spanMacro + " 1\n#else\n#define " + spanMacro + " 0\n#endif\n\n";
    if (tables) {
        out += "/* LVGL 9.3 and later find a code point in a table of glyph offsets at once, and "
               "read\n * an offset of 0 past a table's first code point as no glyph. */\n"
               "#if LVGL_VERSION_MAJOR > 9 || (LVGL_VERSION_MAJOR == 9 && LVGL_VERSION_MINOR >= "
               "3)\n#define "
            + tablesMacro + " 1\n#else\n#define " + tablesMacro + " 0\n#endif\n\n";
    }
    for (std::size_t m = 0; m < maps.size(); ++m) {
        if (!maps[m].sparse)
            continue;
        if (table[m])
            out += "#if " + tablesMacro + "\nstatic const uint8_t " + name + "_glyph_id_ofs_list_"
                + number(qint64(m)) + "[] = {" + tableOffsets(maps[m]) + "\n};\n#else\n";
        out += "static const uint16_t " + name + "_unicode_list_" + number(qint64(m)) + "[] = {";
        for (std::size_t k = 0; k < maps[m].list.size(); ++k) {
            out += k % 12 == 0 ? QByteArray("\n    ") : QByteArray(" ");
            out += "0x" + QByteArray::number(maps[m].list[k], 16) + ',';
        }
        out += table[m] ? "\n};\n#endif\n\n" : "\n};\n\n";
    }
    out += "/* The characters: ranges of consecutive code points, lists of code points as offsets "
           "from\n * their first, each to glyphs in ascending order from its first, and tables of "
           "the\n * glyphs' offsets; the maps with most glyphs first, as LVGL walks them. */\n"
           "static const lv_font_fmt_txt_cmap_t "
        + name + "_cmaps[] = {\n";
    // A map as a list, or as its table where asTable.
    const auto entry = [&](const CharacterMap& map, std::size_t m, bool asTable) {
        const QByteArray index = number(qint64(m));
        const bool list = map.sparse && !asTable;
        const QByteArray kind = asTable ? "LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL"
            : list                      ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"
                                        : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY";
        return "    {.range_start = " + number(map.start)
            + ", .range_length = " + number(map.length) + " - " + spanMacro
            + ", .glyph_id_start = " + number(map.firstGlyph)
            + ", .unicode_list = " + (list ? name + "_unicode_list_" + index : QByteArray("NULL"))
            + ", .glyph_id_ofs_list = "
            + (asTable ? name + "_glyph_id_ofs_list_" + index : QByteArray("NULL"))
            + ", .list_length = " + number(qint64(list ? map.list.size() : 0)) + ", .type = " + kind
            + "},\n";
    };
    for (std::size_t m = 0; m < maps.size(); ++m) {
        if (table[m]) {
            out += "#if " + tablesMacro + '\n' + entry(maps[m], m, true) + "#else\n"
                + entry(maps[m], m, false) + "#endif\n";
        } else {
            out += entry(maps[m], m, false);
        }
    }
    if (maps.empty())
        out += "    {.range_start = 0, .range_length = 0, .glyph_id_start = 0},\n";
    out += "};\n\n";

    const std::optional<LvglKerning> kerning = lvglKerning(font);
    QByteArray kernDsc = "NULL";
    if (kerning && kerning->classes) {
        out += "/* The kerning: each glyph's class on the left and on the right of a pair (0 "
               "none), "
               "and\n * the kerning of each pair of classes in 4.4 fixed point of kern_scale / 16 "
               "dots. */\nstatic const uint8_t "
            + name + "_kern_left_class_mapping[] = {" + numberList(kerning->leftClass, 16)
            + "};\n\nstatic const uint8_t " + name + "_kern_right_class_mapping[] = {"
            + numberList(kerning->rightClass, 16) + "};\n\nstatic const int8_t " + name
            + "_kern_class_values[] = {" + numberList(kerning->classValues, 16)
            + "};\n\nstatic const lv_font_fmt_txt_kern_classes_t " + name
            + "_kern_classes = {\n    .class_pair_values = " + name
            + "_kern_class_values,\n    .left_class_mapping = " + name
            + "_kern_left_class_mapping,\n    .right_class_mapping = " + name
            + "_kern_right_class_mapping,\n    .left_class_cnt = " + number(kerning->leftClasses)
            + ",\n    .right_class_cnt = " + number(kerning->rightClasses) + ",\n};\n\n";
        kernDsc = "&" + name + "_kern_classes";
    } else if (kerning) {
        std::vector<quint32> ids;
        for (const auto& [left, right] : kerning->pairs) {
            ids.push_back(left);
            ids.push_back(right);
        }
        out += "/* The kerning: pairs of glyph ids, left and right, in ascending order, and each "
               "pair's\n * kerning in 4.4 fixed point of kern_scale / 16 dots. */\nstatic const "
            + QByteArray(kerning->wideIds ? "uint16_t " : "uint8_t ") + name
            + "_kern_pair_glyph_ids[] = {" + numberList(ids, 16) + "};\n\nstatic const int8_t "
            + name + "_kern_pair_values[] = {" + numberList(kerning->pairValues, 16)
            + "};\n\nstatic const lv_font_fmt_txt_kern_pair_t " + name
            + "_kern_pairs = {\n    .glyph_ids = " + name + "_kern_pair_glyph_ids,\n    .values = "
            + name + "_kern_pair_values,\n    .pair_cnt = " + number(qint64(kerning->pairs.size()))
            + ",\n    .glyph_ids_size = " + number(kerning->wideIds ? 1 : 0) + ",\n};\n\n";
        kernDsc = "&" + name + "_kern_pairs";
    }

    // LVGL 6 and 7 keep their cache in the descriptor, and take it and the font unconst; LVGL 8
    // points to a cache of its own.
    out += "#if LVGL_VERSION_MAJOR == 8\nstatic lv_font_fmt_txt_glyph_cache_t " + name
        + "_cache;\n#endif\n\n"
          "#if LVGL_VERSION_MAJOR < 8\nstatic lv_font_fmt_txt_dsc_t "
        + name + "_dsc = {\n#else\nstatic const lv_font_fmt_txt_dsc_t " + name
        + "_dsc = {\n#endif\n    .glyph_bitmap = " + name + "_bitmaps,\n    .glyph_dsc = " + name
        + "_glyph_dsc,\n    .cmaps = " + name + "_cmaps,\n    .kern_dsc = " + kernDsc
        + ",\n    .kern_scale = " + number(kerning ? kerning->scale16 : 0) + ",\n    .cmap_num = "
        + number(qint64(maps.size())) + ",\n    .bpp = " + number(font.depth)
        + ",\n    .kern_classes = " + number(kerning && kerning->classes ? 1 : 0)
        + ",\n    .bitmap_format = " + number(int(font.packing))
        + ",\n"
          "#if LVGL_VERSION_MAJOR == 8\n    .cache = &"
        + name + "_cache,\n#endif\n};\n\n";

    if (!options.fallback.isEmpty())
        out += "LV_FONT_DECLARE(" + options.fallback + ")\n\n";
    out += "#if LVGL_VERSION_MAJOR < 8\nlv_font_t " + name + " = {\n#else\nconst lv_font_t " + name
        + " = {\n#endif\n    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
          "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n    .line_height = "
        + number(line.height()) + ",\n    .base_line = " + number(line.descent)
        + ",\n    .subpx = LV_FONT_SUBPX_NONE,\n    .dsc = &" + name + "_dsc,\n"
        + (options.fallback.isEmpty() ? QByteArray()
                                      : "    .fallback = &" + options.fallback + ",\n")
        + "};\n";
    return out;
}

namespace
{

// The bits a value takes, as unsigned or as signed (two's complement).
int unsignedBits(qint64 value)
{
    int bits = 0;
    while ((qint64(1) << bits) <= value)
        ++bits;
    return bits;
}

int signedBits(qint64 least, qint64 most)
{
    int bits = 1;
    while (least < -(qint64(1) << (bits - 1)) || most > (qint64(1) << (bits - 1)) - 1)
        ++bits;
    return bits;
}

// A table: its length (its own eight bytes and the padding to four included), its label, its
// body.
QByteArray table(const char* label, QByteArray body)
{
    while (body.size() % 4 != 0)
        body += '\0';
    QByteArray out;
    appendLittle32(out, quint32(body.size() + 8));
    out += QByteArray(label, 4);
    return out + body;
}

} // namespace

QByteArray writeLvglBinFormat(const InkedFont& font)
{
    const std::vector<InkedFont::Entry>& glyphs = font.glyphs;
    // The widths of a glyph's fields, as few bits as its values need.
    qint64 advance = 0, size = 0, least = 0, most = 0, low = 0, high = 0;
    for (const InkedFont::Entry& entry : glyphs) {
        const InkedGlyph& g = entry.glyph;
        advance = std::max<qint64>(advance, g.advance16);
        size = std::max<qint64>(size, std::max(g.ink.width(), g.ink.height()));
        least = std::min<qint64>(least, std::min(g.left, g.bottom));
        most = std::max<qint64>(most, std::max(g.left, g.bottom));
        if (!g.ink.isBlank()) {
            low = std::min<qint64>(low, g.bottom);
            high = std::max<qint64>(high, g.bottom + g.ink.height());
        }
    }
    const int advanceBits = std::max(1, unsignedBits(advance));
    const int sizeBits = std::max(1, unsignedBits(size));
    const int placeBits = signedBits(least, most);

    // glyf: glyph 0 empty, then each glyph's fields and dots, from a byte of its own.
    QByteArray glyphData;
    // Where each glyph's data begins in the table: glyph 0's, empty, where the first's does.
    std::vector<quint32> offsets { 8, 8 };
    for (const InkedFont::Entry& entry : glyphs) {
        const InkedGlyph& g = entry.glyph;
        HighBitWriter bits(glyphData);
        bits.append(quint32(g.advance16), advanceBits);
        bits.append(quint32(g.left), placeBits);
        bits.append(quint32(g.bottom), placeBits);
        bits.append(quint32(g.ink.width()), sizeBits);
        bits.append(quint32(g.ink.height()), sizeBits);
        appendPacked(bits, g.ink, font.depth, font.packing);
        bits.finish();
        offsets.push_back(quint32(8 + glyphData.size()));
    }
    offsets.pop_back();
    const bool longOffsets = 8 + glyphData.size() > 0xFFFF;

    QByteArray head;
    appendLittle32(head, 1); // version
    // The tables after head: cmap, loca, glyf, and kern where there is kerning.
    appendLittle16(head, font.kerning.empty() ? 3 : 4);
    appendLittle16(head, quint32(font.cell.height));
    // LVGL's loader makes the line of the ascent and the descent.
    const GlyphLine line = font.line();
    appendLittle16(head, quint32(line.ascent));
    appendLittle16(head, quint32(quint16(-line.descent)));
    appendLittle16(head, quint32(line.ascent)); // typographic ascent
    appendLittle16(head, quint32(quint16(-line.descent))); // typographic descent
    appendLittle16(head, 0); // line gap
    appendLittle16(head, quint32(quint16(low)));
    appendLittle16(head, quint32(quint16(high)));
    appendLittle16(head, 0); // default advance: every glyph has its own
    const std::optional<LvglKerning> kerning = lvglKerning(font);
    appendLittle16(head, kerning ? quint32(kerning->scale16) : 0); // kerning scale, 12.4
    head += char(longOffsets ? 1 : 0);
    head += char(glyphs.size() + 1 > 0xFF ? 1 : 0);
    head += char(1); // advances in sixteenths of a dot
    head += char(font.depth); // bits a dot
    head += char(placeBits);
    head += char(sizeBits);
    head += char(advanceBits);
    head += char(font.packing); // LVGL's numbers: 0 plain, 1 runs of row changes, 2 runs
    head += char(0); // no subpixels
    head += char(0);
    appendLittle16(head, 0); // underline position and thickness
    appendLittle16(head, 0);

    // cmap: the headers of its subtables, then their lists, each aligned to four bytes, at
    // offsets from the table's start.
    const std::vector<CharacterMap> maps = characterMaps(font);
    const quint32 headers = 12 + 16 * quint32(maps.size());
    QByteArray cmapHeaders;
    QByteArray cmapData;
    appendLittle32(cmapHeaders, quint32(maps.size()));
    for (const CharacterMap& map : maps) {
        appendLittle32(cmapHeaders, map.sparse ? headers + quint32(cmapData.size()) : 0);
        appendLittle32(cmapHeaders, map.start);
        appendLittle16(cmapHeaders, map.length);
        appendLittle16(cmapHeaders, map.firstGlyph);
        appendLittle16(cmapHeaders, quint32(map.list.size()));
        cmapHeaders += char(map.sparse ? 3 : 2);
        cmapHeaders += '\0';
        for (const quint16 offset : map.list)
            appendLittle16(cmapData, offset);
        while (cmapData.size() % 4 != 0)
            cmapData += '\0';
    }

    QByteArray loca;
    appendLittle32(loca, quint32(offsets.size()));
    for (const quint32 offset : offsets) {
        if (longOffsets)
            appendLittle32(loca, offset);
        else
            appendLittle16(loca, offset);
    }
    QByteArray out = table("head", head) + table("cmap", cmapHeaders + cmapData)
        + table("loca", loca) + table("glyf", glyphData);
    if (kerning) {
        // kern: its format (0 pairs, 3 classes) in the first byte of four, then its data.
        QByteArray data(4, '\0');
        data[0] = char(kerning->classes ? 3 : 0);
        if (kerning->classes) {
            appendLittle16(data, quint32(kerning->leftClass.size()));
            data += char(kerning->leftClasses);
            data += char(kerning->rightClasses);
            for (const quint8 c : kerning->leftClass)
                data += char(c);
            for (const quint8 c : kerning->rightClass)
                data += char(c);
            for (const qint8 v : kerning->classValues)
                data += char(v);
        } else {
            appendLittle32(data, quint32(kerning->pairs.size()));
            for (const auto& [left, right] : kerning->pairs) {
                if (kerning->wideIds) {
                    appendLittle16(data, left);
                    appendLittle16(data, right);
                } else {
                    data += char(left);
                    data += char(right);
                }
            }
            for (const qint8 v : kerning->pairValues)
                data += char(v);
        }
        out += table("kern", data);
    }
    return out;
}
