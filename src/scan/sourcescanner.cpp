// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "sourcescanner.h"

#include "printfformats.h"

#include "common/codepage936.h"
#include "common/hexdigit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace
{

// Blanks between tokens, and the backslash that joins a line to the next.
bool isBlank(quint8 byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v'
        || byte == '\f' || byte == '\\';
}

bool isIdentifierCharacter(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_';
}

bool isNumberCharacter(quint8 byte)
{
    return isIdentifierCharacter(byte) || byte == '.' || byte == '\'';
}

QString byteText(quint8 byte) { return QStringLiteral("0x") + hexByteText(byte); }

// What a backslash and c stand for in a literal, where c begins no longer escape.
char32_t escapedCharacter(char32_t c)
{
    switch (c) {
    case u'n':
        return u'\n';
    case u't':
        return u'\t';
    case u'r':
        return u'\r';
    case u'a':
        return 0x07;
    case u'b':
        return 0x08;
    case u'f':
        return 0x0C;
    case u'v':
        return 0x0B;
    default:
        return c;
    }
}

// The character of the three UTF-8 bytes from bytes[i] on, if they lie in the block and form a
// character of the Basic Multilingual Plane from U+0800 on; 0 otherwise (the careful decoding then
// decides).
[[gnu::always_inline]] inline char32_t threeByteCharacter(
    const quint8* bytes, qsizetype i, qsizetype size)
{
    if (i + 2 >= size || bytes[i] < 0xE0 || bytes[i] > 0xEF || (bytes[i + 1] & 0xC0) != 0x80
        || (bytes[i + 2] & 0xC0) != 0x80)
        return 0;
    const char32_t c = char32_t(bytes[i] & 0x0F) << 12 | char32_t(bytes[i + 1] & 0x3F) << 6
        | char32_t(bytes[i + 2] & 0x3F);
    return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? 0 : c;
}

// For each state that has nothing to do for most bytes, those bytes: every ASCII byte but the
// few that may change the state. Bytes beyond ASCII are never passed over as bytes, since every
// character must be decoded to be checked.
using ByteSet = std::array<bool, 256>;

constexpr ByteSet asciiBut(std::initializer_list<char> stops)
{
    ByteSet set {};
    for (int b = 0; b < 0x80; ++b)
        set[b] = true;
    for (char stop : stops)
        set[static_cast<unsigned char>(stop)] = false;
    return set;
}

constexpr ByteSet AllAscii = asciiBut({});
constexpr ByteSet InCode = asciiBut({ '/', '"', '\'', '(', ')', '{', '}', '[', ']', ',' });
constexpr ByteSet InLineComment = asciiBut({ '\n', '\r', '\\' });
constexpr ByteSet InBlockComment = asciiBut({ '*', '/' });
constexpr ByteSet InString = asciiBut({ '"', '\\', '\n' });
constexpr ByteSet InCharacter = asciiBut({ '\'', '\\', '\n' });
constexpr ByteSet InRawBody = asciiBut({ ')' });

} // namespace

