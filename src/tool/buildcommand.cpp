// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// hzk16tool build: every font of a project file (fonts.toml) in one run. The file is TOML, read
// with toml++: a [defaults] table and a [[font]] table for each font. Every key of subset's options
// is a key of either, by its long name (size, bpp, ascii, missing, display, scan, storage, ...),
// beside the project's own: name, output, format, faces, sources, translations (gettext PO, YAML
// and JSON) and exclude (globs, where ** crosses folders), ranges, text, budget and skip-calls.
// Paths are relative to the file. Each font is the one subset writes for the same options, byte for
// byte, and its output is written only where its bytes change, so that make and Ninja rebuild
// nothing after a build that changed nothing.

#include "commandline.h"
#include "commands.h"
#include "inputs.h"
#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
#include "common/escapedbytes.h"
#include "font/builtfont.h"
#include "font/fontfamily.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <algorithm>
#include <map>
#include <thread>

namespace
{

struct BuildOptions {
    std::optional<QByteArray> file;
    bool check = false;
    bool quiet = false;
    std::optional<QByteArray> depfile;
    const BuildOptions& shared() const { return *this; }

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (!argument.option) {
            if (file) {
                *wrong = QStringLiteral("build reads one project file");
                return false;
            }
            file = argument.value;
            return true;
        }
        switch (*argument.option) {
        case OptionId::Check:
            check = true;
            return true;
        case OptionId::Quiet:
            quiet = true;
            return true;
        default:
            depfile = argument.value;
            return true;
        }
    }
};

QByteArray textOf(std::string_view view) { return QByteArray(view.data(), qsizetype(view.size())); }

// The project's own keys of a font's table (and some of its defaults'); every other key is one of
// subset's options.
const QByteArrayList ProjectKeys { "name", "output", "format", "faces", "sources", "translations",
    "exclude", "include", "ranges", "text", "budget", "skip-calls", "keys", "screen", "wrap",
    "long-mode" };

// A budget of bytes: a whole number of them, or a string of one and its unit (B, KiB, MiB, and kB
// and MB of 1000); nothing where it is none.
std::optional<qint64> budgetOf(const toml::node& node)
{
    if (const auto* number = node.as_integer())
        return number->get() > 0 ? std::optional<qint64>(number->get()) : std::nullopt;
    const auto* text = node.as_string();
    if (!text)
        return std::nullopt;
    const QRegularExpression form(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(B|KiB|MiB|kB|KB|MB)?\\s*$"));
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(textOf(text->get())));
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(2);
    const double scale = unit == u"KiB"  ? 1024.0
        : unit == u"MiB"                 ? 1024.0 * 1024.0
        : unit == u"kB" || unit == u"KB" ? 1000.0
        : unit == u"MB"                  ? 1000.0 * 1000.0
                                         : 1.0;
    const double bytes = match.captured(1).toDouble() * scale;
    if (bytes < 1 || bytes > 1e15)
        return std::nullopt;
    return qint64(bytes);
}

// A place in the project file, as messages name it.
struct Place {
    QByteArray file;
    int line = 0;
    int column = 0;
};

Place placeOf(const QByteArray& file, const toml::source_region& region)
{
    return { file, int(region.begin.line), int(region.begin.column) };
}

void errorAt(const Place& place, const QString& message)
{
    report(place.file, SourcePosition { place.line, place.column }, true, message);
}

