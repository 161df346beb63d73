// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "messageboxanswerer.h"
#include "typing.h"
#include "window/form1.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

void sendAutoRepeat(QWidget* widget, Qt::Key key, const QString& text)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
    QCoreApplication::sendEvent(widget, &release);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QCoreApplication::sendEvent(widget, &press);
}

} // namespace

class TestListingProtection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysInAListing_data();
    void keysInAListing();
    void enterInAListingDoesNotLookUp();
    void tabIntoAListingRestoresIt();
    void releasedAfterTheFocusMoved_data();
    void releasedAfterTheFocusMoved();
    void heldWhileTheWindowLosesTheFocus();
    void copying_data();
    void copying();
    void beforeAnyLookUpAReleaseLeavesItEmpty();
    void afterAFailedLookUpTheLastFinishedOneIsRestored();

private:
    void lookUp(const QString& character);
    QPlainTextEdit* box(const QString& name) const
    {
        return form->findChild<QPlainTextEdit*>(name);
    }

    std::unique_ptr<Form1> form;
    QLineEdit* text1 = nullptr;
    QString asmListing;
    QString cListing;
};

void TestListingProtection::init()
{
    form = std::make_unique<Form1>(QStringLiteral(FONT_DIR));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void TestListingProtection::cleanup() { form.reset(); }

void TestListingProtection::lookUp(const QString& character)
{
    text1->selectAll();
    typeText(text1, character);
    QTest::keyClick(text1, Qt::Key_Return);
    asmListing = box(QStringLiteral("Text2"))->toPlainText();
    cListing = box(QStringLiteral("Text3"))->toPlainText();
}

void TestListingProtection::keysInAListing_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("repeats");

    QTest::newRow("letter in Text2") << QStringLiteral("Text2") << 0;
    QTest::newRow("letter in Text3") << QStringLiteral("Text3") << 0;
    QTest::newRow("held letter in Text2") << QStringLiteral("Text2") << 3;
    QTest::newRow("held letter in Text3") << QStringLiteral("Text3") << 3;
}

void TestListingProtection::keysInAListing()
{
    QFETCH(QString, listing);
    QFETCH(int, repeats);

    lookUp(QStringLiteral("啊"));
    QPlainTextEdit* target = box(listing);
    const QString before = target->toPlainText();
    QVERIFY(!before.isEmpty());
    QTest::mouseClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), target);

    // The letter shows while the key is down, repeated while it is held, and goes at its
    // release.
    QTest::keyPress(target, Qt::Key_X, Qt::NoModifier);
    for (int i = 0; i < repeats; ++i)
        sendAutoRepeat(target, Qt::Key_X, QStringLiteral("x"));
    QCOMPARE(target->toPlainText(), QString(repeats + 1, u'x') + before);
    QTest::keyRelease(target, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(target->toPlainText(), before);
    QCOMPARE(form->GetAsmListing(), form->findChild<QLabel*>(QStringLiteral("Label11"))->text());
    QCOMPARE(form->GetCListing(), form->findChild<QLabel*>(QStringLiteral("Label12"))->text());
}

void TestListingProtection::enterInAListingDoesNotLookUp()
{
    lookUp(QStringLiteral("啊"));
    // A different character waits in the field: a look-up now would show its code.
    text1->selectAll();
    typeText(text1, QStringLiteral("吧"));
    QPlainTextEdit* text2 = box(QStringLiteral("Text2"));
    text2->setFocus();
    text2->moveCursor(QTextCursor::End);

    QTest::keyPress(text2, Qt::Key_Return);
    QCOMPARE(text2->toPlainText(), asmListing + u'\n');
    QTest::keyRelease(text2, Qt::Key_Return);
    QCOMPARE(text2->toPlainText(), asmListing);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("B0A1H"));
    QCOMPARE(QApplication::focusWidget(), text2);
}

void TestListingProtection::tabIntoAListingRestoresIt()
{
    lookUp(QStringLiteral("啊"));
    // Changed without the keyboard, the listing stays changed until a key is released in it.
    form->SetAsmListing(QStringLiteral("changed"));
    QCOMPARE(box(QStringLiteral("Text2"))->toPlainText(), QStringLiteral("changed"));

    text1->setFocus();
    QTest::keyPress(text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("Text2")));
    QCOMPARE(box(QStringLiteral("Text2"))->toPlainText(), QStringLiteral("changed"));
    // The release reaches the box that now has the focus.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(box(QStringLiteral("Text2"))->toPlainText(), asmListing);
}

void TestListingProtection::releasedAfterTheFocusMoved_data()
{
    // A key pressed in the listing, changing it, and held while the focus moves on by Tab or by
    // a click on the input field; its release goes to the control that has the focus then.
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byClick"); // else Tab

    QTest::newRow("Delete in Text2, Tab")
        << QStringLiteral("Text2") << int(Qt::Key_Delete) << QString() << false;
    QTest::newRow("letter in Text3, Tab")
        << QStringLiteral("Text3") << int(Qt::Key_X) << QStringLiteral("x") << false;
    QTest::newRow("Return in Text2, click")
        << QStringLiteral("Text2") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
    QTest::newRow("Backspace in Text3, click")
        << QStringLiteral("Text3") << int(Qt::Key_Backspace) << QString() << true;
}

