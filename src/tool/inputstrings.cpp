// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputstrings.h"

#include "strings/literaltext.h"

#include <algorithm>

InputStrings::InputStrings(
    const GlyphOptions& options, std::function<void(const String&)> told, qsizetype limit)
    : options(options)
    , told(std::move(told))
    , limit(limit)
{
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
        string = { source, position, {} };
        taken = 0;
    }
    raw = isRaw;
    bytes.clear();
}

void InputStrings::literalBytes(const char* data, qsizetype size)
{
    const qsizetype kept = std::min(size, limit - taken);
    bytes.append(data, kept);
    taken += kept;
}

void InputStrings::literalEnds()
{
    const StringKind kind = !isC ? StringKind::Text
        : raw                    ? StringKind::CRawLiteral
                                 : StringKind::CLiteral;
    string.text += literalCharacters(bytes, encoding, kind);
    pending = true;
    // A line of a text is never joined to the next.
    if (!isC)
        finish();
}
