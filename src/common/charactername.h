// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "types.h"

#include <QString>

#include <optional>

// A character as messages name it: "'温' (U+6E29)", with its code "'温' (U+6E29, code CEC2H)";
// one that does not print by its number alone, "U+200B".
QString characterName(char32_t character, std::optional<InternalCode> code = std::nullopt);
