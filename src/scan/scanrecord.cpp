// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scanrecord.h"

#include <utility>

ScanRecord::ScanRecord(CharacterSink& characters, LiteralSink* literals, WarningSink* warnings)
    : m_characterSink(characters)
    , m_literalSink(literals)
    , m_warningSink(warnings)
    , m_wantsCharacters(literals && literals->wantsCharacters())
    , m_limit(literals ? literals->literalLimit() : 0)
{
}

void ScanRecord::found(char32_t character, SourcePosition position)
{
    add({ Kind::Found, false, false, character, position });
}

void ScanRecord::literalBegins(SourcePosition position, bool raw, bool joined)
{
    add({ Kind::Begins, raw, joined, 0, position });
}

void ScanRecord::literalBytes(const char* data, qsizetype size)
{
    add({ Kind::Bytes, false, false, 0, {}, m_bytes.size(), size });
    m_bytes.append(data, size);
}

void ScanRecord::literalCharacters(std::u32string_view characters, qsizetype size, bool cut)
{
    m_characters = true;
    m_ends = { Kind::Ends, true, cut, 0, { size, 0 }, qsizetype(m_text.size()),
        qsizetype(characters.size()) };
    m_text += characters;
}

void ScanRecord::literalControl(char32_t character, SourcePosition position)
{
    add({ Kind::Control, false, false, character, position });
}

void ScanRecord::literalUndecoded(QByteArrayView bytes, bool utf8, SourcePosition position)
{
    add({ Kind::Undecoded, utf8, false, 0, position, m_bytes.size(), bytes.size() });
    m_bytes.append(bytes);
}

void ScanRecord::literalEnds()
{
    add(m_characters ? m_ends : Event { Kind::Ends, false, false, 0, {} });
    m_characters = false;
}

void ScanRecord::warning(SourcePosition position, const QString& message)
{
    add({ Kind::Warning, false, false, 0, position, m_messages.size() });
    m_messages << message;
}

void ScanRecord::replay()
{
    for (const Event& event : m_events) {
        switch (event.kind) {
        case Kind::Found:
            m_characterSink.found(event.character, event.position);
            break;
        case Kind::Begins:
            m_literalSink->literalBegins(event.position, event.first, event.second);
            break;
        case Kind::Bytes:
            m_literalSink->literalBytes(m_bytes.constData() + event.at, event.size);
            break;
        case Kind::Control:
            m_literalSink->literalControl(event.character, event.position);
            break;
        case Kind::Undecoded:
            m_literalSink->literalUndecoded(
                QByteArrayView(m_bytes).sliced(event.at, event.size), event.first, event.position);
            break;
        case Kind::Ends:
            if (event.first) {
                m_literalSink->literalCharacters(
                    std::u32string_view(m_text).substr(
                        std::size_t(event.at), std::size_t(event.size)),
                    qsizetype(event.position.line), event.second);
            }
            m_literalSink->literalEnds();
            break;
        case Kind::Warning:
            m_warningSink->warning(event.position, m_messages[event.at]);
            break;
        }
    }
    m_events.clear();
    m_text.clear();
    m_bytes.resize(0);
    m_messages.clear();
}

void ScanRecord::swap(ScanRecord& other)
{
    std::swap(m_events, other.m_events);
    std::swap(m_text, other.m_text);
    m_bytes.swap(other.m_bytes);
    m_messages.swap(other.m_messages);
}
