// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// hzk16tool build: every font of a project file (fonts.toml) in one run, as the project file's
// reader plans them with subset's options. Each font is the one subset writes for the same options,
// byte for byte, and its output is written only where its bytes change, so that make and Ninja
// rebuild nothing after a build that changed nothing.

#include "commandline.h"
#include "commands.h"
#include "inputs.h"
#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
#include "common/escapedbytes.h"
#include "font/builtfont.h"
#include "preview/preview.h"
#include "project/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <thread>

namespace
{

struct BuildOptions {
    std::optional<QByteArray> file;
    bool check = false;
    bool quiet = false;
    std::optional<QByteArray> depfile;
    std::optional<QByteArray> preview;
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
        case OptionId::BuildPreview:
            preview = argument.value;
            return true;
        default:
            depfile = argument.value;
            return true;
        }
    }
};

// A place in the project file, as messages name it.
void errorAt(const ProjectPlace& place, const QString& message)
{
    report(place.file, SourcePosition { place.line, place.column }, true, message);
}

// A font's options, subset's own.
class SubsetFontOptions : public FontOptions
{
public:
    bool take(const QByteArray& option, const QByteArray& value, QString* wrong) override
    {
        return subset.take(option, value, wrong);
    }
    bool takeInput(const QByteArray& path, QString* wrong, bool readWhole,
        const std::vector<LineRange>& skippedLines) override
    {
        return subset.takeInput(path, wrong, readWhole, skippedLines);
    }
    std::optional<QString> ready() override { return subset.ready(); }

    SubsetFont subset;
};

// The project file's keys are subset's options.
class SubsetRules : public ProjectRules
{
public:
    std::unique_ptr<FontOptions> newFont() const override
    {
        return std::make_unique<SubsetFontOptions>();
    }
    bool takesValue(const QByteArray& option) const override
    {
        return SubsetFont::takesValue(option);
    }
    bool isFlag(const QByteArray& option) const override
    {
        QString unused;
        return !SubsetFont::takesValue(option) && SubsetFont().take(option, {}, &unused);
    }
    bool appliesTo(const QByteArray& option, const QByteArray& format) const override
    {
        const std::optional<FormatId> id = formatNamed(format);
        return !id || SubsetFont::appliesTo(option, *id);
    }
    bool takesScreen(const QByteArray& value, QString* wrong) const override
    {
        int width = 0;
        int height = 0;
        return takeScreen(value, &width, &height, wrong);
    }
    bool takesLongMode(const QByteArray& value) const override
    {
        LongMode mode = LongMode::None;
        QString wrong;
        return takeLongMode(value, &mode, &wrong);
    }
};

