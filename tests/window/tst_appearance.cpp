// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the window looks like under the scale (QT_SCALE_FACTOR) and style (QT_STYLE_OVERRIDE) the
// test is run with: every listing fits its box, every caption's ink lies inside its label, every
// dot of a look-up lies in its cell. Set HZK16_SHOTS to a directory to keep the grabs.

#include "listing.h"
#include "messageboxanswerer.h"
#include "typing.h"
#include "window/form1.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>

#include <cmath>

namespace
{

// The pixels of image (device pixels) that differ from the colour background.
QRect inkBounds(const QImage& image, QRgb background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

void keep(const QImage& image, const QString& name)
{
    const QString directory = qEnvironmentVariable("HZK16_SHOTS");
    if (!directory.isEmpty())
        image.save(QDir(directory).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listingsFit_data();
    void listingsFit();
    void captionsAreWhole_data();
    void captionsAreWhole();
    void dotsLieInTheirCells();
    void messageBox();
    void focusIsVisible_data();
    void focusIsVisible();

private:
    std::unique_ptr<Form1> form;
};

void TestAppearance::init()
{
    form = std::make_unique<Form1>(QStringLiteral(FONT_DIR));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestAppearance::cleanup()
{
    if (QTest::currentTestFailed())
        keep(form->grab().toImage(),
            QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    form.reset();
}

void TestAppearance::listingsFit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<int>("lines");
    QTest::newRow("Text2") << QStringLiteral("Text2") << QStringLiteral("%1H") << 8 << 4;
    QTest::newRow("Text3") << QStringLiteral("Text3") << QStringLiteral("0x%1") << 7 << 5;
}

void TestAppearance::listingsFit()
{
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(int, perLine);
    QFETCH(int, lines);

    auto* listing = form->findChild<QPlainTextEdit*>(box);
    QVERIFY(listing);
    // The widest listing has one byte value in all 32 places; every value is tried.
    for (int value = 0; value < 256; ++value) {
        const QString text = expectedListing(QByteArray(32, char(value)), entry, perLine)
                                 .replace(u'\r', QString());
        listing->setPlainText(text);
        int laidOut = 0;
        for (QTextBlock block = listing->document()->begin(); block.isValid();
             block = block.next()) {
            listing->document()->documentLayout()->blockBoundingRect(block);
            laidOut += block.layout()->lineCount();
        }
        QTextCursor end(listing->document());
        end.movePosition(QTextCursor::End);
        const QRect caret = listing->cursorRect(end);
        QVERIFY2(laidOut == lines && caret.bottom() < listing->viewport()->height(),
            qPrintable(QStringLiteral("value %1: %2 lines, the last ending at %3 of %4")
                           .arg(value)
                           .arg(laidOut)
                           .arg(caret.bottom())
                           .arg(listing->viewport()->height())));
    }
    keep(listing->grab().toImage(), box);
}

void TestAppearance::captionsAreWhole_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text"); // empty: the label's own
    for (int number : { 1, 2, 4, 6, 7, 8, 10 })
        QTest::addRow("Label%d", number) << number << QString();
    // The widest code and address that a look-up shows.
    QTest::newRow("Label3, FEFEH") << 3 << QStringLiteral("FEFEH");
    QTest::newRow("Label5, FFFE7BE0H") << 5 << QStringLiteral("FFFE7BE0H");
}

void TestAppearance::captionsAreWhole()
{
    QFETCH(int, number);
    QFETCH(QString, text);

    auto* label = form->findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
    QVERIFY(label);
    if (!text.isEmpty())
        label->setText(text);
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!inkBounds(shown, background).isEmpty());

    // The label grown downwards (a label draws only inside its own rectangle): no ink may lie
    // below the label's own height.
    const QRect own = label->geometry();
    label->setGeometry(own.adjusted(0, 0, 0, 40));
    const QImage grown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setGeometry(own);
    keep(grown, QStringLiteral("Label%1").arg(number));
    const QRect ink = inkBounds(grown, background);
    QVERIFY2(ink.bottom() < shown.height(),
        qPrintable(QStringLiteral("ink down to row %1 of a label of %2 rows")
                       .arg(ink.bottom())
                       .arg(shown.height())));

    // Nothing cut at the top or at the sides either: a one-line caption's ink is as large as
    // that of its text drawn freely in the same font by the label's style (a pixel more or less
    // at fractional scales, where glyphs fall on different fractions of a pixel).
    const qreal ratio = shown.devicePixelRatio();
    const auto drawnFreely = [&](bool byTheLabelsStyle) {
        QImage free(QSize(1200, 80) * ratio, QImage::Format_RGB32);
        free.setDevicePixelRatio(ratio);
        free.fill(background);
        QPainter painter(&free);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        if (byTheLabelsStyle)
            label->style()->drawItemText(&painter, QRect(20, 20, 1160, 40), Qt::AlignLeft,
                label->palette(), true, label->text(), label->foregroundRole());
        else
            painter.drawText(QPointF(20, 40), label->text());
        return free;
    };
    if (number != 10) {
        const QSize whole = inkBounds(drawnFreely(true), background).size();
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        QVERIFY2(std::abs(ink.width() - whole.width()) <= slack
                && std::abs(ink.height() - whole.height()) <= slack,
            qPrintable(QStringLiteral("ink of %1 x %2 pixels in the label, %3 x %4 drawn freely")
                           .arg(ink.width())
                           .arg(ink.height())
                           .arg(whole.width())
                           .arg(whole.height())));
    }

    // Bold: darker than the same text as the face draws it, for the face has no bold of its own.
    const auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        }
        return dark;
    };
    const int regular = darkPixels(drawnFreely(false));
    QVERIFY2(darkPixels(grown) > regular * 5 / 4,
        qPrintable(QStringLiteral("%1 dark pixels in the label, %2 in the regular weight")
                       .arg(darkPixels(grown))
                       .arg(regular)));
}

