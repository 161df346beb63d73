// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "formats/formats.h"

#include <algorithm>

namespace
{

// What subset takes beside the options it shares: the format and its words.
struct SubsetOptions {
    GlyphOptions glyphs;
    const GlyphOptions& shared() const { return glyphs; }
    FormatId format = FormatId::C;
    FormatOptions words;
    // Whether --name gave the prefix; else it comes from the output's name.
    bool named = false;

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (const std::optional<bool> taken = glyphs.takeShared(argument, wrong))
            return *taken;
        const QByteArray& value = argument.value;
        switch (*argument.option) {
        case OptionId::Format:
            return takeFormat(value, &format, wrong);
        case OptionId::Name:
            if (isIdentifier(value)) {
                words.prefix = value;
                named = true;
                return true;
            }
            *wrong = QStringLiteral("the prefix '%1' is not a C identifier").arg(bytesText(value));
            return false;
        case OptionId::Fallback:
            if (isIdentifier(value) && !reservedName(value)) {
                words.fallback = value;
                return true;
            }
            *wrong
                = QStringLiteral("--fallback: '%1' cannot name an LVGL font").arg(bytesText(value));
            return false;
        case OptionId::LvInclude:
            // A path in a quoted #include: no quote, no line break.
            if (!value.isEmpty() && !value.contains('"') && !value.contains('\n')
                && !value.contains('\r')) {
                words.lvglInclude = value;
                return true;
            }
            *wrong = QStringLiteral("--lv-include: '%1' cannot be included with quotes")
                         .arg(bytesText(value));
            return false;
        default:
            return takeStorage(value, wrong);
        }
    }

    bool takeStorage(const QByteArray& value, QString* wrong)
    {
        const QByteArrayList list = value.simplified().split(' ');
        for (const QByteArray& word : list) {
            if (!isIdentifier(word)) {
                *wrong = QStringLiteral("the storage '%1' is not a list of C words")
                             .arg(bytesText(value));
                return false;
            }
        }
        words.storage = list.join(' ');
        return true;
    }

    // What is wrong with the options taken together, if anything.
    std::optional<QString> problem() const
    {
        if (glyphs.inputs.empty())
            return noInputProblem();
        const FormatEntry& entry = formatTable()[std::size_t(format)];
        if (entry.binary && !glyphs.output && !glyphs.standardOutputNamed) {
            return QStringLiteral("the %1 format is binary: name its file with -o")
                .arg(QString::fromUtf8(entry.name));
        }
        if (format == FormatId::Hzk16 && (glyphs.layoutGiven() || glyphs.ascii)) {
            return QStringLiteral("the hzk16 format holds rows of full-width glyphs only: it "
                                  "takes no layout and no --ascii");
        }
        // The LVGL font is named by the name whole, beside the firmware's own names.
        if (const char* clash = reservedName(words.prefix); clash
            && (format == FormatId::Lvgl || format == FormatId::U8g2 || format == FormatId::VlwC)) {
            return QStringLiteral("the name '%1' cannot name the %2 font: it is %3")
                .arg(bytesText(words.prefix), QString::fromUtf8(entry.name),
                    QString::fromUtf8(clash));
        }
        if (glyphs.depfile && (!glyphs.output || glyphs.standardOutputNamed)) {
            return QStringLiteral("--depfile writes a rule of the file that -o names: name one");
        }
        if (!SubsetFont::appliesTo("scan", format) && glyphs.layoutGiven())
            return layoutRefusedBy(entry);
        if (!SubsetFont::appliesTo("fallback", format)
            && (!words.fallback.isEmpty() || !words.lvglInclude.isEmpty()))
            return QStringLiteral("--fallback and --lv-include are for the lvgl format's C font");
        if (!SubsetFont::appliesTo("storage", format) && !words.storage.isEmpty()) {
            const QString text = entry.glyphs == FormatEntry::Glyphs::None
                ? QStringLiteral("the %1 format holds no tables: it takes no --storage")
                : QStringLiteral("the %1 format places its tables as its readers do: it takes no "
                                 "--storage");
            return text.arg(QString::fromUtf8(entry.name));
        }
        return std::nullopt;
    }
};

// Every file the output was made from: the inputs that are files, then the font files, each once.
QByteArrayList filesMadeFrom(const GlyphOptions& options, const QByteArrayList& fonts)
{
    QByteArrayList files;
    for (const Input& input : options.inputs) {
        if (!input.isText && !input.path.isEmpty())
            files << input.path;
    }
    for (const QByteArray& font : fonts) {
        if (!font.isEmpty() && !files.contains(font))
            files << font;
    }
    return files;
}

// The make rule of the output on every file it was made from.
bool writeDepfile(const GlyphOptions& options, const QByteArrayList& fonts)
{
    return writeOutput(options.depfile, makeRule(*options.output, filesMadeFrom(options, fonts)));
}

