// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "scan/sourcescanner.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A project file (fonts.toml): a [defaults] table and a [[font]] table a font, each key one of
// subset's options by its long name or one of the project's own (name, output, format, faces,
// sources, translations, exclude, include, ranges, text, charsets, budget, skip-calls, keys,
// screen, wrap, long-mode), its paths relative to the file. Read into the plan of each font: the
// options in the order subset takes them, its inputs from the globs, its screen.

// A place in the project file, as messages name it.
struct ProjectPlace {
    QByteArray file;
    int line = 0;
    int column = 0;
};

// The first fault of a file, where it stands.
struct ProjectError {
    ProjectPlace place;
    QString message;
};

// What a font's options are given as the file is read, each checked as it comes: subset's
// options, by their long names, and the files it reads.
class FontOptions
{
public:
    virtual ~FontOptions() = default;
    // Takes --option value (an empty value for a flag); false with what is wrong.
    virtual bool take(const QByteArray& option, const QByteArray& value, QString* wrong) = 0;
    // A file to read: whole where readWhole, a font's data in it or not; the literals of
    // skippedLines left out.
    virtual bool takeInput(const QByteArray& path, QString* wrong, bool readWhole,
        const std::vector<LineRange>& skippedLines)
        = 0;
    // The options taken together: what is wrong with them, if anything.
    virtual std::optional<QString> ready() = 0;
};

// What the reader asks of the options that the file's keys name.
class ProjectRules
{
public:
    virtual ~ProjectRules() = default;
    // The options of a font of its own.
    virtual std::unique_ptr<FontOptions> newFont() const = 0;
    // Whether the option of that name takes a value, and whether it is one that takes none.
    virtual bool takesValue(const QByteArray& option) const = 0;
    virtual bool isFlag(const QByteArray& option) const = 0;
    // Whether an option has a meaning for a font of the format named (--bpp 4 none for c), so
    // that a default of it applies; a format of no name, every option.
    virtual bool appliesTo(const QByteArray& option, const QByteArray& format) const = 0;
    // Whether a screen's size ("240x240") is one, with what is wrong; a long mode ("dot") one.
    virtual bool takesScreen(const QByteArray& value, QString* wrong) const = 0;
    virtual bool takesLongMode(const QByteArray& value) const = 0;
};

// One font of the file.
struct FontPlan {
    QByteArray name;
    ProjectPlace place;
    std::unique_ptr<FontOptions> options;
    QByteArray output;
    // Its budget of bytes, as the file gives it, and where.
    std::optional<qint64> budget;
    QByteArray budgetText;
    ProjectPlace budgetPlace;
    // The options taken (each subset's long name and its value, empty for a flag) and the inputs,
    // as fit takes them too.
    std::vector<std::pair<QByteArray, QByteArray>> arguments;
    QByteArrayList inputs;
    // The screen its strings are measured on ("240x240"), whether its lines wrap, and how its
    // labels show a long string ("dot"), if said.
    QByteArray screen;
    bool wrap = false;
    QByteArray longMode;

    // The format it is written in, by its name.
    QByteArray format() const;
};

// The project's own keys of a font's table, in the order messages name them.
const QByteArrayList& projectKeys();

// Reads the project file named file, of the text, into a plan a font; false with the first fault.
bool readProject(const QByteArray& file, const QByteArray& text, const ProjectRules& rules,
    std::vector<std::unique_ptr<FontPlan>>* plans, ProjectError* error);
