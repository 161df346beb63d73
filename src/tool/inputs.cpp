// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputs.h"

#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
#include "common/charactername.h"
#include "common/cores.h"
#include "common/escapedbytes.h"
#include "font/builtfont.h"
#include "font/fontchain.h"
#include "font/fontfamily.h"
#include "font/fontimage.h"
#include "font/freetypefont.h"
#include "font/hzkfont.h"
#include "lookup/fontfile.h"

#include "scan/scanrecord.h"
#include "scan/translations.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

bool namesFamily(const QByteArray& given)
{
    // A family's name is UTF-8, as fontconfig's are.
    return !given.isEmpty() && !given.contains('/') && QString::fromUtf8(given).toUtf8() == given
        && !QFileInfo::exists(QString::fromUtf8(given));
}

QByteArray fontPath(const std::optional<QByteArray>& given)
{
    return given ? *given : fontFileBesideProgram();
}

namespace
{

// A font named by its family's name rather than its file's: a name that is no file and holds no
// slash. Its face as fontconfig finds it, or why not.
struct NamedFont {
    QByteArray path;
    std::optional<int> index;
    QString problem;
};
// The size a face is asked for at, in pixels: a square --size's.
std::optional<int> pixelsOf(const std::optional<CellSize>& size)
{
    return size && size->width == size->height ? std::optional<int>(size->height) : std::nullopt;
}

NamedFont namedFont(const QByteArray& given, std::optional<int> pixels)
{
    if (!namesFamily(given))
        return { given, std::nullopt, {} };
    QString why;
    if (const std::optional<FamilyFace> face = faceOfFamily(given, &why, pixels))
        return { face->path, face->index, {} };
    return { given, std::nullopt,
        QStringLiteral("cannot read the font file %1: %2, and %3")
            .arg(quoted(given), systemError(ENOENT), why) };
}

// A font file: a face that FreeType reads, or else a file of records in the layout the options
// give; nothing after reporting why it cannot be read.
std::unique_ptr<FontSource> loadSource(const GlyphOptions& options, const QByteArray& given,
    const QString& what, const QString& option, HzkFont::Table table)
{
    const NamedFont named = namedFont(given, pixelsOf(options.size));
    if (!named.problem.isEmpty()) {
        error(named.problem);
        return nullptr;
    }
    const QByteArray& path = named.path;
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the %1 with %2")
                  .arg(what, option));
        return nullptr;
    }
    QString reason;
    bool notAFace = false;
    FreetypeFont::Options face;
    face.faceIndex = named.index.value_or(options.faceIndex);
    face.hinting = options.hinting;
    if (options.size && options.size->width == options.size->height)
        face.size = options.size->height;
    std::unique_ptr<FreetypeFont> opened
        = FreetypeFont::open(path, bytesText(path), face, &reason, &notAFace);
    if (opened && options.size && options.size->width != options.size->height) {
        error(QStringLiteral("the %1 %2 is a face, drawn at one size: give --size N")
                  .arg(what, quoted(path)));
        return nullptr;
    }
    if (opened)
        return opened;
    if (!notAFace) {
        error(QStringLiteral("cannot read the %1 %2: %3").arg(what, quoted(path), reason));
        return nullptr;
    }
    // A font that hzk16tool made for a graphics library, or a C header of its glyphs, read as the
    // firmware reads it.
    bool notBuilt = false;
    if (std::unique_ptr<FontSource> built
        = openBuiltFont(path, bytesText(path), &reason, &notBuilt))
        return built;
    if (!notBuilt) {
        error(QStringLiteral("cannot read the %1 %2: %3").arg(what, quoted(path), reason));
        return nullptr;
    }
    HzkFont::Options layout;
    layout.columns = options.fontColumns;
    layout.firstZone = options.firstZone;
    if (options.size) {
        layout.cell = table == HzkFont::Table::Gb2312
            ? *options.size
            : CellSize { std::max(1, options.size->width / 2), options.size->height };
    }
    const CellSize cell = layout.cell.value_or(
        table == HzkFont::Table::Gb2312 ? CellSize { 16, 16 } : CellSize { 8, 16 });
    const qsizetype record = layout.columns ? qsizetype((cell.height + 7) / 8) * cell.width
                                            : qsizetype((cell.width + 7) / 8) * cell.height;
    qint64 size = 0;
    std::optional<FontImage> image = FontImage::load(path, &reason,
        (table == HzkFont::Table::Gb2312 ? ZoneCells * ZoneCells : 256) * record, &size);
    // A file of records holds whole records.
    if (image && size == 0) {
        reason = QStringLiteral("it is empty");
        image.reset();
    } else if (image && size % record != 0) {
        reason = QStringLiteral("it is no font that FreeType reads, and its %1 bytes are no whole "
                                "number of %2-byte records")
                     .arg(size)
                     .arg(record);
        image.reset();
    }
    if (!image) {
        error(QStringLiteral("cannot read the %1 %2: %3").arg(what, quoted(path), reason));
        return nullptr;
    }
    return std::make_unique<HzkFont>(std::move(*image), bytesText(path), table, layout);
}

} // namespace

