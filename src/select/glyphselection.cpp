// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphselection.h"

#include "common/charactername.h"
#include "common/cores.h"
#include "common/gb2312.h"
#include "font/fontsource.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <thread>

void CharacterUses::found(char32_t character, SourcePosition position)
{
    quint64& word = m_seen[character / 64];
    const quint64 bit = quint64(1) << (character % 64);
    if (word & bit)
        return;
    word |= bit;
    m_index.insert(character, m_uses.size());
    m_uses.push_back(Use { character, m_source, position });
}

std::optional<CharacterUses::Use> CharacterUses::firstUse(char32_t character) const
{
    const auto found = m_index.constFind(character);
    if (found == m_index.cend())
        return std::nullopt;
    return m_uses[*found];
}

std::optional<QString> withoutCode(
    char32_t character, std::optional<InternalCode> code, const FontSource& font)
{
    if (code || font.keyedByCode() || character < 0x80)
        return std::nullopt;
    return QStringLiteral("%1 has no %2 code")
        .arg(characterName(character), QString::fromUtf8(font.codeName()));
}

namespace
{

class Selector
{
public:
    Selector(MissingGlyphs missing, GlyphSelection& selection, int depth,
        const std::vector<char>& counted)
        : m_missing(missing)
        , m_selection(selection)
        , m_depth(depth)
        , m_counted(counted)
    {
    }

    // The use's glyph from the source into glyphs, or what is wrong with it.
    void take(const CharacterUses::Use& use, const FontSource& source,
        std::optional<InternalCode> code, std::vector<SelectedGlyph>& glyphs, GlyphForm form)
    {
        if (form == GlyphForm::Inked) {
            takeInked(use, source, code, glyphs);
            return;
        }
        if (const std::optional<QString> missing = withoutCode(use.character, code, source)) {
            report(use, true, *missing);
            return;
        }
        const FontSource::Glyph found = source.glyph(use.character, code);
        if (!found.bitmap) {
            report(use, true, found.message);
            return;
        }
        if (!found.warning.isEmpty())
            report(use, false, found.warning);
        if (!found.blankTold)
            reportBlank(use, source, code, found.bitmap->isBlank());
        glyphs.push_back(
            { code ? *code : InternalCode(use.character), use.character, *found.bitmap, {} });
    }

private:
    void takeInked(const CharacterUses::Use& use, const FontSource& source,
        std::optional<InternalCode> code, std::vector<SelectedGlyph>& glyphs)
    {
        FontSource::Inked found = source.inkedGlyph(use.character, code, m_depth);
        if (!found.glyph) {
            report(use, true, found.message);
            return;
        }
        if (!found.warning.isEmpty())
            report(use, false, found.warning);
        if (!found.blankTold)
            reportBlank(use, source, code, found.glyph->ink.isBlank());
        glyphs.push_back({ code ? *code : InternalCode(use.character), use.character, {},
            std::move(found.glyph) });
    }

    void reportBlank(const CharacterUses::Use& use, const FontSource& source,
        std::optional<InternalCode> code, bool blank)
    {
        if (drawnWithInk(use.character) && blank && isCounted(use)) {
            m_selection.blank.push_back(use);
            return;
        }
        if (drawnWithInk(use.character) && blank) {
            report(use, false,
                QStringLiteral("the glyph of %1 in %2 has no dot")
                    .arg(characterName(use.character, code), source.name()));
        }
    }

    bool isCounted(const CharacterUses::Use& use) const
    {
        return std::size_t(use.source) < m_counted.size() && m_counted[std::size_t(use.source)];
    }

    void report(const CharacterUses::Use& use, bool missing, const QString& message)
    {
        if (missing && isCounted(use)) {
            m_selection.lacking.push_back(use);
            return;
        }
        const bool error = missing && m_missing == MissingGlyphs::Error;
        const QString left = missing && !error ? QStringLiteral("; it is left out") : QString();
        m_selection.diagnostics.push_back(Diagnostic {
            error ? Diagnostic::Severity::Error : Diagnostic::Severity::Warning,
            use.source,
            use.position,
            message + left,
        });
        m_selection.failed = m_selection.failed || error;
    }

    MissingGlyphs m_missing;
    GlyphSelection& m_selection;
    int m_depth = 1;
    const std::vector<char>& m_counted;
};

void sortByCode(std::vector<SelectedGlyph>& glyphs)
{
    std::stable_sort(glyphs.begin(), glyphs.end(),
        [](const SelectedGlyph& a, const SelectedGlyph& b) { return a.code < b.code; });
}

} // namespace

