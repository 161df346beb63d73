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
    m_events.push_back({ Kind::Found, false, false, character, position });
}

void ScanRecord::literalBegins(SourcePosition position, bool raw, bool joined)
{
    m_events.push_back({ Kind::Begins, raw, joined, 0, position });
}

void ScanRecord::literalBytes(const char* data, qsizetype size)
{
    m_events.push_back({ Kind::Bytes, false, false, 0, {}, m_bytes.size(), size });
    m_bytes.append(data, size);
}

void ScanRecord::literalEnds() { m_events.push_back({ Kind::Ends, false, false, 0, {} }); }

void ScanRecord::literalsRead(LiteralBatch& batch)
{
    if (m_batchesUsed == m_batches.size())
        m_batches.emplace_back();
    m_events.push_back({ Kind::Read, false, false, 0, {}, qsizetype(m_batchesUsed) });
    m_batches[m_batchesUsed++].swap(batch);
}

void ScanRecord::warning(SourcePosition position, const QString& message)
{
    m_events.push_back({ Kind::Warning, false, false, 0, position, m_messages.size() });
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
            m_literalSink->literalBegins(event.position, event.raw, event.joined);
            break;
        case Kind::Bytes:
            m_literalSink->literalBytes(m_bytes.constData() + event.at, event.size);
            break;
        case Kind::Ends:
            m_literalSink->literalEnds();
            break;
        case Kind::Read:
            m_literalSink->literalsRead(m_batches[std::size_t(event.at)]);
            m_batches[std::size_t(event.at)].clear();
            break;
        case Kind::Warning:
            m_warningSink->warning(event.position, m_messages[event.at]);
            break;
        }
    }
    m_events.clear();
    m_bytes.resize(0);
    m_messages.clear();
    m_batchesUsed = 0;
}

void ScanRecord::swap(ScanRecord& other)
{
    std::swap(m_events, other.m_events);
    m_bytes.swap(other.m_bytes);
    m_messages.swap(other.m_messages);
    std::swap(m_batches, other.m_batches);
    std::swap(m_batchesUsed, other.m_batchesUsed);
}
