// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputstrings.h"

#include "strings/literaltext.h"

#include <algorithm>

InputStrings::InputStrings(const GlyphOptions& options, std::function<void(const String&)> told)
    : options(options)
    , told(std::move(told))
{
}

SourcePosition InputStrings::String::positionOf(std::size_t index) const
{
    auto piece = std::upper_bound(pieces.begin(), pieces.end(), index,
        [](std::size_t i, const Piece& p) { return i < p.first; });
    if (piece == pieces.begin())
        return position;
    --piece;
    std::vector<qsizetype> starts;
    literalCharacters(piece->bytes, encoding, piece->kind, charset, &starts);
    const std::size_t within = index - piece->first;
    if (within >= starts.size())
        return piece->position;
    const QByteArrayView before = QByteArrayView(piece->bytes).first(starts[within]);
    const qsizetype lineBreak = before.lastIndexOf('\n');
    if (lineBreak < 0)
        return { piece->position.line, piece->position.column + before.size() };
    return { piece->position.line + before.count('\n'), before.size() - lineBreak };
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
        string = { source, position, {}, {}, encoding, options.charset };
    }
    raw = isRaw;
    begins = position;
    bytes.clear();
}

void InputStrings::literalBytes(const char* data, qsizetype size) { bytes.append(data, size); }

void InputStrings::literalEnds()
{
    const StringKind kind = !isC ? StringKind::Text
        : raw                    ? StringKind::CRawLiteral
                                 : StringKind::CLiteral;
    string.pieces.push_back({ string.text.size(), begins, bytes, kind });
    string.text += literalCharacters(bytes, encoding, kind, options.charset);
    pending = true;
    // A line of a text is never joined to the next.
    if (!isC)
        finish();
}
