// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/escapedbytes.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Finds the characters beyond ASCII that a text uses, each at its first use, block by block as it
// is read, so that an input of any size needs the same little memory. A C or C++ source gives only
// the characters inside its string and character literals (of any prefix, raw strings and universal
// character names included), not those of comments and code; any other text gives every one.

enum class SourceEncoding { Utf8, Gbk };

enum class SourceSyntax {
    // Characters inside the literals of C or C++.
    CLiterals,
    // Every character.
    AllText,
};

// Whether a file name is that of a C or C++ source or header (.c .h .cc .cpp .cxx .c++ .hh .hpp
// .hxx .h++ .ipp .tcc .ino).
bool isCSourceName(QStringView fileName);

// Where something stands in a text: line and column from 1, the column counted in bytes.
struct SourcePosition {
    qint64 line = 1;
    qint64 column = 1;
};

// Lines first to last of a text, counted from 1.
struct LineRange {
    qint64 first = 1;
    qint64 last = 1;
    bool operator==(const LineRange&) const = default;
};

// The lines of a C or C++ source whose literals a comment marks as none of the screen's: a comment
// that opens with "hzk16tool: not shown" leaves out those of its own line, and where it stands on
// a line of its own, those of the next. Fed the text a block at a time, as the scanner is.
class NotShownMarks
{
public:
    void feed(const char* data, qsizetype size);
    void finish();
    // The lines marked, in order, those that touch joined (complete once finished).
    const std::vector<LineRange>& lines() const { return m_lines; }

private:
    void take(bool end);

    // The bytes not taken yet, only blanks before them on their line where m_atLineStart; the
    // line they begin on, and where in them markers are searched from.
    QByteArray m_text;
    bool m_atLineStart = true;
    qint64 m_line = 1;
    qsizetype m_searched = 0;
    std::vector<LineRange> m_lines;
};

// What is told each character found.
class CharacterSink
{
public:
    virtual ~CharacterSink() = default;
    // A character beyond ASCII (a code point from U+0080 to U+10FFFF, no surrogate) that the
    // text has not used before, at the position of its first byte (of the backslash, for a
    // universal character name).
    virtual void found(char32_t character, SourcePosition position) = 0;
};

// The string literals read as characters since the last were told, in the order of their events:
// where each begins, its controls and undecoded escapes, where it ends with its characters.
struct LiteralBatch {
    enum class Kind : quint8 {
        // A literal begins at position (first: raw; second: joined to the string before).
        Begins,
        // A control character left out, at its byte or at the backslash of its escape.
        Control,
        // Escaped bytes (bytes[at, at + size)) that encode no character in the charset they are
        // read in (first: UTF-8; else GBK), at the escape of the first: left out.
        Undecoded,
        // The literal ends: its characters are text[at, at + size), sourceSize its bytes in the
        // source (first: characters past the limit were left out).
        Ends,
        // A literal with nothing told between its beginning and its end, which are one event:
        // Begins (first, second) and Ends (third: cut) at once.
        Whole,
    };
    struct Event {
        Kind kind = Kind::Begins;
        bool first = false;
        bool second = false;
        bool third = false;
        char32_t character = 0;
        SourcePosition position;
        qsizetype at = 0;
        qsizetype size = 0;
        qsizetype sourceSize = 0;
    };
    std::u32string text;
    QByteArray bytes;

    // The events, in order.
    std::span<const Event> events() const { return { m_events.data(), m_count }; }
    bool isEmpty() const { return m_count == 0; }
    void add(const Event& event)
    {
        if (m_count == m_events.size())
            m_events.resize(std::max<std::size_t>(256, 2 * m_count));
        m_events[m_count++] = event;
    }
    // The last event added, where there is one.
    Event* last() { return m_count > 0 ? &m_events[m_count - 1] : nullptr; }
    void clear()
    {
        m_count = 0;
        text.clear();
        bytes.resize(0);
    }
    void swap(LiteralBatch& other)
    {
        m_events.swap(other.m_events);
        std::swap(m_count, other.m_count);
        text.swap(other.text);
        bytes.swap(other.bytes);
    }

private:
    // Room for events, m_count of them used.
    std::vector<Event> m_events;
    std::size_t m_count = 0;
};

