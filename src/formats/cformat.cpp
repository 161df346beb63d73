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

// The names of a header: its prefix as given and in capitals, and the words of its tables.
struct Names {
    explicit Names(const FormatOptions& options)
        : p(options.prefix)
        , P(options.prefix.toUpper())
        , count(P + "_COUNT")
        , asciiCount(P + "_ASCII_COUNT")
        , storage(options.storage.isEmpty() ? QByteArray() : options.storage + ' ')
        , read(P + "_READ_ENTRY")
        , readByte(P + "_READ_BYTE")
        , tableType("static const unsigned short " + storage)
    {
    }
    QByteArray p, P, count, asciiCount, storage, read, readByte, tableType;
};

QByteArray bytesOf(const GlyphTable& table, const FormatOptions& options)
{
    return QByteArray::number(glyphBytes(table.cell, options.layout.scan));
}

// A table's cell and record size: NAME_WIDTH, NAME_HEIGHT, NAME_BYTES.
void appendSize(
    QByteArray& out, const QByteArray& name, const GlyphTable& table, const FormatOptions& options)
{
    out += "#define " + name + "_WIDTH " + QByteArray::number(table.cell.width) + '\n';
    out += "#define " + name + "_HEIGHT " + QByteArray::number(table.cell.height) + '\n';
    out += "#define " + name + "_BYTES " + bytesOf(table, options) + '\n';
}

// The opening comment, the guard, the counts and the functions' declarations.
void appendHead(
    QByteArray& out, const GlyphTables& tables, const FormatOptions& options, const Names& n)
{
    out += "/*" + wrapped(tablesDescription(tables, options), " *", 80).sliced(2);
    out += " * " + layoutLine(options) + '\n';
    out += wrapped("Made by hzk16tool; include it in one file, and declare the functions elsewhere "
                   "(or include it there with "
            + n.P + "_DECLARATIONS_ONLY defined). */",
        " *", 80);
    out += "#ifndef " + n.P + "_GLYPHS_H\n#define " + n.P + "_GLYPHS_H\n\n";
    out += "#define " + n.count + ' ' + QByteArray::number(qulonglong(tables.glyphs.glyphs.size()))
        + '\n';
    appendSize(out, n.P + "_GLYPH", tables.glyphs, options);
    if (tables.ascii) {
        out += "#define " + n.asciiCount + ' '
            + QByteArray::number(qulonglong(tables.ascii->glyphs.size())) + '\n';
        appendSize(out, n.P + "_ASCII_GLYPH", *tables.ascii, options);
    }
    out += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    out += "/* The " + n.P + "_GLYPH_BYTES bytes of the glyph of a " + tables.glyphs.codes
        + " code (high byte first,\n * as a GBK string holds it), or a null pointer. */\n";
    out += "const unsigned char *" + n.p + "_glyph(unsigned int code);\n";
    out += "/* The " + n.P
        + "_GLYPH_BYTES bytes of the glyph of a Unicode code point, or a null\n * pointer. */\n";
    out += "const unsigned char *" + n.p + "_glyph_unicode(unsigned long code_point);\n";
    if (tables.ascii) {
        out += "/* The " + n.P
            + "_ASCII_GLYPH_BYTES bytes of the half-width glyph of a printable ASCII\n"
              " * character, or a null pointer. */\n";
        out += "const unsigned char *" + n.p + "_ascii_glyph(unsigned char c);\n";
    }
    out += "/* Copy the bytes of the glyph that the function of the same name without _copy\n"
           " * gives into buffer, which holds as many, and return 1; or return 0, buffer\n"
           " * untouched. */\n";
    out += "int " + n.p + "_glyph_copy(unsigned int code, unsigned char *buffer);\n";
    out += "int " + n.p + "_glyph_unicode_copy(unsigned long code_point, unsigned char *buffer);\n";
    if (tables.ascii)
        out += "int " + n.p + "_ascii_glyph_copy(unsigned char c, unsigned char *buffer);\n";
    if (options.storage == "PROGMEM")
        out += "/* The tables are in flash: the pointers above point into it, where the bytes are "
               "read\n * with pgm_read_byte() (or "
            + n.readByte
            + "()), not through the pointer; the _copy\n * functions bring a glyph "
              "into RAM. */\n";
    out += "\n#ifndef " + n.P + "_DECLARATIONS_ONLY\n\n";
}

