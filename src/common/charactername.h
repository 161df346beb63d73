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
// Whether a character is drawn with ink at all: not a space, a line or paragraph separator, a
// control or a format character (a joiner, a mark of direction), whose glyphs have no dot.
bool drawnWithInk(char32_t character);
