// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "codepage936.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace
{

constexpr const char* CodecName = "GBK";

void requireCodec()
{
    static const bool available = QStringEncoder(CodecName).isValid();
    if (!available)
        qFatal("hzk16view: this Qt has no \"%s\" (code page 936) codec; it needs a Qt built with "
               "ICU",
            CodecName);
}

} // namespace

QStringView firstCharacter(QStringView text)
{
    if (text.isEmpty())
        return text;
    const bool pair = text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.first(pair ? 2 : 1);
}

std::optional<InternalCode> internalCodeOf(QStringView text)
{
    requireCodec();
    const QStringView character = firstCharacter(text);
    // The encoder drops a lone surrogate without flagging an error, so catch it here.
    if (character.isEmpty() || (character.size() == 1 && character[0].isSurrogate()))
        return std::nullopt;
    // Opening the codec costs more than converting one character, so each thread keeps one;
    // its error state is sticky, so a character it cannot convert gets it replaced.
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder)
        encoder.emplace(CodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder->encode(character);
    if (encoder->hasError()) {
        encoder.reset();
        return std::nullopt;
    }
    switch (bytes.size()) {
    case 1:
        return static_cast<quint8>(bytes[0]);
    case 2:
        return static_cast<InternalCode>(
            static_cast<quint8>(bytes[0]) << 8 | static_cast<quint8>(bytes[1]));
    default:
        return std::nullopt;
    }
}

QString characterOf(InternalCode code)
{
    requireCodec();
    const char bytes[2] = { static_cast<char>(code >> 8), static_cast<char>(code & 0xFF) };
    // As with the encoder, one decoder a thread; its error state is sticky too.
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder)
        decoder.emplace(CodecName, QStringConverter::Flag::Stateless);
    const QString text = decoder->decode(QByteArrayView(bytes, 2));
    if (decoder->hasError()) {
        decoder.reset();
        return {};
    }
    if (text.isEmpty() || text.contains(QChar::ReplacementCharacter)
        || firstCharacter(text).size() != text.size())
        return {};
    return text;
}

char16_t gbkCharacter(quint8 lead, quint8 trail)
{
    constexpr int Leads = 0xFE - 0x81 + 1;
    constexpr int Trails = 0xFE - 0x40 + 1;
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F)
        return 0;
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> characters(Leads * Trails, 0);
        for (int l = 0; l < Leads; ++l) {
            for (int t = 0; t < Trails; ++t) {
                const QString text
                    = characterOf(static_cast<InternalCode>((0x81 + l) << 8 | (0x40 + t)));
                if (text.size() == 1)
                    characters[l * Trails + t] = text[0].unicode();
            }
        }
        return characters;
    }();
    return table[(lead - 0x81) * Trails + (trail - 0x40)];
}

std::optional<InternalCode> doubleByteCodeOf(char32_t character)
{
    static const std::vector<InternalCode> codes = [] {
        std::vector<InternalCode> table(0x10000, 0);
        for (int lead = 0xFE; lead >= 0x81; --lead) {
            for (int trail = 0xFE; trail >= 0x40; --trail) {
                // The lowest code wins where two give one character.
                if (const char16_t c = gbkCharacter(quint8(lead), quint8(trail)))
                    table[c] = InternalCode(lead << 8 | trail);
            }
        }
        return table;
    }();
    if (character >= 0x10000 || codes[character] == 0)
        return std::nullopt;
    return codes[character];
}