std::unique_ptr<FontSource> loadFont(const GlyphOptions& options)
{
    std::unique_ptr<FontSource> first = loadSource(options, fontPath(options.font),
        QStringLiteral("font file"), QStringLiteral("--font"), HzkFont::Table::Gb2312);
    if (!first || options.moreFonts.isEmpty())
        return first;
    // Each glyph from the first font that has it.
    std::vector<std::unique_ptr<FontSource>> fonts;
    fonts.push_back(std::move(first));
    for (qsizetype i = 0; i < options.moreFonts.size(); ++i) {
        // The font's own size and face, where given.
        GlyphOptions own = options;
        const GlyphOptions::FaceOptions& face = options.moreFaceOptions[std::size_t(i)];
        if (face.size)
            own.size = face.size;
        if (face.faceIndex)
            own.faceIndex = *face.faceIndex;
        std::unique_ptr<FontSource> next = loadSource(own, options.moreFonts[i],
            QStringLiteral("font file"), QStringLiteral("--font"), HzkFont::Table::Gb2312);
        if (!next)
            return nullptr;
        fonts.push_back(std::move(next));
    }
    return std::make_unique<FontChain>(std::move(fonts));
}

QByteArrayList fontPaths(const GlyphOptions& options)
{
    QByteArrayList paths { namedFont(fontPath(options.font), pixelsOf(options.size)).path };
    for (qsizetype i = 0; i < options.moreFonts.size(); ++i) {
        const std::optional<CellSize>& size = options.moreFaceOptions[std::size_t(i)].size;
        paths << namedFont(options.moreFonts[i], pixelsOf(size ? size : options.size)).path;
    }
    return paths;
}

std::unique_ptr<FontSource> loadAsciiFont(
    const GlyphOptions& options, const FontSource& font, QByteArray* path)
{
    // Several fonts serve their half-width glyphs in turn, each face its own.
    if (const auto* chain = dynamic_cast<const FontChain*>(&font); chain && !options.asciiFont) {
        std::vector<std::unique_ptr<FontSource>> halves;
        for (const std::unique_ptr<FontSource>& each : chain->fonts()) {
            if (std::unique_ptr<FontSource> half = each->halfWidth())
                halves.push_back(std::move(half));
        }
        if (!halves.empty()) {
            path->clear();
            return std::make_unique<FontChain>(std::move(halves));
        }
    }
    // A face serves its own half-width glyphs, unless another source is named for them.
    if (std::unique_ptr<FontSource> half = options.asciiFont ? nullptr : font.halfWidth()) {
        path->clear();
        return half;
    }
    *path = options.asciiFont ? *options.asciiFont : asciiFontFileBesideProgram();
    std::unique_ptr<FontSource> source = loadSource(options, *path,
        QStringLiteral("ASCII font file"), QStringLiteral("--ascii-font"), HzkFont::Table::Bytes);
    // A face named for them gives its glyphs in the half-width cell, as the font's own face would.
    if (std::unique_ptr<FontSource> half = source ? source->halfWidth() : nullptr)
        return half;
    return source;
}

std::optional<Fonts> loadFonts(const GlyphOptions& options)
{
    Fonts fonts;
    QByteArray asciiPath;
    if (!(fonts.font = loadFont(options))
        || !(fonts.ascii = loadAsciiFont(options, *fonts.font, &asciiPath)))
        return std::nullopt;
    fonts.asciiFromFont = asciiPath.isEmpty();
    return fonts;
}