void TestAppearance::dotsLieInTheirCells()
{
    auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    typeText(text1, QStringLiteral("啊"));
    QTest::keyClick(text1, Qt::Key_Return);
    const QByteArray record = fontRecord(QStringLiteral(FONT_DIR), 45120);
    QCOMPARE(record.size(), 32);

    auto* picture = form->findChild<QFrame*>(QStringLiteral("Picture1"));
    const QImage image = picture->grab().toImage();
    keep(form->grab().toImage(), QStringLiteral("window"));
    const qreal ratio = image.devicePixelRatio();
    const QRectF inner = picture->contentsRect();
    const qreal unit = inner.width() / 17;
    // Each cell is the square of one unit around a dot's centre. An inked dot's cell has dark
    // pixels near its centre; a clear cell has none but where its neighbours' circles touch it.
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const bool set
                = static_cast<quint8>(record[row * 2 + column / 8]) & (0x80 >> (column % 8));
            const QPointF centre = inner.topLeft() + QPointF(column + 1, row + 1) * unit;
            int dark = 0;
            for (qreal dy = -0.35 * unit; dy <= 0.35 * unit; dy += 1 / ratio) {
                for (qreal dx = -0.35 * unit; dx <= 0.35 * unit; dx += 1 / ratio)
                    dark
                        += qGray(image.pixel(((centre + QPointF(dx, dy)) * ratio).toPoint())) < 160;
            }
            QVERIFY2((dark > 0) == set,
                qPrintable(QStringLiteral("row %1, column %2: %3 dark pixels")
                               .arg(row)
                               .arg(column)
                               .arg(dark)));
        }
    }
}

void TestAppearance::messageBox()
{
    MessageBoxAnswerer answerer;
    typeText(form->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("a"));
    QCOMPARE(answerer.seen.size(), 1);
    const MessageBoxAnswerer::Seen& box = answerer.seen.first();
    QCOMPARE(box.title, QStringLiteral("HZK16演示程序"));
    QCOMPARE(box.text, QStringLiteral("请输入中文"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList { QStringLiteral("确定") });
    QVERIFY(box.buttonIconless);
}

// Whether the control's frame (its outermost two pixels all round) looks different with the
// keyboard focus than without it.
static bool focusShowsInFrame(QWidget* control)
{
    control->setFocus();
    const QImage focused = control->grab().toImage();
    control->clearFocus();
    const QImage unfocused = control->grab().toImage();
    const int ring = qRound(2 * focused.devicePixelRatio());
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const bool inFrame = x < ring || y < ring || x >= focused.width() - ring
                || y >= focused.height() - ring;
            if (inFrame && focused.pixel(x, y) != unfocused.pixel(x, y))
                return true;
        }
    }
    return false;
}

void TestAppearance::focusIsVisible_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Text2") << QStringLiteral("Text2");
    QTest::newRow("Text3") << QStringLiteral("Text3");
}

void TestAppearance::focusIsVisible()
{
    QFETCH(QString, name);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The listing shows the focus in its frame as the style's line edits do: under Fusion they
    // do, under the Windows style they show only the caret.
    const bool lineEditShowsIt = focusShowsInFrame(form->findChild<QLineEdit*>());
    QCOMPARE(lineEditShowsIt, QApplication::style()->name() == u"fusion");
    QCOMPARE(focusShowsInFrame(form->findChild<QWidget*>(name)), lineEditShowsIt);
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