bool isCSourceName(QStringView fileName)
{
    for (QStringView suffix : { u".c", u".h", u".cc", u".cpp", u".cxx", u".c++", u".hh", u".hpp",
             u".hxx", u".h++", u".ipp", u".tcc", u".ino" }) {
        if (fileName.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SourceScanner::SourceScanner(
    SourceSyntax syntax, SourceEncoding encoding, CharacterSink& sink, bool ascii)
    : m_syntax(syntax)
    , m_encoding(encoding)
    , m_sink(sink)
    , m_ascii(ascii)
    , m_inText(AllAscii)
    , m_inTextLines(asciiBut({ '\n' }))
    , m_inString(InString)
    , m_inCharacter(InCharacter)
    , m_inRawBody(InRawBody)
    , m_headPending(encoding == SourceEncoding::Utf8)
{
    if (ascii) {
        for (int c = 0x20; c <= 0x7E; ++c) {
            m_inText[c] = false;
            m_inTextLines[c] = false;
            m_inString[c] = false;
            m_inCharacter[c] = false;
            m_inRawBody[c] = false;
        }
    }
}

inline const bool* SourceScanner::passedOver() const
{
    if (m_syntax == SourceSyntax::AllText)
        return m_literals ? m_inTextLines.data() : m_inText.data();
    switch (m_state) {
    case State::Code:
        return InCode.data();
    case State::LineComment:
        return InLineComment.data();
    case State::BlockComment:
        return InBlockComment.data();
    case State::Literal:
        // A conversion being read is read a character at a time.
        if (!m_conversion.empty())
            return nullptr;
        return m_quote == u'"' ? m_inString.data() : m_inCharacter.data();
    case State::RawBody:
        return m_matched < 0 ? m_inRawBody.data() : nullptr;
    default:
        return nullptr;
    }
}

bool SourceScanner::feed(const char* data, qsizetype size)
{
    if (m_failed)
        return false;
    const auto* bytes = reinterpret_cast<const quint8*>(data);
    if (m_headPending) {
        static constexpr quint8 ByteOrderMark[3] = { 0xEF, 0xBB, 0xBF };
        qsizetype matched = 0;
        while (m_headLength + matched < 3 && matched < size
            && bytes[matched] == ByteOrderMark[m_headLength + matched])
            ++matched;
        if (m_headLength + matched < 3 && matched == size) {
            std::memcpy(m_head + m_headLength, bytes, size);
            m_headLength += int(size);
            return true;
        }
        m_headPending = false;
        if (m_headLength + matched == 3) {
            // A byte order mark opens the text; it is no character of it, though its bytes count
            // in the columns.
            m_offset = 3;
            m_counted = 3;
            bytes += matched;
            size -= matched;
        } else if (m_headLength > 0 && !feedBlock(m_head, m_headLength)) {
            return false;
        }
        m_headLength = 0;
    }
    return feedBlock(bytes, size);
}

// Where no literal's characters are read, the loop holds nothing of reading them.
bool SourceScanner::feedBlock(const quint8* bytes, qsizetype size)
{
    return m_collect ? scanBlock<true>(bytes, size) : scanBlock<false>(bytes, size);
}

template <bool Collect> bool SourceScanner::scanBlock(const quint8* bytes, qsizetype size)
{
    m_block = bytes;
    m_blockSize = size;
    const bool literals = m_syntax == SourceSyntax::CLiterals;
    const bool utf8 = m_encoding == SourceEncoding::Utf8;
    // In a text taken whole, every line is a literal.
    if (m_literals && !literals && !m_started) {
        m_started = true;
        startLiteral(m_offset, false);
    }
    qsizetype i = 0;
    while (i < size) {
        if (m_pending == 0) {
            if (const bool* passed = passedOver()) {
                // Code and comments pass over characters beyond ASCII too, once decoded, and a
                // text taken whole those it has told already.
                const bool overCharacters = literals && utf8
                    && (m_state == State::Code || m_state == State::LineComment
                        || m_state == State::BlockComment);
                const bool overTold = !literals && utf8 && !(Collect && m_collecting);
                // A literal being read takes the characters told before as they pass, after the
                // bytes before them.
                const bool intoLiteral
                    = Collect && m_collecting && literals && utf8 && m_state == State::Literal;
                qsizetype from = i;
                for (;;) {
                    while (i < size && passed[bytes[i]])
                        ++i;
                    if (intoLiteral) {
                        const char32_t c = threeByteCharacter(bytes, i, size);
                        if (c == 0 || !(m_told[c / 64] & quint64(1) << (c % 64))
                            || m_carriageReturn >= 0 || m_offset + i >= m_limitEnd)
                            break;
                        if (i > from) {
                            collectAscii(bytes + from, i - from, m_offset + from);
                            from = i;
                            // A carriage return among them waits for what follows.
                            if (m_carriageReturn >= 0)
                                break;
                        }
                        m_text += c;
                        m_beyondAscii = true;
                        m_backslash = false;
                        i += 3;
                        from = i;
                        continue;
                    }
                    if (overCharacters) {
                        if (threeByteCharacter(bytes, i, size) == 0)
                            break;
                    } else if (overTold) {
                        const char32_t c = threeByteCharacter(bytes, i, size);
                        if (c == 0 || !(m_told[c / 64] & quint64(1) << (c % 64)))
                            break;
                    } else {
                        break;
                    }
                    i += 3;
                }
                if (i > from) {
                    if (Collect && m_collecting)
                        collectAscii(bytes + from, i - from, m_offset + from);
                    // What was passed over holds no backslash, star or closing parenthesis.
                    m_backslash = false;
                    m_star = false;
                    // Code other than blanks between two literals keeps them apart.
                    if (m_joinable && m_state == State::Code
                        && !std::all_of(
                            bytes + from, bytes + i, [](quint8 b) { return isBlank(b); }))
                        m_joinable = false;
                }
                if (i == size)
                    break;
            }
        }
        const quint8 byte = bytes[i];
        const qint64 offset = m_offset + i;
        if (m_pending == 0 && byte < 0x80) {
            if (literals) {
                lex(byte, offset);
            } else {
                if (m_literals && byte == '\n') {
                    endLiteral(offset);
                    startLiteral(offset + 1, false);
                } else if (Collect && m_collecting) {
                    collect(byte, offset);
                }
                foundAt(byte, offset);
            }
            ++i;
            continue;
        }
        // A whole character of several bytes within the block is decoded at once; one told
        // before changes nothing in a literal, or in a text taken whole.
        char32_t c = 0;
        int length = 0;
        if (m_pending == 0 && utf8) {
            c = threeByteCharacter(bytes, i, size);
            length = c != 0 ? 3 : 0;
        } else if (m_pending == 0 && !utf8 && byte >= 0x81 && byte <= 0xFE && i + 1 < size) {
            c = gbkCharacter(byte, bytes[i + 1]);
            length = c != 0 ? 2 : 0;
        }
        if (length > 0) {
            m_beyondAscii = true;
            const bool told = m_told[c / 64] & quint64(1) << (c % 64);
            // Within a conversion being read, every character is the lexer's.
            if (told && (!literals || (m_state == State::Literal && m_conversion.empty()))) {
                if (Collect && m_collecting)
                    collect(c, offset);
            } else if (told && m_state == State::RawBody) {
                m_matched = -1;
                if (Collect && m_collecting)
                    collect(c, offset);
            } else {
                deliver(c, offset);
            }
            i += length;
            continue;
        }
        if (!(utf8 ? decodeUtf8(byte, offset) : decodeGbk(byte, offset)))
            return false;
        ++i;
    }
    // The lines of the block are counted before it goes; its last bytes stay for looking back,
    // and those of a literal being recorded until it ends.
    positionOf(m_offset + size);
    if (m_recording)
        holdRecorded();
    const int kept = int(std::min<qsizetype>(size, sizeof m_tail));
    const int old = std::min(m_tailLength, int(sizeof m_tail) - kept);
    std::memmove(m_tail, m_tail + m_tailLength - old, old);
    std::memcpy(m_tail + old, bytes + size - kept, kept);
    m_tailLength = old + kept;
    keepWordHead(bytes, size);
    m_offset += size;
    m_block = nullptr;
    m_blockSize = 0;
    tellRead();
    return true;
}

bool SourceScanner::finish()
{
    if (m_failed)
        return false;
    if (m_headPending) {
        m_headPending = false;
        if (m_headLength > 0 && !feedBlock(m_head, m_headLength))
            return false;
    }
    if (m_pending != 0) {
        return fail(m_start,
            m_encoding == SourceEncoding::Utf8
                ? QStringLiteral("invalid UTF-8: the text ends inside a character")
                : QStringLiteral("invalid GBK: the text ends inside a character"));
    }
    warnUnclosed();
    if (m_state == State::HexadecimalEscape || m_state == State::OctalEscape)
        escapedByte(m_offset);
    foundEscapedBytes();
    endLiteral(m_offset);
    tellRead();
    return true;
}

// A comment or literal that the end of a C source leaves open, where it opened.
void SourceScanner::warnUnclosed()
{
    if (!m_warnings || m_syntax != SourceSyntax::CLiterals)
        return;
    QString what;
    switch (m_state) {
    case State::BlockComment:
        what = QStringLiteral("comment");
        break;
    case State::Literal:
    case State::LiteralEscape:
    case State::LiteralSplice:
    case State::HexadecimalEscape:
    case State::OctalEscape:
    case State::UniversalName:
        what = m_quote == u'"' ? QStringLiteral("string literal")
                               : QStringLiteral("character literal");
        break;
    case State::RawDelimiter:
    case State::RawBody:
        what = QStringLiteral("raw string literal");
        break;
    default:
        return;
    }
    tellRead();
    m_warnings->warning(
        m_openedAt, QStringLiteral("this %1 is not closed by the end of the file").arg(what));
}

// Counts the lines of the block up to offset.
void SourceScanner::countLines(qint64 offset)
{
    const quint8* from = m_block + (m_counted - m_offset);
    const quint8* to = m_block + (offset - m_offset);
    while (const void* found = std::memchr(from, '\n', std::size_t(to - from))) {
        const auto* newline = static_cast<const quint8*>(found);
        ++m_line;
        m_lineStart = m_offset + (newline - m_block) + 1;
        from = newline + 1;
    }
    m_counted = offset;
}

quint8 SourceScanner::byteAt(qint64 offset) const
{
    if (offset < 0)
        return 0;
    if (offset >= m_offset)
        return offset - m_offset < m_blockSize ? m_block[offset - m_offset] : 0;
    const qint64 back = m_offset - offset;
    return back <= m_tailLength ? m_tail[m_tailLength - back] : 0;
}

bool SourceScanner::fail(qint64 offset, const QString& error)
{
    m_failed = true;
    m_error = error;
    m_errorPosition = positionOf(offset);
    tellRead();
    return false;
}

bool SourceScanner::decodeUtf8(quint8 byte, qint64 offset)
{
    if (m_pending > 0) {
        // A continuation byte, 10xxxxxx; anything else breaks the character off.
        if ((byte & 0xC0) != 0x80) {
            return fail(m_start,
                QStringLiteral("invalid UTF-8: the character that byte %1 begins is broken off "
                               "by byte %2")
                    .arg(byteText(m_first), byteText(byte)));
        }
        m_value = m_value << 6 | (byte & 0x3F);
        // Overlong forms, surrogates and values beyond U+10FFFF show at the second byte.
        if (m_least != 0) {
            const int left = m_pending - 1;
            const char32_t smallest = m_value << (6 * left);
            const char32_t largest = smallest | ((1u << (6 * left)) - 1);
            if (largest < m_least || smallest > 0x10FFFF
                || (smallest >= 0xD800 && largest <= 0xDFFF)) {
                return fail(m_start,
                    QStringLiteral("invalid UTF-8: the bytes from %1 on encode no character")
                        .arg(byteText(m_first)));
            }
            m_least = 0;
        }
        if (--m_pending > 0)
            return true;
        m_beyondAscii = true;
        deliver(m_value, m_start);
        return true;
    }
    int length = 0;
    // C0 and C1 could only begin overlong forms, F5 to FF values beyond U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        m_value = byte & 0x1F;
        m_least = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        m_value = byte & 0x0F;
        m_least = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        m_value = byte & 0x07;
        m_least = 0x10000;
    } else {
        return fail(offset,
            QStringLiteral("invalid UTF-8: byte %1 cannot begin a character").arg(byteText(byte)));
    }
    m_pending = length - 1;
    m_start = offset;
    m_first = byte;
    return true;
}

bool SourceScanner::decodeGbk(quint8 byte, qint64 offset)
{
    if (m_pending == 0) {
        if (byte == 0x80) {
            // The euro sign, code page 936's one single byte beyond ASCII.
            deliver(U'\u20AC', offset);
            return true;
        }
        if (byte == 0xFF) {
            return fail(offset,
                QStringLiteral("invalid GBK: byte %1 cannot begin a character")
                    .arg(byteText(byte)));
        }
        m_pending = 1;
        m_value = byte;
        m_start = offset;
        return true;
    }
    m_pending = 0;
    const char16_t c = gbkCharacter(static_cast<quint8>(m_value), byte);
    if (c == 0) {
        return fail(m_start,
            QStringLiteral("invalid GBK: bytes %1 %2 encode no character")
                .arg(byteText(static_cast<quint8>(m_value)), byteText(byte)));
    }
    deliver(c, m_start);
    return true;
}

// A decoded character beyond ASCII: every one of a text, or the lexer's.
void SourceScanner::deliver(char32_t c, qint64 offset)
{
    if (m_syntax == SourceSyntax::AllText) {
        if (m_collecting)
            collectOnce(c, offset);
        foundAt(c, offset);
    } else {
        lex(c, offset);
    }
}

void SourceScanner::foundAt(char32_t c, qint64 offset)
{
    if (c < 0x80 && !(m_ascii && c >= 0x20 && c <= 0x7E))
        return;
    if (m_told[c / 64] & quint64(1) << (c % 64))
        return;
    foundAt(c, positionOf(offset));
}

void SourceScanner::foundAt(char32_t c, SourcePosition position)
{
    if (m_skipping)
        return;
    if (c < 0x80 && !(m_ascii && c >= 0x20 && c <= 0x7E))
        return;
    quint64& word = m_told[c / 64];
    const quint64 bit = quint64(1) << (c % 64);
    if (word & bit)
        return;
    word |= bit;
    if (c < 0x80) {
        // Told once, it is passed over like the rest.
        m_inText[c] = AllAscii[c];
        m_inTextLines[c] = c != '\n';
        // A % is read where it is, as it may begin a conversion.
        m_inString[c] = InString[c] && c != u'%';
        m_inCharacter[c] = InCharacter[c];
        m_inRawBody[c] = InRawBody[c];
    }
    m_sink.found(c, position);
}

// A hexadecimal or octal escape of a string literal ends before end: a byte beyond ASCII is kept
// for the literal's end, in the run of the escape just before where it follows that directly.
void SourceScanner::escapedByte(qint64 end)
{
    if (m_quote != u'"')
        return;
    if (m_escapeValue < 0x80 || m_escapeValue > 0xFF) {
        // A character of ASCII as it is; past a byte, none.
        if (m_collecting)
            collectEscape(m_escapeValue < 0x80 ? char32_t(m_escapeValue) : U'\uFFFD', m_escapeAt);
        return;
    }
    if (m_escapeAt != m_escapeEnd || m_runStarts.empty()) {
        m_runStarts.push_back(m_escaped.size());
        if (m_collecting) {
            const bool kept = m_escapeAt < m_limitEnd;
            m_cut = m_cut || !kept;
            m_runAt.push_back(kept ? m_text.size() - m_textStart : std::u32string::npos);
        }
    }
    m_escaped += char(m_escapeValue);
    m_escapedAt.push_back(positionOf(m_escapeAt));
    m_escapeEnd = end;
}

// The literal's escaped bytes as the characters they encode, each at its first byte's escape.
void SourceScanner::foundEscapedBytes()
{
    if (m_escaped.isEmpty())
        return;
    std::vector<QByteArrayView> runs;
    for (std::size_t i = 0; i < m_runStarts.size(); ++i) {
        const qsizetype end = i + 1 < m_runStarts.size() ? m_runStarts[i + 1] : m_escaped.size();
        runs.push_back(QByteArrayView(m_escaped).sliced(m_runStarts[i], end - m_runStarts[i]));
    }
    const bool utf8 = m_reading.readsAsUtf8(runs);
    // Where characters are collected, each run's go between those around it.
    std::u32string text;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool kept = m_collecting && m_runAt[i] != std::u32string::npos;
        if (kept) {
            text.append(m_text, m_textStart + copied, m_runAt[i] - copied);
            copied = m_runAt[i];
        }
        const std::vector<EscapedBytesReading::Character> read
            = EscapedBytesReading::characters(runs[i], utf8);
        for (std::size_t k = 0; k < read.size(); ++k) {
            const EscapedBytesReading::Character& c = read[k];
            const SourcePosition at = m_escapedAt[std::size_t(m_runStarts[i] + c.start)];
            if (c.character != U'\uFFFD') {
                foundAt(c.character, at);
                if (kept)
                    text += c.character;
            } else if (kept) {
                const qsizetype end = k + 1 < read.size() ? read[k + 1].start : runs[i].size();
                m_read.add({ LiteralBatch::Kind::Undecoded, utf8, false, false, 0, at,
                    m_read.bytes.size(), end - c.start });
                m_read.bytes.append(runs[i].sliced(c.start, end - c.start));
            }
        }
    }
    if (m_collecting) {
        text.append(m_text, m_textStart + copied);
        m_text.resize(m_textStart);
        m_text += text;
    }
    m_escaped.clear();
    m_escapedAt.clear();
    m_runStarts.clear();
    m_runAt.clear();
    m_escapeEnd = -1;
}

// A literal starts at offset.
void SourceScanner::startLiteral(qint64 offset, bool raw)
{
    if (m_literals && !m_skipping)
        startLiteral(offset, raw, positionOf(offset));
}

// A literal starts at offset, which stands at position.
void SourceScanner::startLiteral(qint64 offset, bool raw, SourcePosition position)
{
    m_recording = true;
    m_toldUpTo = offset;
    if (!m_held.isEmpty())
        m_held.clear();
    const bool joined = std::exchange(m_joinable, false);
    if (m_collect) {
        m_read.add({ LiteralBatch::Kind::Begins, raw, joined, false, 0, position });
        beginCollecting(offset, joined);
    } else {
        m_literals->literalBegins(position, raw, joined);
    }
}

void SourceScanner::beginCollecting(qint64 offset, bool joined)
{
    m_collecting = true;
    m_textStart = m_text.size();
    m_cut = false;
    m_carriageReturn = -1;
    m_literalStart = offset;
    if (!joined)
        m_joinedBytes = 0;
    const qsizetype left = m_limit - m_joinedBytes;
    m_limitEnd = left >= std::numeric_limits<qint64>::max() - offset
        ? std::numeric_limits<qint64>::max()
        : offset + left;
}

// A character of the literal being collected, at the offset of its first byte (of its escape's
// backslash, for an escape).
inline void SourceScanner::collect(char32_t c, qint64 offset)
{
    if (c >= 0x20 && m_carriageReturn < 0 && offset < m_limitEnd)
        m_text += c;
    else
        collectCarefully(c, offset);
}

// The same, where the scan meets a character one at a time: kept out of the lexer, which is no
// slower for it where nothing is collected.
[[gnu::noinline]] void SourceScanner::collectOnce(char32_t c, qint64 offset) { collect(c, offset); }

// Bytes of ASCII that the scan passed over, from offset on.
void SourceScanner::collectAscii(const quint8* bytes, qsizetype size, qint64 offset)
{
    if (m_carriageReturn >= 0 || offset + size > m_limitEnd) {
        for (qsizetype i = 0; i < size; ++i)
            collect(bytes[i], offset + i);
        return;
    }
    const std::size_t from = m_text.size();
    m_text.resize(from + std::size_t(size));
    char32_t* out = m_text.data() + from;
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] < 0x20) {
            // A control character, or a carriage return that may begin a line break.
            m_text.resize(std::size_t(out - m_text.data()));
            for (; i < size; ++i)
                collect(bytes[i], offset + i);
            return;
        }
        *out++ = bytes[i];
    }
}

