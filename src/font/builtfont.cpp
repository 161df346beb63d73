// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "builtfont.h"

#include "cheaderfont.h"
#include "flashfont.h"
#include "lvglbinfont.h"
#include "lvglcfont.h"
#include "u8g2font.h"
#include "vlwfont.h"

#include "common/charactername.h"
#include "common/codepage936.h"
#include "common/fontfiles.h"
#include "common/gb2312.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace
{

// The largest file read: far more than the glyphs of any screen's font take.
constexpr qsizetype LargestFile = 256 * 1024 * 1024;

// The kind of font the file at path begins as (none where it cannot be read).
BuiltKind builtKindOfFile(const QByteArray& path)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return BuiltKind::None;
    QString unused;
    const std::optional<QByteArray> head = readAndClose(fd, BuiltKindHead, &unused);
    return head ? builtKindOf(*head) : BuiltKind::None;
}

} // namespace

BuiltKind builtKindOf(QByteArrayView head)
{
    if (head.size() >= 8 && head.sliced(4, 4) == "head")
        return BuiltKind::LvglBin;
    if (head.size() >= 4 && head.first(4) == "HZKF")
        return BuiltKind::Flash;
    if (head.size() >= 8 && head[4] == 0 && head[5] == 0 && head[6] == 0
        && (head[7] == 11 || head[7] == 12))
        return BuiltKind::Vlw;
    const QByteArrayView start = head.first(std::min(head.size(), BuiltKindHead));
    if (start.contains("U8G2_FONT_SECTION(\""))
        return BuiltKind::U8g2;
    // A C font's large bitmap array may come first: its attribute tells it.
    if (start.contains("lv_font_fmt_txt_") || start.contains("LV_ATTRIBUTE_LARGE_CONST"))
        return BuiltKind::LvglC;
    if (madeByHzk16tool(start) && start.contains("_GLYPH_BYTES")
        && start.contains("_DECLARATIONS_ONLY"))
        return BuiltKind::CHeader;
    return BuiltKind::None;
}

bool madeByHzk16tool(QByteArrayView head)
{
    static const QRegularExpression made(QStringLiteral("Made by\\s+(?:\\*\\s+)?hzk16tool"));
    return head.contains("hzk16tool") && made.match(QString::fromLatin1(head)).hasMatch();
}

bool isBuiltFontFile(const QByteArray& path) { return builtKindOfFile(path) != BuiltKind::None; }

std::unique_ptr<BuiltFont> openBuiltFont(
    const QByteArray& path, const QString& name, QString* error, bool* notBuilt)
{
    const BuiltKind kind = builtKindOfFile(path);
    *notBuilt = kind == BuiltKind::None;
    if (*notBuilt)
        return nullptr;
    const int fd = openRegularFile(path);
    if (fd < 0) {
        *error = fontFileError(errno);
        return nullptr;
    }
    std::optional<QByteArray> bytes = readAndClose(fd, LargestFile, error);
    if (!bytes)
        return nullptr;
    switch (kind) {
    case BuiltKind::LvglBin:
        return LvglBinFont::read(std::move(*bytes), name, error);
    case BuiltKind::Vlw:
        return VlwFont::read(std::move(*bytes), name, error);
    case BuiltKind::U8g2:
        return U8g2Font::readArray(*bytes, name, error);
    case BuiltKind::LvglC:
        return LvglCFont::read(*bytes, name, error);
    case BuiltKind::CHeader:
        return CHeaderFont::read(*bytes, name, error);
    case BuiltKind::Flash:
        return FlashFont::read(std::move(*bytes), name, error);
    case BuiltKind::None:
        break;
    }
    return nullptr;
}

QString BuiltFont::name() const { return QStringLiteral("the font file '%1'").arg(m_name); }

std::optional<InternalCode> BuiltFont::codeOf(char32_t character) const
{
    if (const std::optional<InternalCode> code = doubleByteCodeOf(character))
        return code;
    return gb2312CodeOf(character);
}

FontSource::Glyph BuiltFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    const Inked inked = inkedGlyph(character, code);
    if (!inked.glyph)
        return { std::nullopt, inked.message, {} };
    const InkedGlyph& g = *inked.glyph;
    GlyphBitmap cell(m_cell);
    bool cut = false;
    const int top = m_ascent - g.bottom - g.ink.height();
    for (int row = 0; row < g.ink.height(); ++row) {
        for (int column = 0; column < g.ink.width(); ++column) {
            if (!g.ink.at(row, column))
                continue;
            const int y = top + row;
            const int x = g.left + column;
            if (x < 0 || y < 0 || x >= m_cell.width || y >= m_cell.height)
                cut = true;
            else
                cell.set(y, x);
        }
    }
    Glyph found { cell, {}, {} };
    if (cut) {
        found.warning = QStringLiteral("the glyph of %1 in %2 passes the %3 x %4 cell; it is cut")
                            .arg(characterName(character, code), name())
                            .arg(m_cell.width)
                            .arg(m_cell.height);
    }
    return found;
}

std::unique_ptr<FontSource> BuiltFont::halfWidth() const
{
    std::unique_ptr<BuiltFont> half = copy();
    half->m_cell.width = std::max(1, m_cell.width / 2);
    return half;
}

void BuiltFont::setLine(const QString& name, int size, int ascent, int descent)
{
    m_name = name;
    m_ascent = ascent;
    m_descent = descent;
    m_cell = { size, std::max(1, ascent + descent) };
}

QString BuiltFont::missing(char32_t character, std::optional<InternalCode> code) const
{
    return QStringLiteral("%1 has no glyph of %2").arg(name(), characterName(character, code));
}

FontSource::Inked BuiltFont::damagedGlyph(
    char32_t character, std::optional<InternalCode> code) const
{
    return { std::nullopt,
        QStringLiteral("the glyph of %1 in %2 is damaged")
            .arg(characterName(character, code), name()) };
}
