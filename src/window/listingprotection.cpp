// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "listingprotection.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QWidget>

namespace
{

// Identifies a physical key, so that its release is matched with its press whatever the
// modifiers made of it in between (a letter pressed with Shift and released without it).
quint32 keyIdentity(const QKeyEvent* event)
{
    return event->nativeScanCode() != 0 ? event->nativeScanCode()
                                        : quint32(event->key()) | 1u << 31;
}

} // namespace

ListingProtection::ListingProtection(
    QWidget* window, Listing asmListing, Listing cListing, const QList<QWidget*>& others)
    : QObject(window)
    , m_window(window)
    , m_listings { std::move(asmListing), std::move(cListing) }
{
    for (Listing& listing : m_listings)
        listing.box->installEventFilter(this);
    for (QWidget* other : others)
        other->installEventFilter(this);
    window->installEventFilter(this);
}

// Puts back the listing that the last finished look-up saved, keeping the caret and the
// selection where they were (as far as the text reaches), so that a selection survives the
// release of the keys that made it.
void ListingProtection::RestoreListing(QPlainTextEdit* box)
{
    Listing* listing = listingOf(box);
    if (!listing)
        return;
    const int anchor = box->textCursor().anchor();
    const int position = box->textCursor().position();
    listing->set(listing->savedCopy->text());
    const int end = box->document()->characterCount() - 1;
    QTextCursor cursor(box->document());
    cursor.setPosition(std::min(anchor, end));
    cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

ListingProtection::Listing* ListingProtection::listingOf(QObject* box)
{
    for (Listing& listing : m_listings) {
        if (listing.box == box)
            return &listing;
    }
    return nullptr;
}

bool ListingProtection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (Listing* listing = listingOf(watched))
            m_held[listing - m_listings].insert(keyIdentity(static_cast<QKeyEvent*>(event)));
    } else if (event->type() == QEvent::KeyRelease) {
        // A key held down sends repeated presses, each with a release marked as a repeat; only
        // the final release restores, so the held key's typing shows until it is let go. A
        // listing is restored by every release in it, and by the release of a key pressed in it,
        // wherever the focus has gone since.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            const quint32 identity = keyIdentity(key);
            for (int i = 0; i < 2; ++i) {
                if (m_held[i].remove(identity) || watched == m_listings[i].box)
                    RestoreListing(m_listings[i].box);
            }
        }
    } else if (watched == m_window && event->type() == QEvent::ActivationChange
        && !m_window->isActiveWindow()) {
        // A key pressed in a listing whose release goes to another window leaves its change
        // behind; the listing is put back when the window loses the focus instead.
        for (int i = 0; i < 2; ++i) {
            if (!m_held[i].isEmpty()) {
                m_held[i].clear();
                RestoreListing(m_listings[i].box);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