// What an escape stands for: a carriage return of the source's before it is no line break's,
// whatever follows, unless carriage returns break lines.
[[gnu::noinline]] void SourceScanner::collectEscape(char32_t c, qint64 offset)
{
    if (m_carriageReturn >= 0) {
        // Where a carriage return breaks the line, \r\n is one break.
        m_carriageReturn = -1;
        if (!(m_returnBreaks && c == u'\n'))
            loneCarriageReturn();
    }
    if (offset >= m_limitEnd) {
        m_cut = true;
        return;
    }
    if (c == u'\r' && m_returnBreaks)
        holdCarriageReturn(offset);
    else if (c < 0x20 && c != u'\n')
        control(c, offset);
    else
        m_text += c;
}

[[gnu::noinline]] void SourceScanner::collectCarefully(char32_t c, qint64 offset)
{
    if (offset >= m_limitEnd) {
        m_cut = true;
        m_carriageReturn = -1;
        return;
    }
    if (m_carriageReturn >= 0) {
        m_carriageReturn = -1;
        if (c != u'\n')
            loneCarriageReturn();
    }
    if (c == u'\r')
        holdCarriageReturn(offset);
    else if (c < 0x20 && c != u'\n')
        control(c, offset);
    else
        m_text += c;
}

// A carriage return at offset, which a line feed may follow: its place is kept while the lines
// after it are counted.
void SourceScanner::holdCarriageReturn(qint64 offset)
{
    m_carriageReturn = offset;
    m_carriageReturnAt = positionOf(offset);
}

