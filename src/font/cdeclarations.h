// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The data that a C file of a font declares, as the compiler reads it for one configuration: its
// conditionals and object-like macros followed, each declaration with an initializer read as a
// tree of values. Enough of C for the fonts that converters write as C source: integers, names,
// &name, casts, + and - between them, braces and designators.
struct CValue {
    enum class Kind { Number, Name, List };
    struct Item;

    Kind kind = Kind::Number;
    qint64 number = 0;
    // A name, or the name whose address is taken.
    QByteArray name;
    // A list: its items, or where each is a number without a designator, the numbers alone.
    std::vector<Item> items;
    std::vector<qint64> numbers;

    static CValue ofNumber(qint64 number);
    static CValue ofName(QByteArray name);

    // The item designated .field of a list, if any.
    const CValue* field(QByteArrayView field) const;
    // Its number, where it is one.
    std::optional<qint64> numberValue() const
    {
        return kind == Kind::Number ? std::optional<qint64>(number) : std::nullopt;
    }
    // A list's items as numbers, where each is one.
    std::optional<std::vector<qint64>> numberList() const;
};

struct CValue::Item {
    QByteArray field;
    CValue value;
};

inline CValue CValue::ofNumber(qint64 number)
{
    CValue value;
    value.number = number;
    return value;
}

inline CValue CValue::ofName(QByteArray name)
{
    CValue value;
    value.kind = Kind::Name;
    value.name = std::move(name);
    return value;
}

struct CDeclarations {
    struct Declaration {
        // The words before the name (const, the type) and the initializer.
        QByteArray type;
        CValue value;
    };
    QHash<QByteArray, Declaration> declarations;
    // The names declared with a type whose words hold the word, in the order they are declared.
    std::vector<QByteArray> ofType(QByteArrayView word) const;
    std::vector<QByteArray> order;
    // The initializer of the declaration of the name, or of the name that a value names (&name
    // too), where one is declared.
    const CValue* valueOf(const QByteArray& name) const;
    const CValue* valueOf(const CValue* reference) const;
    // The numbers of the array that a value names, where it is one of numbers.
    std::optional<std::vector<qint64>> numbersOf(const CValue* reference) const;
    // The value of an object-like macro that the source defines as an integer, if it does.
    std::optional<qint64> macroNumber(const QByteArray& name) const;
    QHash<QByteArray, QByteArray> macros;
};

// The declarations of the source, with the macros given (a name's value; a name not given and not
// defined by the source is 0 in a conditional); nothing, with why in error, where it is no C
// that can be read so.
std::optional<CDeclarations> readCDeclarations(
    QByteArrayView source, const QHash<QByteArray, qint64>& macros, QString* error);
