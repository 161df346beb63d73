// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontfamily.h"

#include "common/lazylibrary.h"

#include <fontconfig/fontconfig.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace
{

// fontconfig's functions, from the library loaded where a family is first asked for: a run that
// names none starts without it.
struct Fontconfig {
    decltype(&FcNameParse) nameParse;
    decltype(&FcConfigSubstitute) configSubstitute;
    decltype(&FcDefaultSubstitute) defaultSubstitute;
    decltype(&FcFontMatch) fontMatch;
    decltype(&FcPatternGetString) patternGetString;
    decltype(&FcPatternGetInteger) patternGetInteger;
    decltype(&FcPatternDestroy) patternDestroy;
    decltype(&FcPatternGetDouble) patternGetDouble;
    decltype(&FcPatternGetBool) patternGetBool;
    decltype(&FcPatternCreate) patternCreate;
    decltype(&FcPatternAddString) patternAddString;
    decltype(&FcObjectSetBuild) objectSetBuild;
    decltype(&FcObjectSetDestroy) objectSetDestroy;
    decltype(&FcFontList) fontList;
    decltype(&FcFontSetDestroy) fontSetDestroy;
};

const Fontconfig* loadFontconfig(QString* error)
{
    static LazyLibrary library("libfontconfig.so.1");
    static const Fontconfig functions {
        LAZY_FUNCTION(library, FcNameParse),
        LAZY_FUNCTION(library, FcConfigSubstitute),
        LAZY_FUNCTION(library, FcDefaultSubstitute),
        LAZY_FUNCTION(library, FcFontMatch),
        LAZY_FUNCTION(library, FcPatternGetString),
        LAZY_FUNCTION(library, FcPatternGetInteger),
        LAZY_FUNCTION(library, FcPatternDestroy),
        LAZY_FUNCTION(library, FcPatternGetDouble),
        LAZY_FUNCTION(library, FcPatternGetBool),
        LAZY_FUNCTION(library, FcPatternCreate),
        LAZY_FUNCTION(library, FcPatternAddString),
        LAZY_FUNCTION(library, FcObjectSetBuild),
        LAZY_FUNCTION(library, FcObjectSetDestroy),
        LAZY_FUNCTION(library, FcFontList),
        LAZY_FUNCTION(library, FcFontSetDestroy),
    };
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return &functions;
}

// The values of a string property of a pattern.
QStringList stringsOf(const Fontconfig& fc, FcPattern* pattern, const char* property)
{
    QStringList values;
    FcChar8* value = nullptr;
    for (int i = 0; fc.patternGetString(pattern, property, i, &value) == FcResultMatch; ++i)
        values << QString::fromUtf8(reinterpret_cast<const char*>(value));
    return values;
}

// A bitmap strike of a family: its size in pixels and its face.
struct Strike {
    int pixels = 0;
    FamilyFace face;
};

// The bitmap strikes of the family, in ascending order of their sizes (of one size, in order of
// their files).
std::vector<Strike> strikesOf(const Fontconfig& fc, const QString& family)
{
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(
        pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects
        = fc.objectSetBuild(FC_PIXEL_SIZE, FC_SCALABLE, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* faces = fc.fontList(nullptr, pattern, objects);
    fc.objectSetDestroy(objects);
    fc.patternDestroy(pattern);
    std::vector<Strike> strikes;
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        FcBool scalable = FcFalse;
        double pixels = 0;
        const QStringList files = stringsOf(fc, face, FC_FILE);
        int index = 0;
        fc.patternGetBool(face, FC_SCALABLE, 0, &scalable);
        fc.patternGetInteger(face, FC_INDEX, 0, &index);
        if (!scalable && !files.isEmpty()
            && fc.patternGetDouble(face, FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch)
            strikes.push_back({ int(pixels + 0.5), { files.front().toUtf8(), index } });
    }
    if (faces)
        fc.fontSetDestroy(faces);
    std::sort(strikes.begin(), strikes.end(), [](const Strike& a, const Strike& b) {
        return std::pair(a.pixels, a.face.path) < std::pair(b.pixels, b.face.path);
    });
    return strikes;
}

} // namespace

std::optional<FamilyFace> faceOfFamily(
    const QByteArray& name, QString* error, std::optional<int> pixels)
{
    const Fontconfig* fc = loadFontconfig(error);
    if (!fc)
        return std::nullopt;
    FcPattern* pattern = fc->nameParse(reinterpret_cast<const FcChar8*>(name.constData()));
    if (!pattern) {
        *error = QStringLiteral("fontconfig cannot read the name");
        return std::nullopt;
    }
    const QStringList asked = stringsOf(*fc, pattern, FC_FAMILY);
    fc->configSubstitute(nullptr, pattern, FcMatchPattern);
    fc->defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->fontMatch(nullptr, pattern, &result);
    fc->patternDestroy(pattern);
    if (!match) {
        *error = QStringLiteral("fontconfig has no face at all");
        return std::nullopt;
    }
    const QStringList families = stringsOf(*fc, match, FC_FAMILY);
    bool same = false;
    for (const QString& family : families) {
        for (const QString& wanted : asked)
            same = same || family.compare(wanted, Qt::CaseInsensitive) == 0;
    }
    const QStringList files = stringsOf(*fc, match, FC_FILE);
    int index = 0;
    fc->patternGetInteger(match, FC_INDEX, 0, &index);
    FcBool scalable = FcTrue;
    fc->patternGetBool(match, FC_SCALABLE, 0, &scalable);
    double matched = 0;
    const bool sized = fc->patternGetDouble(match, FC_PIXEL_SIZE, 0, &matched) == FcResultMatch;
    fc->patternDestroy(match);
    if (!same || files.isEmpty()) {
        *error = QStringLiteral("fontconfig has no family of that name (it would take %1 instead)")
                     .arg(families.value(0, QStringLiteral("none")));
        return std::nullopt;
    }
    // A family of strikes in files of their own (WenQuanYi Bitmap Song's of 12 to 16 pixels)
    // gives the one of the size.
    if (pixels && !scalable && sized && int(matched + 0.5) != *pixels) {
        QStringList sizes;
        for (const Strike& strike : strikesOf(*fc, families.front())) {
            if (strike.pixels == *pixels)
                return strike.face;
            if (!sizes.contains(QString::number(strike.pixels)))
                sizes << QString::number(strike.pixels);
        }
        *error = QStringLiteral(
            "the family %1 has no strike of %2 pixels; its strikes are of %3 pixels")
                     .arg(families.front())
                     .arg(*pixels)
                     .arg(sizes.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    return FamilyFace { files.front().toUtf8(), index };
}
