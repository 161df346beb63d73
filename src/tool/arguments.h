// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Reading a command line as git reads one: options, their values and operands, by the command's
// table.

#include "tables.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <optional>

// A command's arguments, one at a time.
class Arguments
{
public:
    Arguments(int argc, char** argv, int first);

    bool atEnd() const { return m_next >= m_items.size(); }

    // An option (its name, and its value when it takes one) or an operand.
    struct Item {
        QByteArray name;
        QByteArray value;
        bool isOption = false;
        bool missingValue = false;
        // A value given (--ascii=no, -hx) to an option that takes none.
        bool unwantedValue = false;
    };
    // The next argument; the options named in withValue take one.
    Item next(const QByteArrayList& withValue);

private:
    QByteArrayList m_items;
    qsizetype m_next = 0;
    bool m_operandsOnly = false;
};

// An argument as a command's table reads it: an option (and its value, if it takes one) or an
// operand (its value alone).
struct ReadArgument {
    std::optional<OptionId> option;
    QString name;
    QByteArray value;
};

// Reads a command's arguments by its table, handing each option and operand to take, which
// gives false, with what is wrong, for a wrong one. --help prints the command's help; an option
// the command lacks, a missing value and a value given to a flag are usage errors. The status to
// end with, where the command ends here.
std::optional<int> readArguments(Arguments& arguments, const CommandEntry& command,
    const std::function<bool(const ReadArgument&, QString*)>& take);