SubsetFont& subsetOf(const FontPlan& plan)
{
    return static_cast<SubsetFontOptions&>(*plan.options).subset;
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

// The options of a font that a command takes, as its command line gives them: its screen, wrap and
// long mode, and of subset's options those it has. With builtFont, those of the faces (and of the
// glyphs' depth and lines) are left out, as the font made holds them.
QByteArrayList fontWords(const FontPlan& plan, const CommandEntry& command, bool builtFont)
{
    static const QByteArrayList OfFaces { "font", "size", "face-index", "font-order", "first-zone",
        "ascii-font", "bpp", "line-metrics" };
    QByteArrayList words;
    if (!plan.screen.isEmpty())
        words << "--screen" << plan.screen;
    if (plan.wrap)
        words << "--wrap";
    if (!plan.longMode.isEmpty())
        words << "--long-mode" << plan.longMode;
    for (const auto& argument : plan.arguments) {
        const QByteArray& option = argument.first;
        const QByteArray& value = argument.second;
        const auto taken = std::find_if(command.options.begin(), command.options.end(),
            [&option](const CommandEntry::Option& entry) {
                return QByteArray(optionEntry(entry.id).name) == "--" + option;
            });
        // The font's output is subset's alone.
        if (taken == command.options.end() || option == "output" || option == "depfile"
            || (builtFont && OfFaces.contains(option)))
            continue;
        words << "--" + option;
        if (SubsetFont::takesValue(option))
            words << value;
    }
    return words;
}

// Runs a command of the words, as its command line.
int runWords(QByteArrayList words, const CommandEntry& command, FitOfFont* font = nullptr)
{
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    Arguments arguments(int(argv.size()), argv.data(), 2);
    return command.id == CommandId::Fit ? runFit(arguments, command, font)
                                        : runPreview(arguments, command);
}

// Measures a font's strings on its screen, as fit measures them with the same options (those
// that fit takes), each that does not fit a warning at its place, and a line that counts them,
// told as the font's: how many do not fit; -1 where they could not be measured.
int measureOnScreen(const FontPlan& plan, MessageCapture* capture)
{
    const CommandEntry* fit = commandNamed("fit");
    QByteArrayList words { "hzk16tool", "fit", "--warn-only" };
    words << fontWords(plan, *fit, false) << "--" << plan.inputs;
    const qsizetype before = capture->text.size();
    FitOfFont font { plan.name, 0 };
    const int status = runWords(words, *fit, &font);
    // Where every string fits and nothing else was said, its count alone is left out.
    if (status == 0 && font.tooLarge == 0 && capture->text.sliced(before).count('\n') <= 1)
        capture->text.truncate(before);
    return status == 0 ? font.tooLarge : -1;
}

// Draws each font's strings with the font made, into a folder a font in directory, and one
// index.html there of them all (the folders' own pages taken into it); false after an error,
// which preview told.
bool previewFonts(const std::vector<std::unique_ptr<FontPlan>>& plans, const QByteArray& directory)
{
    const CommandEntry* preview = commandNamed("preview");
    const QByteArray folder = directory.endsWith('/') ? directory : directory + '/';
    if (!QDir().mkpath(QString::fromUtf8(folder))) {
        error(QStringLiteral("cannot make the folder %1").arg(quoted(folder)));
        return false;
    }
    QByteArray index = pictureIndexHead("hzk16tool build");
    for (const std::unique_ptr<FontPlan>& plan : plans) {
        const QByteArray format = plan->format();
        const std::optional<FormatId> id = formatNamed(format);
        if (id && glyphsToMeasureIn(*id)) {
            index += "<section>\n<h1>" + htmlEscaped(QString::fromUtf8(plan->name)) + " <small>("
                + htmlEscaped(QString::fromUtf8(format)) + ")</small></h1>\n<p>The "
                + htmlEscaped(QString::fromUtf8(format))
                + " format holds no glyphs to draw with.</p>\n</section>\n";
            continue;
        }
        // A font that is read back as its firmware reads it is drawn with; another, with its faces.
        const QByteArray output = *subsetOf(*plan).outputPath();
        const bool built = isBuiltFontFile(output);
        QByteArrayList words { "hzk16tool", "preview" };
        words << fontWords(*plan, *preview, built);
        if (built)
            words << "--font" << output;
        const QByteArray own = folder + plan->name + '/';
        words << "-o" << own << "--" << plan->inputs;
        int status = 0;
        QByteArray messages;
        {
            // Its warnings and notes are fit's and subset's, told already; the rest is told.
            MessageCapture capture;
            status = runWords(words, *preview);
            messages = capture.text;
        }
        for (const QByteArray& line : messages.split('\n')) {
            if (!line.isEmpty() && !line.contains(": warning: ") && !line.contains(": note: "))
                print(stderr, line + '\n');
        }
        if (status != 0)
            return false;
        QFile page(QString::fromUtf8(own + "index.html"));
        if (!page.open(QIODevice::ReadOnly)) {
            error(QStringLiteral("cannot read %1: %2")
                      .arg(quoted(own + "index.html"), page.errorString()));
            return false;
        }
        QByteArray body = page.readAll();
        page.close();
        QFile::remove(page.fileName());
        const qsizetype from = body.indexOf("<body>\n");
        const qsizetype to = body.lastIndexOf("</body>");
        body = from >= 0 && to > from ? body.sliced(from + 7, to - from - 7) : QByteArray();
        // Its pictures from the index's folder, its heading below the font's.
        body.replace(
            "<img src=\"", "<img src=\"" + htmlEscaped(QString::fromUtf8(plan->name)) + '/');
        body.replace("<h1>", "<h2>").replace("</h1>", "</h2>");
        index += "<section>\n<h1>" + htmlEscaped(QString::fromUtf8(plan->name)) + " <small>("
            + htmlEscaped(QString::fromUtf8(format))
            + (plan->screen.isEmpty() ? QByteArray() : ", " + plan->screen) + ")</small></h1>\n"
            + body + "</section>\n";
    }
    index += "</body>\n</html>\n";
    return writeOutput(folder + "index.html", index);
}

// Reads the project file into the plans of its fonts; false after telling why not.
bool readPlans(const QByteArray& file, std::vector<std::unique_ptr<FontPlan>>* plans)
{
    QFile project(QString::fromUtf8(file));
    if (!project.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("cannot read the project file %1: %2")
                  .arg(quoted(file), project.errorString()));
        return false;
    }
    ProjectError wrong;
    if (!readProject(file, project.readAll(), SubsetRules(), plans, &wrong)) {
        errorAt(wrong.place, wrong.message);
        return false;
    }
    return true;
}

} // namespace

