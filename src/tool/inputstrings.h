// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "glyphoptions.h"
#include "inputs.h"

#include "scan/sourcescanner.h"
#include "strings/gb2312strings.h"

#include <QByteArray>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The strings of the inputs as the compiler reads them, each told whole once it has ended: the
// string literals of C and C++ files that hold a character beyond ASCII (literals with nothing
// but blanks and comments between them as one string, as the compiler joins them), and each line
// of any other input.
// Whether the strings are laid out as LVGL lays them out, which breaks a line at a carriage return.
bool breaksAtCarriageReturn(FormatId format);

class InputStrings : public InputLiterals
{
public:
    struct String {
        // The input, as an index into the options' list, and the place the string begins at.
        int source = 0;
        SourcePosition position;
        std::u32string text;
        // Whether characters past the limit were left out.
        bool cut = false;
    };

    InputStrings(const GlyphOptions& options, std::function<void(const String&)> told);

    // The input whose literals come next; the string before it ends.
    void setSource(int index) override;
    // The last string ends.
    void finish() override;

    bool wantsCharacters() const override { return true; }
    qsizetype literalLimit() const override { return byteLimit; }
    bool breaksAtCarriageReturn() const override { return carriageReturnBreaks; }
    void literalsRead(LiteralBatch& batch) override;
    bool enough() const override { return stop && stop(); }

    // Where set, whether the strings to come are of no more use.
    std::function<bool()> stop;
    // The most bytes of the source that a string's characters are read from; those past it are
    // left out, and the string says it was cut.
    qsizetype byteLimit = std::numeric_limits<qsizetype>::max();
    // Whether a carriage return breaks a line, as LVGL breaks it at "\r", "\n" and "\r\n" alike.
    bool carriageReturnBreaks = false;

    // The events of the literals read, as visitEvents tells them.
    void begins(SourcePosition position, bool raw, bool joined);
    void ends(std::u32string_view characters, qsizetype sourceSize, bool cut);
    void control(char32_t character, SourcePosition position);
    void undecoded(QByteArrayView bytes, bool utf8, SourcePosition position);

private:
    const GlyphOptions& options;
    std::function<void(const String&)> told;
    int source = 0;
    bool isC = false;
    bool isGlyphList = false;
    // The string so far, while a literal may yet be joined to it.
    String string;
    bool pending = false;
    // What the string so far draws as nothing (control characters, undecoded bytes), at their
    // places, told once it has ended.
    std::vector<std::pair<SourcePosition, QString>> findings;
};
