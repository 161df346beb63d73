// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "charactername.h"

QString characterName(char32_t character, std::optional<InternalCode> code)
{
    const QString number
        = QStringLiteral("U+") + QString::number(character, 16).toUpper().rightJustified(4, u'0');
    const QString codeNumber = code ? QStringLiteral("code ") + codeText(*code) + u'H' : QString();
    if (!QChar::isPrint(character) || QChar::category(character) == QChar::Mark_NonSpacing)
        return code ? QStringLiteral("%1 (%2)").arg(number, codeNumber) : number;
    const QString text = QString::fromUcs4(&character, 1);
    return code ? QStringLiteral("'%1' (%2, %3)").arg(text, number, codeNumber)
                : QStringLiteral("'%1' (%2)").arg(text, number);
}

bool drawnWithInk(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return false;
    default:
        return true;
    }
}