namespace
{

// Reports the scanner's warnings at their places in the input.
class WarningReport : public WarningSink
{
public:
    explicit WarningReport(const QByteArray& name)
        : m_name(name)
    {
    }
    void warning(SourcePosition position, const QString& message) override
    {
        report(m_name, position, false, message);
    }
    void runTimeText(SourcePosition position, const QByteArray& call) override
    {
        note(m_name, position, QString::fromUtf8(call) + QString::fromUtf8(RunTimeTextNote));
    }

private:
    const QByteArray& m_name;
};

// Reads fd to its end a block at a time into the scanner, and ends the scan there. After each
// block (and after the end, or an error), then(more) is told whether more is to come, and may stop
// the reading by giving false. The read's error number, 0 for none; decoded false where the scanner
// found a byte its encoding does not allow.
int scanBlocks(
    int fd, SourceScanner& scanner, bool* decoded, const std::function<bool(bool more)>& then = {})
{
    std::vector<char> block(std::size_t(1) << 16);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        const int failure = got < 0 ? errno : 0;
        bool more = false;
        if (got == 0)
            *decoded = scanner.finish();
        else if (got > 0)
            more = *decoded = scanner.feed(block.data(), got);
        if ((then && !then(more)) || !more)
            return failure;
    }
}

// Whether a file reads whole as GBK: for the advice where UTF-8 cannot read it. A regular file
// is read again; anything else (a pipe) cannot be.
bool readsAsGbk(const Input& input, SourceSyntax syntax)
{
    if (input.path.isEmpty())
        return false;
    const int fd = ::open(input.path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {
    };
    if (fd < 0)
        return false;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    CharacterUses unused;
    SourceScanner scanner(syntax, SourceEncoding::Gbk, unused);
    bool decoded = true;
    const int failure = scanBlocks(fd, scanner, &decoded);
    ::close(fd);
    return failure == 0 && decoded;
}

// Reads and scans a regular file on a thread of its own, while this one tells the sinks what each
// block held as the next is scanned: strings are measured and drawn as fast as they are found.
// What the sinks are told, and in what order, is what the scan alone would tell them. Returns the
// read's error number, 0 for none.
int scanAhead(int fd, SourceScanner& scanner, ScanRecord& record, CharacterUses& uses,
    InputLiterals& literals, WarningSink& warnings, bool* decoded)
{
    std::mutex mutex;
    std::condition_variable changed;
    // The block's record handed over, whether the scan has ended, and whether it is to stop.
    ScanRecord handed(uses, literals, warnings);
    bool ended = false;
    bool stop = false;
    int failure = 0;
    std::thread reader([&] {
        // The record of a run of blocks is handed over once the one before has been told: a
        // megabyte of the source at a time, or less where it holds many literals, so that the
        // threads seldom wait to be woken and the records stay small.
        constexpr int BlocksHanded = 16;
        constexpr std::size_t BatchesHanded = 32;
        int blocks = 0;
        failure = scanBlocks(fd, scanner, decoded, [&](bool more) {
            if (more && ++blocks < BlocksHanded && record.batchesHeld() < BatchesHanded)
                return true;
            blocks = 0;
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return handed.isEmpty() || stop; });
            if (stop)
                return false;
            handed.swap(record);
            ended = !more;
            changed.notify_all();
            return true;
        });
    });
    ScanRecord mine(uses, literals, warnings);
    for (bool last = false; !last;) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !handed.isEmpty() || ended; });
            mine.swap(handed);
            last = ended;
            changed.notify_all();
        }
        mine.replay();
        flushMessages();
        if (!last && literals.enough()) {
            std::lock_guard lock(mutex);
            stop = true;
            changed.notify_all();
            break;
        }
    }
    reader.join();
    return failure;
}

// What font's data a C file holds, told by its first bytes, if it holds one: a font's arrays as
// LVGL's converter, u8g2's, Adafruit GFX's or this program writes them, never a mention of their
// types or functions (a cast of a font's descriptor, a glyph cache).
const char* fontDataIn(int fd)
{
    static constexpr qsizetype Read = 8192;
    QByteArray head(Read, Qt::Uninitialized);
    const ssize_t got = ::pread(fd, head.data(), std::size_t(Read), 0);
    if (got <= 0)
        return nullptr;
    head.truncate(qsizetype(got));
    if (madeByHzk16tool(head))
        return "a font that hzk16tool wrote";
    const QString text = QString::fromLatin1(head);
    // lv_font_conv's opening comment, or an array of LVGL's glyph descriptors defined.
    static const QRegularExpression lvgl(QStringLiteral(
        "\\* Opts: .*--format lvgl|lv_font_fmt_txt_glyph_dsc_t\\s+\\w+\\s*\\[[^\\]]*\\]\\s*="));
    if (head.contains("lv_font_fmt_txt") || head.contains("Opts:")) {
        if (lvgl.match(text).hasMatch())
            return "an LVGL font's arrays";
    }
    if (head.contains("U8G2_FONT_SECTION(\""))
        return "a u8g2 font's array";
    static const QRegularExpression gfx(
        QStringLiteral("GFXglyph\\s+\\w+\\s*\\[[^\\]]*\\]\\s*(?:PROGMEM\\s*)?="));
    if (head.contains("GFXglyph") && gfx.match(text).hasMatch())
        return "an Adafruit GFX font's arrays";
    return nullptr;
}

