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

} // namespace

bool isIdentifier(const QByteArray& text)
{
    if (text.isEmpty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_';
    });
}

QByteArray writeCFormat(const std::vector<Glyph>& glyphs, const CFormatOptions& options)
{
    const QByteArray& p = options.prefix;
    const QByteArray P = options.prefix.toUpper();
    const QByteArray count = P + "_COUNT";
    const QByteArray storage = options.storage.isEmpty() ? QByteArray() : options.storage + ' ';
    const QByteArray n = QByteArray::number(qulonglong(glyphs.size()));

    QByteArray out;
    out.reserve(1024 + qsizetype(glyphs.size()) * 200);
    out += "/* The glyphs of " + n
        + " characters from an HZK16 font file: 16 x 16 dots, 32 bytes\n"
          " * each, rows from the top, two bytes a row (columns 0-7, then 8-15), the leftmost\n"
          " * dot in the high bit of a byte, an inked dot a set bit.\n"
          " * Made by hzk16tool; include it in one file, and declare the functions elsewhere\n"
          " * (or include it there with "
        + P + "_DECLARATIONS_ONLY defined). */\n";
    out += "#ifndef " + P + "_GLYPHS_H\n#define " + P + "_GLYPHS_H\n\n";
    out += "#define " + count + ' ' + n + "\n\n";
    out += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    out += "/* The 32 bytes of the glyph of a GB2312 code (high byte first, as a GBK string\n"
           " * holds it), or a null pointer. */\n";
    out += "const unsigned char *" + p + "_glyph(unsigned int code);\n";
    out += "/* The 32 bytes of the glyph of a Unicode code point, or a null pointer. */\n";
    out += "const unsigned char *" + p + "_glyph_unicode(unsigned long code_point);\n\n";
    out += "#ifndef " + P + "_DECLARATIONS_ONLY\n\n";
    if (glyphs.empty()) {
        out += "const unsigned char *" + p
            + "_glyph(unsigned int code)\n{\n"
              "    (void)code;\n    return 0;\n}\n\n";
        out += "const unsigned char *" + p
            + "_glyph_unicode(unsigned long code_point)\n{\n"
              "    (void)code_point;\n    return 0;\n}\n\n";
        out += "#endif\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
        return out;
    }

    // Tables in the flash of an AVR are read through its own functions.
    const QByteArray read = P + "_READ_ENTRY";
    out += "/* Reads an entry of the code tables; define it before including this file where they\n"
           " * need reading in a way of their own. */\n";
    out += "#ifndef " + read + '\n';
    if (options.storage == "PROGMEM")
        out += "#include <avr/pgmspace.h>\n#define " + read + "(entry) pgm_read_word(&(entry))\n";
    else
        out += "#define " + read + "(entry) (entry)\n";
    out += "#endif\n\n";

    out += "static const unsigned char " + storage + p + "_glyphs[" + count + "][32] = {\n";
    for (const Glyph& glyph : glyphs) {
        out += "    /* " + QString::fromUcs4(&glyph.character, 1).toUtf8() + ' '
            + QByteArray::number(glyph.code, 16).toUpper() + "H */ {";
        char entries[GlyphBytes * 5];
        for (int i = 0; i < GlyphBytes; ++i) {
            char* entry = entries + 5 * i;
            entry[0] = '0';
            entry[1] = 'x';
            entry[2] = Digits[glyph.pattern[i] >> 4];
            entry[3] = Digits[glyph.pattern[i] & 0xF];
            entry[4] = ',';
        }
        out.append(entries, sizeof entries - 1);
        out += "},\n";
    }
    out += "};\n\n";

    std::vector<unsigned> codes;
    std::vector<std::size_t> byCharacter;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        codes.push_back(glyphs[i].code);
        byCharacter.push_back(i);
    }
    std::sort(byCharacter.begin(), byCharacter.end(),
        [&](std::size_t a, std::size_t b) { return glyphs[a].character < glyphs[b].character; });
    std::vector<unsigned> characters;
    std::vector<unsigned> indices;
    for (std::size_t i : byCharacter) {
        characters.push_back(glyphs[i].character);
        indices.push_back(unsigned(i));
    }
    out += "/* The GB2312 code of each glyph, in ascending order. */\n";
    appendTable(out, "static const unsigned short " + storage + p + "_codes[" + count + "]", codes);
    out += "/* The code points of the glyphs, in ascending order, and the glyph of each. */\n";
    appendTable(out, "static const unsigned short " + storage + p + "_code_points[" + count + "]",
        characters);
    appendTable(out,
        "static const unsigned short " + storage + p + "_code_point_glyphs[" + count + "]",
        indices);

    out += "static unsigned int " + p
        + "_find(const unsigned short *table, unsigned int value)\n"
          "{\n"
          "    unsigned int low = 0;\n"
          "    unsigned int high = "
        + count
        + ";\n"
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
          "    return "
        + count + ";\n}\n\n";
    out += "const unsigned char *" + p + "_glyph(unsigned int code)\n{\n"
        + "    unsigned int i = " + p + "_find(" + p + "_codes, code);\n" + "    return i < "
        + count + " ? " + p + "_glyphs[i] : 0;\n}\n\n";
    out += "const unsigned char *" + p + "_glyph_unicode(unsigned long code_point)\n{\n"
        + "    unsigned int i;\n" + "    if (code_point > 0xFFFFUL)\n        return 0;\n"
        + "    i = " + p + "_find(" + p + "_code_points, (unsigned int)code_point);\n"
        + "    return i < " + count + " ? " + p + "_glyphs[" + read + '(' + p
        + "_code_point_glyphs[i])] : 0;\n}\n\n";
    out += "#endif\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return out;
}
