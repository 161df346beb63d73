// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "glyphoptions.h"
#include "inputs.h"

#include "scan/sourcescanner.h"
#include "strings/gb2312strings.h"
#include "strings/literaltext.h"

#include <QByteArray>

#include <functional>
#include <limits>
#include <string>

// The strings of the inputs as the compiler reads them, each told whole once it has ended: the
// string literals of C and C++ files that hold a character beyond ASCII (literals with nothing
// but blanks and comments between them as one string, as the compiler joins them), and each line
// of any other input.
class InputStrings : public InputLiterals
{
public:
    struct String {
        // The input, as an index into the options' list, and the place the string begins at.
        int source = 0;
        SourcePosition position;
        std::u32string text;

        // Where the character at index stands in the input (of an escape, its backslash).
        SourcePosition positionOf(std::size_t index) const;

        // The literals the string is joined from: where each begins in the text and in the input,
        // and where its bytes lie in bytes, from which the places of its characters are read
        // again where asked for.
        struct Piece {
            std::size_t first = 0;
            SourcePosition position;
            qsizetype offset = 0;
            qsizetype size = 0;
            StringKind kind = StringKind::Text;
        };
        std::vector<Piece> pieces;
        QByteArray bytes;
        // Whether bytes past the limit were left out.
        bool cut = false;
        // Where the byte at offset of a piece stands in the input.
        SourcePosition placeIn(const Piece& piece, qsizetype offset) const;
        QByteArrayView bytesOf(const Piece& piece) const
        {
            return QByteArrayView(bytes).sliced(piece.offset, piece.size);
        }
        SourceEncoding encoding = SourceEncoding::Utf8;
        ExecutionCharset charset = ExecutionCharset::Detect;
    };

    InputStrings(const GlyphOptions& options, std::function<void(const String&)> told);

    // The input whose literals come next; the string before it ends.
    void setSource(int index) override;
    // The last string ends.
    void finish() override;

    void literalBegins(SourcePosition position, bool raw, bool joined) override;
    void literalBytes(const char* data, qsizetype size) override;
    void literalEnds() override;
    bool enough() const override { return stop && stop(); }

    // Where set, whether the strings to come are of no more use.
    std::function<bool()> stop;
    // The most bytes of a string that are read; those past it are left out, and the string says
    // it was cut.
    qsizetype byteLimit = std::numeric_limits<qsizetype>::max();

private:
    const GlyphOptions& options;
    std::function<void(const String&)> told;
    int source = 0;
    bool isC = false;
    SourceEncoding encoding = SourceEncoding::Utf8;
    bool raw = false;
    LiteralPlaces places;
    // Where the literal begins, in the input and in the string's bytes.
    SourcePosition begins;
    qsizetype begunAt = 0;
    // The string so far, while a literal may yet be joined to it.
    String string;
    bool pending = false;
};