// The lines of a file whose literals its comments mark as not shown, read ahead of its scan.
std::vector<LineRange> linesMarkedNotShown(int fd)
{
    NotShownMarks marks;
    std::vector<char> block(1 << 20);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that cannot be read ahead tells why when it is scanned.
        if (got <= 0)
            break;
        marks.feed(block.data(), got);
        at += got;
    }
    marks.finish();
    return marks.lines();
}

// A translation file's strings, each at its place.
bool scanTranslations(const Input& input, TranslationKind kind, bool ascii, CharacterUses& uses,
    InputLiterals* literals, const QByteArrayList& keys)
{
    std::vector<TranslatedString> strings;
    TranslationError wrong;
    if (!readTranslations(kind, input.path, &strings, &wrong, keys)) {
        if (wrong.position)
            report(input.name, *wrong.position, true, wrong.message);
        else
            error(QStringLiteral("%1: %2").arg(QString::fromUtf8(input.name), wrong.message));
        return false;
    }
    tellTranslations(strings, uses, ascii, literals);
    return true;
}

// The characters of a file of a character set (--charset-file) as a text: a character, or a range
// U+XXXX-U+YYYY (or one code point), a line; blank lines and what follows # left out. False after
// reporting a line that is neither, at its place.
bool readCharsetFile(const Input& input, QByteArray* text)
{
    QFile file(QString::fromUtf8(input.path));
    if (!file.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("cannot read %1: %2").arg(quoted(input.path), file.errorString()));
        return false;
    }
    static const QRegularExpression range(
        QStringLiteral("^U\\+([0-9A-Fa-f]{1,6})(?:-U\\+([0-9A-Fa-f]{1,6}))?$"));
    qint64 number = 0;
    while (!file.atEnd()) {
        ++number;
        QByteArray line = file.readLine();
        if (const qsizetype hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const SourcePosition at { number, line.indexOf(trimmed.front()) + 1 };
        const QString item = QString::fromUtf8(trimmed);
        const QList<uint> characters = item.toUcs4();
        if (const QRegularExpressionMatch match = range.match(item); match.hasMatch()) {
            const char32_t first = match.captured(1).toUInt(nullptr, 16);
            const char32_t last
                = match.hasCaptured(2) ? match.captured(2).toUInt(nullptr, 16) : first;
            if (first > 0x10FFFF || last > 0x10FFFF) {
                report(input.name, at, true,
                    QStringLiteral("'%1' reaches past U+10FFFF, the last code point").arg(item));
                return false;
            }
            if (last < first) {
                report(
                    input.name, at, true, QStringLiteral("'%1' ends before it begins").arg(item));
                return false;
            }
            appendRangeUtf8(*text, first, last);
        } else if (characters.size() == 1 && trimmed.isValidUtf8()) {
            appendUtf8(*text, char32_t(characters.front()));
        } else {
            report(input.name, at, true,
                QStringLiteral("'%1' is no character and no range U+XXXX-U+YYYY").arg(item));
            return false;
        }
    }
    return true;
}

