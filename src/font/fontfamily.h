// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A face that fontconfig finds for a family's name: its file and its index in the file.
struct FamilyFace {
    QByteArray path;
    int index = 0;
};

// The face of the family (its name as fontconfig takes it: "WenQuanYi Zen Hei", "DejaVu
// Sans:bold"), where fontconfig has that family itself; nothing, with why not in error, where it
// has none of that name (never the nearest family it would take instead) or cannot be asked. With
// a size in pixels, a family of bitmap strikes gives the file of its strike of that size, and
// where it has none, error names the sizes of all its strikes.
std::optional<FamilyFace> faceOfFamily(
    const QByteArray& name, QString* error, std::optional<int> pixels = std::nullopt);
