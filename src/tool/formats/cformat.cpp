// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "formats.h"

#include <QString>

#include <algorithm>

namespace
{

constexpr char Digits[] = "0123456789ABCDEF";

void appendHex(QByteArray& out, unsigned value, int digits)
{
    out += "0x";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += Digits[(value >> shift) & 0xF];
}

// A table of 16-bit numbers, eight a line.
void appendTable(
    QByteArray& out, const QByteArray& declaration, const std::vector<unsigned>& values)
{
    out += declaration + " = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i % 8 == 0 ? "\n    " : " ";
        appendHex(out, values[i], 4);
        out += ',';
    }
    out += "\n};\n\n";
}

// One record a line: "    /* 温 CEC2H */ {0x00,...},".
void appendRecord(QByteArray& out, const QByteArray& name, const QByteArray& bytes)
{
    out += "    /* " + name + " */ {";
    QByteArray entries(bytes.size() * 5 - 1, ',');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char* entry = entries.data() + 5 * i;
        entry[0] = '0';
        entry[1] = 'x';
        entry[2] = Digits[quint8(bytes[i]) >> 4];
        entry[3] = Digits[quint8(bytes[i]) & 0xF];
    }
    out += entries + "},\n";
}

} // namespace

QByteArray writeCFormat(const GlyphTables& tables, const FormatOptions& options)
{
    const std::vector<Glyph>& glyphs = tables.glyphs;
    const QByteArray& p = options.prefix;
    const QByteArray P = options.prefix.toUpper();
    const QByteArray count = P + "_COUNT";
    const QByteArray asciiCount = P + "_ASCII_COUNT";
    const QByteArray storage = options.storage.isEmpty() ? QByteArray() : options.storage + ' ';
    const QByteArray read = P + "_READ_ENTRY";
    const QByteArray tableType = "static const unsigned short " + storage;

    QByteArray out;
    out.reserve(2048 + qsizetype(glyphs.size()) * 200 + qsizetype(tables.ascii.size()) * 100);
    out += "/*" + wrapped(tablesDescription(tables, options), " *", 80).sliced(2);
    out += " * " + layoutLine(options) + '\n';
    out += wrapped("Made by hzk16tool; include it in one file, and declare the functions elsewhere "
                   "(or include it there with "
            + P + "_DECLARATIONS_ONLY defined). */",
        " *", 80);
    out += "#ifndef " + P + "_GLYPHS_H\n#define " + P + "_GLYPHS_H\n\n";
    out += "#define " + count + ' ' + QByteArray::number(qulonglong(glyphs.size())) + '\n';
    if (tables.withAscii)
        out += "#define " + asciiCount + ' ' + QByteArray::number(qulonglong(tables.ascii.size()))
            + '\n';
    out += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    out += "/* The 32 bytes of the glyph of a GB2312 code (high byte first, as a GBK string\n"
           " * holds it), or a null pointer. */\n";
    out += "const unsigned char *" + p + "_glyph(unsigned int code);\n";
    out += "/* The 32 bytes of the glyph of a Unicode code point, or a null pointer. */\n";
    out += "const unsigned char *" + p + "_glyph_unicode(unsigned long code_point);\n";
    if (tables.withAscii) {
        out += "/* The 16 bytes of the half-width glyph of a printable ASCII character, or a null\n"
               " * pointer. */\n";
        out += "const unsigned char *" + p + "_ascii_glyph(unsigned char c);\n";
    }
    out += "\n#ifndef " + P + "_DECLARATIONS_ONLY\n\n";

    const bool anyTable = !glyphs.empty() || !tables.ascii.empty();
    if (anyTable) {
        // Tables in the flash of an AVR are read through its own functions.
        out += "/* Reads an entry of the code tables; define it before including this file where "
               "they\n * need reading in a way of their own. */\n";
        out += "#ifndef " + read + '\n';
        if (options.storage == "PROGMEM")
            out += "#include <avr/pgmspace.h>\n#define " + read
                + "(entry) pgm_read_word(&(entry))\n";
        else
            out += "#define " + read + "(entry) (entry)\n";
        out += "#endif\n\n";
        out += "static unsigned int " + p
            + "_find(const unsigned short *table, unsigned int count, unsigned int value)\n"
              "{\n"
              "    unsigned int low = 0;\n"
              "    unsigned int high = count;\n"
              "    while (low < high) {\n"
              "        unsigned int middle = low + (high - low) / 2;\n"
              "        unsigned int entry = "
            + read
            + "(table[middle]);\n"
              "        if (entry == value)\n"
              "            return middle;\n"
              "        if (entry < value)\n"
              "            low = middle + 1;\n"
              "        else\n"
              "            high = middle;\n"
              "    }\n"
              "    return count;\n}\n\n";
    }

    if (glyphs.empty()) {
        out += "const unsigned char *" + p
            + "_glyph(unsigned int code)\n{\n"
              "    (void)code;\n    return 0;\n}\n\n";
        out += "const unsigned char *" + p
            + "_glyph_unicode(unsigned long code_point)\n{\n"
              "    (void)code_point;\n    return 0;\n}\n\n";
    } else {
        out += "static const unsigned char " + storage + p + "_glyphs[" + count + "][32] = {\n";
        for (const Glyph& glyph : glyphs) {
            appendRecord(out, recordName(glyph), laidOut(glyph, options.layout));
        }
        out += "};\n\n";

        std::vector<unsigned> codes;
        std::vector<std::size_t> byCharacter;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            codes.push_back(glyphs[i].code);
            byCharacter.push_back(i);
        }
        std::sort(byCharacter.begin(), byCharacter.end(), [&](std::size_t a, std::size_t b) {
            return glyphs[a].character < glyphs[b].character;
        });
        std::vector<unsigned> characters;
        std::vector<unsigned> indices;
        for (std::size_t i : byCharacter) {
            characters.push_back(glyphs[i].character);
            indices.push_back(unsigned(i));
        }
        out += "/* The GB2312 code of each glyph, in ascending order. */\n";
        appendTable(out, tableType + p + "_codes[" + count + "]", codes);
        out += "/* The code points of the glyphs, in ascending order, and the glyph of each. */\n";
        appendTable(out, tableType + p + "_code_points[" + count + "]", characters);
        appendTable(out, tableType + p + "_code_point_glyphs[" + count + "]", indices);

        out += "const unsigned char *" + p + "_glyph(unsigned int code)\n{\n"
            + "    unsigned int i = " + p + "_find(" + p + "_codes, " + count + ", code);\n"
            + "    return i < " + count + " ? " + p + "_glyphs[i] : 0;\n}\n\n";
        out += "const unsigned char *" + p + "_glyph_unicode(unsigned long code_point)\n{\n"
            + "    unsigned int i;\n" + "    if (code_point > 0xFFFFUL)\n        return 0;\n"
            + "    i = " + p + "_find(" + p + "_code_points, " + count
            + ", (unsigned int)code_point);\n" + "    return i < " + count + " ? " + p + "_glyphs["
            + read + '(' + p + "_code_point_glyphs[i])] : 0;\n}\n\n";
    }

    if (tables.withAscii && tables.ascii.empty()) {
        out += "const unsigned char *" + p
            + "_ascii_glyph(unsigned char c)\n{\n"
              "    (void)c;\n    return 0;\n}\n\n";
    } else if (tables.withAscii) {
        out += "static const unsigned char " + storage + p + "_ascii_glyphs[" + asciiCount
            + "][16] = {\n";
        for (const HalfGlyph& glyph : tables.ascii)
            appendRecord(out, recordName(glyph), laidOut(glyph, options.layout));
        out += "};\n\n";
        std::vector<unsigned> codes;
        for (const HalfGlyph& glyph : tables.ascii)
            codes.push_back(glyph.code);
        out += "/* The character of each half-width glyph, in ascending order. */\n";
        appendTable(out, tableType + p + "_ascii_codes[" + asciiCount + "]", codes);
        out += "const unsigned char *" + p + "_ascii_glyph(unsigned char c)\n{\n"
            + "    unsigned int i = " + p + "_find(" + p + "_ascii_codes, " + asciiCount + ", c);\n"
            + "    return i < " + asciiCount + " ? " + p + "_ascii_glyphs[i] : 0;\n}\n\n";
    }
    out += "#endif\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return out;
}
