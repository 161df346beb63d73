// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"
#include "gb2312.h"
#include "listing.h"
#include "messageboxanswerer.h"
#include "selfstatus.h"
#include "typing.h"
#include "window/form1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <sys/stat.h>

namespace
{

const QString FontFileName = QStringLiteral("hzk16");
const qint64 AddressOfAh = 45120;

QByteArray generatedFont()
{
    QFile file(QStringLiteral(FONT_DIR "/hzk16"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The assembler listing of a record, lines apart as the box shows them.
QString asmListing(const QByteArray& record)
{
    return expectedListing(record, QStringLiteral("%1H"), 8)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

timespec modificationTime(const QString& path)
{
    struct stat status {
    };
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mtim;
}

// The resident memory once the allocator has handed back what it keeps free.
qint64 residentKilobytes()
{
    ::malloc_trim(0);
    return statusKilobytes("VmRSS");
}

qsizetype openDescriptors() { return openDescriptorTargets().size(); }

} // namespace

class TestFontFileChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changedWhileOpen_data();
    void changedWhileOpen();
    void fontFileIsNeverWritten();
    void tenThousandLookUps();

private:
    void lookUp(const QString& character);
    QString shownAsm() const
    {
        return form->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText();
    }

    QByteArray font;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Form1> form;
    QLineEdit* text1 = nullptr;
};

void TestFontFileChanges::init()
{
    font = generatedFont();
    QCOMPARE(font.size(), 282752);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(writeFile(dir->filePath(FontFileName), font));
    form = std::make_unique<Form1>(dir->path());
    QVERIFY(form->fontFileOpened());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void TestFontFileChanges::cleanup()
{
    form.reset();
    dir.reset();
}

void TestFontFileChanges::lookUp(const QString& character)
{
    text1->selectAll();
    typeText(text1, character);
    QTest::keyClick(text1, Qt::Key_Return);
    // What the look-up posted (repaints among it) is handled before the next key, as the
    // program's event loop does between key presses.
    QCoreApplication::processEvents();
}

void TestFontFileChanges::changedWhileOpen_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("entries"); // of the look-up of 啊 after the change
    QTest::addColumn<bool>("sameBytes"); // as the original record
    QTest::addColumn<bool>("message");

    QTest::newRow("truncated into the record") << QStringLiteral("truncate5") << 5 << true << true;
    QTest::newRow("truncated to nothing") << QStringLiteral("truncate0") << 0 << true << true;
    QTest::newRow("rewritten in place") << QStringLiteral("rewrite") << 32 << false << false;
    QTest::newRow("replaced by another file") << QStringLiteral("replace") << 32 << true << false;
    QTest::newRow("deleted") << QStringLiteral("delete") << 32 << true << false;
}

void TestFontFileChanges::changedWhileOpen()
{
    QFETCH(QString, change);
    QFETCH(int, entries);
    QFETCH(bool, sameBytes);
    QFETCH(bool, message);

    const QString path = dir->filePath(FontFileName);
    const QByteArray record = font.mid(AddressOfAh, 32);
    lookUp(QStringLiteral("啊"));
    QCOMPARE(shownAsm(), asmListing(record));

    const QByteArray other(font.size(), '\x5A');
    if (change == u"truncate5") {
        QVERIFY(QFile::resize(path, AddressOfAh + 5));
    } else if (change == u"truncate0") {
        QVERIFY(QFile::resize(path, 0));
    } else if (change == u"rewrite") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(AddressOfAh));
        QCOMPARE(file.write(other.first(32)), 32);
    } else if (change == u"replace") {
        QVERIFY(writeFile(path + QStringLiteral(".new"), other));
        QCOMPARE(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                     QFile::encodeName(path).constData()),
            0);
    } else if (change == u"delete") {
        QVERIFY(QFile::remove(path));
    }

    MessageBoxAnswerer answerer;
    lookUp(QStringLiteral("啊"));
    const QByteArray expected = (sameBytes ? record : other.first(32)).first(entries);
    QCOMPARE(shownAsm(), asmListing(expected));
    QCOMPARE(answerer.texts(),
        message ? QStringList { QStringLiteral("你所查得字在UCDOS的HZK16中没有收录") }
                : QStringList());
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("B040H"));

    // The window stays usable: the first record still reads where the file still has it.
    lookUp(QStringLiteral("\u3000"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("0H"));
}

void TestFontFileChanges::fontFileIsNeverWritten()
{
    const QString path = dir->filePath(FontFileName);
    const QByteArray before = QCryptographicHash::hash(font, QCryptographicHash::Sha256);
    const timespec modified = modificationTime(path);
    MessageBoxAnswerer answerer;
    for (const QString& character : { QStringLiteral("啊"), QStringLiteral("丂"),
             QStringLiteral("\u3000"), characterOf(0xF8A1), characterOf(0xB040) })
        lookUp(character);
    // 丂 lies before the file, B040 outside the table; F8A1 is a blank record of this file.
    QCOMPARE(answerer.seen.size(), 2);
    QVERIFY(form->close());
    form.reset();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
    const timespec after = modificationTime(path);
    QCOMPARE(after.tv_sec, modified.tv_sec);
    QCOMPARE(after.tv_nsec, modified.tv_nsec);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { FontFileName });
}

void TestFontFileChanges::tenThousandLookUps()
{
    const QList<quint16> codes = gb2312Codes();
    QCOMPARE(codes.size(), 7445);
    QStringList characters;
    for (const quint16 code : codes)
        characters << characterOf(code);

    const auto run = [&](int first, int count) {
        for (int n = first; n < first + count; ++n) {
            const int index = n % characters.size();
            lookUp(characters[index]);
            if (n % 997 == 0) {
                const quint16 code = codes[index];
                const int address = (((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)) * 32;
                QCOMPARE(shownAsm(), asmListing(font.mid(address, 32)));
            }
        }
    };
    // A first round over the whole table fills the caches of the input field's font; the second
    // one, which takes the count past 10000, must not need more memory.
    MessageBoxAnswerer answerer;
    run(0, characters.size());
    const qint64 memory = residentKilobytes();
    const qsizetype descriptors = openDescriptors();
    run(characters.size(), characters.size());
    qInfo("after %lld look-ups: %lld kB resident, %lld descriptors; after %lld: %lld kB, %lld",
        static_cast<long long>(characters.size()), static_cast<long long>(memory),
        static_cast<long long>(descriptors), static_cast<long long>(2 * characters.size()),
        static_cast<long long>(residentKilobytes()), static_cast<long long>(openDescriptors()));
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(openDescriptors(), descriptors);
#if !defined(__SANITIZE_ADDRESS__)
    // Memory stays flat (the sanitizer build holds freed memory back on purpose).
    QVERIFY2(residentKilobytes() - memory < 512,
        qPrintable(QStringLiteral("%1 kB, then %2 kB").arg(memory).arg(residentKilobytes())));
#else
    Q_UNUSED(memory);
#endif
}

QTEST_MAIN(TestFontFileChanges)
#include "tst_fontfilechanges.moc"