// The carriage return held, which no line feed follows: a line break, or left out.
void SourceScanner::loneCarriageReturn()
{
    if (m_returnBreaks)
        m_text += u'\n';
    else
        m_read.add({ LiteralBatch::Kind::Control, false, false, false, u'\r', m_carriageReturnAt });
}

void SourceScanner::control(char32_t c, qint64 offset)
{
    m_read.add({ LiteralBatch::Kind::Control, false, false, false, c, positionOf(offset) });
}

void SourceScanner::tellRead()
{
    if (m_read.isEmpty())
        return;
    // The characters of the literal being read stay; before them, no more than the bytes since
    // the last were told.
    m_aside.clear();
    if (m_collecting && m_textStart == 0) {
        m_aside.swap(m_text);
    } else if (m_collecting) {
        m_aside.append(std::u32string_view(m_text).substr(m_textStart));
        m_text.resize(m_textStart);
    }
    m_literals->literalsRead(m_read);
    m_read.clear();
    if (m_collecting) {
        m_text.swap(m_aside);
        m_textStart = 0;
    }
}

// Tells the literal's bytes up to offset, those held from earlier blocks first.
void SourceScanner::deliverUpTo(qint64 offset)
{
    if (offset <= m_toldUpTo || m_collect)
        return;
    if (!m_held.isEmpty()) {
        const auto count = qsizetype(std::min<qint64>(offset - m_toldUpTo, m_held.size()));
        m_literals->literalBytes(m_held.constData(), count);
        m_held.remove(0, count);
        m_toldUpTo += count;
    }
    if (offset > m_toldUpTo) {
        m_literals->literalBytes(
            reinterpret_cast<const char*>(m_block) + (m_toldUpTo - m_offset), offset - m_toldUpTo);
        m_toldUpTo = offset;
    }
}

// At the end of a block: the literal's bytes are told, but for the last of a raw string's body,
// which may yet turn out to be its closing parenthesis and delimiter; those are held.
void SourceScanner::holdRecorded()
{
    if (m_collect)
        return;
    const qint64 end = m_offset + m_blockSize;
    deliverUpTo(m_state == State::RawBody
            ? std::max(m_toldUpTo, end - qint64(sizeof m_delimiter) - 1)
            : end);
    const qint64 from = std::max(m_toldUpTo, m_offset);
    m_held.append(reinterpret_cast<const char*>(m_block) + (from - m_offset), end - from);
}