// A glob's files below the folder, in order: * and ? within a name, ** across folders.
QByteArrayList globbed(const QString& folder, const QByteArray& glob)
{
    QString pattern;
    const QString text = QString::fromUtf8(glob);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'*' && i + 1 < text.size() && text[i + 1] == u'*') {
            // "**/" matches no folder or any number of them.
            if (i + 2 < text.size() && text[i + 2] == u'/') {
                pattern += QStringLiteral("(?:.*/)?");
                i += 2;
            } else {
                pattern += QStringLiteral(".*");
                ++i;
            }
        } else if (c == u'*') {
            pattern += QStringLiteral("[^/]*");
        } else if (c == u'?') {
            pattern += QStringLiteral("[^/]");
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern));
    // The folders walked: from the glob's first part with a wildcard on.
    const qsizetype wild = text.indexOf(QRegularExpression(QStringLiteral("[*?]")));
    const QString fixed = wild < 0 ? text : text.left(wild);
    const QString top = fixed.contains(u'/') ? fixed.left(fixed.lastIndexOf(u'/')) : QString();
    QByteArrayList files;
    if (wild < 0) {
        if (QFileInfo(QDir(folder).filePath(text)).isFile())
            files << glob;
        return files;
    }
    // Walked from the folder's absolute path, so that each file's path from it is its own
    // wherever the project file is named from.
    const QDir base(QDir(folder).absolutePath());
    QDirIterator walk(
        base.filePath(top), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString relative = base.relativeFilePath(walk.next());
        if (match.match(relative).hasMatch())
            files << relative.toUtf8();
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The strings of a key's value: a string, or an array of them; nothing, after saying where, for
// another kind of value.
std::optional<QByteArrayList> strings(
    const QByteArray& file, const QByteArray& key, const toml::node& node)
{
    QByteArrayList out;
    if (const auto* one = node.as_string()) {
        out << textOf(one->get());
        return out;
    }
    if (const auto* many = node.as_array()) {
        for (const toml::node& item : *many) {
            const auto* text = item.as_string();
            if (!text) {
                errorAt(placeOf(file, item.source()),
                    QStringLiteral("'%1' takes strings").arg(QString::fromUtf8(key)));
                return std::nullopt;
            }
            out << textOf(text->get());
        }
        return out;
    }
    errorAt(placeOf(file, node.source()),
        QStringLiteral("'%1' takes a string or an array of strings").arg(QString::fromUtf8(key)));
    return std::nullopt;
}

// One font of the file, read into subset's options.
struct FontPlan {
    QByteArray name;
    Place place;
    SubsetFont subset;
    QByteArray output;
    // Its budget of bytes, as the file gives it, and where.
    std::optional<qint64> budget;
    QByteArray budgetText;
    Place budgetPlace;
    // The options taken (each subset's long name and its value, empty for a flag) and the inputs,
    // as fit takes them too.
    std::vector<std::pair<QByteArray, QByteArray>> arguments;
    QByteArrayList inputs;
    // The screen its strings are measured on ("240x240"), whether its lines wrap, and how its
    // labels show a long string ("dot"), if said.
    QByteArray screen;
    bool wrap = false;
    QByteArray longMode;
};

class Project
{
public:
    Project(QByteArray file, QString folder)
        : m_file(std::move(file))
        , m_folder(std::move(folder))
    {
    }

    bool read(const toml::table& root, std::vector<std::unique_ptr<FontPlan>>& plans)
    {
        const toml::table* defaults = nullptr;
        for (const auto& [key, node] : root) {
            const QByteArray name = textOf(key.str());
            if (name == "defaults" && node.is_table()) {
                defaults = node.as_table();
            } else if (name == "font" && node.is_array_of_tables()) {
                continue;
            } else {
                errorAt(placeOf(m_file, key.source()),
                    QStringLiteral("unknown key '%1': a project file holds [defaults] and "
                                   "[[font]] tables")
                        .arg(QString::fromUtf8(name)));
                return false;
            }
        }
        const toml::array* fonts = root["font"].as_array();
        if (!fonts || fonts->empty()) {
            errorAt(Place { m_file, 1, 1 },
                QStringLiteral("no [[font]] table: the file names no font to build"));
            return false;
        }
        // The outputs of all its fonts, which no font reads as a source once written.
        for (const toml::node& font : *fonts) {
            if (const auto* output
                = font.as_table() ? (*font.as_table())["output"].as_string() : nullptr)
                m_outputs.insert(
                    QFileInfo(QString::fromUtf8(path(textOf(output->get())))).absoluteFilePath());
        }
        for (const toml::node& font : *fonts) {
            auto plan = std::make_unique<FontPlan>();
            plan->place = placeOf(m_file, font.source());
            if (!readFont(*font.as_table(), defaults, *plan))
                return false;
            plans.push_back(std::move(plan));
        }
        return true;
    }

private:
    // A path of the file's, relative to the folder the file is named from (as make names it).
    QByteArray path(const QByteArray& relative) const
    {
        const QString given = QString::fromUtf8(relative);
        if (QDir::isAbsolutePath(given))
            return relative;
        return QDir::cleanPath(m_folder + u'/' + given).toUtf8();
    }

    bool take(FontPlan& plan, const QByteArray& option, const QByteArray& value, const Place& at)
    {
        QString wrong;
        if (plan.subset.take(option, value, &wrong)) {
            plan.arguments.emplace_back(option, value);
            return true;
        }
        errorAt(at, wrong);
        return false;
    }

    // A key of subset's options, as its command line takes it: a flag where true, a value (each
    // of an array's, the option given again), a number as its digits.
    bool takeOption(FontPlan& plan, const QByteArray& key, const toml::node& node)
    {
        const Place at = placeOf(m_file, node.source());
        if (!SubsetFont::takesValue(key)) {
            const auto* flag = node.as_boolean();
            if (!flag) {
                errorAt(at, QStringLiteral("'%1' takes true or false").arg(QString::fromUtf8(key)));
                return false;
            }
            return !flag->get() || take(plan, key, QByteArray(), at);
        }
        if (const auto* number = node.as_integer())
            return take(plan, key, QByteArray::number(qint64(number->get())), at);
        const std::optional<QByteArrayList> values = strings(m_file, key, node);
        if (!values)
            return false;
        for (const QByteArray& value : *values) {
            // A path's option is relative to the file.
            const bool isPath = key == "font" || key == "ascii-font" || key == "output";
            if (!take(plan, key, isPath ? path(value) : value, at))
                return false;
        }
        return true;
    }

    // One font's table, its keys over the defaults'; false after saying what is wrong and where.
    bool readFont(const toml::table& font, const toml::table* defaults, FontPlan& plan)
    {
        // A font's own keys replace the defaults' of the same name.
        std::map<QByteArray, const toml::node*> keys;
        if (defaults) {
            for (const auto& [key, node] : *defaults)
                keys[textOf(key.str())] = &node;
        }
        for (const auto& [key, node] : font)
            keys[textOf(key.str())] = &node;
        // A default that has no meaning for the font's format does not apply to it, and a font's
        // own empty string unsets a default.
        const auto* formatName = keys.count("format") ? keys["format"]->as_string() : nullptr;
        const std::optional<FormatId> format
            = formatNamed(formatName ? textOf(formatName->get()) : QByteArray("c"));
        for (auto key = keys.begin(); key != keys.end();) {
            const bool own = font.contains(
                std::string_view(key->first.constData(), std::size_t(key->first.size())));
            const auto* text = key->second->as_string();
            if ((!own && format && !SubsetFont::appliesTo(key->first, *format))
                || (own && text && text->get().empty() && !ProjectKeys.contains(key->first)))
                key = keys.erase(key);
            else
                ++key;
        }
        QByteArrayList exclude;
        Place excludePlace = plan.place;
        QByteArrayList include;
        QByteArrayList sources;
        QByteArrayList translations;
        for (const auto& [key, node] : keys) {
            const Place at = placeOf(m_file, node->source());
            if (!ProjectKeys.contains(key) && !SubsetFont::takesValue(key) && !isFlag(key)) {
                errorAt(at,
                    QStringLiteral("unknown key '%1': a font takes subset's options by "
                                   "their long names, and %2 and %3")
                        .arg(QString::fromUtf8(key),
                            QString::fromUtf8(ProjectKeys.first(ProjectKeys.size() - 1).join(", ")),
                            QString::fromUtf8(ProjectKeys.last())));
                return false;
            }
            if (key == "name" || key == "format") {
                const auto* text = node->as_string();
                if (!text) {
                    errorAt(at, QStringLiteral("'%1' takes a string").arg(QString::fromUtf8(key)));
                    return false;
                }
                if (key == "name")
                    plan.name = textOf(text->get());
                if (!take(plan, key, textOf(text->get()), at))
                    return false;
            } else if (key == "output") {
                const auto* text = node->as_string();
                if (!text) {
                    errorAt(at, QStringLiteral("'output' takes a string"));
                    return false;
                }
                plan.output = textOf(text->get());
                if (!take(plan, "output", path(plan.output), at))
                    return false;
            } else if (key == "faces") {
                const std::optional<QByteArrayList> faces = strings(m_file, key, *node);
                if (!faces)
                    return false;
                for (const QByteArray& face : *faces) {
                    // A file, relative to the project file; else a family that fontconfig has.
                    QByteArray font = path(face);
                    if (!QFileInfo(QString::fromUtf8(font)).isFile()) {
                        QString why;
                        if (face.contains('/') || !faceOfFamily(face, &why)) {
                            errorAt(at,
                                QStringLiteral("the face %1 is no file%2")
                                    .arg(quoted(face),
                                        face.contains('/') ? QString()
                                                           : QStringLiteral(", and ") + why));
                            return false;
                        }
                        font = face;
                    }
                    if (!take(plan, "font", font, at))
                        return false;
                }
            } else if (key == "sources" || key == "translations" || key == "exclude"
                || key == "include") {
                const std::optional<QByteArrayList> globs = strings(m_file, key, *node);
                if (!globs)
                    return false;
                if (key == "exclude")
                    excludePlace = at;
                (key == "sources"          ? sources
                        : key == "exclude" ? exclude
                        : key == "include" ? include
                                           : translations)
                    = *globs;
            } else if (key == "ranges") {
                if (!takeList(plan, "range", key, *node))
                    return false;
            } else if (key == "text") {
                // Glyphs to hold, never a string of the screen's.
                if (!takeList(plan, "glyphs", key, *node))
                    return false;
            } else if (key == "skip-calls") {
                if (!takeList(plan, "skip-call", key, *node))
                    return false;
            } else if (key == "keys") {
                if (!takeList(plan, "keys", key, *node))
                    return false;
            } else if (key == "screen") {
                const auto* text = node->as_string();
                int width = 0;
                int height = 0;
                QString wrong;
                if (!text || !takeScreen(textOf(text->get()), &width, &height, &wrong)) {
                    errorAt(at,
                        text ? wrong
                             : QStringLiteral("'screen' takes a string of its size: \"240x240\""));
                    return false;
                }
                plan.screen = textOf(text->get());
            } else if (key == "long-mode") {
                const auto* text = node->as_string();
                LongMode mode = LongMode::None;
                QString wrong;
                if (!text || !takeLongMode(textOf(text->get()), &mode, &wrong)) {
                    errorAt(at,
                        QStringLiteral("'long-mode' takes \"wrap\", \"dot\", \"clip\" or "
                                       "\"scroll\""));
                    return false;
                }
                plan.longMode = textOf(text->get());
            } else if (key == "wrap") {
                const auto* flag = node->as_boolean();
                if (!flag) {
                    errorAt(at, QStringLiteral("'wrap' takes true or false"));
                    return false;
                }
                plan.wrap = flag->get();
            } else if (key == "budget") {
                plan.budget = budgetOf(*node);
                if (!plan.budget) {
                    errorAt(at,
                        QStringLiteral("'budget' takes a number of bytes: 65536, or "
                                       "\"64 KiB\", \"1.5 MiB\", \"500 B\""));
                    return false;
                }
                plan.budgetText = node->as_string() ? textOf(node->as_string()->get())
                                                    : QByteArray::number(*plan.budget);
                plan.budgetPlace = at;
            } else if (!takeOption(plan, key, *node)) {
                return false;
            }
        }
        if (plan.output.isEmpty()) {
            errorAt(plan.place,
                QStringLiteral("the font %1 has no 'output'").arg(QString::fromUtf8(plan.name)));
            return false;
        }
        if (plan.name.isEmpty())
            plan.name = QFileInfo(QString::fromUtf8(plan.output)).completeBaseName().toUtf8();
        // The sources and then the translations, each once, in order, less those excluded.
        QSet<QByteArray> excluded;
        // Lines of files (file.c:10-40, file.c:12): their literals are left out, the rest read.
        QHash<QByteArray, std::vector<LineRange>> excludedLines;
        static const QRegularExpression linesOf(QStringLiteral("^(.+):([0-9]+)(?:-([0-9]+))?$"));
        for (const QByteArray& glob : exclude) {
            const QRegularExpressionMatch lines = linesOf.match(QString::fromUtf8(glob));
            if (lines.hasMatch()) {
                const qint64 first = lines.captured(2).toLongLong();
                const qint64 last = lines.hasCaptured(3) ? lines.captured(3).toLongLong() : first;
                if (first < 1 || last < first) {
                    errorAt(excludePlace,
                        QStringLiteral("the lines %1 of 'exclude' are no range: give "
                                       "FILE:FIRST-LAST, from line 1")
                            .arg(quoted(glob)));
                    return false;
                }
                const QByteArrayList matched = filesOf(lines.captured(1).toUtf8());
                if (matched.isEmpty()) {
                    errorAt(excludePlace,
                        QStringLiteral("'exclude' names lines of %1, which is no file")
                            .arg(quoted(lines.captured(1).toUtf8())));
                    return false;
                }
                for (const QByteArray& file : matched)
                    excludedLines[file].push_back(LineRange { first, last });
                continue;
            }
            for (const QByteArray& file : filesOf(glob))
                excluded.insert(file);
        }
        // The files to read whole, a font's data in them or not: sources of their own.
        QSet<QByteArray> included;
        for (const QByteArray& glob : include) {
            for (const QByteArray& file : filesOf(glob))
                included.insert(file);
        }
        QByteArrayList files;
        QSet<QByteArray> taken;
        for (const QByteArray& glob : sources + include + translations) {
            for (const QByteArray& file : filesOf(glob)) {
                // A font of the project's, as it wrote it, is none of its sources; a file of
                // another's there is, and is kept from being written over.
                if (m_outputs.contains(QFileInfo(QString::fromUtf8(path(file))).absoluteFilePath())
                    && wroteFontFile(path(file)))
                    continue;
                if ((!excluded.contains(file) || included.contains(file))
                    && !taken.contains(file)) {
                    taken.insert(file);
                    files << file;
                }
            }
        }
        for (const QByteArray& file : files) {
            QString wrong;
            if (!plan.subset.takeInput(
                    path(file), &wrong, included.contains(file), excludedLines.value(file))) {
                errorAt(plan.place, wrong);
                return false;
            }
            plan.inputs << path(file);
        }
        if ((plan.wrap || !plan.longMode.isEmpty()) && plan.screen.isEmpty()) {
            errorAt(plan.place,
                (plan.wrap ? QStringLiteral(
                     "the font %1 wraps its lines, but has no 'screen' to wrap them at")
                           : QStringLiteral("the font %1 has a long mode, but no 'screen' for its "
                                            "labels"))
                    .arg(QString::fromUtf8(plan.name)));
            return false;
        }
        if (const std::optional<QString> problem = plan.subset.ready()) {
            errorAt(plan.place,
                QStringLiteral("the font %1: %2").arg(QString::fromUtf8(plan.name), *problem));
            return false;
        }
        return true;
    }

    bool takeList(
        FontPlan& plan, const QByteArray& option, const QByteArray& key, const toml::node& node)
    {
        const std::optional<QByteArrayList> values = strings(m_file, key, node);
        if (!values)
            return false;
        for (const QByteArray& value : *values) {
            if (!take(plan, option, value, placeOf(m_file, node.source())))
                return false;
        }
        return true;
    }

    static bool isFlag(const QByteArray& key)
    {
        QString unused;
        return !SubsetFont::takesValue(key) && SubsetFont().take(key, {}, &unused);
    }

    // A glob's files, the folders walked once however many fonts name it.
    const QByteArrayList& filesOf(const QByteArray& glob)
    {
        auto known = m_globbed.find(glob);
        if (known == m_globbed.end())
            known = m_globbed.insert(glob, globbed(m_folder, glob));
        return *known;
    }

    QByteArray m_file;
    QString m_folder;
    QSet<QString> m_outputs;
    QHash<QByteArray, QByteArrayList> m_globbed;
};

// The format a font is written in, by its name.
QByteArray formatOf(const FontPlan& plan)
{
    QByteArray format = "c";
    for (const auto& [option, value] : plan.arguments) {
        if (option == "format")
            format = value;
    }
    return format;
}

QByteArray utf8Of(char32_t c)
{
    char bytes[4];
    return QByteArray(bytes, utf8Encoded(c, bytes));
}

// The characters of a font as its file holds them: those of a text, or of a font that it can be
// read back as; nothing where it is neither.
std::optional<std::vector<char32_t>> charactersWritten(
    const QByteArray& path, const QByteArray& format)
{
    if (format == "text") {
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        std::vector<char32_t> characters;
        for (char32_t c : QString::fromUtf8(file.readAll()).toUcs4()) {
            if (c >= 0x20)
                characters.push_back(c);
        }
        std::sort(characters.begin(), characters.end());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
        return characters;
    }
    QString why;
    bool notBuilt = false;
    const std::unique_ptr<BuiltFont> font
        = openBuiltFont(path, QString::fromUtf8(path), &why, &notBuilt);
    if (!font)
        return std::nullopt;
    return font->characters();
}

// What --check tells of a font that is out of date: each character that comes, with the first
// place that uses it, and each that goes; the first few of many.
QByteArray characterChanges(const QByteArray& name, const QByteArray& output,
    const QByteArray& format, bool exists, const std::vector<CharacterPlace>& now)
{
    if (!exists)
        return name + ": missing\n";
    const std::optional<std::vector<char32_t>> before = charactersWritten(output, format);
    if (!before) {
        return name + ": its characters cannot be read back from " + quoted(output).toUtf8() + "\n";
    }
    static constexpr int Shown = 50;
    QByteArray changes;
    int count = 0;
    const auto tell = [&](const QByteArray& change) {
        if (count++ < Shown)
            changes += name + ": " + change + '\n';
    };
    // Those that come, then those that go, each in the order of their code points.
    for (const CharacterPlace& c : now) {
        if (!std::binary_search(before->begin(), before->end(), c.character))
            tell('+' + utf8Of(c.character) + (c.place.isEmpty() ? QByteArray() : ' ' + c.place));
    }
    std::size_t n = 0;
    for (char32_t c : *before) {
        while (n < now.size() && now[n].character < c)
            ++n;
        if (n == now.size() || now[n].character != c)
            tell("\u2212" + utf8Of(c));
    }
    if (count == 0)
        return name + ": the same characters, other bytes\n";
    if (count > Shown)
        changes += name + ": and " + QByteArray::number(count - Shown) + " more\n";
    return changes;
}

} // namespace

