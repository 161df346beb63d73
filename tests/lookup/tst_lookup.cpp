// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/codepage936.h"
#include "lookup/fontfile.h"
#include "lookup/lookup.h"
#include "recordingview.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

const qsizetype FullSize = 94 * 94 * 32;
const qsizetype AddressOfAh = 45120; // 啊, B0A1
const qsizetype AddressOfB040 = 42016;

const QString AsmListing00To1F = QStringLiteral("00H,01H,02H,03H,04H,05H,06H,07H,\r\n"
                                                "08H,09H,0AH,0BH,0CH,0DH,0EH,0FH,\r\n"
                                                "10H,11H,12H,13H,14H,15H,16H,17H,\r\n"
                                                "18H,19H,1AH,1BH,1CH,1DH,1EH,1FH");
const QString CListing00To1F = QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n"
                                              "0x07,0x08,0x09,0x0A,0x0B,0x0C,0x0D,\r\n"
                                              "0x0E,0x0F,0x10,0x11,0x12,0x13,0x14,\r\n"
                                              "0x15,0x16,0x17,0x18,0x19,0x1A,0x1B,\r\n"
                                              "0x1C,0x1D,0x1E,0x1F");

// The calls every look-up starts with: clear the drawing, the listings and the captions, then
// read the input.
const QStringList Opening = {
    QStringLiteral("SelectCrossHatchFill"),
    QStringLiteral("ClearDrawing"),
    QStringLiteral("SetAsmListing()"),
    QStringLiteral("SetCListing()"),
    QStringLiteral("SetCodeCaption()"),
    QStringLiteral("SetAddressCaption()"),
    QStringLiteral("GetInputText"),
};

const QString NotInFontFile = QStringLiteral("ShowMessage(你所查得字在UCDOS的HZK16中没有收录)");

// A font file of size bytes, all zero but for the bytes 00 to 1F as the record of 啊 and FF
// bytes in the record that the formula gives for B040.
class Fixture
{
public:
    explicit Fixture(qsizetype size)
    {
        QByteArray bytes(size, '\0');
        for (qsizetype n = 0; n < 32; ++n) {
            if (AddressOfAh + n < size)
                bytes[AddressOfAh + n] = static_cast<char>(n);
            if (AddressOfB040 + n < size)
                bytes[AddressOfB040 + n] = '\xFF';
        }
        QFile file(dir.filePath(QStringLiteral("hzk16")));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        RecordingView opener;
        opened = font.OpenFontFile(opener);
    }

    QTemporaryDir dir;
    FontFile font { dir.path() };
    bool opened = false;
};

QString characterWithCode(InternalCode code) { return characterOf(code); }

} // namespace

class TestLookUp : public QObject
{
    Q_OBJECT

private slots:
    void success();
    void emptyInputClearsEverything();
    void failures_data();
    void failures();
    void recordCutShort_data();
    void recordCutShort();
    void repeatedLookUpsAreIdentical();
};

void TestLookUp::success()
{
    Fixture fixture(FullSize);
    QVERIFY(fixture.opened);
    RecordingView view;
    view.input = QStringLiteral("啊");
    LookUpCharacter(view, fixture.font);

    QCOMPARE(view.calls.mid(0, Opening.size()), Opening);
    QCOMPARE(view.calls.mid(Opening.size(), 2),
        QStringList({ QStringLiteral("SetCodeCaption(B0A1H)"),
            QStringLiteral("SetAddressCaption(B040H)") }));
    QCOMPARE(view.calls.mid(view.calls.size() - 4),
        QStringList({ QStringLiteral("GetAsmListing"),
            QStringLiteral("SetAsmSavedCopy(") + AsmListing00To1F + u')',
            QStringLiteral("GetCListing"),
            QStringLiteral("SetCSavedCopy(") + CListing00To1F + u')' }));
    QCOMPARE(view.codeCaption, QStringLiteral("B0A1H"));
    QCOMPARE(view.addressCaption, QStringLiteral("B040H"));
    QCOMPARE(view.asmListing, AsmListing00To1F);
    QCOMPARE(view.cListing, CListing00To1F);
    QCOMPARE(view.asmSavedCopy, AsmListing00To1F);
    QCOMPARE(view.cSavedCopy, CListing00To1F);
    QCOMPARE(view.input, QStringLiteral("啊"));
    QVERIFY(view.callsStartingWith(u"ShowMessage").isEmpty());
    // 0x00 to 0x1F hold 80 set bits; the first, from byte 01 (the second), is column 15 of row 0.
    QCOMPARE(view.callsStartingWith(u"DrawCircle").size(), 80);
    QCOMPARE(
        view.callsStartingWith(u"DrawCircle").constFirst(), QStringLiteral("DrawCircle(16,1,0.5)"));
    // Each byte's entries come before its dots: the first circle follows the second byte's.
    const qsizetype firstCircle = view.calls.indexOf(QStringLiteral("DrawCircle(16,1,0.5)"));
    QCOMPARE(view.calls.at(firstCircle - 1), QStringLiteral("SetCListing(0x00,0x01,)"));
}