// The selected glyphs, by their own metrics (or as their cells place them), in one table in
// ascending order of code points.
InkedFont inkedFont(const SelectedGlyphs& selected, int depth, bool kerning, bool faceLines)
{
    InkedFont font { selected.font->cell(), selected.font->baseline(), selected.font->description(),
        depth, InkedFont::Packing::Plain, {}, {},
        lineOf(selected.selection, *selected.font, GlyphForm::Inked, faceLines), {} };
    // The glyphs that u8g2's header measures its lines by, from the font of the half-width ones.
    const FontSource& marked = selected.ascii ? *selected.ascii : *selected.font;
    for (const char32_t c : { U'(', U'1', U'A', U'g' }) {
        if (std::optional<InkedGlyph> glyph = marked.inkedGlyph(c, std::nullopt, depth).glyph)
            font.marks.push_back({ c, std::move(*glyph) });
    }
    for (const std::vector<SelectedGlyph>* glyphs :
        { &selected.selection.ascii, &selected.selection.glyphs }) {
        for (const SelectedGlyph& glyph : *glyphs) {
            font.glyphs.push_back({ glyph.character,
                glyph.inked ? *glyph.inked
                            : inkedGlyph(glyph.bitmap.withDepth(depth), font.baseline) });
        }
    }
    std::sort(font.glyphs.begin(), font.glyphs.end(),
        [](const InkedFont::Entry& a, const InkedFont::Entry& b) {
            return a.character < b.character;
        });
    if (kerning) {
        std::vector<char32_t> characters;
        for (const InkedFont::Entry& entry : font.glyphs)
            characters.push_back(entry.character);
        font.kerning
            = kerningOf(*selected.font, selected.ascii.get(), selected.asciiFromFont, characters);
    }
    return font;
}

// The characters of a selection's glyphs, in ascending order.
std::vector<char32_t> selectedCharacters(const GlyphSelection& selection)
{
    std::vector<char32_t> characters;
    for (const auto* glyphs : { &selection.glyphs, &selection.ascii }) {
        for (const SelectedGlyph& glyph : *glyphs)
            characters.push_back(glyph.character);
    }
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

// The glyphs selected, laid out.
GlyphTables selectedTables(const SelectedGlyphs& glyphs, const Layout& layout)
{
    GlyphTables tables { layOut(glyphs.selection.glyphs, *glyphs.font, "characters", layout), {} };
    if (glyphs.ascii) {
        tables.ascii
            = layOut(glyphs.selection.ascii, *glyphs.ascii, "printable ASCII characters", layout);
    }
    return tables;
}

} // namespace

namespace
{

// The options taken together, made ready for the writer: the prefix from the output's name where
// --name gave none, the layout and the glyphs' form; what is wrong with them, if anything.
std::optional<QString> readyOptions(SubsetOptions& options)
{
    if (const std::optional<QString> problem = options.problem())
        return problem;
    if (!options.named && options.glyphs.output)
        options.words.prefix = prefixFromFileName(*options.glyphs.output, options.words.prefix);
    options.words.layout = options.glyphs.layout();
    if (const std::optional<QString> problem = takeFormatNeeds(options.glyphs, options.format))
        return problem;
    if (options.glyphs.display)
        options.words.display = options.glyphs.display->name;
    return std::nullopt;
}

// What subset writes: the output's bytes, and the font files they were made from; nothing after
// telling why not.
struct SubsetOutput {
    QByteArray bytes;
    QByteArrayList fonts;
    // The glyphs the output holds, and the bytes of its data in the firmware: the output's own
    // for a binary format, else those of the binary format that holds the same data (bin for c
    // and asm, lvgl-bin for lvgl, vlw for vlw-c, the array's for u8g2).
    qsizetype glyphs = 0;
    qint64 dataBytes = 0;
    // The characters it holds, in ascending order, and where the inputs use each first.
    std::vector<char32_t> characters;
    std::vector<CharacterUses::Use> uses;
};

std::optional<SubsetOutput> subsetOutput(SubsetOptions& options)
{
    // The writer of the format's entry, of the glyphs by their metrics or of the tables laid out.
    const FormatEntry& format = formatTable()[std::size_t(options.format)];
    if (format.writeCharacters) {
        // The characters alone: no font is read.
        if (!outputIsNoInput(options.glyphs.output, options.glyphs.inputs, {}))
            return std::nullopt;
        CharacterUses uses;
        if (!scanInputs(options.glyphs, uses))
            return std::nullopt;
        std::vector<char32_t> characters;
        for (const CharacterUses::Use& use : uses.uses())
            characters.push_back(use.character);
        std::sort(characters.begin(), characters.end());
        const QByteArray bytes = format.writeCharacters(characters);
        return SubsetOutput { bytes, {}, 0, bytes.size(), characters, uses.uses() };
    }
    if (format.writeInked) {
        std::optional<SelectedGlyphs> selected = selectFromInputs(options.glyphs);
        if (!selected)
            return std::nullopt;
        InkedFont font = inkedFont(*selected, options.glyphs.depth,
            format.kerns && options.glyphs.kerning, options.glyphs.faceLines);
        font.packing
            = lvglPacking(options.glyphs.depth, options.glyphs.compress, options.glyphs.prefilter);
        if (const std::optional<QByteArray> problem
            = format.refusesInked ? format.refusesInked(font) : std::nullopt) {
            error(QString::fromUtf8(*problem));
            return std::nullopt;
        }
        const QByteArray bytes = format.writeInked(font, options.words);
        const qint64 data = options.format == FormatId::Lvgl ? writeLvglBinFormat(font).size()
            : options.format == FormatId::VlwC               ? writeVlwFormat(font).size()
            : options.format == FormatId::U8g2               ? u8g2FontData(font).size()
                                                             : bytes.size();
        return SubsetOutput { bytes, fontPaths(options.glyphs) << selected->asciiPath,
            qsizetype(font.glyphs.size()), data, selectedCharacters(selected->selection),
            std::move(selected->uses) };
    }
    std::optional<SelectedGlyphs> selected = selectFromInputs(options.glyphs);
    if (!selected)
        return std::nullopt;
    const GlyphTables tables = selectedTables(*selected, options.words.layout);
    const QByteArray bytes = format.writeTables(tables, options.words);
    const qint64 data = options.format == FormatId::C || options.format == FormatId::Asm
        ? writeBinFormat(tables).size()
        : bytes.size();
    return SubsetOutput { bytes, fontPaths(options.glyphs) << selected->asciiPath,
        qsizetype(tables.glyphs.glyphs.size() + (tables.ascii ? tables.ascii->glyphs.size() : 0)),
        data, selectedCharacters(selected->selection), std::move(selected->uses) };
}

} // namespace

