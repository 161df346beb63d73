// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QPlainTextEdit>

// A listing's text box: a plain text box that shows the keyboard focus in its frame the way the
// style's line edits do (a plain text box's own frame shows none, only its thin caret).
class ListingBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ListingBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class QFontMetricsF;

// Sizes box's font (its default family) so that a line of perLine entries of the widest kind
// (entry, "%1" standing for its two digits) fits the width of its text area, and lines lines fit
// its height; metrics are those of the font at its default size, kerning off.
void fitListingFont(QPlainTextEdit* box, const QFontMetricsF& metrics, int perLine, int lines,
    const QString& entry);