// The literal ends before the byte at offset.
void SourceScanner::endLiteral(qint64 offset)
{
    if (!m_recording)
        return;
    m_recording = false;
    if (m_collecting) {
        m_collecting = false;
        // A carriage return before the line break that ends the literal belongs to the break.
        if (m_carriageReturn >= 0 && byteAt(offset) != '\n')
            loneCarriageReturn();
        m_carriageReturn = -1;
        const auto size = qsizetype(offset - m_literalStart);
        m_joinedBytes = size >= m_limit - m_joinedBytes ? m_limit : m_joinedBytes + size;
        const auto at = qsizetype(m_textStart);
        const auto length = qsizetype(m_text.size() - m_textStart);
        // Most literals are begun and ended with nothing between: one event.
        if (LiteralBatch::Event* begun = m_read.last();
            begun && begun->kind == LiteralBatch::Kind::Begins) {
            begun->kind = LiteralBatch::Kind::Whole;
            begun->third = m_cut;
            begun->at = at;
            begun->size = length;
            begun->sourceSize = size;
        } else {
            m_read.add({ LiteralBatch::Kind::Ends, m_cut, false, false, 0, {}, at, length, size });
        }
        m_textStart = m_text.size();
        // A block of short lines holds many literals: they are told a few hundred at a time.
        if (m_read.events().size() >= 512)
            tellRead();
    } else {
        deliverUpTo(offset);
        m_held.clear();
        m_literals->literalEnds();
    }
    // A string that follows with nothing but blanks and comments between is joined to this one.
    m_joinable = m_syntax == SourceSyntax::CLiterals;
}

// Follows the C and C++ lexical states far enough to tell literals from comments and code. The
// preprocessor's lines are code like any other; a literal that a line break cuts short ends there.
void SourceScanner::lex(char32_t c, qint64 offset)
{
    switch (m_state) {
    case State::Code:
        code(c, offset);
        return;
    case State::CodeSlash:
    case State::LineComment:
    case State::BlockComment:
        lexComment(c, offset);
        return;
    case State::Literal:
        if (c == u'\\') {
            m_state = State::LiteralEscape;
            m_escapeAt = offset;
            m_conversion.clear();
        } else if (c == m_quote || c == u'\n') {
            m_state = State::Code;
            foundEscapedBytes();
            if (m_quote == u'"')
                endLiteral(offset);
            m_skipping = false;
            m_conversion.clear();
        } else {
            if (m_collecting)
                collectOnce(c, offset);
            foundAt(c, offset);
            if (m_ascii && m_quote == u'"')
                followConversion(c, offset);
        }
        return;
    case State::LiteralEscape:
    case State::LiteralSplice:
    case State::HexadecimalEscape:
    case State::OctalEscape:
    case State::UniversalName:
        lexEscape(c, offset);
        return;
    case State::RawDelimiter:
    case State::RawBody:
        lexRaw(c, offset);
        return;
    }
}

// In a comment, or at the slash that may open one.
void SourceScanner::lexComment(char32_t c, qint64 offset)
{
    switch (m_state) {
    case State::CodeSlash:
        if (c == u'/') {
            m_state = State::LineComment;
            m_backslash = false;
        } else if (c == u'*') {
            m_state = State::BlockComment;
            m_star = false;
            if (m_warnings)
                m_openedAt = positionOf(offset - 1);
        } else {
            // A division: code between two literals.
            m_joinable = false;
            m_state = State::Code;
            code(c, offset);
        }
        return;
    case State::LineComment:
        if (c == u'\n' && !m_backslash)
            m_state = State::Code;
        else if (c != u'\r')
            m_backslash = c == u'\\';
        return;
    case State::BlockComment:
        if (m_star && c == u'/')
            m_state = State::Code;
        else
            m_star = c == u'*';
        return;
    default:
        return;
    }
}

// Within an escape of a literal.
void SourceScanner::lexEscape(char32_t c, qint64 offset)
{
    switch (m_state) {
    case State::LiteralEscape:
        m_state = State::Literal;
        if (c == u'\r') {
            m_state = State::LiteralSplice;
        } else if (c == u'u' || c == u'U') {
            m_state = State::UniversalName;
            m_digitsLeft = c == u'u' ? 4 : 8;
            m_named = 0;
            // The backslash is the byte before the letter.
            m_namedAt = offset - 1;
        } else if (c == u'x') {
            m_state = State::HexadecimalEscape;
            m_escapeValue = 0;
        } else if (c >= u'0' && c <= u'7') {
            m_state = State::OctalEscape;
            m_octalDigits = 1;
            m_escapeValue = unsigned(c - u'0');
        } else if (c != u'\n') {
            // A line break behind the backslash joins the lines; \n is one, \t and its kind
            // control characters, and any other the character itself.
            const char32_t stands = escapedCharacter(c);
            if (m_collecting)
                collectEscape(stands, m_escapeAt);
            foundAt(stands, offset);
        }
        return;
    case State::LiteralSplice:
        // Behind a backslash, CR LF is a line break like LF, and the line goes on.
        m_state = State::Literal;
        if (c != u'\n')
            lex(c, offset);
        return;
    case State::HexadecimalEscape:
        if (const int digit = hexDigitValue(c); digit >= 0) {
            // Past a byte's value it stays past it.
            m_escapeValue = std::min(m_escapeValue << 4 | unsigned(digit), 0x1000u);
        } else {
            escapedByte(offset);
            m_state = State::Literal;
            lex(c, offset);
        }
        return;
    case State::OctalEscape:
        if (c >= u'0' && c <= u'7' && m_octalDigits < 3) {
            ++m_octalDigits;
            m_escapeValue = m_escapeValue * 8 + unsigned(c - u'0');
        } else {
            escapedByte(offset);
            m_state = State::Literal;
            lex(c, offset);
        }
        return;
    case State::UniversalName:
        if (const int digit = hexDigitValue(c); digit >= 0) {
            m_named = m_named << 4 | char32_t(digit);
            if (--m_digitsLeft == 0) {
                m_state = State::Literal;
                const bool named = m_named <= 0x10FFFF && (m_named < 0xD800 || m_named > 0xDFFF);
                if (m_collecting)
                    collectEscape(named ? m_named : U'\uFFFD', m_namedAt);
                if (named)
                    foundAt(m_named, m_namedAt);
            }
        } else {
            // Cut short, it names no character.
            if (m_collecting)
                collectEscape(U'\uFFFD', m_namedAt);
            m_state = State::Literal;
            lex(c, offset);
        }
        return;
    default:
        return;
    }
}

