// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QImage>

// The window's icon: 字 in yellow dots on a grid of blue ones inside a grey rim, 32 x 32 pixels in
// four colours of the 16-colour palette. Built from its pixels, so that showing it needs no image
// decoder. The icons installed for desktops are drawn from the same pixels.
QImage windowIconImage();
