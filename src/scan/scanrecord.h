// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "sourcescanner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

// What a scan tells its sinks, kept in order to be told them later, elsewhere: a scanner on one
// thread hands each block's record to the sinks on another, which are told exactly what, and in
// the order that, the scanner would have told them itself.
class ScanRecord : public CharacterSink, public LiteralSink, public WarningSink
{
public:
    // The sinks the record is told to; literals told characters or bytes as the literal sink
    // wants them.
    ScanRecord(CharacterSink& characters, LiteralSink* literals, WarningSink* warnings);

    void found(char32_t character, SourcePosition position) override;
    bool wantsCharacters() const override { return m_wantsCharacters; }
    void literalBegins(SourcePosition position, bool raw, bool joined) override;
    void literalBytes(const char* data, qsizetype size) override;
    qsizetype literalLimit() const override { return m_limit; }
    void literalCharacters(std::u32string_view characters, qsizetype size, bool cut) override;
    void literalControl(char32_t character, SourcePosition position) override;
    void literalUndecoded(QByteArrayView bytes, bool utf8, SourcePosition position) override;
    void literalEnds() override;
    void warning(SourcePosition position, const QString& message) override;

    bool isEmpty() const { return m_events.empty(); }
    // Tells the sinks what was recorded, and empties the record (its room kept).
    void replay();
    // Exchanges what two records hold, as a block's record is handed on.
    void swap(ScanRecord& other);

private:
    // A literal's characters are told with its end, in one event: Ends, with characters.
    enum class Kind : quint8 { Found, Begins, Bytes, Control, Undecoded, Ends, Warning };
    struct Event {
        Kind kind = Kind::Found;
        // Begins: raw and joined; Ends: with characters, and cut; Undecoded: UTF-8.
        bool first = false;
        bool second = false;
        char32_t character = 0;
        // Of Ends with characters, the literal's size in the source, in the line.
        SourcePosition position;
        // Where the event's bytes, characters or message lie in the record, and how many.
        qsizetype at = 0;
        qsizetype size = 0;
    };
    void add(const Event& event)
    {
        if (m_events.size() == m_events.capacity())
            m_events.reserve(std::max<std::size_t>(1024, 2 * m_events.size()));
        m_events.push_back(event);
    }

    CharacterSink& m_characterSink;
    LiteralSink* m_literalSink;
    WarningSink* m_warningSink;
    bool m_wantsCharacters = false;
    qsizetype m_limit = 0;
    std::vector<Event> m_events;
    std::u32string m_text;
    QByteArray m_bytes;
    QStringList m_messages;
    // The characters of the literal whose end comes next.
    bool m_characters = false;
    Event m_ends;
};
