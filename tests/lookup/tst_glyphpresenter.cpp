// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/types.h"
#include "lookup/glyphpresenter.h"
#include "recordingview.h"

#include <QSet>
#include <QTest>

namespace
{

// Presents bytes through a fresh presenter the way the look-up does: numbered from 1, each
// byte's entries appended before its dots are drawn.
void present(GlyphPresenter& presenter, const QList<quint8>& bytes)
{
    presenter.BeginPlot();
    for (int i = 0; i < bytes.size(); ++i) {
        presenter.AppendListingEntries(i + 1, bytes[i]);
        presenter.PlotByte(bytes[i]);
    }
}

QList<quint8> sequence(int count, quint8 first = 0)
{
    QList<quint8> bytes;
    for (int i = 0; i < count; ++i)
        bytes << static_cast<quint8>(first + i);
    return bytes;
}

QString circle(int x, int y) { return QStringLiteral("DrawCircle(%1,%2,0.5)").arg(x).arg(y); }

} // namespace

class TestGlyphPresenter : public QObject
{
    Q_OBJECT

private slots:
    void oneByteReadsAndSetsWholeTexts();
    void listings_data();
    void listings();
    void dots_data();
    void dots();
    void realGlyphDotByDot();
};

void TestGlyphPresenter::oneByteReadsAndSetsWholeTexts()
{
    RecordingView view;
    GlyphPresenter presenter(view);
    view.asmListing = QStringLiteral("X");
    view.cListing = QStringLiteral("Y");
    presenter.BeginPlot();
    presenter.AppendListingEntries(1, 0x0F);
    presenter.PlotByte(0x0F);
    QCOMPARE(view.calls,
        QStringList({
            QStringLiteral("SelectCrossHatchFill"),
            QStringLiteral("ClearDrawing"),
            QStringLiteral("GetCListing"),
            QStringLiteral("SetCListing(Y0x0F)"),
            QStringLiteral("GetAsmListing"),
            QStringLiteral("SetAsmListing(X0FH)"),
            QStringLiteral("GetAsmListing"),
            QStringLiteral("SetAsmListing(X0FH,)"),
            QStringLiteral("GetCListing"),
            QStringLiteral("SetCListing(Y0x0F,)"),
            circle(5, 1),
            circle(6, 1),
            circle(7, 1),
            circle(8, 1),
        }));
    QCOMPARE(presenter.column(), 8);
    QCOMPARE(presenter.row(), 0);
}

void TestGlyphPresenter::listings_data()
{
    QTest::addColumn<QList<quint8>>("bytes");
    QTest::addColumn<QString>("asmListing");
    QTest::addColumn<QString>("cListing");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    QTest::newRow("00 to 1F") << sequence(32)
                              << QStringLiteral("00H,01H,02H,03H,04H,05H,06H,07H,\r\n"
                                                "08H,09H,0AH,0BH,0CH,0DH,0EH,0FH,\r\n"
                                                "10H,11H,12H,13H,14H,15H,16H,17H,\r\n"
                                                "18H,19H,1AH,1BH,1CH,1DH,1EH,1FH")
                              << QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n"
                                                "0x07,0x08,0x09,0x0A,0x0B,0x0C,0x0D,\r\n"
                                                "0x0E,0x0F,0x10,0x11,0x12,0x13,0x14,\r\n"
                                                "0x15,0x16,0x17,0x18,0x19,0x1A,0x1B,\r\n"
                                                "0x1C,0x1D,0x1E,0x1F")
                              << 0 << 16;
    QTest::newRow("all zero") << QList<quint8>(32, 0)
                              << QStringLiteral("00H,00H,00H,00H,00H,00H,00H,00H,\r\n"
                                                "00H,00H,00H,00H,00H,00H,00H,00H,\r\n"
                                                "00H,00H,00H,00H,00H,00H,00H,00H,\r\n"
                                                "00H,00H,00H,00H,00H,00H,00H,00H")
                              << QStringLiteral("0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                                "0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                                "0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                                "0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                                "0x00,0x00,0x00,0x00")
                              << 0 << 16;
    QTest::newRow("high bytes") << sequence(3, 0xFD) << QStringLiteral("FDH,FEH,FFH,")
                                << QStringLiteral("0xFD,0xFE,0xFF,") << 8 << 1;
    QTest::newRow("cut after 1") << sequence(1) << QStringLiteral("00H,") << QStringLiteral("0x00,")
                                 << 8 << 0;
    QTest::newRow("cut after 7") << sequence(7) << QStringLiteral("00H,01H,02H,03H,04H,05H,06H,")
                                 << QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n") << 8
                                 << 3;
    QTest::newRow("cut after 8") << sequence(8)
                                 << QStringLiteral("00H,01H,02H,03H,04H,05H,06H,07H,\r\n")
                                 << QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n0x07,")
                                 << 0 << 4;
    QTest::newRow("cut after 31") << sequence(31)
                                  << QStringLiteral("00H,01H,02H,03H,04H,05H,06H,07H,\r\n"
                                                    "08H,09H,0AH,0BH,0CH,0DH,0EH,0FH,\r\n"
                                                    "10H,11H,12H,13H,14H,15H,16H,17H,\r\n"
                                                    "18H,19H,1AH,1BH,1CH,1DH,1EH,")
                                  << QStringLiteral("0x00,0x01,0x02,0x03,0x04,0x05,0x06,\r\n"
                                                    "0x07,0x08,0x09,0x0A,0x0B,0x0C,0x0D,\r\n"
                                                    "0x0E,0x0F,0x10,0x11,0x12,0x13,0x14,\r\n"
                                                    "0x15,0x16,0x17,0x18,0x19,0x1A,0x1B,\r\n"
                                                    "0x1C,0x1D,0x1E,")
                                  << 8 << 15;
}