int runSubset(Arguments& arguments, const CommandEntry& command)
{
    SubsetOptions options;
    if (const std::optional<int> status = readOptions(arguments, command, options))
        return *status;
    if (const std::optional<QString> problem = readyOptions(options))
        return usageError(*problem, &command);
    const std::optional<SubsetOutput> output = subsetOutput(options);
    return output && writeOutput(options.glyphs.output, output->bytes)
            && (!options.glyphs.depfile || writeDepfile(options.glyphs, output->fonts))
        ? 0
        : 1;
}

struct SubsetFont::Options : SubsetOptions {
};

SubsetFont::SubsetFont()
    : m_options(std::make_unique<Options>())
{
}

SubsetFont::~SubsetFont() = default;

bool SubsetFont::take(const QByteArray& option, const QByteArray& value, QString* wrong)
{
    const CommandEntry& command = *commandNamed("subset");
    const std::optional<OptionId> id = commandOption(command, "--" + option);
    if (!id) {
        *wrong = QStringLiteral("subset has no option --%1").arg(bytesText(option));
        return false;
    }
    return m_options->take(ReadArgument { id, QString::fromUtf8("--" + option), value }, wrong);
}

bool SubsetFont::appliesTo(const QByteArray& option, FormatId format)
{
    const FormatEntry& entry = formatTable()[std::size_t(format)];
    if (option == "fallback" || option == "lv-include")
        return format == FormatId::Lvgl;
    if (option == "bpp")
        return entry.takesLevels;
    if (option == "storage")
        return entry.takesLayout() || entry.takesStorage;
    if (option == "scan" || option == "reverse-bits" || option == "invert" || option == "display")
        return entry.takesLayout() && format != FormatId::Hzk16;
    return true;
}

bool SubsetFont::takesValue(const QByteArray& option)
{
    return optionsWithValue(*commandNamed("subset")).contains("--" + option);
}

bool SubsetFont::takeInput(const QByteArray& path, QString* wrong, bool readWhole,
    const std::vector<LineRange>& skippedLines)
{
    if (!m_options->take(ReadArgument { std::nullopt, QString(), path }, wrong))
        return false;
    m_options->glyphs.lastInput().readWhole = readWhole;
    m_options->glyphs.lastInput().skippedLines = skippedLines;
    return true;
}

std::optional<QString> SubsetFont::ready() { return readyOptions(*m_options); }

std::optional<QByteArray> SubsetFont::output(QByteArrayList* files, qsizetype* glyphs,
    qint64* dataBytes, std::vector<CharacterPlace>* characters)
{
    const std::optional<SubsetOutput> made = subsetOutput(*m_options);
    if (!made)
        return std::nullopt;
    *files = filesMadeFrom(m_options->glyphs, made->fonts);
    *glyphs = made->glyphs;
    *dataBytes = made->dataBytes;
    if (characters) {
        characters->clear();
        QHash<char32_t, QByteArray> places;
        for (const CharacterUses::Use& use : made->uses) {
            places.insert(use.character,
                m_options->glyphs.inputs[std::size_t(use.source)].name + ':'
                    + QByteArray::number(use.position.line) + ':'
                    + QByteArray::number(use.position.column));
        }
        for (char32_t c : made->characters)
            characters->push_back({ c, places.value(c) });
    }
    return made->bytes;
}

std::optional<QByteArray> SubsetFont::outputPath() const { return m_options->glyphs.output; }
