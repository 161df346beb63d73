// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "listing.h"
#include "messageboxanswerer.h"
#include "selfstatus.h"
#include "typing.h"
#include "window/form1.h"
#include "window/valuelabel.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace
{

const QString FontDirectory = QStringLiteral(FONT_DIR);
const QString Title
    = QStringLiteral("起始地址的计算方法:[(内码的高8位-0A1H)*94+(内码的低8位-0A1H)]*32     ");

QString textOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return box->toPlainText();
    return QString();
}

// The descriptors this process holds open on path.
int openDescriptors(const QString& path)
{
    return static_cast<int>(openDescriptorTargets().count(QFileInfo(path).canonicalFilePath()));
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void stacking_data();
    void stacking();
    void tabOrder();
    void lookUpByClick();
    void resultForScreenReaders();
    void buttonKeys_data();
    void buttonKeys();
    void startWithoutFontFile();
    void closingClosesFontFile();
};

void TestForm1::window()
{
    Form1 form(FontDirectory);
    QVERIFY(form.fontFileOpened());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), Title);
    QCOMPARE(form.size(), QSize(473, 368));
    QCOMPARE(form.minimumSize(), QSize(473, 368));
    QCOMPARE(form.maximumSize(), QSize(473, 368));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
    // The same pixels as the 32 x 32 icon installed for desktops.
    QCOMPARE(form.windowIcon()
                 .pixmap(QSize(32, 32), 1.0)
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
        QImage(QStringLiteral(ICON_PNG)).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("Text1")));
}

void TestForm1::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("captionFont"); // else the listings' default font
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, const char* className, QRect geometry, bool visible,
                         bool captionFont, const QString& text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className)
                            << geometry << visible << captionFont << text;
    };
    row("Text1", "InputField", { 160, 16, 81, 25 }, true, true, QString());
    row("Label1", "QLabel", { 32, 24, 161, 17 }, true, true, QStringLiteral("请输入一个汉字："));
    row("Label2", "QLabel", { 64, 48, 121, 33 }, true, true, QStringLiteral("它的内码是："));
    row("Label3", "ValueLabel", { 160, 48, 81, 25 }, true, true, QString());
    row("Label4", "QLabel", { 16, 72, 153, 17 }, true, true, QStringLiteral("字模的起始地址是："));
    row("Label5", "ValueLabel", { 160, 72, 81, 17 }, true, true, QString());
    row("Label6", "QLabel", { 232, 160, 185, 17 }, true, true,
        QStringLiteral("它的字模是： (汇编格式)"));
    row("Text2", "ListingBox", { 232, 184, 233, 65 }, true, false, QString());
    row("Command1", "QPushButton", { 304, 16, 105, 25 }, true, true, QStringLiteral("确     定"));
    row("Label7", "QLabel", { 232, 256, 193, 17 }, true, true,
        QStringLiteral("它的字模是： (C语言格式)"));
    row("Text3", "ListingBox", { 232, 280, 233, 73 }, true, false, QString());
    row("Label8", "QLabel", { 16, 120, 113, 17 }, true, true, QStringLiteral("汉字点阵演示："));
    row("Label10", "QLabel", { 264, 48, 201, 105 }, true, true,
        QStringLiteral("     这是一个小程序,用来演示如何使用UCDOS的HZK16,"
                       "各位网友可以将汉字库烧到片子里,以便在单片机系统中应用。")
            + QString(48, QLatin1Char(' ')) + QStringLiteral("－作者:hzk16view开发组"));
    row("Label11", "QLabel", { 104, 200, 81, 33 }, false, true, QString());
    row("Label12", "QLabel", { 104, 192, 81, 33 }, false, true, QString());
    row("Picture1", "DrawingSurface", { 8, 144, 217, 217 }, true, false, QString());
}

void TestForm1::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(bool, captionFont);
    QFETCH(QString, text);

    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(textOf(control), text);

    const QFontInfo font(control->font());
    if (captionFont) {
        QCOMPARE(font.family(), QStringLiteral("Unifont"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(font.bold());
    } else if (className != u"DrawingSurface") {
        // The default family, at a size no larger than the default one (it is made to fit).
        QCOMPARE(font.family(), QFontInfo(QApplication::font()).family());
        QVERIFY(font.pointSizeF() <= QFontInfo(QApplication::font()).pointSizeF());
        QVERIFY(!font.bold());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    if (auto* line = qobject_cast<QLineEdit*>(control))
        QCOMPARE(line->maxLength(), std::numeric_limits<int>::max());
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!box->isReadOnly());
    }
    if (auto* frame = qobject_cast<QFrame*>(control); frame && className == u"DrawingSurface") {
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->frameWidth(), 2);
        QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
    }
}

void TestForm1::stacking_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("top");

    QTest::newRow("Text1 over Label1") << QPoint(170, 30) << QStringLiteral("Text1");
    QTest::newRow("Label3 over Label2") << QPoint(170, 55) << QStringLiteral("Label3");
    QTest::newRow("Label5 over Label4") << QPoint(165, 80) << QStringLiteral("Label5");
    QTest::newRow("Label2 alone") << QPoint(100, 60) << QStringLiteral("Label2");
    QTest::newRow("Picture1 over hidden Label11") << QPoint(120, 210) << QStringLiteral("Picture1");
}

void TestForm1::stacking()
{
    QFETCH(QPoint, point);
    QFETCH(QString, top);

    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* child = form.childAt(point);
    while (child && child->parentWidget() != &form)
        child = child->parentWidget();
    QVERIFY(child);
    QCOMPARE(child->objectName(), top);
}

void TestForm1::tabOrder()
{
    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QStringList order { QApplication::focusWidget()->objectName() };
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        QStringList({ QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Command1"),
            QStringLiteral("Text3"), QStringLiteral("Text1") }));
}