// Measures a font's strings on its screen, as fit measures them with the same options (those
// that fit takes), each that does not fit a warning at its place, and a line that counts them,
// told as the font's: how many do not fit; -1 where they could not be measured.
int measureOnScreen(const FontPlan& plan, MessageCapture* capture)
{
    const CommandEntry* fit = commandNamed("fit");
    QByteArrayList words { "hzk16tool", "fit", "--warn-only", "--screen", plan.screen };
    if (plan.wrap)
        words << "--wrap";
    if (!plan.longMode.isEmpty())
        words << "--long-mode" << plan.longMode;
    for (const auto& argument : plan.arguments) {
        const QByteArray& option = argument.first;
        const auto taken = std::find_if(
            fit->options.begin(), fit->options.end(), [&option](const CommandEntry::Option& entry) {
                return QByteArray(optionEntry(entry.id).name) == "--" + option;
            });
        if (taken == fit->options.end())
            continue;
        words << "--" + option;
        if (SubsetFont::takesValue(option))
            words << argument.second;
    }
    words << "--";
    words << plan.inputs;
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    Arguments arguments(int(argv.size()), argv.data(), 2);
    const qsizetype before = capture->text.size();
    FitOfFont font { plan.name, 0 };
    const int status = runFit(arguments, *fit, &font);
    // Where every string fits and nothing else was said, its count alone is left out.
    if (status == 0 && font.tooLarge == 0 && capture->text.sliced(before).count('\n') <= 1)
        capture->text.truncate(before);
    return status == 0 ? font.tooLarge : -1;
}

