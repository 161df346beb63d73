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

constexpr char Usage[] = "usage: hzk16tool [--help] [--version] <command> [<args>]\n";

constexpr char Help[]
    = "\n"
      "The glyphs of an HZK16 font file, for firmware.\n"
      "\n"
      "Commands:\n"
      "   show      what hzk16view shows for each character of a text\n"
      "   subset    the glyphs of the characters that a firmware's sources use, as C,\n"
      "             binary, HZK16 or 8051 assembler, in the byte order of its display\n"
      "   gb2312    a firmware's strings as C string literals of their GB2312 bytes\n"
      "   preview   a text drawn as a display shows it\n"
      "\n"
      "'hzk16tool <command> --help' tells of a command's options.\n";

int run(int argc, char** argv)
{
    if (argc < 2)
        return usageError(QStringLiteral("no command given"), Usage, nullptr);
    const QByteArray command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        print(stdout, QByteArray(Usage) + Help);
        return 0;
    }
    if (command == "--version") {
        print(stdout, QByteArray("hzk16tool ") + HZK16_VERSION + '\n');
        return 0;
    }
    Arguments arguments(argc, argv, 2);
    if (command == "show")
        return runShow(arguments);
    if (command == "subset")
        return runSubset(arguments);
    if (command == "gb2312")
        return runGb2312(arguments);
    if (command == "preview")
        return runPreview(arguments);
    if (command.startsWith('-'))
        return usageError(
            QStringLiteral("unknown option '%1'").arg(bytesText(command)), Usage, nullptr);
    return usageError(QStringLiteral("'%1' is not a command (show, subset, gb2312 or preview)")
                          .arg(bytesText(command)),
        Usage, nullptr);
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
