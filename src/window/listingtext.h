// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QMetaObject>
#include <QString>

class QPlainTextEdit;

// The text of a listing box as the look-up reads and writes it, with CR LF line breaks, kept in
// step with the box. A look-up rewrites each listing over a hundred times, a few characters at a
// time, and nothing is painted until it ends; while writes are deferred, the box is brought up
// to date only when sync() is called, which spares it from laying out its text anew each time
// and leaves what the user sees unchanged. Edits made in the box itself update the text at once.
class ListingText
{
public:
    explicit ListingText(QPlainTextEdit* box);
    ~ListingText();

    ListingText(const ListingText&) = delete;
    ListingText& operator=(const ListingText&) = delete;

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setDeferred(bool deferred);
    // Puts a deferred text into the box.
    void sync();

private:
    QPlainTextEdit* m_box;
    QMetaObject::Connection m_boxEdited;
    QString m_text;
    bool m_deferred = false;
    bool m_pending = false;
    bool m_syncing = false;
};
