// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QWidget;

// The protection of the listings Text2 and Text3: they can be selected and copied, but whatever
// is typed into them is undone when the key is released (RestoreListing puts back the copy that
// the last finished look-up saved in Label11 or Label12). A key pressed in a listing restores it
// when it is released, wherever the focus has gone since; one still held when the window loses
// the focus restores it then.
class ListingProtection : public QObject
{
    Q_OBJECT

public:
    struct Listing {
        QPlainTextEdit* box;
        QLabel* savedCopy;
        // Puts a text into the box, as the window's view does.
        std::function<void(const QString&)> set;
    };

    // Protects both listings of window; the keys are watched in the listings and in others, the
    // widgets that the focus may move to while one is held.
    ListingProtection(
        QWidget* window, Listing asmListing, Listing cListing, const QList<QWidget*>& others);

    void RestoreListing(QPlainTextEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Listing* listingOf(QObject* box);

    QWidget* m_window;
    Listing m_listings[2];
    // The keys pressed in each listing and not yet released.
    QSet<quint32> m_held[2];
};