void TestGlyphPresenter::listings()
{
    QFETCH(QList<quint8>, bytes);
    QFETCH(QString, asmListing);
    QFETCH(QString, cListing);
    QFETCH(int, column);
    QFETCH(int, row);

    RecordingView view;
    GlyphPresenter presenter(view);
    present(presenter, bytes);
    QCOMPARE(view.asmListing, asmListing);
    QCOMPARE(view.cListing, cListing);
    QCOMPARE(presenter.column(), column);
    QCOMPARE(presenter.row(), row);
}

void TestGlyphPresenter::dots_data()
{
    QTest::addColumn<QList<quint8>>("bytes");
    QTest::addColumn<QStringList>("circles");

    QTest::newRow("80 first") << QList<quint8> { 0x80 } << QStringList { circle(1, 1) };
    QTest::newRow("01 first") << QList<quint8> { 0x01 } << QStringList { circle(8, 1) };
    QTest::newRow("01 second") << QList<quint8> { 0x00, 0x01 } << QStringList { circle(16, 1) };
    QTest::newRow("80 third") << QList<quint8> { 0x00, 0x00, 0x80 } << QStringList { circle(1, 2) };
    QTest::newRow("FF first") << QList<quint8> { 0xFF }
                              << QStringList { circle(1, 1), circle(2, 1), circle(3, 1),
                                     circle(4, 1), circle(5, 1), circle(6, 1), circle(7, 1),
                                     circle(8, 1) };
    QTest::newRow("01 last") << (QList<quint8>(31, 0) << 0x01) << QStringList { circle(16, 16) };
    QTest::newRow("all zero") << QList<quint8>(32, 0) << QStringList();
}

void TestGlyphPresenter::dots()
{
    QFETCH(QList<quint8>, bytes);
    QFETCH(QStringList, circles);

    RecordingView view;
    GlyphPresenter presenter(view);
    present(presenter, bytes);
    QCOMPARE(view.callsStartingWith(u"DrawCircle"), circles);
}

void TestGlyphPresenter::realGlyphDotByDot()
{
    // 啊 as Unifont draws it.
    const QByteArray glyph
        = QByteArray::fromHex("00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810");
    RecordingView view;
    GlyphPresenter presenter(view);
    QList<quint8> bytes(glyph.cbegin(), glyph.cend());
    present(presenter, bytes);

    const QStringList drawn = view.callsStartingWith(u"DrawCircle");
    const QSet<QString> circles(drawn.cbegin(), drawn.cend());
    QCOMPARE(circles.size(), drawn.size());
    int inked = 0;
    for (int j = 0; j < 32; ++j) {
        for (int k = 7; k >= 0; --k) {
            const int column = (j % 2) * 8 + (7 - k);
            const int row = j / 2;
            const bool set = (bytes[j] >> k) & 1;
            inked += set;
            QCOMPARE(circles.contains(circle(column + 1, row + 1)), set);
        }
    }
    QCOMPARE(drawn.size(), inked);
    QCOMPARE(presenter.column(), 0);
    QCOMPARE(presenter.row(), 16);
}

QTEST_GUILESS_MAIN(TestGlyphPresenter)
#include "tst_glyphpresenter.moc"