// Tells the events of a batch in order to visitor's begins(position, raw, joined),
// control(character, position), undecoded(bytes, utf8, position) and ends(characters,
// sourceSize, cut).
template <typename Visitor> void visitEvents(const LiteralBatch& batch, Visitor& visitor)
{
    for (const LiteralBatch::Event& event : batch.events()) {
        switch (event.kind) {
        case LiteralBatch::Kind::Begins:
            visitor.begins(event.position, event.first, event.second);
            break;
        case LiteralBatch::Kind::Control:
            visitor.control(event.character, event.position);
            break;
        case LiteralBatch::Kind::Undecoded:
            visitor.undecoded(QByteArrayView(batch.bytes).sliced(event.at, event.size), event.first,
                event.position);
            break;
        case LiteralBatch::Kind::Ends:
            visitor.ends(std::u32string_view(batch.text)
                             .substr(std::size_t(event.at), std::size_t(event.size)),
                event.sourceSize, event.first);
            break;
        case LiteralBatch::Kind::Whole:
            visitor.begins(event.position, event.first, event.second);
            visitor.ends(std::u32string_view(batch.text)
                             .substr(std::size_t(event.at), std::size_t(event.size)),
                event.sourceSize, event.third);
            break;
        }
    }
}

// What is told each string literal (each line of a text taken whole), where asked for, as the
// scan goes: its bytes as the source holds them, a part at a time, however long it is; or, where
// the sink wants them, its characters as the compiler reads them, many literals at a time.
class LiteralSink
{
public:
    virtual ~LiteralSink() = default;
    // Whether the literals' characters are told (literalsRead) instead of their bytes: asked
    // once, when the sink is given to the scanner.
    virtual bool wantsCharacters() const { return false; }
    // The most bytes of a string (of the literals joined into it) whose characters are told; those
    // of the bytes past it are left out. Asked once, with wantsCharacters.
    virtual qsizetype literalLimit() const { return std::numeric_limits<qsizetype>::max(); }
    // Whether a carriage return that no line feed follows breaks the line, as LVGL's text layout
    // breaks it, instead of being a control character left out. Asked once, with wantsCharacters.
    virtual bool breaksAtCarriageReturn() const { return false; }

    // A literal begins at position, with the first byte between its quotes (of a raw string, the
    // first of its body, behind the delimiter's parenthesis; of a line, its first byte). It is
    // joined to the string before where only blanks and comments stand between ("a" "b" is "ab"
    // to the compiler).
    virtual void literalBegins(SourcePosition /*position*/, bool /*raw*/, bool /*joined*/) { }
    // Its next bytes (of a raw string without the closing parenthesis and delimiter; of a line
    // without its line break).
    virtual void literalBytes(const char* /*data*/, qsizetype /*size*/) { }
    virtual void literalEnds() { }

    // The literals read as characters since the last were told, at the end of each block that
    // the scanner is fed, before a warning and at the end: each literal's characters as the
    // compiler reads them, its escapes as what they stand for (\n a line break, \u6E29 温, a run
    // of escaped bytes beyond ASCII the characters they encode in the execution charset), a
    // backslash before a line break joining the lines, and CR LF read as LF. Control characters
    // but the line break are left out: they take no room on a screen. The sink may take what the
    // batch holds (swap it), and the batch is emptied.
    virtual void literalsRead(LiteralBatch& /*batch*/) { }
};

