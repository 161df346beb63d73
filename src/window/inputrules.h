// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QLineEdit>

#include <functional>

class GlyphView;
class QMenu;

// The rules of the input field Text1: it holds nothing or one character with a double-byte code.
//
// ValidateInput runs after every change of the field, whoever makes it: a first character with a
// single-byte code, or none at all, is refused with the message 请输入中文 and the field emptied,
// and anything behind the first character is cut off; a change made by the rules themselves is
// checked again, nested, before it returns. SubmitOnEnter runs the look-up when Enter is pressed
// in the field.

// The field itself: a line edit that takes, of a long text pasted, dropped or committed by an input
// method, only what the rules judge: its first two characters. The rules see the same first
// character and the same "more than one", and the field's undo history never holds the rest (a
// line edit keeps a step a character, and its memory for good).
class InputField : public QLineEdit
{
    Q_OBJECT

public:
    explicit InputField(QWidget* parent = nullptr);

    // Text as the rules judge it: its first two characters (code points).
    static QString judged(const QString& text);
    // The line edit's context menu, whose Paste pastes what the rules judge; the caller owns it.
    QMenu* createJudgedContextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteJudged(bool selection);
};

class InputRules : public QObject
{
    Q_OBJECT

public:
    // The rules of field, reporting through view (its message box and its field); lookUp is the
    // look-up that Enter runs.
    InputRules(InputField* field, GlyphView& view, std::function<void()> lookUp);

    void ValidateInput();
    void SubmitOnEnter();

private:
    InputField* m_field;
    GlyphView& m_view;
    std::function<void()> m_lookUp;
};
