// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "listingtext.h"

#include <QPlainTextEdit>

ListingText::ListingText(QPlainTextEdit* box)
    : m_box(box)
{
    // The box holds its lines apart and gives them back joined by LF.
    m_boxEdited = QObject::connect(box, &QPlainTextEdit::textChanged, box, [this] {
        if (!m_syncing)
            m_text = m_box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    });
}

ListingText::~ListingText() { QObject::disconnect(m_boxEdited); }

void ListingText::setText(const QString& text)
{
    m_text = text;
    m_pending = true;
    if (!m_deferred)
        sync();
}

void ListingText::setDeferred(bool deferred)
{
    m_deferred = deferred;
    if (!deferred)
        sync();
}

void ListingText::sync()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_syncing = true;
    m_box->setPlainText(QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_syncing = false;
}