// What is told of a place in the text that is likely a mistake, though the scan goes on: a comment
// or literal still open at the end, a raw string's delimiter too long to be one.
class WarningSink
{
public:
    virtual ~WarningSink() = default;
    virtual void warning(SourcePosition position, const QString& message) = 0;
    // A call that draws text on a screen (lv_label_set_text, drawString, print) is given one that
    // no literal holds (a buffer, a variable's value), at the call's name: text that only the
    // running firmware knows.
    virtual void runTimeText(SourcePosition /*position*/, const QByteArray& /*call*/) { }
};

struct KnownCall;

class SourceScanner
{
public:
    // With ascii, the printable ASCII characters (0x20 to 0x7E) are told too: those of a
    // literal (with the escapes \" \' \\ \?), or every one of a text taken whole.
    SourceScanner(
        SourceSyntax syntax, SourceEncoding encoding, CharacterSink& sink, bool ascii = false);

    // From now on, each string literal is told to sink as well (in a text taken whole, each line).
    void tellLiterals(LiteralSink& sink)
    {
        m_literals = &sink;
        m_collect = sink.wantsCharacters();
        m_limit = std::max<qsizetype>(sink.literalLimit(), 0);
        m_returnBreaks = sink.breaksAtCarriageReturn();
    }
    // What a string literal's escaped bytes beyond ASCII encode (by default, told from them).
    void setExecutionCharset(ExecutionCharset charset) { m_reading = EscapedBytesReading(charset); }
    // The functions whose calls' literals are none of the shown strings (printf, ESP_LOGI,
    // Serial.print): a literal among a call's arguments, however deep, is passed over, its
    // characters told to no sink. A name matches a call by its whole name, or one without a
    // qualifier its last part (printf matches std::printf and uart->printf; Serial.print matches
    // Serial.print alone).
    void setSkippedCalls(const QByteArrayList& names);
    // The lines whose literals are none of the shown strings either, as ranges of line numbers
    // (first and last, from 1): a literal beginning on one is passed over.
    void setSkippedLines(std::vector<LineRange> lines);
    // From now on, warnings are told to sink.
    void tellWarnings(WarningSink& sink) { m_warnings = &sink; }

    // Scans the next bytes of the text. False, from the first byte the encoding does not allow
    // on, with error() and errorPosition() saying which; nothing more is scanned then.
    bool feed(const char* data, qsizetype size);
    // Ends the text: false where it stops inside a character.
    bool finish();

    // What is wrong at errorPosition(), once feed() or finish() has failed.
    QString error() const { return m_error; }
    SourcePosition errorPosition() const { return m_errorPosition; }
    // Whether a character beyond ASCII was decoded before: a text whose encoding fails after some
    // have been is in that encoding, cut or broken in one place, not in another encoding.
    bool decodedBeyondAscii() const { return m_beyondAscii; }

private:
    enum class State {
        Code,
        CodeSlash,
        LineComment,
        BlockComment,
        Literal,
        LiteralEscape,
        // A backslash and a carriage return: a line break joined to the line before, as CR LF.
        LiteralSplice,
        HexadecimalEscape,
        OctalEscape,
        UniversalName,
        RawDelimiter,
        RawBody,
    };

