// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"
#include "scan/sourcescanner.h"

#include <QString>

#include <array>

#include <optional>
#include <vector>

class FontImage;

// The glyph of one character, as the formats write it.
struct Glyph {
    InternalCode code = 0;
    char32_t character = 0;
    GlyphPattern pattern {};
};

// The glyph of a printable ASCII character (0x20 to 0x7E) from a half-width font file: 16 rows
// of 8 dots, a byte a row, the leftmost dot in bit 7.
constexpr int HalfGlyphBytes = 16;
struct HalfGlyph {
    quint8 code = 0;
    std::array<quint8, HalfGlyphBytes> pattern {};
};

// What a run has to say about a place in its inputs.
struct Diagnostic {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    // The input, as an index into the run's list of them, and the place in it.
    int source = 0;
    SourcePosition position;
    QString message;
};

// The first use of every character that the scanners find, in the order found.
class CharacterUses : public CharacterSink
{
public:
    struct Use {
        char32_t character = 0;
        int source = 0;
        SourcePosition position;
    };

    // The input whose characters come next.
    void setSource(int source) { m_source = source; }
    void found(char32_t character, SourcePosition position) override;

    const std::vector<Use>& uses() const { return m_uses; }

private:
    std::vector<quint64> m_seen = std::vector<quint64>(0x110000 / 64);
    std::vector<Use> m_uses;
    int m_source = 0;
};

// What becomes of a character that has no glyph: an error, or a warning and no glyph.
enum class MissingGlyphs { Error, Skip };

struct GlyphSelection {
    // One glyph a GB2312 code, in ascending order of codes.
    std::vector<Glyph> glyphs;
    // One a printable ASCII character used, in ascending order, where they are asked for.
    std::vector<HalfGlyph> ascii;
    // In the order of the uses they are about.
    std::vector<Diagnostic> diagnostics;
    bool failed = false;
};

// The glyphs of the characters used, from the font file (named fontName in messages). A
// character has a glyph when it has a GB2312 code (both bytes 0xA1 or above, and the code page
// gives that character back for it) and the file holds its whole record. A glyph with no dot for
// a character other than the ideographic space is kept, with a warning.
// Printable ASCII characters among the uses take their glyphs from asciiFont (named asciiName),
// the half-width font file of 256 records of 16 bytes, record c for byte c, where it is given;
// the space may have no dot.
GlyphSelection selectGlyphs(const std::vector<CharacterUses::Use>& uses, const FontImage& font,
    const QString& fontName, MissingGlyphs missing, const FontImage* asciiFont = nullptr,
    const QString& asciiName = QString());

// Whether the code is one of the 7445 cells that GB2312 fills (of its 94 x 94).
bool isGb2312Code(InternalCode code);
// The GB2312 code of a character: the code page's code for it where that is one of GB2312's
// cells, and A1A4 and A1AA for U+30FB and U+2015 (GB2312's own mapping, beside the code page's
// U+00B7 and U+2014); nothing for any other (丂, €, an emoji, the private use characters that the
// code page puts in GB2312's empty rows).
std::optional<InternalCode> gb2312CodeOf(char32_t character);
// The same as a table of the Basic Multilingual Plane, 0 for no code, for looking up many.
const InternalCode* gb2312CodeTable();

// A character as messages name it: "'温' (U+6E29)", with its code "'温' (U+6E29, code CEC2H)";
// one that does not print by its number alone, "U+200B".
QString characterName(char32_t character, std::optional<InternalCode> code = std::nullopt);