namespace
{

// The glyphs of a run of uses, unsorted, with what is wrong with them in the order of the uses.
GlyphSelection selectRun(std::span<const CharacterUses::Use> uses, const FontSource& font,
    MissingGlyphs missing, const FontSource* ascii, bool gb2312Only, GlyphForm form, int depth,
    const std::vector<char>& counted)
{
    GlyphSelection selection;
    Selector selector(missing, selection, depth, counted);
    for (const CharacterUses::Use& use : uses) {
        if (use.character >= 0x80)
            selector.take(use, font,
                gb2312Only ? gridCodeOf(use.character) : font.codeOf(use.character),
                selection.glyphs, form);
        else if (ascii && use.character >= 0x20 && use.character <= 0x7E)
            selector.take(use, *ascii, std::nullopt, selection.ascii, form);
    }
    return selection;
}

// The fewest glyphs worth a thread of their own.
constexpr std::size_t GlyphsPerThread = 256;

} // namespace

GlyphSelection selectGlyphs(const std::vector<CharacterUses::Use>& uses, const FontSource& font,
    MissingGlyphs missing, const FontSource* ascii, bool gb2312Only, GlyphForm form, int depth,
    const std::vector<char>& counted)
{
    // Many glyphs are drawn on every core, each thread from replicas of the fonts that it makes
    // itself, in runs of the uses whose selections are joined in their order: the same as drawn
    // on one. A run whose thread could not make its replicas is drawn here afterwards.
    const std::size_t threads = uses.size() < 2 * GlyphsPerThread
        ? 1
        : std::min<std::size_t>(std::size_t(coresToRunOn()), uses.size() / GlyphsPerThread);
    std::vector<GlyphSelection> runs(threads);
    std::vector<char> drawn(threads, 0);
    const auto run = [&](std::size_t i, const FontSource& runFont, const FontSource* runAscii) {
        const std::size_t begin = uses.size() * i / threads;
        const std::size_t end = uses.size() * (i + 1) / threads;
        runs[i] = selectRun(std::span(uses).subspan(begin, end - begin), runFont, missing, runAscii,
            gb2312Only, form, depth, counted);
        drawn[i] = 1;
    };
    {
        std::vector<std::jthread> others;
        for (std::size_t i = 1; i < threads; ++i) {
            others.emplace_back([&, i] {
                const std::unique_ptr<FontSource> own = font.replica();
                const std::unique_ptr<FontSource> ownAscii = ascii ? ascii->replica() : nullptr;
                if (own && (!ascii || ownAscii))
                    run(i, *own, ownAscii.get());
            });
        }
        run(0, font, ascii);
    }
    for (std::size_t i = 1; i < threads; ++i) {
        if (!drawn[i])
            run(i, font, ascii);
    }
    GlyphSelection selection = std::move(runs.front());
    for (std::size_t i = 1; i < threads; ++i) {
        GlyphSelection& next = runs[i];
        std::move(next.glyphs.begin(), next.glyphs.end(), std::back_inserter(selection.glyphs));
        std::move(next.ascii.begin(), next.ascii.end(), std::back_inserter(selection.ascii));
        std::move(next.diagnostics.begin(), next.diagnostics.end(),
            std::back_inserter(selection.diagnostics));
        std::move(next.lacking.begin(), next.lacking.end(), std::back_inserter(selection.lacking));
        std::move(next.blank.begin(), next.blank.end(), std::back_inserter(selection.blank));
        selection.failed = selection.failed || next.failed;
    }
    sortByCode(selection.glyphs);
    sortByCode(selection.ascii);
    return selection;
}

std::optional<GlyphLine> givenLine(const FontSource& font, GlyphForm form, bool faceLines)
{
    if (form == GlyphForm::Cell || !font.drawsOutlines())
        return GlyphLine { font.baseline(), font.cell().height - font.baseline() };
    if (faceLines)
        return font.ownLine();
    return std::nullopt;
}

GlyphLine lineOfBoxes(const GlyphLineOfBoxes& boxes, const FontSource& font)
{
    return boxes.line().height() > 0 ? boxes.line() : font.ownLine();
}

GlyphLine lineOf(
    const GlyphSelection& selection, const FontSource& font, GlyphForm form, bool faceLines)
{
    if (const std::optional<GlyphLine> given = givenLine(font, form, faceLines))
        return *given;
    GlyphLineOfBoxes boxes;
    for (const std::vector<SelectedGlyph>* glyphs : { &selection.ascii, &selection.glyphs }) {
        for (const SelectedGlyph& glyph : *glyphs) {
            if (glyph.inked)
                boxes.take(*glyph.inked);
        }
    }
    return lineOfBoxes(boxes, font);
}