// Scans one input into uses; false after reporting why it could not be read or decoded.
bool scan(const Input& input, SourceSyntax syntax, SourceEncoding encoding,
    ExecutionCharset charset, bool ascii, CharacterUses& uses, InputLiterals* literals,
    const QByteArrayList& skipCalls, const QByteArrayList& keys)
{
    if (input.isText || input.isCharsetFile) {
        QByteArray read;
        if (input.isCharsetFile && !readCharsetFile(input, &read))
            return false;
        const QByteArray& text = input.isCharsetFile ? read : input.text;
        SourceScanner scanner(SourceSyntax::AllText, SourceEncoding::Utf8, uses, ascii);
        if (literals)
            scanner.tellLiterals(*literals);
        if (scanner.feed(text.constData(), text.size()) && scanner.finish())
            return true;
        report(input.name, scanner.errorPosition(), true, scanner.error());
        return false;
    }
    if (const TranslationKind kind = input.translationKind(); kind != TranslationKind::None)
        return scanTranslations(input, kind, ascii, uses, literals, keys);
    int fd = STDIN_FILENO;
    if (!input.path.isEmpty()) {
        fd = ::open(input.path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error(QStringLiteral("cannot read %1: %2").arg(quoted(input.path), systemError(errno)));
            return false;
        }
    }
    // A C file that holds a font's data (an output of this program's, or of another converter's)
    // holds the glyphs, not the firmware's strings: it is left out.
    if (syntax == SourceSyntax::CLiterals && fd != STDIN_FILENO && !input.readWhole) {
        if (const char* kind = fontDataIn(fd)) {
            ::close(fd);
            // Said, since a file may hold the firmware's strings beside a font's data (a
            // project's include reads it all the same).
            print(stderr,
                input.name + ": warning: it holds " + kind
                    + ", whose strings are no firmware's: it is not read\n");
            return true;
        }
    }
    WarningReport warnings(input.name);
    // Where the strings are measured or drawn, a regular file (never a pipe, whose reader could
    // wait on it for ever) is scanned ahead on a second core.
    struct stat status {
    };
    const bool ahead = literals && literals->wantsCharacters() && fd != STDIN_FILENO
        && coresToRunOn() >= 2 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    std::optional<ScanRecord> record;
    if (ahead)
        record.emplace(uses, *literals, warnings);
    SourceScanner scanner(
        syntax, encoding, record ? static_cast<CharacterSink&>(*record) : uses, ascii);
    scanner.setExecutionCharset(charset);
    if (syntax == SourceSyntax::CLiterals) {
        scanner.setSkippedCalls(skipCalls);
        std::vector<LineRange> skipped = input.skippedLines;
        if (fd != STDIN_FILENO) {
            const std::vector<LineRange> marked = linesMarkedNotShown(fd);
            skipped.insert(skipped.end(), marked.begin(), marked.end());
        }
        scanner.setSkippedLines(std::move(skipped));
    }
    if (record) {
        scanner.tellLiterals(*record);
        scanner.tellWarnings(*record);
    } else {
        if (literals)
            scanner.tellLiterals(*literals);
        scanner.tellWarnings(warnings);
    }
    bool ok = true;
    bool decoded = true;
    const int failure = record
        ? scanAhead(fd, scanner, *record, uses, *literals, warnings, &decoded)
        : scanBlocks(fd, scanner, &decoded, [literals](bool) {
              flushMessages();
              return !(literals && literals->enough());
          });
    if (failure != 0) {
        error(QStringLiteral("cannot read %1: %2")
                  .arg(input.path.isEmpty() ? QStringLiteral("standard input") : quoted(input.path),
                      systemError(failure)));
        ok = false;
    }
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (ok && !decoded) {
        QString message = scanner.error();
        // The advice only for a file that holds no UTF-8 character before its first bad byte.
        if (encoding == SourceEncoding::Utf8 && !scanner.decodedBeyondAscii()
            && readsAsGbk(input, syntax))
            message += QStringLiteral("; the file reads whole as GBK: give --encoding gbk");
        report(input.name, scanner.errorPosition(), true, message);
    }
    return ok && decoded;
}

// Of each whole set, the characters that the font lacks, and those whose glyph has no dot, each
// counted in one warning that names the first few.
void reportCounted(const GlyphOptions& options, const GlyphSelection& selection,
    const CharacterUses& uses, const QString& font)
{
    std::vector<int> all(options.inputs.size(), 0);
    for (const CharacterUses::Use& use : uses.uses())
        ++all[std::size_t(use.source)];
    for (std::size_t source = 0; source < options.inputs.size(); ++source) {
        for (const bool blank : { false, true }) {
            const std::vector<CharacterUses::Use>& told
                = blank ? selection.blank : selection.lacking;
            QStringList named;
            int count = 0;
            for (const CharacterUses::Use& use : told) {
                if (std::size_t(use.source) != source)
                    continue;
                if (++count <= 8)
                    named << characterName(use.character);
            }
            if (count == 0)
                continue;
            QString message
                = QStringLiteral("%1: %2 of its %3 characters %4 in %5: %6")
                      .arg(QString::fromUtf8(options.inputs[source].name))
                      .arg(count)
                      .arg(std::max<qsizetype>(all[source], options.inputs[source].setSize))
                      .arg(blank ? QStringLiteral("have a glyph without a dot")
                                 : QStringLiteral("have no glyph"),
                          font, named.join(QStringLiteral(", ")));
            if (count > named.size())
                message += QStringLiteral(" and %1 more").arg(count - named.size());
            warning(blank ? message : message + QStringLiteral("; they are left out"));
        }
    }
}

} // namespace

