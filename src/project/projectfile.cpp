// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "projectfile.h"

#include "common/bytestext.h"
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

namespace
{

QByteArray textOf(std::string_view view) { return QByteArray(view.data(), qsizetype(view.size())); }

// Whether the file at path is one that hzk16tool wrote, by its opening comment.
bool madeByHzk16tool(const QByteArray& path)
{
    QFile file(QString::fromUtf8(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    return madeByHzk16tool(QByteArrayView(file.read(8192)));
}

// The project's own keys of a font's table (and some of its defaults'); every other key is one of
// subset's options.
const QByteArrayList ProjectKeys { "name", "output", "format", "faces", "sources", "translations",
    "exclude", "include", "ranges", "text", "charsets", "budget", "skip-calls", "keys", "screen",
    "wrap", "long-mode" };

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

ProjectPlace placeOf(const QByteArray& file, const toml::source_region& region)
{
    return { file, int(region.begin.line), int(region.begin.column) };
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
    const QByteArray& file, const QByteArray& key, const toml::node& node, ProjectError* wrong)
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
                *wrong = { placeOf(file, item.source()),
                    QStringLiteral("'%1' takes strings").arg(QString::fromUtf8(key)) };
                return std::nullopt;
            }
            out << textOf(text->get());
        }
        return out;
    }
    *wrong = { placeOf(file, node.source()),
        QStringLiteral("'%1' takes a string or an array of strings").arg(QString::fromUtf8(key)) };
    return std::nullopt;
}

class Project
{
public:
    Project(QByteArray file, QString folder, const ProjectRules& rules)
        : m_file(std::move(file))
        , m_folder(std::move(folder))
        , m_rules(rules)
    {
    }

