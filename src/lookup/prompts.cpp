// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "prompts.h"

#include "common/codepage936.h"

QString codePrompt() { return QStringLiteral("它的内码是："); }

QString addressPrompt() { return QStringLiteral("字模的起始地址是："); }

QString asmListingPrompt() { return QStringLiteral("它的字模是： (汇编格式)"); }

QString cListingPrompt() { return QStringLiteral("它的字模是： (C语言格式)"); }

bool isAcceptedCharacter(QStringView character)
{
    const std::optional<InternalCode> code = internalCodeOf(character);
    return code && isDoubleByte(*code);
}

QString inputRejectedMessage() { return QStringLiteral("请输入中文"); }
