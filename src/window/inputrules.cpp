// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputrules.h"

#include "common/codepage936.h"
#include "common/glyphview.h"
#include "lookup/prompts.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <limits>
#include <memory>

InputField::InputField(QWidget* parent)
    : QLineEdit(parent)
{
    // No length limit of its own: the input rules cut the text to its first character.
    setMaxLength(std::numeric_limits<int>::max());
}

QString InputField::judged(const QString& text)
{
    const QStringView first = firstCharacter(text);
    const QStringView second = firstCharacter(QStringView(text).sliced(first.size()));
    return text.first(first.size() + second.size());
}

void InputField::pasteJudged(bool selection)
{
    if (isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text(
        selection ? QClipboard::Selection : QClipboard::Clipboard);
    if (!text.isEmpty() || hasSelectedText())
        insert(judged(text));
}

void InputField::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        pasteJudged(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event)
{
    // The X11 selection, pasted with the middle button where the press put the caret.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteJudged(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText()) {
        QMimeData judgedData;
        judgedData.setText(judged(event->mimeData()->text()));
        QDropEvent judgedDrop(event->position(), event->possibleActions(), &judgedData,
            event->buttons(), event->modifiers(), event->type());
        judgedDrop.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&judgedDrop);
        event->setDropAction(judgedDrop.dropAction());
        event->setAccepted(judgedDrop.isAccepted());
        return;
    }
    QLineEdit::dropEvent(event);
}

void InputField::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().size() > 2) {
        QInputMethodEvent judgedEvent(event->preeditString(), event->attributes());
        judgedEvent.setCommitString(
            judged(event->commitString()), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&judgedEvent);
        event->setAccepted(judgedEvent.isAccepted());
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

QMenu* InputField::createJudgedContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste is the one action that the line edit ties to its paste(); Qt ties it by
    // the names of signal and slot, so only those names can untie it.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { pasteJudged(false); });
    }
    return menu;
}

void InputField::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createJudgedContextMenu());
    menu->exec(event->globalPos());
}

InputRules::InputRules(InputField* field, GlyphView& view, std::function<void()> lookUp)
    : QObject(field)
    , m_field(field)
    , m_view(view)
    , m_lookUp(std::move(lookUp))
{
    // Every change, whoever makes it, is checked at once; a change made by the check itself is
    // checked again, nested, before the change returns.
    connect(field, &QLineEdit::textChanged, this, &InputRules::ValidateInput);
    connect(field, &QLineEdit::returnPressed, this, &InputRules::SubmitOnEnter);
}

// Only the first character is judged: one with a single-byte code or none at all empties the
// field, and anything behind the first character is cut off. The program's own changes put the
// caret at the end, so a character typed behind a kept one is the one cut off.
void InputRules::ValidateInput()
{
    const QString text = m_field->text();
    if (text.isEmpty())
        return;
    const QStringView first = firstCharacter(text);
    if (!isAcceptedCharacter(first)) {
        m_view.ShowMessage(inputRejectedMessage());
        m_view.SetInputText(QString());
    }
    if (first.size() < text.size())
        m_view.SetInputText(first.toString());
}

void InputRules::SubmitOnEnter() { m_lookUp(); }
