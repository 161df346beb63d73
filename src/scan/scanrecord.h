// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "sourcescanner.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// What a scan tells its sinks, kept in order to be told them later, elsewhere: a scanner on one
// thread hands each block's record to the sinks on another, which are told exactly what, and in
// the order that, the scanner would have told them itself. Its literal sink is one that wants the
// literals' characters.
class ScanRecord : public CharacterSink, public LiteralSink, public WarningSink
{
public:
    // The sinks the record is told to.
    ScanRecord(CharacterSink& characters, LiteralSink& literals, WarningSink& warnings);

    void found(char32_t character, SourcePosition position) override;
    bool wantsCharacters() const override { return true; }
    qsizetype literalLimit() const override { return m_limit; }
    bool breaksAtCarriageReturn() const override { return m_returnBreaks; }
    void literalsRead(LiteralBatch& batch) override;
    void warning(SourcePosition position, const QString& message) override;
    void runTimeText(SourcePosition position, const QByteArray& call) override;

    bool isEmpty() const { return m_events.empty(); }
    // How many batches of literals it holds (each of at most a few hundred literals, or of one).
    std::size_t batchesHeld() const { return m_batchesUsed; }
    // Tells the sinks what was recorded, and empties the record (its room kept).
    void replay();
    // Exchanges what two records hold, as a block's record is handed on.
    void swap(ScanRecord& other);

private:
    enum class Kind : quint8 { Found, Read, Warning, RunTimeText };
    struct Event {
        Kind kind = Kind::Found;
        char32_t character = 0;
        SourcePosition position;
        // Which batch or message of the record.
        std::size_t at = 0;
    };

    CharacterSink& m_characterSink;
    LiteralSink& m_literalSink;
    WarningSink& m_warningSink;
    qsizetype m_limit = 0;
    bool m_returnBreaks = false;
    std::vector<Event> m_events;
    QStringList m_messages;
    QByteArrayList m_calls;
    // The batches of literals read, as many as told (those past m_batchesUsed kept for their
    // room).
    std::vector<LiteralBatch> m_batches;
    std::size_t m_batchesUsed = 0;
};