void TestLookUp::emptyInputClearsEverything()
{
    Fixture fixture(FullSize);
    RecordingView view;
    view.asmListing = view.cListing = view.codeCaption = view.addressCaption
        = QStringLiteral("old");
    view.asmSavedCopy = view.cSavedCopy = QStringLiteral("old");
    LookUpCharacter(view, fixture.font);

    const QStringList expected = Opening
        + QStringList { QStringLiteral("GetAsmListing"), QStringLiteral("SetAsmSavedCopy()"),
              QStringLiteral("GetCListing"), QStringLiteral("SetCSavedCopy()") };
    QCOMPARE(view.calls, expected);
    QVERIFY(view.asmSavedCopy.isEmpty());
    QVERIFY(view.cSavedCopy.isEmpty());
}

void TestLookUp::failures_data()
{
    QTest::addColumn<qsizetype>("fileSize");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("captions");

    const auto captions = [](const char* code, const char* address) {
        return QStringList { QStringLiteral("SetCodeCaption(%1)").arg(QLatin1StringView(code)),
            QStringLiteral("SetAddressCaption(%1)").arg(QLatin1StringView(address)) };
    };
    QTest::newRow("negative address 8140")
        << FullSize << characterWithCode(0x8140) << captions("8140H", "FFFE7BE0H");
    QTest::newRow("F8A1 at the end of 87 zones")
        << qsizetype(87 * 94 * 32) << characterWithCode(0xF8A1) << captions("F8A1H", "3FE40H");
    QTest::newRow("empty file") << qsizetype(0) << QStringLiteral("啊")
                                << captions("B0A1H", "B040H");
    QTest::newRow("B040 lies outside the table")
        << FullSize << characterWithCode(0xB040) << captions("B040H", "A420H");
    QTest::newRow("AA40 lies outside the table")
        << FullSize << characterWithCode(0xAA40) << captions("AA40H", "5DA0H");
    QTest::newRow("single-byte a")
        << FullSize << QStringLiteral("a") << QStringList { QStringLiteral("SetCodeCaption(61H)") };
    QTest::newRow("emoji has no code") << FullSize << QStringLiteral("\U0001F600") << QStringList();
}

void TestLookUp::failures()
{
    QFETCH(qsizetype, fileSize);
    QFETCH(QString, input);
    QFETCH(QStringList, captions);
    QVERIFY(!input.isEmpty());

    Fixture fixture(fileSize);
    QVERIFY(fixture.opened);
    RecordingView view;
    view.input = input;
    view.asmSavedCopy = QStringLiteral("saved asm");
    view.cSavedCopy = QStringLiteral("saved c");
    LookUpCharacter(view, fixture.font);

    const QStringList expected
        = Opening + captions + QStringList { NotInFontFile, QStringLiteral("SetInputText()") };
    QCOMPARE(view.calls, expected);
    QVERIFY(view.input.isEmpty());
    QCOMPARE(view.asmSavedCopy, QStringLiteral("saved asm"));
    QCOMPARE(view.cSavedCopy, QStringLiteral("saved c"));
}

void TestLookUp::recordCutShort_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("asmListing");
    QTest::addColumn<QString>("cListing");
    QTest::addColumn<int>("circles");

    QTest::newRow("after 0") << 0 << QString() << QString() << 0;
    QTest::newRow("after 3") << 3 << QStringLiteral("00H,01H,02H,")
                             << QStringLiteral("0x00,0x01,0x02,") << 2;
    QTest::newRow("after 8") << 8 << QStringLiteral("00H,01H,02H,03H,04H,05H,06H,07H,\r\n")
                             << QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n0x07,")
                             << 12;
    QTest::newRow("after 31") << 31 << AsmListing00To1F.chopped(3) << CListing00To1F.chopped(4)
                              << 75;
}

void TestLookUp::recordCutShort()
{
    QFETCH(int, k);
    QFETCH(QString, asmListing);
    QFETCH(QString, cListing);
    QFETCH(int, circles);

    Fixture fixture(AddressOfAh + k);
    RecordingView view;
    view.input = QStringLiteral("啊");
    LookUpCharacter(view, fixture.font);

    QCOMPARE(view.asmListing, asmListing);
    QCOMPARE(view.cListing, cListing);
    QCOMPARE(view.callsStartingWith(u"DrawCircle").size(), circles);
    QCOMPARE(view.calls.mid(view.calls.size() - 2),
        QStringList({ NotInFontFile, QStringLiteral("SetInputText()") }));
    QVERIFY(view.callsStartingWith(u"SetAsmSavedCopy").isEmpty());
    QVERIFY(view.callsStartingWith(u"SetCSavedCopy").isEmpty());
    QCOMPARE(view.codeCaption, QStringLiteral("B0A1H"));
    QCOMPARE(view.addressCaption, QStringLiteral("B040H"));
}

void TestLookUp::repeatedLookUpsAreIdentical()
{
    Fixture fixture(FullSize);
    RecordingView view;
    view.input = QStringLiteral("啊");
    LookUpCharacter(view, fixture.font);
    const QStringList first = view.calls;

    // Another look-up in between leaves the file somewhere else.
    view.input = characterWithCode(0xF7FE);
    LookUpCharacter(view, fixture.font);

    view.calls.clear();
    view.input = QStringLiteral("啊");
    LookUpCharacter(view, fixture.font);
    QCOMPARE(view.calls, first);
}

QTEST_GUILESS_MAIN(TestLookUp)
#include "tst_lookup.moc"