// How the tables are read: tables in the flash of an AVR through its own functions.
void appendReads(QByteArray& out, const FormatOptions& options, const Names& n)
{
    const bool flash = options.storage == "PROGMEM";
    out += "/* Read an entry of the code tables, and a byte of a glyph; define them before "
           "including\n * this file where the tables need reading in a way of their own. */\n";
    if (flash)
        out += "#if !defined " + n.read + " || !defined " + n.readByte
            + "\n#include <avr/pgmspace.h>\n#endif\n";
    out += "#ifndef " + n.read + '\n';
    out += "#define " + n.read
        + (flash ? "(entry) pgm_read_word(&(entry))\n" : "(entry) (entry)\n");
    out += "#endif\n#ifndef " + n.readByte + '\n';
    out += "#define " + n.readByte
        + (flash ? "(pointer) pgm_read_byte(pointer)\n" : "(pointer) (*(pointer))\n");
    out += "#endif\n\n";
}

// The binary search through the code tables.
void appendFind(QByteArray& out, const Names& n)
{
    out += "static unsigned int " + n.p
        + "_find(const unsigned short *table, unsigned int count, unsigned int value)\n"
          "{\n"
          "    unsigned int low = 0;\n"
          "    unsigned int high = count;\n"
          "    while (low < high) {\n"
          "        unsigned int middle = low + (high - low) / 2;\n"
          "        unsigned int entry = "
        + n.read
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

// A table's records, one a line, and the table of its codes.
void appendRecordsAndCodes(QByteArray& out, const GlyphTable& table, const QByteArray& name,
    const QByteArray& count, const QByteArray& bytes, const QByteArray& codesComment,
    const Names& n)
{
    out += "static const unsigned char " + n.storage + name + "_glyphs[" + count + "][" + bytes
        + "] = {\n";
    std::vector<unsigned> codes;
    for (const LaidOutGlyph& glyph : table.glyphs) {
        appendRecord(out, recordName(glyph), glyph.bytes);
        codes.push_back(glyph.code);
    }
    out += "};\n\n";
    out += codesComment;
    appendTable(out, n.tableType + name + "_codes[" + count + "]", codes);
}

// A function that gives no glyph, for a table without one.
void appendNothing(QByteArray& out, const QByteArray& signature, const QByteArray& parameter)
{
    out += "const unsigned char *" + signature + "\n{\n    (void)" + parameter
        + ";\n    return 0;\n}\n\n";
}

void appendFullWidth(QByteArray& out, const GlyphTable& table, const Names& n)
{
    if (table.glyphs.empty()) {
        appendNothing(out, n.p + "_glyph(unsigned int code)", "code");
        appendNothing(out, n.p + "_glyph_unicode(unsigned long code_point)", "code_point");
        return;
    }
    appendRecordsAndCodes(out, table, n.p, n.count, n.P + "_GLYPH_BYTES",
        "/* The " + table.codes + " code of each glyph, in ascending order. */\n", n);
    std::vector<std::size_t> byCharacter(table.glyphs.size());
    for (std::size_t i = 0; i < byCharacter.size(); ++i)
        byCharacter[i] = i;
    std::sort(byCharacter.begin(), byCharacter.end(), [&](std::size_t a, std::size_t b) {
        return table.glyphs[a].character < table.glyphs[b].character;
    });
    std::vector<unsigned> characters;
    std::vector<unsigned> indices;
    for (std::size_t i : byCharacter) {
        characters.push_back(table.glyphs[i].character);
        indices.push_back(unsigned(i));
    }
    out += "/* The code points of the glyphs, in ascending order, and the glyph of each. */\n";
    appendTable(out, n.tableType + n.p + "_code_points[" + n.count + "]", characters);
    appendTable(out, n.tableType + n.p + "_code_point_glyphs[" + n.count + "]", indices);

    out += "const unsigned char *" + n.p + "_glyph(unsigned int code)\n{\n"
        + "    unsigned int i = " + n.p + "_find(" + n.p + "_codes, " + n.count + ", code);\n"
        + "    return i < " + n.count + " ? " + n.p + "_glyphs[i] : 0;\n}\n\n";
    out += "const unsigned char *" + n.p + "_glyph_unicode(unsigned long code_point)\n{\n"
        + "    unsigned int i;\n" + "    if (code_point > 0xFFFFUL)\n        return 0;\n"
        + "    i = " + n.p + "_find(" + n.p + "_code_points, " + n.count
        + ", (unsigned int)code_point);\n" + "    return i < " + n.count + " ? " + n.p + "_glyphs["
        + n.read + '(' + n.p + "_code_point_glyphs[i])] : 0;\n}\n\n";
}

void appendHalfWidth(QByteArray& out, const GlyphTable& table, const Names& n)
{
    if (table.glyphs.empty()) {
        appendNothing(out, n.p + "_ascii_glyph(unsigned char c)", "c");
        return;
    }
    appendRecordsAndCodes(out, table, n.p + "_ascii", n.asciiCount, n.P + "_ASCII_GLYPH_BYTES",
        "/* The character of each half-width glyph, in ascending order. */\n", n);
    out += "const unsigned char *" + n.p + "_ascii_glyph(unsigned char c)\n{\n"
        + "    unsigned int i = " + n.p + "_find(" + n.p + "_ascii_codes, " + n.asciiCount
        + ", c);\n" + "    return i < " + n.asciiCount + " ? " + n.p
        + "_ascii_glyphs[i] : 0;\n}\n\n";
}

// The functions that copy a glyph into the caller's buffer.
void appendCopies(QByteArray& out, const GlyphTables& tables, const Names& n)
{
    out += "static int " + n.p
        + "_copy(const unsigned char *glyph, unsigned char *buffer, unsigned int bytes)\n"
          "{\n"
          "    unsigned int i;\n"
          "    if (!glyph)\n"
          "        return 0;\n"
          "    for (i = 0; i < bytes; ++i)\n"
          "        buffer[i] = (unsigned char)"
        + n.readByte
        + "(glyph + i);\n"
          "    return 1;\n}\n\n";
    const auto copy = [&](const QByteArray& name, const QByteArray& parameters,
                          const QByteArray& argument, const QByteArray& bytes) {
        out += "int " + n.p + name + "_copy(" + parameters + ", unsigned char *buffer)\n{\n"
            + "    return " + n.p + "_copy(" + n.p + name + '(' + argument + "), buffer, " + bytes
            + ");\n}\n\n";
    };
    copy("_glyph", "unsigned int code", "code", n.P + "_GLYPH_BYTES");
    copy("_glyph_unicode", "unsigned long code_point", "code_point", n.P + "_GLYPH_BYTES");
    if (tables.ascii)
        copy("_ascii_glyph", "unsigned char c", "c", n.P + "_ASCII_GLYPH_BYTES");
}

} // namespace

QByteArray writeCFormat(const GlyphTables& tables, const FormatOptions& options)
{
    const Names names(options);
    QByteArray out;
    const qsizetype count = qsizetype(tables.glyphs.glyphs.size())
        + (tables.ascii ? qsizetype(tables.ascii->glyphs.size()) : 0);
    out.reserve(2048 + count * 200);
    appendHead(out, tables, options, names);
    appendReads(out, options, names);
    if (!tables.glyphs.glyphs.empty() || (tables.ascii && !tables.ascii->glyphs.empty()))
        appendFind(out, names);
    appendFullWidth(out, tables.glyphs, names);
    if (tables.ascii)
        appendHalfWidth(out, *tables.ascii, names);
    appendCopies(out, tables, names);
    out += "#endif\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return out;
}
