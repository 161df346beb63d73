// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>

// A shared library that only some runs need (FreeType for a face, libpng for a picture), opened
// where it is first needed, so that the other runs start without loading it. It stays open for
// the rest of the run.
class LazyLibrary
{
public:
    // Opens the library of this name (its soname, libpng16.so.16).
    explicit LazyLibrary(const char* soname);

    // The function of this name, as the type F; null (and ok() false from then on) where the
    // library or the function is missing.
    template <typename F> F function(const char* name) { return reinterpret_cast<F>(find(name)); }

    // Whether the library and every function asked for were found; where not, the loader's
    // words.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    void* find(const char* name);

    QByteArray m_soname;
    void* m_handle = nullptr;
    QString m_error;
};

// The function of a library's header of the same name, typed as the header declares it.
#define LAZY_FUNCTION(library, name) (library).function<decltype(&name)>(#name)