void TestForm1::lookUpByClick()
{
    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    typeText(text1, QStringLiteral("啊"));
    QCOMPARE(text1->text(), QStringLiteral("啊"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    const QByteArray record = fontRecord(FontDirectory, 45120);
    QCOMPARE(record.size(), 32);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("B0A1H"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("B040H"));
    QCOMPARE(form.GetAsmListing(), expectedListing(record, QStringLiteral("%1H"), 8));
    QCOMPARE(form.GetCListing(), expectedListing(record, QStringLiteral("0x%1"), 7));
    QCOMPARE(form.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText(),
        expectedListing(record, QStringLiteral("%1H"), 8)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label11"))->text(), form.GetAsmListing());
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label12"))->text(), form.GetCListing());

    // Every inked dot's cell holds dark pixels around its centre, every clear cell none.
    auto* picture = form.findChild<QFrame*>(QStringLiteral("Picture1"));
    const QImage image = picture->grab().toImage();
    const QRectF inner = picture->contentsRect();
    const qreal unit = inner.width() / 17;
    int inked = 0;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const bool set
                = static_cast<quint8>(record[row * 2 + column / 8]) & (0x80 >> (column % 8));
            inked += set;
            const QPointF centre = inner.topLeft() + QPointF(column + 1, row + 1) * unit;
            int dark = 0;
            for (qreal dy = -0.3 * unit; dy <= 0.3 * unit; dy += 1)
                for (qreal dx = -0.3 * unit; dx <= 0.3 * unit; dx += 1)
                    dark += qGray(image.pixel((centre + QPointF(dx, dy)).toPoint())) < 128;
            QVERIFY2((dark > 0) == set,
                qPrintable(QStringLiteral("row %1, column %2: %3 dark pixels")
                               .arg(row)
                               .arg(column)
                               .arg(dark)));
        }
    }
    QVERIFY(inked > 0);
}

namespace
{

// The times a widget is shown and hidden, in order: "show", "hide".
class Appearances : public QObject
{
public:
    explicit Appearances(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            seen << QStringLiteral("show");
        else if (event->type() == QEvent::Hide)
            seen << QStringLiteral("hide");
        return false;
    }
    QStringList seen;
};

} // namespace

// A look-up that found its glyph announces its code and address to screen readers: a
// notification appears for an instant with them; one that did not speaks through its message
// only. The drawing is described by its character and dots, and the code can be selected.
void TestForm1::resultForScreenReaders()
{
    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* announcer = form.findChild<QWidget*>(QStringLiteral("Announcer"));
    QVERIFY(announcer);
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);

    // Its showing is what a screen reader is told of (and announces).
    Appearances appearances(announcer);
    typeText(text1, QStringLiteral("啊"));
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(appearances.seen, (QStringList { QStringLiteral("show"), QStringLiteral("hide") }));
    QCOMPARE(notification->text(QAccessible::Name),
        QStringLiteral("它的内码是：B0A1H，字模的起始地址是：B040H"));
    QVERIFY(!announcer->isVisible());
    QCOMPARE(announcer->size(), QSize(0, 0));
    auto* picture = form.findChild<QWidget*>(QStringLiteral("Picture1"));
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description),
        QStringLiteral("啊的点阵，共%1个点").arg(picture->property("circleCount").toInt()));
    QCOMPARE(form.focusWidget(), text1);

    // The code, selected with the mouse.
    auto* label3 = form.findChild<ValueLabel*>(QStringLiteral("Label3"));
    QTest::mousePress(label3, Qt::LeftButton, {}, QPoint(1, 8));
    QTest::mouseMove(label3, QPoint(70, 8));
    QTest::mouseRelease(label3, Qt::LeftButton, {}, QPoint(70, 8));
    QCOMPARE(label3->selectedText(), QStringLiteral("B0A1H"));
    // From the third character to the end, eight pixels a character in Unifont.
    QTest::mousePress(label3, Qt::LeftButton, {}, QPoint(1 + 16 + 1, 8));
    QTest::mouseRelease(label3, Qt::LeftButton, {}, QPoint(79, 8));
    QCOMPARE(label3->selectedText(), QStringLiteral("A1H"));
    QCOMPARE(form.focusWidget(), text1);

    // Not in the file: the message speaks, no notification.
    appearances.seen.clear();
    {
        MessageBoxAnswerer answerer;
        text1->clear();
        form.SetInputText(QStringLiteral("丂"));
        QTest::keyClick(text1, Qt::Key_Return);
    }
    QCOMPARE(appearances.seen, QStringList());
    QCOMPARE(
        QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description), QString());
}

void TestForm1::buttonKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space bar") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestForm1::buttonKeys()
{
    QFETCH(int, key);

    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    typeText(form.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("啊"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("B0A1H"));
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestForm1::startWithoutFontFile()
{
    QTemporaryDir dir;
    MessageBoxAnswerer answerer;
    {
        Form1 form(dir.path());
        QVERIFY(!form.fontFileOpened());
        QVERIFY(!form.isVisible());
    }
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(
        answerer.seen[0].text, QStringLiteral("不能打开“HZK16”，请确定它和本程序在同一路径下"));
    QCOMPARE(answerer.seen[0].title, QStringLiteral("HZK16演示程序"));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen[0].buttons, QStringList { QStringLiteral("确定") });
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestForm1::closingClosesFontFile()
{
    const QString path = FontDirectory + QStringLiteral("/hzk16");
    QCOMPARE(openDescriptors(path), 0);
    Form1 form(FontDirectory);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(openDescriptors(path), 1);
    QVERIFY(form.close());
    QCOMPARE(openDescriptors(path), 0);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