bool scanInputs(const GlyphOptions& options, CharacterUses& uses, InputLiterals* literals)
{
    bool scanned = true;
    for (std::size_t i = 0; i < options.inputs.size(); ++i) {
        uses.setSource(int(i));
        if (literals)
            literals->setSource(int(i));
        const Input& input = options.inputs[i];
        const SourceSyntax syntax = input.isCSource() && !options.allText ? SourceSyntax::CLiterals
                                                                          : SourceSyntax::AllText;
        // A list of glyphs is taken whole, its printable ASCII too.
        scanned
            = scan(input, syntax, options.encoding, options.charset, options.ascii || input.isRange,
                  uses, literals, options.skipCalls, options.keys)
            && scanned;
    }
    if (literals)
        literals->finish();
    return scanned;
}

std::optional<SelectedGlyphs> selectFromInputs(const GlyphOptions& options, InputLiterals* literals)
{
    SelectedGlyphs glyphs;
    if (!(glyphs.font = loadFont(options)))
        return std::nullopt;
    QByteArray asciiPath;
    if (takesAscii(options) && !(glyphs.ascii = loadAsciiFont(options, *glyphs.font, &asciiPath)))
        return std::nullopt;
    glyphs.asciiFromFont = glyphs.ascii && asciiPath.isEmpty();
    glyphs.asciiPath = asciiPath;
    if (!outputIsNoInput(options.output, options.inputs, fontPaths(options) << asciiPath))
        return std::nullopt;
    CharacterUses uses;
    const bool scanned = scanInputs(options, uses, literals);
    // The characters of a whole set that the font lacks are counted, unless --missing error was
    // given for them.
    std::vector<char> counted(options.inputs.size(), 0);
    for (std::size_t i = 0; i < options.inputs.size(); ++i) {
        counted[i] = options.inputs[i].isCharacterSet
            && !(options.missingGiven && options.missing == MissingGlyphs::Error);
    }
    glyphs.selection = selectGlyphs(uses.uses(), *glyphs.font, options.missing, glyphs.ascii.get(),
        options.gb2312Only, options.form, options.depth, counted);
    glyphs.uses = uses.uses();
    reportDiagnostics(options, glyphs.selection.diagnostics);
    reportCounted(options, glyphs.selection, uses, glyphs.font->name());
    if (!scanned || glyphs.selection.failed)
        return std::nullopt;
    return glyphs;
}

namespace
{

bool halfWidth(char32_t c, const FontSource* ascii) { return ascii && c >= 0x20 && c < 0x7F; }

} // namespace

std::vector<GlyphKerning> kerningOf(const FontSource& font, const FontSource* ascii,
    bool asciiFromFont, const std::vector<char32_t>& characters)
{
    if (!ascii || asciiFromFont)
        return font.kerning(characters);
    // The printable ASCII ones from the half-width font, the others from the font.
    return kerningWithin(characters, { &font, ascii },
        [&](std::size_t place) { return halfWidth(characters[place], ascii) ? 1 : 0; });
}

PairKerning lvglPairKerning(const FontSource& font, const FontSource* ascii, bool asciiFromFont,
    const std::vector<char32_t>& characters)
{
    std::vector<char32_t> glyphs;
    for (const char32_t c : characters) {
        if ((halfWidth(c, ascii) ? *ascii : font).hasGlyph(c))
            glyphs.push_back(c);
    }
    std::sort(glyphs.begin(), glyphs.end());
    const std::vector<GlyphKerning> pairs = kerningOf(font, ascii, asciiFromFont, glyphs);
    // A font built for LVGL gives LVGL's own values: taken as they are.
    std::vector<int> values;
    if (font.kernsAsLvgl() && (!ascii || asciiFromFont || ascii->kernsAsLvgl())) {
        for (const GlyphKerning& pair : pairs)
            values.push_back(int(std::lround(pair.dots * 16)));
    } else {
        values = lvglKerning16(pairs);
    }
    PairKerning kerning;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (values[i] != 0)
            kerning.insert(kerningPair(glyphs[pairs[i].left], glyphs[pairs[i].right]), values[i]);
    }
    return kerning;
}
