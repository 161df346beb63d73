// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/lazylibrary.h"

#include <QTest>

#include <png.h>

class TestLazyLibrary : public QObject
{
    Q_OBJECT

private slots:
    void found();
    void missing();
};

// A function of a library found by its name, typed as its header declares it, and called.
void TestLazyLibrary::found()
{
    LazyLibrary library("libpng16.so.16");
    const auto version = LAZY_FUNCTION(library, png_access_version_number);
    QVERIFY(library.ok());
    QCOMPARE(version(), png_uint_32(PNG_LIBPNG_VER));
}

// A library or a function that is not there, in words that name it; nothing is called.
void TestLazyLibrary::missing()
{
    LazyLibrary absent("libhzk16-absent.so.1");
    QVERIFY(LAZY_FUNCTION(absent, png_access_version_number) == nullptr);
    QVERIFY(!absent.ok());
    QCOMPARE(absent.error(),
        QStringLiteral("cannot load libhzk16-absent.so.1: libhzk16-absent.so.1: cannot open "
                       "shared object file: No such file or directory"));

    LazyLibrary png("libpng16.so.16");
    QVERIFY(png.function<void (*)()>("hzk16_absent") == nullptr);
    QCOMPARE(png.error(), QStringLiteral("libpng16.so.16 has no hzk16_absent"));
}

QTEST_GUILESS_MAIN(TestLazyLibrary)
#include "tst_lazylibrary.moc"
