#include "common/types.h"
#include "font/fontfile.h"
#include "recordingview.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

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
    void opensNextToTheProgram();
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
    QTest::newRow("directory named hzk16") << QStringLiteral("directory");
}

void TestFontFile::openFailures()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (kind == u"directory")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hzk16")));
    const QStringList before = entries(dir);

    RecordingView view;
    FontFile font(dir.path());
    QVERIFY(!font.OpenFontFile(view));
    QVERIFY(!font.isOpen());
    QCOMPARE(view.calls,
        QStringList {
            QStringLiteral("ShowMessage(不能打开“HZK16”，请确定它和本程序在同一路径下)") });
    QCOMPARE(entries(dir), before);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("hzk16"))).isDir(), kind == u"directory");
}

void TestFontFile::opensNextToTheProgram()
{
    FontFile font;
    QCOMPARE(font.path(), QCoreApplication::applicationDirPath() + QStringLiteral("/hzk16"));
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