int runBuild(Arguments& arguments, const CommandEntry& command)
{
    BuildOptions options;
    if (const std::optional<int> status
        = readArguments(arguments, command, [&](const ReadArgument& argument, QString* wrong) {
              return options.take(argument, wrong);
          }))
        return *status;
    const QByteArray file = options.file.value_or("fonts.toml");
    QFile project(QString::fromUtf8(file));
    if (!project.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("cannot read the project file %1: %2")
                  .arg(quoted(file), project.errorString()));
        return 1;
    }
    const QByteArray text = project.readAll();
    toml::parse_result parsed
        = toml::parse(std::string_view(text.constData(), std::size_t(text.size())),
            std::string_view(file.constData(), std::size_t(file.size())));
    if (!parsed) {
        errorAt(placeOf(file, parsed.error().source()),
            QString::fromUtf8(textOf(parsed.error().description())));
        return 1;
    }
    std::vector<std::unique_ptr<FontPlan>> plans;
    Project reader(file, QFileInfo(QString::fromUtf8(file)).path());
    if (!reader.read(parsed.table(), plans))
        return 1;
    // No font writes over another's output, nor over an input or a face of any: nothing is lost,
    // and nothing is written before that is known.
    const auto absolute = [](const QByteArray& path) {
        return QFileInfo(QString::fromUtf8(path)).absoluteFilePath();
    };
    QHash<QString, QByteArray> read;
    for (const std::unique_ptr<FontPlan>& plan : plans) {
        for (const QByteArray& input : plan->inputs)
            read.insert(absolute(input), input);
        for (const auto& [option, value] : plan->arguments) {
            if (option == "font" || option == "ascii-font")
                read.insert(absolute(value), value);
        }
    }
    QHash<QString, QByteArray> written;
    for (const std::unique_ptr<FontPlan>& plan : plans) {
        const QByteArray output = *plan->subset.outputPath();
        const QString path = absolute(output);
        if (const auto other = written.constFind(path); other != written.cend()) {
            errorAt(plan->place,
                QStringLiteral("the fonts %1 and %2 both write %3")
                    .arg(QString::fromUtf8(*other), QString::fromUtf8(plan->name), quoted(output)));
            return 1;
        }
        if (const auto input = read.constFind(path); input != read.cend()) {
            errorAt(plan->place,
                QStringLiteral("the font %1 would write over %2, which the fonts read")
                    .arg(QString::fromUtf8(plan->name), quoted(*input)));
            return 1;
        }
        written.insert(path, plan->name);
    }

    bool failed = false;
    QByteArrayList stale;
    QByteArray changes;
    QByteArray rules;
    struct Row {
        QByteArray name;
        qsizetype glyphs = 0;
        qsizetype bytes = 0;
        QByteArray state;
        // The draw calls given text that only the running firmware knows.
        qsizetype runTime = 0;
    };
    std::vector<Row> rows;
    // The outputs to write once every font has been made: none after an error.
    std::vector<std::pair<QByteArray, QByteArray>> writes;
    // Every font is made on a thread of its own (each drawing its glyphs on every core), their
    // messages then told in the file's order.
    struct Made {
        std::optional<QByteArray> bytes;
        QByteArrayList files;
        qsizetype glyphs = 0;
        qint64 data = 0;
        QByteArray messages;
        std::vector<CharacterPlace> characters;
        // The strings that do not fit its screen.
        int tooLarge = 0;
    };
    std::vector<Made> made(plans.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            threads.emplace_back([&plans, &made, i, check = options.check] {
                MessageCapture capture;
                Made& m = made[i];
                m.bytes = plans[i]->subset.output(
                    &m.files, &m.glyphs, &m.data, check ? &m.characters : nullptr);
                if (m.bytes && !plans[i]->screen.isEmpty())
                    m.tooLarge = measureOnScreen(*plans[i], &capture);
                m.messages = capture.text;
            });
        }
    }
    QSet<QByteArray> told;
    int heldBack = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::unique_ptr<FontPlan>& plan = plans[i];
        // A message that another font told already (an input that several fonts read and none
        // can) is told once.
        QByteArray messages;
        QSet<QByteArray> runTime;
        for (const QByteArray& line : made[i].messages.split('\n')) {
            if (line.contains(RunTimeTextNote))
                runTime.insert(line);
            if (!line.isEmpty() && !told.contains(line)) {
                told.insert(line);
                // Quiet, the errors alone; the rest counted.
                if (options.quiet && !line.contains(": error: ")) {
                    heldBack += line.contains(": warning: ") ? 1 : 0;
                    continue;
                }
                messages += line + '\n';
            }
        }
        print(stderr, messages);
        const QByteArrayList& files = made[i].files;
        const qsizetype glyphs = made[i].glyphs;
        const qint64 data = made[i].data;
        const std::optional<QByteArray>& bytes = made[i].bytes;
        if (!bytes || made[i].tooLarge < 0) {
            failed = true;
            continue;
        }
        if (plan->budget && data > *plan->budget) {
            errorAt(plan->budgetPlace,
                QStringLiteral("the font %1 takes %2 bytes, %3 over its budget of %4")
                    .arg(QString::fromUtf8(plan->name))
                    .arg(data)
                    .arg(data - *plan->budget)
                    .arg(QString::fromUtf8(plan->budgetText)));
            failed = true;
            continue;
        }
        const QByteArray output = *plan->subset.outputPath();
        QFile existing(QString::fromUtf8(output));
        const bool same = existing.open(QIODevice::ReadOnly) && existing.size() == bytes->size()
            && existing.readAll() == *bytes;
        QByteArray state = same ? "unchanged" : "written";
        if (!same) {
            if (options.check) {
                stale << plan->name;
                changes += characterChanges(plan->name, output, formatOf(*plan),
                    QFileInfo::exists(QString::fromUtf8(output)), made[i].characters);
                state = QFileInfo::exists(QString::fromUtf8(output)) ? "stale" : "missing";
            } else {
                writes.push_back({ output, *bytes });
            }
        }
        rows.push_back({ plan->name, glyphs, data, state, runTime.size() });
        // The project file first, as gcc -MD names the source first: a font is made again where
        // its options change.
        rules += makeRule(output, QByteArrayList { file } + files) + '\n';
    }
    if (heldBack > 0) {
        print(stderr,
            "hzk16tool: --quiet held back " + QByteArray::number(heldBack)
                + (heldBack == 1 ? " warning\n" : " warnings\n"));
    }
    if (!options.quiet && !rows.empty()) {
        QByteArray table
            = "font                      glyphs  bytes/glyph       bytes  run-time  state\n";
        for (const Row& row : rows) {
            const QByteArray perGlyph = row.glyphs > 0
                ? QByteArray::number(double(row.bytes) / double(row.glyphs), 'f', 1)
                : QByteArray("-");
            table += row.name.leftJustified(24) + "  "
                + QByteArray::number(row.glyphs).rightJustified(6) + "  "
                + perGlyph.rightJustified(11) + "  "
                + QByteArray::number(row.bytes).rightJustified(10) + "  "
                + QByteArray::number(row.runTime).rightJustified(8)
                + "  "
                // Where another font failed, nothing is written.
                + (failed && row.state == "written" ? QByteArray("not written") : row.state) + '\n';
        }
        print(stderr, table);
    }
    if (failed)
        return 1;
    for (const auto& [output, bytes] : writes) {
        // The folder of a font made for the first time (one that a clone of the firmware's
        // repository lacks, since git keeps no empty folder) is made as Ninja makes an output's.
        const QString folder = QFileInfo(QString::fromUtf8(output)).path();
        if (!QDir().mkpath(folder)) {
            error(QStringLiteral("cannot make the folder %1 of %2")
                      .arg(quoted(folder.toUtf8()), quoted(output)));
            return 1;
        }
        if (!writeOutput(output, bytes))
            return 1;
    }
    if (options.check && !stale.isEmpty()) {
        error(QStringLiteral("out of date: %1").arg(QString::fromUtf8(stale.join(", "))));
        print(stderr, changes);
        return 1;
    }
    if (failed)
        return 1;
    if (options.depfile && !options.check && !writeOutput(*options.depfile, rules))
        return 1;
    return 0;
}
