// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "output/outputfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void newAndReplacedFiles();
    void link();
    void failures_data();
    void failures();
    void failureHalfWay();
    void devices();
};

void TestOutputFile::newAndReplacedFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.h"));
    QString error;
    // A new file gets the permissions that the umask leaves, as with any program's output.
    const mode_t mask = ::umask(027);
    const bool created = replaceFile(QFile::encodeName(path), "first", &error);
    ::umask(mask);
    QVERIFY(created);
    QCOMPARE(contents(path), QByteArray("first"));
    struct stat status {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));

    // A file that was there keeps its permissions.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0604) == 0);
    QVERIFY(replaceFile(QFile::encodeName(path), "second", &error));
    QCOMPARE(contents(path), QByteArray("second"));
    QVERIFY(::stat(QFile::encodeName(path).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0604));
    QCOMPARE(entries(dir), QStringList { QStringLiteral("glyphs.h") });
}

void TestOutputFile::link()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("real"));
    const QString target = dir.filePath(QStringLiteral("real/glyphs.h"));
    const QString link = dir.filePath(QStringLiteral("glyphs.h"));
    write(target, "old");
    QVERIFY(QFile::link(target, link));
    QString error;
    QVERIFY(replaceFile(QFile::encodeName(link), "new", &error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("glyphs.h") });
}

void TestOutputFile::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such directory")
        << QStringLiteral("gone/glyphs.h") << QStringLiteral("No such file or directory");
    QTest::newRow("a file for a directory")
        << QStringLiteral("old/glyphs.h") << QStringLiteral("Not a directory");
    QTest::newRow("a directory") << QStringLiteral("directory") << QStringLiteral("Is a directory");
}

void TestOutputFile::failures()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("old")), "old");
    QDir(dir.path()).mkdir(QStringLiteral("directory"));
    QString reason;
    QVERIFY(!replaceFile(QFile::encodeName(dir.filePath(name)), "new", &reason));
    QCOMPARE(reason, error);
    QCOMPARE(entries(dir), (QStringList { QStringLiteral("directory"), QStringLiteral("old") }));
    QCOMPARE(contents(dir.filePath(QStringLiteral("old"))), QByteArray("old"));
}

// A write that fails half-way (here at the limit of a file's size, which binds root too) leaves
// the old file as it was and nothing beside it.
void TestOutputFile::failureHalfWay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.h"));
    write(path, "old");
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {
    };
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    struct rlimit limit = saved;
    limit.rlim_cur = 1000;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    QString reason;
    const bool replaced = replaceFile(QFile::encodeName(path), QByteArray(5000, 'x'), &reason);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!replaced);
    QCOMPARE(reason, QStringLiteral("the file size limit (ulimit -f) was reached"));
    QCOMPARE(contents(path), QByteArray("old"));
    QCOMPARE(entries(dir), QStringList { QStringLiteral("glyphs.h") });
}

// What is no regular file is written to as it is: a device is never replaced.
void TestOutputFile::devices()
{
    QString reason;
    QVERIFY(replaceFile("/dev/null", "data", &reason));
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
    QVERIFY(!replaceFile("/dev/full", "data", &reason));
    QCOMPARE(reason, QStringLiteral("No space left on device"));
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