// In a raw string's delimiter or body.
void SourceScanner::lexRaw(char32_t c, qint64 offset)
{
    switch (m_state) {
    case State::RawDelimiter: {
        const bool delimiter = c > u' ' && c < 0x7F && c != u')' && c != u'\\';
        if (c == u'(') {
            m_state = State::RawBody;
            m_matched = -1;
            startLiteral(offset + 1, true);
        } else if (delimiter && m_delimiterLength < int(sizeof m_delimiter)) {
            m_delimiter[m_delimiterLength++] = char(c);
        } else if (delimiter) {
            // Too long for a delimiter: read as an ordinary string from its quote on, as the
            // compiler goes on after it says so.
            if (m_warnings) {
                tellRead();
                m_warnings->warning(m_openedAt,
                    QStringLiteral("this raw string's delimiter is longer than 16 characters; it "
                                   "is read as an ordinary string literal"));
            }
            m_state = State::Literal;
            if (m_literals) {
                // The literal begins behind the quote, the delimiter its first characters.
                const qint64 begins = offset - m_delimiterLength;
                startLiteral(begins, false, { m_openedAt.line, m_openedAt.column + 1 });
                if (m_collect) {
                    collectAscii(
                        reinterpret_cast<const quint8*>(m_delimiter), m_delimiterLength, begins);
                } else {
                    m_literals->literalBytes(m_delimiter, m_delimiterLength);
                    m_toldUpTo = offset;
                }
            }
            lex(c, offset);
        } else {
            // Not a raw string after all.
            m_state = State::Code;
            code(c, offset);
        }
        return;
    }
    case State::RawBody:
        if (m_matched == m_delimiterLength && c == u'"') {
            m_state = State::Code;
            const qint64 close = offset - m_delimiterLength - 1;
            if (m_collecting) {
                // The closing parenthesis and delimiter, collected as far as the limit let them,
                // are none of the body.
                const auto collected
                    = std::size_t(std::clamp<qint64>(m_limitEnd - close, 0, m_delimiterLength + 1));
                m_text.resize(m_text.size() - std::min(collected, m_text.size()));
                // Where the limit reaches the parenthesis, the whole body is read.
                m_cut = m_cut && m_limitEnd < close;
            }
            endLiteral(close);
            m_skipping = false;
            return;
        }
        if (m_matched >= 0 && m_matched < m_delimiterLength
            && c == char32_t(m_delimiter[m_matched]))
            ++m_matched;
        else
            m_matched = c == u')' ? 0 : -1;
        if (m_collecting)
            collectOnce(c, offset);
        foundAt(c, offset);
        return;
    default:
        return;
    }
}

void SourceScanner::code(char32_t c, qint64 offset)
{
    followCalls(c, offset);
    if (c != u'"' && c != u'/' && !(c < 0x80 && isBlank(quint8(c))))
        m_joinable = false;
    if (c == u'/') {
        m_state = State::CodeSlash;
    } else if (c == u'"') {
        const bool raw = isRawStringPrefixBefore(offset);
        m_state = raw ? State::RawDelimiter : State::Literal;
        m_quote = c;
        m_delimiterLength = 0;
        // A raw string's place is kept for what its delimiter may turn out to be.
        if (m_warnings || raw)
            m_openedAt = positionOf(offset);
        markLiteral();
        m_skipping = skippedAt(offset);
        // The literal begins behind the quote, on its line.
        if (!raw && m_literals && !m_skipping) {
            startLiteral(offset + 1, false,
                m_warnings ? SourcePosition { m_openedAt.line, m_openedAt.column + 1 }
                           : positionOf(offset + 1));
        }
    } else if (c == u'\'' && !isNumberBefore(offset)) {
        // Not a digit separator, as in 1'000'000.
        m_state = State::Literal;
        m_quote = c;
        markLiteral();
        m_skipping = skippedAt(offset);
        if (m_warnings)
            m_openedAt = positionOf(offset);
    }
}

// What the scanner knows of a call by its name (its last part).
struct KnownCall {
    const char* name;
    // Which argument is the text that it draws on a screen (-1: its last; -2: none).
    int text;
    // Whether it prints a number given as its first argument (print(n), String(n)).
    bool number;
    // Whether it gives its literal argument back as a string (F("…"), _("…")): a literal in it
    // is one in the argument it stands in.
    bool wrapper;
};

namespace
{

// The draw calls of LVGL, u8g2 and U8glib, TFT_eSPI, Adafruit GFX and ESPHome's display, the
// prints of a number, and the wrappers of literals of Arduino, gettext, lv_i18n and Marlin.
constexpr KnownCall KnownCalls[] = {
    { "lv_label_set_text", 1, false, false },
    { "lv_label_set_text_static", 1, false, false },
    { "lv_textarea_set_text", 1, false, false },
    { "lv_textarea_add_text", 1, false, false },
    { "lv_textarea_set_placeholder_text", 1, false, false },
    { "lv_checkbox_set_text", 1, false, false },
    { "lv_checkbox_set_text_static", 1, false, false },
    { "lv_dropdown_set_options", 1, false, false },
    { "lv_dropdown_set_text", 1, false, false },
    { "lv_roller_set_options", 1, false, false },
    { "lv_span_set_text", 1, false, false },
    { "lv_table_set_cell_value", 3, false, false },
    { "drawStr", 2, false, false },
    { "drawStrP", 2, false, false },
    { "drawUTF8", 2, false, false },
    { "drawButtonUTF8", 2, false, false },
    { "drawString", 0, false, false },
    { "drawCentreString", 0, false, false },
    { "drawRightString", 0, false, false },
    { "print", -1, true, false },
    { "println", -1, true, false },
    { "drawNumber", -2, true, false },
    { "drawFloat", -2, true, false },
    { "String", -2, true, true },
    { "to_string", -2, true, false },
    { "dtostrf", -2, true, false },
    { "itoa", -2, true, false },
    { "utoa", -2, true, false },
    { "ltoa", -2, true, false },
    { "ultoa", -2, true, false },
    { "F", -2, false, true },
    { "PSTR", -2, false, true },
    { "FPSTR", -2, false, true },
    { "_", -2, false, true },
    { "N_", -2, false, true },
    { "gettext", -2, false, true },
    { "tr", -2, false, true },
    { "_UxGT", -2, false, true },
    { "GET_TEXT", -2, false, true },
    { "GET_TEXT_F", -2, false, true },
};

// The characters that a number prints in base ten, whole or with a point.
constexpr char32_t NumberCharacters[] = U"0123456789-.";

// The last part of a name (print of tft.print, to_string of std::to_string).
QByteArrayView lastPart(QByteArrayView name)
{
    qsizetype from = name.size();
    while (from > 0 && isIdentifierCharacter(char32_t(name[from - 1])))
        --from;
    return name.sliced(from);
}

const KnownCall* knownCall(QByteArrayView name)
{
    const QByteArrayView last = lastPart(name);
    // Most names of code are none of them: their first letters tell.
    static const std::array<bool, 128> firsts = [] {
        std::array<bool, 128> letters {};
        for (const KnownCall& call : KnownCalls)
            letters[std::size_t(quint8(call.name[0]))] = true;
        return letters;
    }();
    if (last.isEmpty() || quint8(last[0]) >= 128 || !firsts[quint8(last[0])])
        return nullptr;
    for (const KnownCall& call : KnownCalls) {
        if (last == call.name)
            return &call;
    }
    return nullptr;
}

// Whether a name is a macro's by the habit of writing those in capitals (LV_SYMBOL_OK, STR_WIFI):
// a constant's text, not one made at run time.
bool isMacroName(QByteArrayView name)
{
    bool letter = false;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            return false;
        letter = letter || (c >= 'A' && c <= 'Z');
    }
    return letter;
}

} // namespace