void TestListingProtection::releasedAfterTheFocusMoved()
{
    QFETCH(QString, listing);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, byClick);

    lookUp(QStringLiteral("啊"));
    QPlainTextEdit* target = box(listing);
    const QString before = target->toPlainText();
    target->setFocus();
    target->selectAll();
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), text, Qt::NoModifier);
    QVERIFY(target->toPlainText() != before);

    QWidget* next = nullptr;
    if (byClick) {
        QTest::mouseClick(text1, Qt::LeftButton);
        next = text1;
    } else {
        QTest::keyPress(target, Qt::Key_Tab);
        next = listing == u"Text2" ? static_cast<QWidget*>(form->findChild<QPushButton*>())
                                   : static_cast<QWidget*>(text1);
    }
    QCOMPARE(QApplication::focusWidget(), next);
    QVERIFY(target->toPlainText() != before);
    QTest::sendKeyEvent(QTest::Release, next, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(target->toPlainText(), before);
    if (!byClick)
        QTest::keyRelease(next, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);

    // The key is no longer held: a change made without the keyboard now lasts until a key is
    // released in the listing itself.
    const QString changed = QStringLiteral("changed");
    listing == u"Text2" ? form->SetAsmListing(changed) : form->SetCListing(changed);
    QTest::keyRelease(next, Qt::Key(key));
    QCOMPARE(target->toPlainText(), changed);
}

void TestListingProtection::heldWhileTheWindowLosesTheFocus()
{
    lookUp(QStringLiteral("啊"));
    QPlainTextEdit* text2 = box(QStringLiteral("Text2"));
    text2->setFocus();
    text2->selectAll();
    QTest::keyPress(text2, Qt::Key_Delete);
    QVERIFY(text2->toPlainText().isEmpty());

    // Another window takes the focus, and the key's release goes there.
    QWidget other;
    other.setGeometry(500, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(text2->toPlainText(), asmListing);
    QTest::keyRelease(&other, Qt::Key_Delete);
    QCOMPARE(text2->toPlainText(), asmListing);

    // A listing changed without the keyboard stays changed when the window loses the focus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->SetCListing(QStringLiteral("changed"));
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(box(QStringLiteral("Text3"))->toPlainText(), QStringLiteral("changed"));
}

void TestListingProtection::copying_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<bool>("byMouse"); // else Ctrl+A

    QTest::newRow("Text2, selected with the mouse") << QStringLiteral("Text2") << true;
    QTest::newRow("Text3, selected with the mouse") << QStringLiteral("Text3") << true;
    QTest::newRow("Text2, Ctrl+A") << QStringLiteral("Text2") << false;
    QTest::newRow("Text3, Ctrl+A") << QStringLiteral("Text3") << false;
}

void TestListingProtection::copying()
{
    QFETCH(QString, listing);
    QFETCH(bool, byMouse);

    lookUp(QStringLiteral("啊"));
    QGuiApplication::clipboard()->clear();
    QPlainTextEdit* target = box(listing);
    QWidget* viewport = target->viewport();
    if (byMouse) {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mouseMove(viewport, QPoint(viewport->width() / 2, viewport->height() / 2));
        QTest::mouseMove(viewport, QPoint(viewport->width() - 1, viewport->height() - 1));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
            QPoint(viewport->width() - 1, viewport->height() - 1));
    } else {
        target->setFocus();
        QTest::keyPress(target, Qt::Key_Control);
        QTest::keyPress(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(target, Qt::Key_Control);
    }
    QCOMPARE(target->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'),
        target->toPlainText());

    QTest::keyPress(target, Qt::Key_Control);
    QTest::keyPress(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyRelease(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyRelease(target, Qt::Key_Control);
    const QString expected = listing == u"Text2" ? asmListing : cListing;
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(target->toPlainText(), expected);
    // The restores kept the selection.
    QCOMPARE(target->textCursor().selectionStart(), 0);
    QCOMPARE(target->textCursor().selectionEnd(), expected.size());
}

void TestListingProtection::beforeAnyLookUpAReleaseLeavesItEmpty()
{
    QPlainTextEdit* text3 = box(QStringLiteral("Text3"));
    text3->setFocus();
    QTest::keyClick(text3, Qt::Key_X);
    QVERIFY(text3->toPlainText().isEmpty());
}

void TestListingProtection::afterAFailedLookUpTheLastFinishedOneIsRestored()
{
    // A font file that stops 5 bytes into the record of 啊 (B0A1).
    QTemporaryDir dir;
    QFile source(QStringLiteral(FONT_DIR "/hzk16"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile cut(dir.filePath(QStringLiteral("hzk16")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(source.read(45120 + 5));
    cut.close();

    form = std::make_unique<Form1>(dir.path());
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QPlainTextEdit* text2 = box(QStringLiteral("Text2"));
    QPlainTextEdit* text3 = box(QStringLiteral("Text3"));

    // Before any finished look-up, a release empties the partial listing.
    MessageBoxAnswerer answerer;
    lookUp(QStringLiteral("啊"));
    QCOMPARE(
        answerer.texts(), QStringList { QStringLiteral("你所查得字在UCDOS的HZK16中没有收录") });
    QCOMPARE(text2->toPlainText(), QStringLiteral("00H,00H,0EH,FCH,EAH,"));
    QTest::keyClick(text2, Qt::Key_Shift);
    QCOMPARE(text2->toPlainText(), QString());

    lookUp(QStringLiteral("\u3000")); // A1A1, the file's first record
    const QString finishedAsm = text2->toPlainText();
    const QString finishedC = text3->toPlainText();
    QCOMPARE(finishedAsm.count(u'H'), 32);
    lookUp(QStringLiteral("啊"));
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(text3->toPlainText(), QStringLiteral("0x00,0x00,0x0E,0xFC,0xEA,"));
    QTest::keyClick(text3, Qt::Key_Shift);
    QCOMPARE(text3->toPlainText(), finishedC);
    QCOMPARE(text2->toPlainText(), QStringLiteral("00H,00H,0EH,FCH,EAH,"));
    QTest::keyClick(text2, Qt::Key_Shift);
    QCOMPARE(text2->toPlainText(), finishedAsm);
}

QTEST_MAIN(TestListingProtection)
#include "tst_listingprotection.moc"