    bool feedBlock(const quint8* bytes, qsizetype size);
    template <bool Collect> bool scanBlock(const quint8* bytes, qsizetype size);
    void lex(char32_t c, qint64 offset);
    void lexComment(char32_t c, qint64 offset);
    void lexEscape(char32_t c, qint64 offset);
    void lexRaw(char32_t c, qint64 offset);
    void startLiteral(qint64 offset, bool raw);
    void startLiteral(qint64 offset, bool raw, SourcePosition position);
    void endLiteral(qint64 offset);
    void beginCollecting(qint64 offset, bool joined);
    void collect(char32_t c, qint64 offset);
    void collectOnce(char32_t c, qint64 offset);
    void collectAscii(const quint8* bytes, qsizetype size, qint64 offset);
    void collectEscape(char32_t c, qint64 offset);
    void collectCarefully(char32_t c, qint64 offset);
    void control(char32_t c, qint64 offset);
    void holdCarriageReturn(qint64 offset);
    void loneCarriageReturn();
    // Tells the literals read so far, the characters of the one being read kept.
    void tellRead();
    void deliverUpTo(qint64 offset);
    void holdRecorded();
    void warnUnclosed();
    void code(char32_t c, qint64 offset);
    void followCalls(char32_t c, qint64 offset);
    bool inSkippedCall() const { return !m_calls.empty() && m_calls.back().skipped; }
    bool skippedAt(qint64 offset);
    bool skippedName(QByteArrayView name) const;
    QByteArrayView nameBefore(qint64 end, qint64* start, char (&buffer)[128]) const;
    void markLiteral();
    void followConversion(char32_t c, qint64 offset);
    bool isBlankRun(qint64 from, qint64 end) const;
    void deliver(char32_t c, qint64 offset);
    void foundAt(char32_t c, qint64 offset);
    void foundAt(char32_t c, SourcePosition position);
    void escapedByte(qint64 end);
    void foundEscapedBytes();
    bool fail(qint64 offset, const QString& error);
    bool decodeUtf8(quint8 byte, qint64 offset);
    bool decodeGbk(quint8 byte, qint64 offset);
    // The bytes that the current state passes over: it has nothing to do for them.
    const bool* passedOver() const;
    SourcePosition positionOf(qint64 offset)
    {
        if (offset > m_counted && m_block)
            countLines(offset);
        return SourcePosition { m_line, offset - m_lineStart + 1 };
    }
    void countLines(qint64 offset);
    // The byte at offset, within the current block or the last bytes before it; 0 further back.
    quint8 byteAt(qint64 offset) const;
    bool isRawStringPrefixBefore(qint64 quote) const;
    bool isNumberBefore(qint64 quote) const;
    void keepWordHead(const quint8* bytes, qsizetype size);

    SourceSyntax m_syntax;
    SourceEncoding m_encoding;
    CharacterSink& m_sink;
    bool m_ascii = false;
    LiteralSink* m_literals = nullptr;
    WarningSink* m_warnings = nullptr;
    // What literals pass over, less the printable ASCII characters not told yet where those are
    // told.
    std::array<bool, 256> m_inText {};
    std::array<bool, 256> m_inTextLines {};
    std::array<bool, 256> m_inString {};
    std::array<bool, 256> m_inCharacter {};
    std::array<bool, 256> m_inRawBody {};
    // The literal being told: whether one is, the offset up to which its bytes have been told, and
    // those of earlier blocks that are not told yet (the last of a raw string's body, which may
    // turn out to be its closing delimiter).
    bool m_recording = false;
    // Whether a literal beginning now is joined to the one before.
    bool m_joinable = false;
    qint64 m_toldUpTo = 0;
    QByteArray m_held;
    // Where literals are told as characters: whether this one is, what is read and not told yet
    // (the characters of the one being read from m_textStart on), where it begins and the offset
    // from which its characters are left out, whether some were, and where a carriage return
    // waits for what follows (-1: none), which drops it before a line break.
    bool m_collect = false;
    bool m_collecting = false;
    LiteralBatch m_read;
    std::u32string& m_text = m_read.text;
    std::size_t m_textStart = 0;
    std::u32string m_aside;
    // The most bytes of a string read, and those of the literals joined so far.
    qsizetype m_limit = std::numeric_limits<qsizetype>::max();
    qsizetype m_joinedBytes = 0;
    qint64 m_literalStart = 0;
    qint64 m_limitEnd = 0;
    bool m_cut = false;
    qint64 m_carriageReturn = -1;
    SourcePosition m_carriageReturnAt;
    bool m_returnBreaks = false;
    // Whether the first line of a text taken whole has begun.
    bool m_started = false;
    // The first bytes of a UTF-8 text while they may still be a byte order mark.
    bool m_headPending = false;
    quint8 m_head[3] = {};
    int m_headLength = 0;
    // Where the comment or literal that the scan is in opened.
    SourcePosition m_openedAt;
    // The characters told so far, a bit each.
    std::vector<quint64> m_told = std::vector<quint64>(0x110000 / 64);