// The name that ends before end, blanks between: a run of a name's characters and the '.', '::'
// and '->' that join its parts, as far back as the bytes kept reach (at most 128 of them), into
// buffer; where it begins in *start.
QByteArrayView SourceScanner::nameBefore(qint64 end, qint64* start, char (&buffer)[128]) const
{
    const qint64 first = m_offset - m_tailLength;
    qint64 k = end;
    while (k > first && isBlank(byteAt(k - 1)))
        --k;
    const qint64 last = k;
    while (k > first && last - k < 127) {
        const quint8 b = byteAt(k - 1);
        if (isIdentifierCharacter(b) || b == '.' || b == ':')
            --k;
        else if (b == '>' && byteAt(k - 2) == '-')
            k -= 2;
        else
            break;
    }
    *start = k;
    // Within the block, as it mostly is, the bytes are there.
    qsizetype size = 0;
    if (k >= m_offset) {
        std::memcpy(buffer, m_block + (k - m_offset), std::size_t(last - k));
        size = last - k;
    } else {
        for (qint64 at = k; at < last; ++at)
            buffer[size++] = char(byteAt(at));
    }
    // A number is no name.
    return size > 0 && !(buffer[0] >= '0' && buffer[0] <= '9') ? QByteArrayView(buffer, size)
                                                               : QByteArrayView();
}

// At a parenthesis, brace, bracket or comma of code: the calls open, each with the name before
// it (its parts joined by '.', '::' or '->') and the type it is declared with (WiFiManagerParameter
// in "WiFiManagerParameter custom_bl(…)"), which of its arguments hold a literal, and whether its
// literals are skipped.
void SourceScanner::followCalls(char32_t c, qint64 offset)
{
    if (c == u'(' || c == u'{' || c == u'[') {
        CallFrame frame;
        frame.argumentStart = offset + 1;
        frame.skipped = inSkippedCall();
        if (c != u'[') {
            char buffer[128];
            qint64 nameStart = offset;
            const QByteArrayView name = nameBefore(offset, &nameStart, buffer);
            if (!frame.skipped && !m_skippedCalls.isEmpty()) {
                frame.skipped = skippedName(name);
                if (!frame.skipped && !name.isEmpty() && !name.contains('.')
                    && !name.contains("->")) {
                    char typeBuffer[128];
                    qint64 typeStart = nameStart;
                    frame.skipped = skippedName(nameBefore(nameStart, &typeStart, typeBuffer));
                }
            }
            frame.nameStart = nameStart;
            if (c == u'(') {
                frame.call = name.isEmpty() ? nullptr : knownCall(name);
                frame.nameless = name.isEmpty();
                if (frame.call && frame.call->text >= -1)
                    frame.name = name.toByteArray();
            }
        }
        m_calls.push_back(std::move(frame));
        return;
    }
    if (m_calls.empty())
        return;
    CallFrame& frame = m_calls.back();
    if (c == u',') {
        if (frame.arguments < 64)
            ++frame.arguments;
        frame.argumentStart = offset + 1;
        return;
    }
    if (c != u')' && c != u'}' && c != u']')
        return;
    const CallFrame closed = std::move(frame);
    m_calls.pop_back();
    if (c != u')')
        return;
    const auto holdsLiteral
        = [&](int argument) { return argument < 64 && (closed.literals & quint64(1) << argument); };
    // A wrapper's literal, or one in parentheses, is one of the argument that holds it.
    if ((closed.nameless || (closed.call && closed.call->wrapper)) && closed.literals != 0)
        markLiteral();
    if (!closed.call || closed.skipped || m_skipping)
        return;
    // What the last argument is where it is no literal: empty, a macro's name, or other code.
    char buffer[128];
    qint64 nameStart = offset;
    const QByteArrayView last = nameBefore(offset, &nameStart, buffer);
    const bool lastEmpty = last.isEmpty() && nameStart == closed.argumentStart
        && isBlankRun(closed.argumentStart, offset);
    const int lastArgument = closed.arguments;
    if (m_ascii && closed.call->number && !holdsLiteral(0) && !(lastArgument == 0 && lastEmpty)
        && (closed.call->text != -1 || lastArgument <= 1)) {
        // print(n) and print(n, DEC) print a number; the screen's print(x, y, font, text) none.
        const SourcePosition at = positionOf(closed.nameStart);
        for (const char32_t* n = NumberCharacters; *n; ++n)
            foundAt(*n, at);
    }
    const int text = closed.call->text == -1 ? lastArgument : closed.call->text;
    if (m_warnings && closed.call->text >= -1 && text <= lastArgument && !holdsLiteral(text)) {
        const bool macro = text == lastArgument && !last.isEmpty() && isMacroName(last)
            && isBlankRun(closed.argumentStart, nameStart);
        if (!(text == lastArgument && lastEmpty) && !macro)
            m_warnings->runTimeText(positionOf(closed.nameStart), closed.name);
    }
}

// Within a string whose printable ASCII is told, a printf conversion's characters are told too, as
// what it prints (%d the digits and the minus, %x the hexadecimal digits) is on the screen as much
// as the string's own characters: read from its % to its conversion character, at its %.
void SourceScanner::followConversion(char32_t c, qint64 offset)
{
    if (m_conversion.empty()) {
        if (c == u'%') {
            m_conversion.push_back(c);
            m_conversionAt = offset;
        }
        return;
    }
    // %% prints the sign, and a character beyond ASCII ends what is no conversion.
    if ((c == u'%' && m_conversion.size() == 1) || c >= 0x80) {
        m_conversion.clear();
        return;
    }
    m_conversion += c;
    static constexpr std::u32string_view Within = U"-+ #0123456789.*hljztLq";
    if (Within.find(c) != std::u32string_view::npos && m_conversion.size() < 32)
        return;
    const std::vector<FormatConversion> conversions = printfConversions(m_conversion);
    const qint64 at = m_conversionAt;
    const bool width = m_conversion.find_first_of(U"123456789") != std::u32string::npos;
    m_conversion.clear();
    if (conversions.empty() || m_skipping)
        return;
    const SourcePosition position = positionOf(at);
    if (c == u'c') {
        if (m_warnings)
            m_warnings->warning(position,
                QStringLiteral("%c prints a character that no literal holds: its glyph is taken "
                               "only where a literal or a range holds it"));
        return;
    }
    for (char32_t printed : conversions.front().characters)
        foundAt(printed, position);
    // A field wider than what it holds is filled with blanks.
    if (width)
        foundAt(u' ', position);
}

// A literal begins in the argument of the call open.
void SourceScanner::markLiteral()
{
    if (m_calls.empty())
        return;
    CallFrame& frame = m_calls.back();
    if (frame.arguments < 64)
        frame.literals |= quint64(1) << frame.arguments;
}

// Whether only blanks stand from from to end, as far as the bytes kept tell (else not).
bool SourceScanner::isBlankRun(qint64 from, qint64 end) const
{
    if (from < m_offset - m_tailLength)
        return false;
    for (qint64 at = from; at < end; ++at) {
        if (!isBlank(byteAt(at)))
            return false;
    }
    return true;
}