std::optional<int> runProjectFont(int argc, char** argv, const CommandEntry& command)
{
    const QByteArrayList withValue = optionsWithValue(command);
    std::optional<QByteArray> file;
    std::optional<QByteArray> name;
    std::optional<QByteArray> operand;
    QByteArrayList others;
    for (int i = 2; i < argc; ++i) {
        const QByteArray word = argv[i];
        const auto valueOf = [&](const QByteArray& option) -> std::optional<QByteArray> {
            if (word.startsWith(option + '='))
                return word.sliced(option.size() + 1);
            if (word == option && i + 1 < argc)
                return QByteArray(argv[++i]);
            return std::nullopt;
        };
        // Help is the command's own.
        if (word == "--help" || word == "-h")
            return std::nullopt;
        if (word == "--project" || word.startsWith("--project=")) {
            file = valueOf("--project");
            if (!file)
                return usageError(QStringLiteral("--project needs a value"), &command);
        } else if (word == "--font" || word.startsWith("--font=")) {
            name = valueOf("--font");
        } else if (word == "--" || !word.startsWith('-') || word == "-") {
            // The font's inputs are the project's.
            operand
                = operand.value_or(word == "--" && i + 1 < argc ? QByteArray(argv[i + 1]) : word);
            break;
        } else {
            others << word;
            if (withValue.contains(word) && i + 1 < argc)
                others << argv[++i];
        }
    }
    if (!file)
        return std::nullopt;
    std::vector<std::unique_ptr<FontPlan>> plans;
    if (!readPlans(*file, &plans))
        return 1;
    QByteArrayList names;
    for (const std::unique_ptr<FontPlan>& plan : plans)
        names << plan->name;
    if (!name) {
        return usageError(QStringLiteral("--project needs --font NAME, the name of one of its "
                                         "fonts: %1")
                              .arg(QString::fromUtf8(names.join(", "))),
            &command);
    }
    if (operand) {
        return usageError(QStringLiteral("with --project, the inputs are the font's: '%1' is one "
                                         "too many")
                              .arg(bytesText(*operand)),
            &command);
    }
    const auto plan = std::find_if(plans.begin(), plans.end(),
        [&](const std::unique_ptr<FontPlan>& p) { return p->name == *name; });
    if (plan == plans.end()) {
        error(QStringLiteral("the project file %1 has no font %2 (its fonts: %3)")
                  .arg(quoted(*file), quoted(*name), QString::fromUtf8(names.join(", "))));
        return 1;
    }
    QByteArrayList words { "hzk16tool", command.name };
    words << fontWords(**plan, command, false) << others << "--" << (*plan)->inputs;
    return runWords(words, command);
}

int runBuild(Arguments& arguments, const CommandEntry& command)
{
    BuildOptions options;
    if (const std::optional<int> status
        = readArguments(arguments, command, [&](const ReadArgument& argument, QString* wrong) {
              return options.take(argument, wrong);
          }))
        return *status;
    if (options.check && options.preview)
        return usageError(QStringLiteral("--check writes nothing, and --preview writes pictures: "
                                         "give one of them"),
            &command);
    const QByteArray file = options.file.value_or("fonts.toml");
    std::vector<std::unique_ptr<FontPlan>> plans;
    if (!readPlans(file, &plans))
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
        const QByteArray output = *subsetOf(*plan).outputPath();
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
                m.bytes = subsetOf(*plans[i]).output(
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
        const QByteArray output = *subsetOf(*plan).outputPath();
        QFile existing(QString::fromUtf8(output));
        const bool same = existing.open(QIODevice::ReadOnly) && existing.size() == bytes->size()
            && existing.readAll() == *bytes;
        QByteArray state = same ? "unchanged" : "written";
        if (!same) {
            if (options.check) {
                const bool exists = QFileInfo::exists(QString::fromUtf8(output));
                stale << plan->name;
                changes += characterChanges(
                    plan->name, output, plan->format(), exists, made[i].characters);
                state = exists ? "stale" : "missing";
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
    if (options.preview && !previewFonts(plans, *options.preview))
        return 1;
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
