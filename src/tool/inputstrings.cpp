// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputstrings.h"

#include "reports.h"

#include "common/charactername.h"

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

bool breaksAtCarriageReturn(FormatId format)
{
    return format == FormatId::Lvgl || format == FormatId::LvglBin;
}

void InputStrings::setSource(int index)
{
    finish();
    source = index;
    isC = options.inputs[index].isCSource() && !options.allText;
    // A list of glyphs to hold holds no string of the screen's.
    isGlyphList = options.inputs[index].isRange;
}

void InputStrings::finish()
{
    if (!pending)
        return;
    pending = false;
    const bool beyondAscii
        = std::any_of(string.text.begin(), string.text.end(), [](char32_t c) { return c >= 0x80; });
    // What is drawn as nothing is a finding in a string of the screen's alone: one of ASCII alone
    // (a protocol's header, its bytes) is none.
    if (beyondAscii && !isGlyphList) {
        for (const auto& [position, message] : findings)
            report(options.inputs[source].name, position, false, message);
    }
    findings.clear();
    if ((!isC || beyondAscii) && !isGlyphList)
        told(string);
}

void InputStrings::literalsRead(LiteralBatch& batch) { visitEvents(batch, *this); }

void InputStrings::begins(SourcePosition position, bool, bool joined)
{
    if (joined && pending)
        return;
    finish();
    string.source = source;
    string.position = position;
    // Emptied, its room kept for the next.
    string.text.clear();
    string.cut = false;
}

void InputStrings::ends(std::u32string_view characters, qsizetype, bool cut)
{
    string.text += characters;
    string.cut = string.cut || cut;
    pending = true;
    // A line of a text is never joined to the next.
    if (!isC)
        finish();
}

// A control character takes no room on a display, which has no glyph for it.
void InputStrings::control(char32_t character, SourcePosition position)
{
    findings.emplace_back(position,
        QStringLiteral("%1 in the string is drawn as nothing: a display has no glyph for it")
            .arg(controlName(character)));
}

void InputStrings::undecoded(QByteArrayView bytes, bool utf8, SourcePosition position)
{
    QByteArray escapes;
    for (const char b : bytes)
        escapes += "\\x" + QByteArray(1, b).toHex().toUpper();
    findings.emplace_back(position,
        QStringLiteral("the escaped bytes %1 encode no character in %2: they are drawn as nothing")
            .arg(QString::fromLatin1(escapes),
                utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK")));
}