    const ProjectError& error() const { return m_error; }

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
                return fail(placeOf(m_file, key.source()),
                    QStringLiteral("unknown key '%1': a project file holds [defaults] and "
                                   "[[font]] tables")
                        .arg(QString::fromUtf8(name)));
            }
        }
        const toml::array* fonts = root["font"].as_array();
        if (!fonts || fonts->empty()) {
            return fail(ProjectPlace { m_file, 1, 1 },
                QStringLiteral("no [[font]] table: the file names no font to build"));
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
            plan->options = m_rules.newFont();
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

    bool take(
        FontPlan& plan, const QByteArray& option, const QByteArray& value, const ProjectPlace& at)
    {
        QString wrong;
        if (plan.options->take(option, value, &wrong)) {
            plan.arguments.emplace_back(option, value);
            return true;
        }
        return fail(at, wrong);
    }

    // A key of subset's options, as its command line takes it: a flag where true, a value (each
    // of an array's, the option given again), a number as its digits.
    bool takeOption(FontPlan& plan, const QByteArray& key, const toml::node& node)
    {
        const ProjectPlace at = placeOf(m_file, node.source());
        if (!m_rules.takesValue(key)) {
            const auto* flag = node.as_boolean();
            if (!flag) {
                return fail(
                    at, QStringLiteral("'%1' takes true or false").arg(QString::fromUtf8(key)));
            }
            return !flag->get() || take(plan, key, QByteArray(), at);
        }
        if (const auto* number = node.as_integer())
            return take(plan, key, QByteArray::number(qint64(number->get())), at);
        const std::optional<QByteArrayList> values = strings(m_file, key, node, &m_error);
        if (!values)
            return false;
        for (const QByteArray& value : *values) {
            // A path's option is relative to the file.
            const bool isPath
                = key == "font" || key == "ascii-font" || key == "output" || key == "charset-file";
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
        const QByteArray format = formatName ? textOf(formatName->get()) : QByteArray("c");
        for (auto key = keys.begin(); key != keys.end();) {
            const bool own = font.contains(
                std::string_view(key->first.constData(), std::size_t(key->first.size())));
            const auto* text = key->second->as_string();
            if ((!own && !m_rules.appliesTo(key->first, format))
                || (own && text && text->get().empty() && !ProjectKeys.contains(key->first)))
                key = keys.erase(key);
            else
                ++key;
        }
        QByteArrayList exclude;
        ProjectPlace excludePlace = plan.place;
        QByteArrayList include;
        QByteArrayList sources;
        QByteArrayList translations;
        for (const auto& [key, node] : keys) {
            const ProjectPlace at = placeOf(m_file, node->source());
            if (!ProjectKeys.contains(key) && !m_rules.takesValue(key) && !isFlag(key)) {
                return fail(at,
                    QStringLiteral("unknown key '%1': a font takes subset's options by "
                                   "their long names, and %2 and %3")
                        .arg(QString::fromUtf8(key),
                            QString::fromUtf8(ProjectKeys.first(ProjectKeys.size() - 1).join(", ")),
                            QString::fromUtf8(ProjectKeys.last())));
            }
            if (key == "name" || key == "format") {
                const auto* text = node->as_string();
                if (!text) {
                    return fail(
                        at, QStringLiteral("'%1' takes a string").arg(QString::fromUtf8(key)));
                }
                if (key == "name")
                    plan.name = textOf(text->get());
                if (!take(plan, key, textOf(text->get()), at))
                    return false;
            } else if (key == "output") {
                const auto* text = node->as_string();
                if (!text) {
                    return fail(at, QStringLiteral("'output' takes a string"));
                }
                plan.output = textOf(text->get());
                if (!take(plan, "output", path(plan.output), at))
                    return false;
            } else if (key == "faces") {
                const std::optional<QByteArrayList> faces = strings(m_file, key, *node, &m_error);
                if (!faces)
                    return false;
                for (const QByteArray& face : *faces) {
                    // A file, relative to the project file; else a family that fontconfig has.
                    QByteArray font = path(face);
                    if (!QFileInfo(QString::fromUtf8(font)).isFile()) {
                        QString why;
                        if (face.contains('/') || !faceOfFamily(face, &why)) {
                            return fail(at,
                                QStringLiteral("the face %1 is no file%2")
                                    .arg(quoted(face),
                                        face.contains('/') ? QString()
                                                           : QStringLiteral(", and ") + why));
                        }
                        font = face;
                    }
                    if (!take(plan, "font", font, at))
                        return false;
                }
            } else if (key == "sources" || key == "translations" || key == "exclude"
                || key == "include") {
                const std::optional<QByteArrayList> globs = strings(m_file, key, *node, &m_error);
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
            } else if (key == "charsets") {
                // Whole character sets, glyphs to hold as ranges are.
                if (!takeList(plan, "charset", key, *node))
                    return false;
            } else if (key == "skip-calls") {
                if (!takeList(plan, "skip-call", key, *node))
                    return false;
            } else if (key == "keys") {
                if (!takeList(plan, "keys", key, *node))
                    return false;
            } else if (key == "screen") {
                const auto* text = node->as_string();
                QString wrong;
                if (!text || !m_rules.takesScreen(textOf(text->get()), &wrong)) {
                    return fail(at,
                        text ? wrong
                             : QStringLiteral("'screen' takes a string of its size: \"240x240\""));
                }
                plan.screen = textOf(text->get());
            } else if (key == "long-mode") {
                const auto* text = node->as_string();
                if (!text || !m_rules.takesLongMode(textOf(text->get()))) {
                    return fail(at,
                        QStringLiteral("'long-mode' takes \"wrap\", \"dot\", \"clip\" or "
                                       "\"scroll\""));
                }
                plan.longMode = textOf(text->get());
            } else if (key == "wrap") {
                const auto* flag = node->as_boolean();
                if (!flag) {
                    return fail(at, QStringLiteral("'wrap' takes true or false"));
                }
                plan.wrap = flag->get();
            } else if (key == "budget") {
                plan.budget = budgetOf(*node);
                if (!plan.budget) {
                    return fail(at,
                        QStringLiteral("'budget' takes a number of bytes: 65536, or "
                                       "\"64 KiB\", \"1.5 MiB\", \"500 B\""));
                }
                plan.budgetText = node->as_string() ? textOf(node->as_string()->get())
                                                    : QByteArray::number(*plan.budget);
                plan.budgetPlace = at;
            } else if (!takeOption(plan, key, *node)) {
                return false;
            }
        }
        if (plan.output.isEmpty()) {
            return fail(plan.place,
                QStringLiteral("the font %1 has no 'output'").arg(QString::fromUtf8(plan.name)));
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
                    return fail(excludePlace,
                        QStringLiteral("the lines %1 of 'exclude' are no range: give "
                                       "FILE:FIRST-LAST, from line 1")
                            .arg(quoted(glob)));
                }
                const QByteArrayList matched = filesOf(lines.captured(1).toUtf8());
                if (matched.isEmpty()) {
                    return fail(excludePlace,
                        QStringLiteral("'exclude' names lines of %1, which is no file")
                            .arg(quoted(lines.captured(1).toUtf8())));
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
                    && madeByHzk16tool(path(file)))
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
            if (!plan.options->takeInput(
                    path(file), &wrong, included.contains(file), excludedLines.value(file))) {
                return fail(plan.place, wrong);
            }
            plan.inputs << path(file);
        }
        if ((plan.wrap || !plan.longMode.isEmpty()) && plan.screen.isEmpty()) {
            return fail(plan.place,
                (plan.wrap ? QStringLiteral(
                     "the font %1 wraps its lines, but has no 'screen' to wrap them at")
                           : QStringLiteral("the font %1 has a long mode, but no 'screen' for its "
                                            "labels"))
                    .arg(QString::fromUtf8(plan.name)));
        }
        if (const std::optional<QString> problem = plan.options->ready()) {
            return fail(plan.place,
                QStringLiteral("the font %1: %2").arg(QString::fromUtf8(plan.name), *problem));
        }
        return true;
    }

    bool takeList(
        FontPlan& plan, const QByteArray& option, const QByteArray& key, const toml::node& node)
    {
        const std::optional<QByteArrayList> values = strings(m_file, key, node, &m_error);
        if (!values)
            return false;
        for (const QByteArray& value : *values) {
            if (!take(plan, option, value, placeOf(m_file, node.source())))
                return false;
        }
        return true;
    }

    bool isFlag(const QByteArray& key) const
    {
        return !m_rules.takesValue(key) && m_rules.isFlag(key);
    }

    // A glob's files, the folders walked once however many fonts name it.
    const QByteArrayList& filesOf(const QByteArray& glob)
    {
        auto known = m_globbed.find(glob);
        if (known == m_globbed.end())
            known = m_globbed.insert(glob, globbed(m_folder, glob));
        return *known;
    }

    bool fail(const ProjectPlace& place, const QString& message)
    {
        m_error = ProjectError { place, message };
        return false;
    }

    QByteArray m_file;
    QString m_folder;
    const ProjectRules& m_rules;
    ProjectError m_error;
    QSet<QString> m_outputs;
    QHash<QByteArray, QByteArrayList> m_globbed;
};

} // namespace

const QByteArrayList& projectKeys() { return ProjectKeys; }

QByteArray FontPlan::format() const
{
    QByteArray format = "c";
    for (const auto& [option, value] : arguments) {
        if (option == "format")
            format = value;
    }
    return format;
}

bool readProject(const QByteArray& file, const QByteArray& text, const ProjectRules& rules,
    std::vector<std::unique_ptr<FontPlan>>* plans, ProjectError* error)
{
    toml::parse_result parsed
        = toml::parse(std::string_view(text.constData(), std::size_t(text.size())),
            std::string_view(file.constData(), std::size_t(file.size())));
    if (!parsed) {
        *error = { placeOf(file, parsed.error().source()),
            QString::fromUtf8(textOf(parsed.error().description())) };
        return false;
    }
    Project reader(file, QFileInfo(QString::fromUtf8(file)).path(), rules);
    if (!reader.read(parsed.table(), *plans)) {
        *error = reader.error();
        return false;
    }
    return true;
}
