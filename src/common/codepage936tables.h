// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Code page 936 as Qt's "GBK" codec has it, read from the codec when the programs are built.

#include <QtGlobal>

constexpr int Cp936FirstLead = 0x81;
constexpr int Cp936Leads = 0xFE - 0x81 + 1;
constexpr int Cp936FirstTrail = 0x40;
constexpr int Cp936Trails = 0xFE - 0x40 + 1;
// No code for a character.
constexpr quint16 Cp936NoCode = 0xFFFF;

// The character of each double-byte code, lead by lead (0x81 to 0xFE) and trail by trail (0x40
// to 0xFE), 0 for an unassigned code and for the trail 0x7F.
extern const char16_t Cp936Characters[Cp936Leads * Cp936Trails];
// The code the codec gives each character of the Basic Multilingual Plane (a single byte below
// 0x100), or Cp936NoCode.
extern const quint16 Cp936Codes[0x10000];
