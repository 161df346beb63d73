// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scanrecord.h"

#include <utility>

ScanRecord::ScanRecord(CharacterSink& characters, LiteralSink& literals, WarningSink& warnings)
    : m_characterSink(characters)
    , m_literalSink(literals)
    , m_warningSink(warnings)
    , m_limit(literals.literalLimit())
    , m_returnBreaks(literals.breaksAtCarriageReturn())
{
}

void ScanRecord::found(char32_t character, SourcePosition position)
{
    m_events.push_back({ Kind::Found, character, position });
}

void ScanRecord::literalsRead(LiteralBatch& batch)
{
    if (m_batchesUsed == m_batches.size())
        m_batches.emplace_back();
    m_events.push_back({ Kind::Read, 0, {}, m_batchesUsed });
    m_batches[m_batchesUsed++].swap(batch);
}

void ScanRecord::warning(SourcePosition position, const QString& message)
{
    m_events.push_back({ Kind::Warning, 0, position, std::size_t(m_messages.size()) });
    m_messages << message;
}

void ScanRecord::runTimeText(SourcePosition position, const QByteArray& call)
{
    m_events.push_back({ Kind::RunTimeText, 0, position, std::size_t(m_calls.size()) });
    m_calls << call;
}

void ScanRecord::replay()
{
    for (const Event& event : m_events) {
        switch (event.kind) {
        case Kind::Found:
            m_characterSink.found(event.character, event.position);
            break;
        case Kind::Read:
            m_literalSink.literalsRead(m_batches[event.at]);
            m_batches[event.at].clear();
            break;
        case Kind::Warning:
            m_warningSink.warning(event.position, m_messages[qsizetype(event.at)]);
            break;
        case Kind::RunTimeText:
            m_warningSink.runTimeText(event.position, m_calls[qsizetype(event.at)]);
            break;
        }
    }
    m_events.clear();
    m_messages.clear();
    m_calls.clear();
    m_batchesUsed = 0;
}

void ScanRecord::swap(ScanRecord& other)
{
    std::swap(m_events, other.m_events);
    m_messages.swap(other.m_messages);
    m_calls.swap(other.m_calls);
    std::swap(m_batches, other.m_batches);
    std::swap(m_batchesUsed, other.m_batchesUsed);
}
