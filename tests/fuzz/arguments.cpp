// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: hzk16tool's command lines, read by each command's table and options as the
// commands read them (nothing is run: no file is read or written). The input's NUL-separated
// words are the arguments after the command's name; the first byte chooses the command.

#include "tool/arguments.h"
#include "tool/glyphoptions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::vector<CommandEntry>& commands = commandTable();
    const CommandEntry& command = commands[data[0] % commands.size()];
    QByteArrayList words
        = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split('\0');
    words.prepend(command.name);
    words.prepend("hzk16tool");
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    Arguments arguments(int(words.size()), argv.data(), 2);
    GlyphOptions options;
    readArguments(arguments, command, [&](const ReadArgument& argument, QString* wrong) {
        // The options a command takes beyond the shared ones are taken as given.
        return options.takeShared(argument, wrong).value_or(true);
    });
    options.layout();
    return 0;
}
