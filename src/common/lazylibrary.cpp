// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lazylibrary.h"

#include <dlfcn.h>

LazyLibrary::LazyLibrary(const char* soname)
    : m_soname(soname)
{
    m_handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = QStringLiteral("cannot load %1: %2")
                      .arg(QString::fromUtf8(soname), QString::fromLocal8Bit(::dlerror()));
}

void* LazyLibrary::find(const char* name)
{
    if (!m_handle)
        return nullptr;
    ::dlerror();
    void* found = ::dlsym(m_handle, name);
    if (!found && m_error.isEmpty())
        m_error = QStringLiteral("%1 has no %2")
                      .arg(QString::fromUtf8(m_soname), QString::fromUtf8(name));
    return found;
}
