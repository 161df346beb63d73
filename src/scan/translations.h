// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "sourcescanner.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The strings of a firmware's translation files, which the screen shows in place of the sources'
// own: a gettext catalogue's translations (read by libgettextpo), a YAML file's values (as
// lv_i18n keeps them; read by yaml-cpp) and a JSON file's string values (read by nlohmann-json),
// each at the place it begins in the file.

enum class TranslationKind { None, Po, Yaml, Json };

// By the file's extension: .po and .pot, .yml and .yaml, .json.
TranslationKind translationKindOf(QStringView fileName);

struct TranslatedString {
    // UTF-8.
    QByteArray text;
    // Its first character's place (behind the opening quote where it is quoted).
    SourcePosition position;
    // Each character's place, where it is known (one a character of the text; none for a YAML
    // value, whose characters are told at its place).
    std::vector<SourcePosition> places;
};

struct TranslationError {
    QString message;
    // Where in the file, where it is a place in it.
    std::optional<SourcePosition> position;
};

// The strings of the file, in the file's order; or, where it cannot be read or is no file of its
// kind, why not and where.
//  - PO: each message's translation, each plural form's; a message not translated, or only
//    fuzzily, shows its msgid (and msgid_plural), as gettext shows it; the header and obsolete
//    messages none. A catalogue in another charset than UTF-8 is converted from it.
//  - YAML: every scalar value of every document (a mapping's values, a sequence's items), no key,
//    no null.
//  - JSON: every string value, no key.
//  Of YAML and JSON, where keys are given, the values of the keys' paths alone: a value's path is
//  its keys and its arrays' indices, dotted ("strings.menu.title", "items.0"), and a pattern's *
//  stands for any one of them ("strings.*").
bool readTranslations(TranslationKind kind, const QByteArray& path,
    std::vector<TranslatedString>* strings, TranslationError* error,
    const QByteArrayList& keys = {});
// Whether a value's dotted path matches one of the patterns of keys.
bool keyPathMatches(const QByteArrayList& path, const QByteArrayList& patterns);

// Tells each string's characters to sink, each at its own place where known and else at its
// string's (printable ASCII too with ascii), and, where literals is given, each string to it as a
// literal of its own: its characters as a screen shows them (CR LF as a line break, other controls
// left out and told, characters past the literal limit cut), or its bytes to a sink that wants no
// characters.
void tellTranslations(const std::vector<TranslatedString>& strings, CharacterSink& sink, bool ascii,
    LiteralSink* literals);
