// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "scan/sourcescanner.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <memory>
#include <optional>

class Arguments;
struct CommandEntry;

// The commands of hzk16tool, each given the arguments after its name and its table; each gives
// the status.
int runShow(Arguments& arguments, const CommandEntry& command);
int runSubset(Arguments& arguments, const CommandEntry& command);
int runGb2312(Arguments& arguments, const CommandEntry& command);
int runPreview(Arguments& arguments, const CommandEntry& command);
int runFont(Arguments& arguments, const CommandEntry& command);
// Where fit measures the strings of a font that build makes: the font's name, which leads the
// count, and the count of the strings that do not fit.
struct FitOfFont {
    QByteArray name;
    int tooLarge = 0;
};
int runFit(Arguments& arguments, const CommandEntry& command, FitOfFont* font = nullptr);
// fit or preview of one font of a project file (--project FILE --font NAME): its options, inputs
// and screen beside the others given; nothing where the command line names no project file.
std::optional<int> runProjectFont(int argc, char** argv, const CommandEntry& command);
int runBuild(Arguments& arguments, const CommandEntry& command);

// One font of a project file, as subset's command line would give it: its options taken one at a
// time by their long names (without the dashes), its inputs, and the bytes subset writes for them.
// A character of a font, and the first place that uses it ("src/menu.c:12:9"; empty for none).
struct CharacterPlace {
    char32_t character = 0;
    QByteArray place;
};

class SubsetFont
{
public:
    SubsetFont();
    ~SubsetFont();
    // Takes --option value (an empty value for one that takes none); false with what is wrong.
    bool take(const QByteArray& option, const QByteArray& value, QString* wrong);
    // Whether subset's option of that name takes a value.
    static bool takesValue(const QByteArray& option);
    // Whether the option has a meaning for a font of the format (--bpp 4 none for c, --fallback
    // none but for lvgl), so that a project's default of it applies.
    static bool appliesTo(const QByteArray& option, FormatId format);
    // A file to read: whole where readWhole, a font's data in it or not; the literals of
    // skippedLines left out.
    bool takeInput(const QByteArray& path, QString* wrong, bool readWhole = false,
        const std::vector<LineRange>& skippedLines = {});
    // Readies the options taken together for the writer: what is wrong with them, if anything.
    std::optional<QString> ready();
    // The bytes subset writes, after telling its messages as subset tells them, with every file
    // they were made from, the glyphs they hold and the bytes of their data in the firmware (the
    // binary format's that holds the same data), and the characters it holds where asked for;
    // nothing after an error.
    std::optional<QByteArray> output(QByteArrayList* files, qsizetype* glyphs, qint64* dataBytes,
        std::vector<CharacterPlace>* characters = nullptr);
    std::optional<QByteArray> outputPath() const;

private:
    struct Options;
    std::unique_ptr<Options> m_options;
};
