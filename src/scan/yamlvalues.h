// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// The scalar values of a YAML file, read with yaml-cpp in a module of its own (modules/hzk16yaml.so
// beside the program), which is loaded only where a YAML file is read: so the other runs start
// without yaml-cpp. Its one function has a C interface, and throws nothing.

extern "C" {

// What is told: each value, as its UTF-8 text, the place of its first character (line and column
// from 1, the column in bytes) and its path (the keys of the mappings and the indices of the
// sequences it lies in, outermost first, each ended by a NUL; a key that is no scalar is empty);
// or what is wrong and where (line 0 where nowhere).
struct Hzk16YamlSink {
    void* context;
    void (*value)(void* context, const char* text, long size, long line, long column,
        const char* path, long pathSize);
    void (*error)(void* context, const char* message, long line, long column);
};

// Tells every scalar value of every document of the YAML text to the sink (a mapping's values and
// a sequence's items, never a key, nor anything inside a key that is a collection; an alias
// nothing again, since what its anchor gave was told once); 1 where it was read whole, 0 after
// telling what is wrong.
int hzk16_yaml_values(const char* data, long size, const Hzk16YamlSink* sink);
}
