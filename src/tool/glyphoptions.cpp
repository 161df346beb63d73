// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphoptions.h"

#include "outputs.h"

#include "common/bytestext.h"

std::optional<bool> GlyphOptions::takeShared(const ReadArgument& argument, QString* wrong)
{
    const QByteArray& value = argument.value;
    const auto file = [&](std::optional<QByteArray>* set) {
        if (value.isEmpty()) {
            *wrong = QStringLiteral("option '%1' needs a file").arg(argument.name);
            return false;
        }
        *set = value;
        return true;
    };
    if (!argument.option) {
        if (value == "-")
            inputs.push_back(Input { "<stdin>", {}, {}, false });
        else
            inputs.push_back(Input { value, value, {}, false });
        return true;
    }
    switch (*argument.option) {
    case OptionId::Text:
        inputs.push_back(Input { "<command-line>", {}, value, true });
        return true;
    case OptionId::AllText:
        allText = true;
        return true;
    case OptionId::Encoding:
        return takeEncoding(value, wrong);
    case OptionId::Output:
        return file(&output);
    case OptionId::Font:
        return file(&font);
    case OptionId::AsciiFont:
        return file(&asciiFont);
    case OptionId::Ascii:
        ascii = true;
        return true;
    case OptionId::Scan:
        return takeScan(value, wrong);
    case OptionId::ReverseBits:
        reverseBits = true;
        return true;
    case OptionId::Invert:
        invert = true;
        return true;
    case OptionId::Display:
        return takeDisplay(value, wrong);
    case OptionId::Missing:
        return takeMissing(value, wrong);
    default:
        return std::nullopt;
    }
}

bool GlyphOptions::takeEncoding(const QByteArray& value, QString* wrong)
{
    const QByteArray lower = value.toLower();
    if (lower == "utf-8" || lower == "utf8") {
        encoding = SourceEncoding::Utf8;
    } else if (lower == "gbk" || lower == "cp936") {
        encoding = SourceEncoding::Gbk;
    } else {
        *wrong = QStringLiteral("unknown encoding '%1' (utf-8 or gbk)").arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeScan(const QByteArray& value, QString* wrong)
{
    if (value == "row") {
        scan = Scan::Row;
    } else if (value == "page") {
        scan = Scan::Page;
    } else if (value == "column") {
        scan = Scan::Column;
    } else {
        *wrong = QStringLiteral("unknown scan '%1' (row, page or column)").arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeDisplay(const QByteArray& value, QString* wrong)
{
    if (value == "list") {
        listDisplays = true;
    } else if (const std::optional<Display> named = displayNamed(value)) {
        display = named;
    } else {
        *wrong = QStringLiteral("unknown display '%1' ('--display list' names them)")
                     .arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeMissing(const QByteArray& value, QString* wrong)
{
    if (value == "error") {
        missing = MissingGlyphs::Error;
    } else if (value == "skip") {
        missing = MissingGlyphs::Skip;
    } else {
        *wrong = QStringLiteral("unknown action '%1' for --missing (error or skip)")
                     .arg(bytesText(value));
        return false;
    }
    return true;
}

Layout GlyphOptions::layout() const
{
    Layout result = display ? display->layout : Layout {};
    if (scan)
        result.scan = *scan;
    result.reverseBits = result.reverseBits != reverseBits;
    result.invert = result.invert != invert;
    return result;
}

QByteArray displayList()
{
    QByteArray out;
    for (const Display& display : displays()) {
        out += QByteArray(display.name).leftJustified(10, ' ')
            + layoutOptions(display.layout).leftJustified(14, ' ') + display.description + '\n';
    }
    return out;
}

std::optional<int> listedDisplays(const GlyphOptions& options)
{
    if (!options.listDisplays)
        return std::nullopt;
    return writeStandardOutput(displayList()) ? 0 : 1;
}
