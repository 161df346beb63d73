// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inputs.h"

#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
#include "font/fontfile.h"
#include "font/fontimage.h"
#include "font/hzkfont.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

QByteArray fontPath(const std::optional<QByteArray>& given)
{
    return given ? *given : fontFileBesideProgram();
}

namespace
{

// The file that the option names, or the one beside the program (path); what names it in messages.
std::optional<FontImage> load(
    const QByteArray& path, const QString& what, const QString& option, qsizetype limit)
{
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the %1 with %2")
                  .arg(what, option));
        return std::nullopt;
    }
    QString reason;
    std::optional<FontImage> image = FontImage::load(path, &reason, limit);
    if (!image)
        error(QStringLiteral("cannot read the %1 %2: %3").arg(what, quoted(path), reason));
    return image;
}

} // namespace

std::unique_ptr<FontSource> loadFont(const std::optional<QByteArray>& given)
{
    const QByteArray path = fontPath(given);
    std::optional<FontImage> image
        = load(path, QStringLiteral("font file"), QStringLiteral("--font"), FontTableBytes);
    if (!image)
        return nullptr;
    return std::make_unique<HzkFont>(std::move(*image), bytesText(path));
}

std::unique_ptr<FontSource> loadAsciiFont(const std::optional<QByteArray>& given, QByteArray* path)
{
    *path = given ? *given : asciiFontFileBesideProgram();
    std::optional<FontImage> image = load(
        *path, QStringLiteral("ASCII font file"), QStringLiteral("--ascii-font"), AsciiTableBytes);
    if (!image)
        return nullptr;
    return std::make_unique<HzkFont>(std::move(*image), bytesText(*path), HzkFont::Table::Bytes);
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

private:
    const QByteArray& m_name;
};

// Scans one input into uses; false after reporting why it could not be read or decoded.
bool scan(const Input& input, SourceSyntax syntax, SourceEncoding encoding, bool ascii,
    CharacterUses& uses, LiteralSink* literals)
{
    if (input.isText) {
        SourceScanner scanner(SourceSyntax::AllText, SourceEncoding::Utf8, uses, ascii);
        if (literals)
            scanner.tellLiterals(*literals);
        if (scanner.feed(input.text.constData(), input.text.size()) && scanner.finish())
            return true;
        report(input.name, scanner.errorPosition(), true, scanner.error());
        return false;
    }
    int fd = STDIN_FILENO;
    if (!input.path.isEmpty()) {
        fd = ::open(input.path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error(QStringLiteral("cannot read %1: %2").arg(quoted(input.path), systemError(errno)));
            return false;
        }
    }
    SourceScanner scanner(syntax, encoding, uses, ascii);
    if (literals)
        scanner.tellLiterals(*literals);
    WarningReport warnings(input.name);
    scanner.tellWarnings(warnings);
    static char block[1 << 16];
    bool ok = true;
    bool decoded = true;
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error(QStringLiteral("cannot read %1: %2")
                      .arg(input.path.isEmpty() ? QStringLiteral("standard input")
                                                : quoted(input.path),
                          systemError(errno)));
            ok = false;
            break;
        }
        if (got == 0) {
            decoded = scanner.finish();
            break;
        }
        if (!scanner.feed(block, got)) {
            decoded = false;
            break;
        }
    }
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (ok && !decoded)
        report(input.name, scanner.errorPosition(), true, scanner.error());
    return ok && decoded;
}

} // namespace

bool scanInputs(const GlyphOptions& options, CharacterUses& uses, LiteralSink* literals,
    const std::function<void(int)>& startingInput)
{
    bool scanned = true;
    for (std::size_t i = 0; i < options.inputs.size(); ++i) {
        uses.setSource(int(i));
        if (startingInput)
            startingInput(int(i));
        const Input& input = options.inputs[i];
        const SourceSyntax syntax = input.isCSource() && !options.allText ? SourceSyntax::CLiterals
                                                                          : SourceSyntax::AllText;
        scanned = scan(input, syntax, options.encoding, options.ascii, uses, literals) && scanned;
    }
    return scanned;
}

std::optional<SelectedGlyphs> selectFromInputs(const GlyphOptions& options)
{
    SelectedGlyphs glyphs;
    if (!(glyphs.font = loadFont(options.font)))
        return std::nullopt;
    QByteArray asciiPath;
    if (options.ascii && !(glyphs.ascii = loadAsciiFont(options.asciiFont, &asciiPath)))
        return std::nullopt;
    if (!outputIsNoInput(options.output, options.inputs, { fontPath(options.font), asciiPath }))
        return std::nullopt;
    CharacterUses uses;
    const bool scanned = scanInputs(options, uses);
    glyphs.selection = selectGlyphs(uses.uses(), *glyphs.font, options.missing, glyphs.ascii.get());
    reportDiagnostics(options, glyphs.selection.diagnostics);
    if (!scanned || glyphs.selection.failed)
        return std::nullopt;
    return glyphs;
}