    // Where the scan stands: the offset of the block being scanned, and the last bytes before
    // it. Lines are counted as far as a position is asked for: up to m_counted, where the line
    // m_line starts at m_lineStart.
    qint64 m_offset = 0;
    const quint8* m_block = nullptr;
    qsizetype m_blockSize = 0;
    quint8 m_tail[256] = {};
    int m_tailLength = 0;
    // Whether the bytes before the block end inside a run of a number's or a name's characters,
    // and its first two bytes (0 for one not read yet), which tell a number from a name.
    bool m_wordBefore = false;
    // The calls skipped, by their names and by their names' last parts.
    QByteArrayList m_skippedCalls;
    QByteArrayList m_skippedSuffixes;
    // Each parenthesis, brace and bracket open: where its name begins, what is known of its name,
    // how many commas it holds so far and where the argument after the last begins, which of its
    // first 64 arguments hold a literal, whether its literals are skipped, and whether it has no
    // name.
    struct CallFrame {
        qint64 nameStart = 0;
        qint64 argumentStart = 0;
        const KnownCall* call = nullptr;
        QByteArray name;
        int arguments = 0;
        quint64 literals = 0;
        bool skipped = false;
        bool nameless = false;
    };
    std::vector<CallFrame> m_calls;
    std::vector<LineRange> m_skippedLines;
    // The printf conversion being read in a string, from its %, and where its % stands.
    std::u32string m_conversion;
    qint64 m_conversionAt = 0;
    bool m_skipping = false;
    quint8 m_wordHead[2] = {};
    qint64 m_counted = 0;
    qint64 m_line = 1;
    qint64 m_lineStart = 0;
    bool m_failed = false;
    bool m_beyondAscii = false;
    QString m_error;
    SourcePosition m_errorPosition;

    // A character of several bytes being decoded: the bytes still to come, the value so far,
    // the least value its length may encode (0 once checked), and its first byte and offset.
    int m_pending = 0;
    char32_t m_value = 0;
    char32_t m_least = 0;
    qint64 m_start = 0;
    quint8 m_first = 0;

    State m_state = State::Code;
    // Within a comment or literal: a backslash just before (a line comment goes on past a line
    // break behind one), a star just before (a block comment ends with "*/"), the quote that
    // ends the literal.
    bool m_backslash = false;
    bool m_star = false;
    char32_t m_quote = 0;
    // A universal character name: the hexadecimal digits still to come, its value so far, the
    // offset of its backslash.
    int m_digitsLeft = 0;
    int m_octalDigits = 0;
    // A string literal's escaped bytes beyond ASCII, read once it ends: the escape being read
    // (where its backslash stands, its value so far), where the last one ended, the bytes with the
    // places of their escapes, and where each run of adjacent escapes begins among them.
    EscapedBytesReading m_reading;
    qint64 m_escapeAt = 0;
    unsigned m_escapeValue = 0;
    qint64 m_escapeEnd = -1;
    QByteArray m_escaped;
    std::vector<SourcePosition> m_escapedAt;
    std::vector<qsizetype> m_runStarts;
    // Where each run stands among the literal's characters (counted from its first), where they
    // are collected (npos: past the limit).
    std::vector<std::size_t> m_runAt;
    char32_t m_named = 0;
    qint64 m_namedAt = 0;
    // A raw string's delimiter, and how much of ")delimiter" the body has just matched (-1:
    // nothing).
    char m_delimiter[16] = {};
    int m_delimiterLength = 0;
    int m_matched = -1;
};
