// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <cstddef>
#include <optional>
#include <vector>

// The whole character sets a font can hold besides the characters its strings use, for text that
// only the running firmware knows (a server's answer, a network's name): as the system's data has
// them, never typed in.
//  - gb2312: the 7445 characters of GB2312's grid (its 6763 hanzi and 682 others), as code page
//    936 maps them;
//  - gbk: every character of code page 936's double-byte codes, less the private use ones;
//  - big5: every character of Big5, as glibc's iconv maps it;
//  - common-3500, common-6500: the General Standard Chinese Characters of 2013, level 1 and levels
//    1 and 2 (Unihan's kTGH field);
//  - ascii: the printable ASCII characters, 0x20 to 0x7E.
enum class CharacterSet { Gb2312, Gbk, Big5, Common3500, Common6500, Ascii };

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// The set of that name, if any; the names, in the order above.
std::optional<CharacterSet> characterSetNamed(QByteArrayView name);
QByteArrayList characterSetNames();
// Its characters, in ascending order.
std::vector<char32_t> charactersOf(CharacterSet set);
