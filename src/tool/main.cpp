// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// hzk16tool: the glyphs of an HZK16 font file for firmware, on the command line. The front end
// only reads the command line and reports; the work is the library's: the characters are found
// by SourceScanner, gathered by CharacterUses, given their glyphs by selectGlyphs() and written
// by one function a format, show runs the window's own look-up, gb2312 converts strings with
// convertString(), and preview draws with compose().

#include "commandline.h"
#include "commands.h"

#include "common/standarddescriptors.h"

namespace
{

int run(int argc, char** argv)
{
    if (argc < 2)
        return usageError(QStringLiteral("no command given"));
    const QByteArray name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        print(stdout, helpText());
        return 0;
    }
    if (name == "--version") {
        print(stdout, QByteArray("hzk16tool ") + HZK16_VERSION + '\n');
        return 0;
    }
    Arguments arguments(argc, argv, 2);
    if (const CommandEntry* command = commandNamed(name)) {
        if (command->id == CommandId::Fit || command->id == CommandId::Preview) {
            if (const std::optional<int> status = runProjectFont(argc, argv, *command))
                return *status;
        }
        switch (command->id) {
        case CommandId::Show:
            return runShow(arguments, *command);
        case CommandId::Subset:
            return runSubset(arguments, *command);
        case CommandId::Gb2312:
            return runGb2312(arguments, *command);
        case CommandId::Preview:
            return runPreview(arguments, *command);
        case CommandId::Font:
            return runFont(arguments, *command);
        case CommandId::Fit:
            return runFit(arguments, *command);
        case CommandId::Build:
            return runBuild(arguments, *command);
        }
    }
    if (name.startsWith('-'))
        return usageError(QStringLiteral("unknown option '%1'").arg(bytesText(name)));
    QByteArrayList names;
    for (const CommandEntry& command : commandTable())
        names << command.name;
    const QByteArray last = names.takeLast();
    return usageError(
        QStringLiteral("'%1' is not a command (%2 or %3)")
            .arg(bytesText(name), QString::fromUtf8(names.join(", ")), QString::fromUtf8(last)));
}

} // namespace

int main(int argc, char** argv)
{
    openStandardDescriptors();
    removeTemporaryOnSignals();
    const int status = run(argc, argv);
    // Output that never reached standard output fails the run, whatever else went right.
    if (!closeStandardOutput())
        return status == 0 ? 1 : status;
    return status;
}
