// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: a source's bytes through the scanner, as C literals or as text, in UTF-8 or
// GBK, cut into blocks of every size, each literal read again as the compiler reads it, and each
// one converted as gb2312 converts it. The first byte chooses the syntax, the encodings and the
// blocks' size; the rest is the source.

#include "scan/sourcescanner.h"
#include "select/glyphselection.h"
#include "strings/gb2312strings.h"
#include "strings/literaltext.h"

#include <cstddef>
#include <cstdint>

namespace
{

// Each literal's bytes, read as the compiler reads them once it ends.
class Literals : public LiteralSink, public WarningSink
{
public:
    Literals(SourceEncoding encoding, StringKind text, ExecutionCharset charset)
        : encoding(encoding)
        , textKind(text)
        , charset(charset)
    {
    }
    void literalBegins(SourcePosition position, bool raw, bool) override
    {
        bytes.clear();
        kind = textKind == StringKind::Text ? StringKind::Text
            : raw                           ? StringKind::CRawLiteral
                                            : StringKind::CLiteral;
        at = position;
    }
    void literalBytes(const char* data, qsizetype size) override { bytes.append(data, size); }
    void literalEnds() override
    {
        LiteralPlaces places;
        const std::u32string read = literalCharacters(bytes, encoding, kind, charset, &places);
        if (places.starts.size() != read.size())
            __builtin_trap();
        convertString(bytes, encoding, kind, at);
    }
    void warning(SourcePosition, const QString&) override { }

private:
    SourceEncoding encoding;
    StringKind textKind;
    ExecutionCharset charset;
    StringKind kind = StringKind::CLiteral;
    QByteArray bytes;
    SourcePosition at;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0];
    const SourceSyntax syntax = mode & 1 ? SourceSyntax::AllText : SourceSyntax::CLiterals;
    const SourceEncoding encoding = mode & 2 ? SourceEncoding::Gbk : SourceEncoding::Utf8;
    const ExecutionCharset charset = (mode >> 2) % 3 == 0 ? ExecutionCharset::Detect
        : (mode >> 2) % 3 == 1                            ? ExecutionCharset::Utf8
                                                          : ExecutionCharset::Gbk;
    const std::size_t block = std::size_t(mode >> 4) + 1;
    CharacterUses uses;
    Literals literals(encoding,
        syntax == SourceSyntax::AllText ? StringKind::Text : StringKind::CLiteral, charset);
    SourceScanner scanner(syntax, encoding, uses, (mode & 0x40) != 0);
    scanner.setExecutionCharset(charset);
    scanner.tellLiterals(literals);
    scanner.tellWarnings(literals);
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    bool ok = true;
    for (std::size_t at = 0; ok && at < length; at += block)
        ok = scanner.feed(bytes + at, qsizetype(std::min(block, length - at)));
    if (ok)
        scanner.finish();
    return 0;
}