// Whether a call's name, or the type it is declared with, is a skipped call's.
bool SourceScanner::skippedName(QByteArrayView name) const
{
    if (name.isEmpty())
        return false;
    for (const QByteArray& skipped : m_skippedCalls) {
        if (name == skipped)
            return true;
    }
    for (const QByteArray& suffix : m_skippedSuffixes) {
        if (name.endsWith(suffix))
            return true;
    }
    return false;
}

// Whether a literal opening at offset is passed over: inside a skipped call, or on a skipped line.
bool SourceScanner::skippedAt(qint64 offset)
{
    if (inSkippedCall())
        return true;
    if (m_skippedLines.empty())
        return false;
    const qint64 line = positionOf(offset).line;
    const auto range = std::lower_bound(m_skippedLines.begin(), m_skippedLines.end(), line,
        [](const LineRange& r, qint64 l) { return r.last < l; });
    return range != m_skippedLines.end() && range->first <= line;
}

void SourceScanner::setSkippedLines(std::vector<LineRange> lines)
{
    std::sort(lines.begin(), lines.end(),
        [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
    m_skippedLines.clear();
    for (const LineRange& range : lines) {
        if (!m_skippedLines.empty() && range.first <= m_skippedLines.back().last + 1)
            m_skippedLines.back().last = std::max(m_skippedLines.back().last, range.last);
        else
            m_skippedLines.push_back(range);
    }
}

namespace
{

constexpr QByteArrayView NotShownMarker = "hzk16tool: not shown";

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

} // namespace

void NotShownMarks::feed(const char* data, qsizetype size)
{
    m_text.append(data, size);
    take(false);
}

void NotShownMarks::finish() { take(true); }

// Takes the markers of the whole lines held (of all, at the end): a line is held until it ends,
// which tells what stands behind a marker's comment, unless it grows long.
void NotShownMarks::take(bool end)
{
    static constexpr qsizetype LongLine = 4096;
    static constexpr qsizetype LookBack = 16;
    qsizetype upTo = end ? m_text.size() : m_text.lastIndexOf('\n') + 1;
    const bool longLine = !end && m_text.size() - upTo > LongLine;
    if (longLine)
        upTo = m_text.size() - NotShownMarker.size() - LookBack;
    qint64 line = m_line;
    qsizetype counted = 0;
    for (qsizetype at = m_text.indexOf(NotShownMarker, m_searched); at >= 0 && at < upTo;
         at = m_text.indexOf(NotShownMarker, at + 1)) {
        // Only blanks between the comment's opening and the marker.
        qsizetype k = at;
        while (k > 0 && isBlankByte(m_text[k - 1]))
            --k;
        if (k < 2 || m_text[k - 2] != '/' || (m_text[k - 1] != '/' && m_text[k - 1] != '*'))
            continue;
        line += std::count(m_text.constData() + counted, m_text.constData() + at, '\n');
        counted = at;
        // A comment on a line of its own marks the line below; one behind code, or before it,
        // its own line.
        qsizetype before = k - 2;
        while (before > 0 && isBlankByte(m_text[before - 1]))
            --before;
        bool alone = before == 0 ? m_atLineStart : m_text[before - 1] == '\n';
        if (alone && m_text[k - 1] == '*') {
            qsizetype close = m_text.indexOf("*/", at + NotShownMarker.size());
            const qsizetype lineEnd = m_text.indexOf('\n', at);
            if (close >= 0 && (lineEnd < 0 || close < lineEnd)) {
                for (close += 2; close < m_text.size() && isBlankByte(m_text[close]);)
                    ++close;
                alone = close == m_text.size() || m_text[close] == '\n' || m_text[close] == '\r';
            }
        }
        const qint64 last = alone ? line + 1 : line;
        if (!m_lines.empty() && m_lines.back().last >= line)
            m_lines.back().last = std::max(m_lines.back().last, last);
        else
            m_lines.push_back(LineRange { line, last });
    }
    // What is taken goes, but for the bytes that a marker's opening behind a long line's end may
    // need.
    const qsizetype dropped = longLine ? upTo - LookBack : upTo;
    m_line = line + std::count(m_text.constData() + counted, m_text.constData() + dropped, '\n');
    if (dropped > 0) {
        const char* text = m_text.constData();
        const qsizetype lineStart = m_text.lastIndexOf('\n', dropped - 1) + 1;
        m_atLineStart = (lineStart > 0 || m_atLineStart)
            && std::all_of(text + lineStart, text + dropped, isBlankByte);
    }
    m_searched = longLine ? LookBack : 0;
    m_text.remove(0, dropped);
}

void SourceScanner::setSkippedCalls(const QByteArrayList& names)
{
    m_skippedCalls = names;
    m_skippedSuffixes.clear();
    // A name without a qualifier is also the last part of one.
    for (const QByteArray& name : names) {
        if (!name.contains('.') && !name.contains(':') && !name.contains("->"))
            m_skippedSuffixes << "." + name << "::" + name << "->" + name;
    }
}

// R, LR, uR, UR or u8R, standing alone before the quote.
bool SourceScanner::isRawStringPrefixBefore(qint64 quote) const
{
    if (byteAt(quote - 1) != 'R')
        return false;
    const quint8 second = byteAt(quote - 2);
    if (!isIdentifierCharacter(second))
        return true;
    if (second == 'L' || second == 'u' || second == 'U')
        return !isIdentifierCharacter(byteAt(quote - 3));
    return second == '8' && byteAt(quote - 3) == 'u' && !isIdentifierCharacter(byteAt(quote - 4));
}

// A number: letters, digits, points and separators from a digit (or a point and a digit) on,
// however far back they reach.
bool SourceScanner::isNumberBefore(qint64 quote) const
{
    qint64 start = quote;
    while (start > m_offset && isNumberCharacter(byteAt(start - 1)))
        --start;
    quint8 first = byteAt(start);
    quint8 second = byteAt(start + 1);
    if (start == m_offset && m_wordBefore) {
        first = m_wordHead[0];
        second = m_wordHead[1] != 0 ? m_wordHead[1] : byteAt(m_offset);
    } else if (start == quote) {
        return false;
    }
    return (first >= '0' && first <= '9') || (first == '.' && second >= '0' && second <= '9');
}

// Where the bytes so far end inside a run of the characters of a number or a name, its first two.
void SourceScanner::keepWordHead(const quint8* bytes, qsizetype size)
{
    qsizetype k = size;
    while (k > 0 && isNumberCharacter(bytes[k - 1]))
        --k;
    if (k > 0 || !m_wordBefore) {
        m_wordBefore = k < size;
        m_wordHead[0] = k < size ? bytes[k] : 0;
        m_wordHead[1] = k + 1 < size ? bytes[k + 1] : 0;
    } else if (m_wordHead[1] == 0 && size > 0) {
        m_wordHead[1] = bytes[0];
    }
}
