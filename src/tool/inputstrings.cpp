// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputstrings.h"

#include "reports.h"

#include "common/charactername.h"
#include "strings/literaltext.h"

#include <algorithm>

InputStrings::InputStrings(const GlyphOptions& options, std::function<void(const String&)> told)
    : options(options)
    , told(std::move(told))
{
}

namespace
{

QString controlName(char32_t c)
{
    switch (c) {
    case u'\t':
        return QStringLiteral("a tab");
    case u'\r':
        return QStringLiteral("a carriage return");
    default:
        return QStringLiteral("the control character %1").arg(characterName(c));
    }
}

} // namespace

SourcePosition InputStrings::String::positionOf(std::size_t index) const
{
    auto piece = std::upper_bound(pieces.begin(), pieces.end(), index,
        [](std::size_t i, const Piece& p) { return i < p.first; });
    if (piece == pieces.begin())
        return position;
    --piece;
    LiteralPlaces places;
    literalCharacters(bytesOf(*piece), encoding, piece->kind, charset, &places);
    const std::size_t within = index - piece->first;
    if (within >= places.starts.size())
        return piece->position;
    return placeIn(*piece, places.starts[within]);
}

SourcePosition InputStrings::String::placeIn(const Piece& piece, qsizetype offset) const
{
    const QByteArrayView before = bytesOf(piece).first(offset);
    const qsizetype lineBreak = before.lastIndexOf('\n');
    if (lineBreak < 0)
        return { piece.position.line, piece.position.column + before.size() };
    return { piece.position.line + before.count('\n'), before.size() - lineBreak };
}

void InputStrings::setSource(int index)
{
    finish();
    source = index;
    const Input& input = options.inputs[index];
    isC = input.isCSource() && !options.allText;
    encoding = input.isText ? SourceEncoding::Utf8 : options.encoding;
}

void InputStrings::finish()
{
    if (!pending)
        return;
    pending = false;
    const bool beyondAscii
        = std::any_of(string.text.begin(), string.text.end(), [](char32_t c) { return c >= 0x80; });
    if (!isC || beyondAscii)
        told(string);
}

void InputStrings::literalBegins(SourcePosition position, bool isRaw, bool joined)
{
    if (!joined || !pending) {
        finish();
        string.source = source;
        string.position = position;
        string.text.clear();
        string.pieces.clear();
        string.cut = false;
        // Emptied, its room kept for the next.
        string.bytes.resize(0);
        string.encoding = encoding;
        string.charset = options.charset;
    }
    raw = isRaw;
    begins = position;
    begunAt = string.bytes.size();
}

void InputStrings::literalBytes(const char* data, qsizetype size)
{
    const qsizetype room = string.cut ? 0 : byteLimit - string.bytes.size();
    if (size > room) {
        string.cut = true;
        size = std::max<qsizetype>(room, 0);
        // Cut between two characters of UTF-8, not inside one.
        while (size > 0 && encoding == SourceEncoding::Utf8 && (quint8(data[size]) & 0xC0) == 0x80)
            --size;
    }
    string.bytes.append(data, size);
}

void InputStrings::literalEnds()
{
    const StringKind kind = !isC ? StringKind::Text
        : raw                    ? StringKind::CRawLiteral
                                 : StringKind::CLiteral;
    string.pieces.push_back(
        { string.text.size(), begins, begunAt, string.bytes.size() - begunAt, kind });
    const QByteArrayView bytes = string.bytesOf(string.pieces.back());
    places.withStarts = false;
    appendLiteralCharacters(string.text, bytes, encoding, kind, options.charset, &places);
    // A control character takes no room on a display, which has no glyph for it.
    for (const auto& [offset, c] : places.controls) {
        report(options.inputs[source].name, string.placeIn(string.pieces.back(), offset), false,
            QStringLiteral("%1 in the string is drawn as nothing: a display has no glyph for it")
                .arg(controlName(c)));
    }
    for (const auto& [offset, bytes] : places.undecoded) {
        QByteArray escapes;
        for (const char b : bytes)
            escapes += "\\x" + QByteArray(1, b).toHex().toUpper();
        report(options.inputs[source].name, string.placeIn(string.pieces.back(), offset), false,
            QStringLiteral("the escaped bytes %1 encode no character in %2: they are drawn as "
                           "nothing")
                .arg(QString::fromLatin1(escapes),
                    places.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK")));
    }
    pending = true;
    // A line of a text is never joined to the next.
    if (!isC)
        finish();
}
