// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes code page 936 as Qt's ICU-backed "GBK" codec has it (Microsoft's table: the euro sign
// is 0x80, the em dash A1AA) into two C++ tables, so that the programs look codes up without
// opening the codec: the character of every double-byte code, and the code the encoder gives
// every character of the Basic Multilingual Plane. It stops where the codec is missing or answers
// outside the shape the tables hold. Usage: makecodepage936 OUTPUT

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>
#include <optional>
#include <vector>

namespace
{

constexpr const char* CodecName = "GBK";
constexpr int FirstLead = 0x81, LastLead = 0xFE, FirstTrail = 0x40, LastTrail = 0xFE;
constexpr int Trails = LastTrail - FirstTrail + 1;
constexpr int Leads = LastLead - FirstLead + 1;
constexpr quint16 NoCode = 0xFFFF;

// The code the encoder gives one character (a single byte or a lead and a trail byte), or none.
std::optional<quint16> encoded(QStringEncoder& encoder, char16_t c, bool* fresh)
{
    const QByteArray bytes = encoder.encode(QStringView(&c, 1));
    if (encoder.hasError()) {
        // The error state is sticky: a new encoder for the next character.
        *fresh = true;
        return std::nullopt;
    }
    if (bytes.size() == 1)
        return quint8(bytes[0]);
    if (bytes.size() == 2)
        return quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
    return std::nullopt;
}

// The one character of a double-byte code, 0 for none; -1 for an answer the tables cannot hold.
int decoded(QStringDecoder& decoder, int code, bool* fresh)
{
    const char bytes[2] = { char(code >> 8), char(code & 0xFF) };
    const QString text = decoder.decode(QByteArrayView(bytes, 2));
    if (decoder.hasError()) {
        *fresh = true;
        return 0;
    }
    if (text.isEmpty() || text.contains(QChar::ReplacementCharacter))
        return 0;
    if (text.size() == 1 && !text[0].isSurrogate())
        return text[0].unicode();
    // Two characters from two bytes: ASCII or a single-byte code first; never one of the table.
    return text.size() == 2 ? 0 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecodepage936 OUTPUT\n");
        return 2;
    }
    if (!QStringEncoder(CodecName).isValid()) {
        std::fprintf(stderr,
            "makecodepage936: this Qt has no \"%s\" (code page 936) codec; it "
            "needs a Qt built with ICU\n",
            CodecName);
        return 1;
    }
    std::vector<char16_t> characters(Leads * Trails, 0);
    std::optional<QStringDecoder> decoder;
    bool fresh = true;
    for (int code = 0; code <= 0xFFFF; ++code) {
        if (fresh) {
            decoder.emplace(CodecName, QStringConverter::Flag::Stateless);
            fresh = false;
        }
        const int c = decoded(*decoder, code, &fresh);
        const int lead = code >> 8, trail = code & 0xFF;
        const bool inTable = lead >= FirstLead && lead <= LastLead && trail >= FirstTrail
            && trail <= LastTrail && trail != 0x7F;
        if (c < 0 || (c > 0 && !inTable)) {
            std::fprintf(
                stderr, "makecodepage936: the codec reads %04X as no table has it\n", code);
            return 1;
        }
        if (c > 0)
            characters[(lead - FirstLead) * Trails + (trail - FirstTrail)] = char16_t(c);
    }
    std::vector<quint16> codes(0x10000, NoCode);
    std::optional<QStringEncoder> encoder;
    fresh = true;
    for (int c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (fresh) {
            encoder.emplace(CodecName, QStringConverter::Flag::Stateless);
            fresh = false;
        }
        if (const std::optional<quint16> code = encoded(*encoder, char16_t(c), &fresh))
            codes[c] = *code;
    }

    QByteArray text = "// Made by makecodepage936 from Qt's \"GBK\" codec; do not edit.\n\n"
                      "#include \"common/codepage936tables.h\"\n\n"
                      "const char16_t Cp936Characters[Cp936Leads * Cp936Trails] = {";
    for (std::size_t i = 0; i < characters.size(); ++i)
        text += (i % 12 == 0 ? "\n    " : " ") + QByteArray::number(characters[i]) + ',';
    text += "\n};\n\nconst quint16 Cp936Codes[0x10000] = {";
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += (i % 12 == 0 ? "\n    " : " ") + QByteArray::number(codes[i]) + ',';
    text += "\n};\n";
    QFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "makecodepage936: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
