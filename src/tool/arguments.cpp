// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "arguments.h"

#include "reports.h"

#include "common/bytestext.h"

Arguments::Arguments(int argc, char** argv, int first)
{
    for (int i = first; i < argc; ++i)
        m_items << QByteArray(argv[i]);
}

Arguments::Item Arguments::next(const QByteArrayList& withValue)
{
    QByteArray item = m_items[m_next++];
    if (!m_operandsOnly && item == "--") {
        m_operandsOnly = true;
        if (atEnd())
            return Item { "--", {}, true, false };
        item = m_items[m_next++];
    }
    if (m_operandsOnly || item == "-" || !item.startsWith('-'))
        return Item { {}, item, false, false };
    Item option { item, {}, true, false };
    if (item.startsWith("--")) {
        if (const qsizetype equals = item.indexOf('='); equals > 0) {
            option.name = item.first(equals);
            option.value = item.sliced(equals + 1);
            option.unwantedValue = !withValue.contains(option.name);
            return option;
        }
    } else if (item.size() > 2) {
        // -tTEXT
        option.name = item.first(2);
        option.value = item.sliced(2);
        option.unwantedValue = !withValue.contains(option.name);
        return option;
    }
    if (withValue.contains(option.name)) {
        if (atEnd())
            option.missingValue = true;
        else
            option.value = m_items[m_next++];
    }
    return option;
}

std::optional<int> readArguments(Arguments& arguments, const CommandEntry& command,
    const std::function<bool(const ReadArgument&, QString*)>& take)
{
    const QByteArrayList withValue = optionsWithValue(command);
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        // The end of the options.
        if (item.isOption && item.name == "--")
            continue;
        const QString name = bytesText(item.name);
        const std::optional<OptionId> option
            = item.isOption ? commandOption(command, item.name) : std::nullopt;
        if (item.isOption && !option)
            return usageError(QStringLiteral("unknown option '%1'").arg(name), &command);
        if (item.missingValue)
            return usageError(QStringLiteral("option '%1' needs a value").arg(name), &command);
        if (item.unwantedValue)
            return usageError(QStringLiteral("option '%1' takes no value").arg(name), &command);
        if (option == OptionId::Help) {
            print(stdout, helpText(&command));
            return 0;
        }
        QString wrong;
        if (!take({ option, name, item.value }, &wrong))
            return usageError(wrong, &command);
    }
    return std::nullopt;
}
