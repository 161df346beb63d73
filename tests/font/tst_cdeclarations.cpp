// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The declarations of C source as a font's reader takes them: the conditionals followed for the
// macros given and those the source defines (LVGL's version test among them), the values of
// initializers (designators, macros, casts, sums, addresses), and why a source cannot be read.

#include "font/cdeclarations.h"

#include <QTest>

namespace
{

// A value as the test writes it: a number, a name (&name too), or a list of them in braces, each
// item with its designator.
QByteArray shown(const CValue& value)
{
    switch (value.kind) {
    case CValue::Kind::Number:
        return QByteArray::number(value.number);
    case CValue::Kind::Name:
        return value.name;
    case CValue::Kind::List:
        break;
    }
    QByteArrayList items;
    for (const qint64 number : value.numbers)
        items << QByteArray::number(number);
    for (const CValue::Item& item : value.items)
        items << (item.field.isEmpty() ? QByteArray() : '.' + item.field + '=') + shown(item.value);
    return '{' + items.join(',') + '}';
}

} // namespace

class TestCDeclarations : public QObject
{
    Q_OBJECT

private slots:
    void declarations_data();
    void declarations();
    void failures_data();
    void failures();
};

void TestCDeclarations::declarations_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("declared");
    QTest::newRow("designators, comments, negatives and sums")
        << QByteArray("/* a { b } */ static const x_t a[] = {\n"
                      "    {.i = 0x1F, .j = -2}, // c = 1;\n"
                      "    {.i = 3 - 1 + 010, .j = 'q'},\n};\n")
        << QByteArray("a: static const x_t = {{.i=31,.j=-2},{.i=10,.j='q'}}");
    QTest::newRow("the branch of the version given, and the macros it defines")
        << QByteArray("#if V < 9\n#define END 1\n#elif V == 9 && !defined(NONE)\n#define END 0\n"
                      "#else\n#error \"no\"\n#endif\nint n = 7 - END;\n"
                      "#ifdef SIMPLE\nint s = 1;\n#else\nint s = 2;\n#endif\n")
        << QByteArray("n: int = 7|s: int = 1");
    QTest::newRow("LVGL's version test and a function-like macro") << QByteArray(
        "#define DECLARE(x) extern int x\nDECLARE(f)\n"
        "#if LV_VERSION_CHECK(9, 5, 0)\nint a = 1;\n#endif\n"
        "#if LV_VERSION_CHECK(9, 6, 0) || LV_VERSION_CHECK(10, 0, 0)\nint b = 1;\n"
        "#endif\n") << QByteArray("a: int = 1");
    QTest::newRow("addresses, casts, NULL, a macro's name and a spliced line")
        << QByteArray("#define LIST list_0\nconst f_t f = {\n    .dsc = &f_dsc, .ofs = NULL,\n"
                      "    .list = LIST, .p = (const void *)4, .q = (1 + 2), \\\n .r = 5u};\n")
        << QByteArray("f: const f_t = {.dsc=f_dsc,.ofs=0,.list=list_0,.p=4,.q=3,.r=5}");
    QTest::newRow("a function's body declares nothing")
        << QByteArray("static int g(int v) { int w = v; return w; }\nint h = 2;\n")
        << QByteArray("h: int = 2");
}

void TestCDeclarations::declarations()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, declared);
    const QHash<QByteArray, qint64> macros { { "V", 9 }, { "SIMPLE", 1 }, { "NULL", 0 },
        { "LVGL_VERSION_MAJOR", 9 }, { "LVGL_VERSION_MINOR", 5 } };
    QString error;
    const std::optional<CDeclarations> read = readCDeclarations(source, macros, &error);
    QVERIFY2(read, qPrintable(error));
    QByteArrayList found;
    for (const QByteArray& name : read->order) {
        const CDeclarations::Declaration& d = read->declarations.value(name);
        found << name + ": " + d.type + " = " + shown(d.value);
    }
    QCOMPARE(found.join('|'), declared);
}

void TestCDeclarations::failures_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("error");
    QTest::newRow("an #error reached")
        << QByteArray("int a = 1;\n#if V > 8\n#error \"too new\"\n#endif\n")
        << QStringLiteral("line 3: its #error stops the build: \"too new\"");
    QTest::newRow("an #if not ended") << QByteArray("#if 1\n#ifdef X\n#endif\nint a = 1;\n")
                                      << QStringLiteral("line 1: its #if is not ended");
    QTest::newRow("an #endif without an #if") << QByteArray(
        "int a;\n#endif\n") << QStringLiteral("line 2: it has an #endif without an #if");
    QTest::newRow("a conditional that is no expression")
        << QByteArray("\n#if V <\n#endif\n")
        << QStringLiteral("line 2: its conditional '#if V <' cannot be read");
    QTest::newRow("an initializer cut short")
        << QByteArray("int a[] = { 1, 2") << QStringLiteral("its declarations cannot be read as C");
    QTest::newRow("two names in one sum")
        << QByteArray("int a = b + c;") << QStringLiteral("its declarations cannot be read as C");
}

void TestCDeclarations::failures()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    QString why;
    QVERIFY(!readCDeclarations(source, { { "V", 9 } }, &why));
    QCOMPARE(why, error);
}

QTEST_GUILESS_MAIN(TestCDeclarations)
#include "tst_cdeclarations.moc"
