// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/types.h"
#include "lookup/fontfile.h"
#include "recordingview.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Writes a font file of the given size into dir whose byte at offset n is n mod 251, so every
// read can be checked against its offset.
void writeFontFile(const QTemporaryDir& dir, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype n = 0; n < size; ++n)
        bytes[n] = static_cast<char>(n % 251);
    QFile file(dir.filePath(QStringLiteral("hzk16")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), size);
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestFontFile : public QObject
{
    Q_OBJECT

private slots:
    void startAddress_data();
    void startAddress();
    void openFailures_data();
    void openFailures();
    void linkToAFileOpens();
    void opensNextToTheProgram();
    void neverOpensFromTheWorkingDirectory();
    void readsBytesAtTheirOffsets();
    void readPastEndFails();
    void closeIsIdempotent();
};

void TestFontFile::startAddress_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("caption");

    QTest::newRow("A1A1") << QStringLiteral("A1A1") << 0 << QStringLiteral("0H");
    QTest::newRow("B0A1") << QStringLiteral("B0A1") << 45120 << QStringLiteral("B040H");
    QTest::newRow("F7FE") << QStringLiteral("F7FE") << 261664 << QStringLiteral("3FE20H");
    QTest::newRow("F8A1") << QStringLiteral("F8A1") << 261696 << QStringLiteral("3FE40H");
    QTest::newRow("B040") << QStringLiteral("B040") << 42016 << QStringLiteral("A420H");
    QTest::newRow("8140") << QStringLiteral("8140") << -99360 << QStringLiteral("FFFE7BE0H");
    QTest::newRow("FEFE") << QStringLiteral("FEFE") << 282720 << QStringLiteral("45060H");
}

void TestFontFile::startAddress()
{
    QFETCH(QString, code);
    QFETCH(int, address);
    QFETCH(QString, caption);

    QCOMPARE(ComputeStartAddress(code), address);
    QCOMPARE(addressCaption(ComputeStartAddress(code)), caption);
}

void TestFontFile::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no file") << QStringLiteral("none");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("dangling link") << QStringLiteral("dangling");
    QTest::newRow("link to a directory") << QStringLiteral("linkToDirectory");
    QTest::newRow("unreadable file") << QStringLiteral("unreadable");
}

void TestFontFile::openFailures()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hzk16"));
    const QByteArray name = QFile::encodeName(path);
    int listening = -1;
    if (kind == u"directory") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hzk16")));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (kind == u"socket") {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (kind == u"dangling") {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    } else if (kind == u"linkToDirectory") {
        QVERIFY(QFile::link(dir.path(), path));
    } else if (kind == u"unreadable") {
        writeFontFile(dir, 1000);
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // The directory must let another user reach the file.
        QVERIFY(QFile::setPermissions(dir.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                | QFileDevice::ReadOther | QFileDevice::ExeOther));
    }
    const QStringList before = entries(dir);

    const auto tryOpen = [&dir] {
        RecordingView view;
        FontFile font(dir.path());
        const bool opened = font.OpenFontFile(view);
        return !opened && !font.isOpen()
            && view.calls
            == QStringList { QStringLiteral(
                "ShowMessage(不能打开“HZK16”，请确定它和本程序在同一路径下)") };
    };
    if (kind == u"unreadable" && ::geteuid() == 0) {
        // Root reads every file: try as the unprivileged user "nobody", in a child process.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool dropped
                = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped ? (tryOpen() ? 0 : 1) : 2);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    } else {
        QVERIFY(tryOpen());
    }
    QCOMPARE(entries(dir), before);
    if (listening >= 0)
        ::close(listening);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestFontFile::linkToAFileOpens()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    writeFontFile(elsewhere, 1000);
    QVERIFY(QFile::link(
        elsewhere.filePath(QStringLiteral("hzk16")), dir.filePath(QStringLiteral("hzk16"))));
    RecordingView view;
    FontFile font(dir.path());
    QVERIFY(font.OpenFontFile(view));
    QVERIFY(view.calls.isEmpty());
    QVERIFY(font.SeekGlyph(300));
    QCOMPARE(font.ReadByte(), std::optional<quint8>(300 % 251));
}

void TestFontFile::opensNextToTheProgram()
{
    FontFile font;
    QCOMPARE(font.path(),
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/hzk16")));
}

void TestFontFile::neverOpensFromTheWorkingDirectory()
{
    QTemporaryDir dir;
    writeFontFile(dir, 1000);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    RecordingView view;
    FontFile font { QString() };
    const bool opened = font.OpenFontFile(view);
    QDir::setCurrent(previous);
    QVERIFY(!opened);
    QCOMPARE(view.calls,
        QStringList {
            QStringLiteral("ShowMessage(不能打开“HZK16”，请确定它和本程序在同一路径下)") });
}

void TestFontFile::readsBytesAtTheirOffsets()
{
    QTemporaryDir dir;
    writeFontFile(dir, 1000);
    RecordingView view;
    FontFile font(dir.path());
    QVERIFY(font.OpenFontFile(view));
    QVERIFY(view.calls.isEmpty());

    // Every positioning starts afresh, wherever the last read left the file.
    for (const StartAddress address : { 500, 0, 998, 500 }) {
        QVERIFY(font.SeekGlyph(address));
        QCOMPARE(font.ReadByte(), std::optional<quint8>(address % 251));
        QCOMPARE(font.ReadByte(), std::optional<quint8>((address + 1) % 251));
    }
    QVERIFY(!font.SeekGlyph(-1));
    QVERIFY(!font.SeekGlyph(-99360));
}

void TestFontFile::readPastEndFails()
{
    // 87 whole zones: F7FE is the last record, and F8A1 starts exactly at the end.
    QTemporaryDir dir;
    writeFontFile(dir, 87 * 94 * 32);
    RecordingView view;
    FontFile font(dir.path());
    QVERIFY(font.OpenFontFile(view));

    QVERIFY(font.SeekGlyph(ComputeStartAddress(u"F8A1")));
    QCOMPARE(font.ReadByte(), std::nullopt);
    QVERIFY(font.SeekGlyph(ComputeStartAddress(u"FEFE")));
    QCOMPARE(font.ReadByte(), std::nullopt);

    QVERIFY(font.SeekGlyph(ComputeStartAddress(u"F7FE")));
    for (int i = 0; i < 32; ++i)
        QVERIFY(font.ReadByte().has_value());
    QCOMPARE(font.ReadByte(), std::nullopt);
}

void TestFontFile::closeIsIdempotent()
{
    QTemporaryDir dir;
    writeFontFile(dir, 0); // an empty file opens; every read from it fails
    RecordingView view;
    FontFile font(dir.path());
    QVERIFY(font.OpenFontFile(view));
    QVERIFY(view.calls.isEmpty());
    QVERIFY(font.SeekGlyph(0));
    QCOMPARE(font.ReadByte(), std::nullopt);
    font.CloseFontFile();
    QVERIFY(!font.isOpen());
    font.CloseFontFile();
    QVERIFY(!font.isOpen());
    QVERIFY(!font.SeekGlyph(0));
}

QTEST_GUILESS_MAIN(TestFontFile)
#include "tst_fontfile.moc"
