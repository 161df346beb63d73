// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "messageboxanswerer.h"
#include "typing.h"
#include "window/form1.h"
#include "window/inputrules.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{

const QString PleaseEnterChinese = QStringLiteral("请输入中文");

struct Outputs {
    QString code;
    QString address;
    QString asmListing;
    QString cListing;
    QString asmSaved;
    QString cSaved;
    int circles;

    bool operator==(const Outputs&) const = default;
};

} // namespace

class TestInputRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void input_data();
    void input();
    void longPastesAreJudgedWithoutTakingThemIn_data();
    void longPastesAreJudgedWithoutTakingThemIn();
    void enterRunsTheLookUp_data();
    void enterRunsTheLookUp();
    void enterWithEmptyFieldClearsOutputs();

private:
    Outputs outputs() const;
    void lookUpByClick();

    std::unique_ptr<Form1> form;
    QLineEdit* text1 = nullptr;
};

void TestInputRules::init()
{
    form = std::make_unique<Form1>(QStringLiteral(FONT_DIR));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QVERIFY(text1);
    QCOMPARE(QApplication::focusWidget(), text1);
}

void TestInputRules::cleanup() { form.reset(); }

Outputs TestInputRules::outputs() const
{
    const auto text = [this](const char* name) {
        return form->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    const auto listing = [this](const char* name) {
        return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
    };
    const int circles
        = form->findChild<QObject*>(QStringLiteral("Picture1"))->property("circleCount").toInt();
    return { text("Label3"), text("Label5"), listing("Text2"), listing("Text3"), text("Label11"),
        text("Label12"), circles };
}

void TestInputRules::lookUpByClick()
{
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

void TestInputRules::input_data()
{
    // Each step: "type:" text typed key by key, "paste:" text pasted with Ctrl+V, "commit:" text
    // committed by an input method.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("field");

    QTest::newRow("a typed") << QStringList { QStringLiteral("type:a") } << 1 << QString();
    QTest::newRow("啊 typed") << QStringList { QStringLiteral("type:啊") } << 0
                              << QStringLiteral("啊");
    QTest::newRow("啊 then 吧") << QStringList { QStringLiteral("type:啊吧") } << 0
                                << QStringLiteral("啊");
    QTest::newRow("啊 then a") << QStringList { QStringLiteral("type:啊a") } << 0
                               << QStringLiteral("啊");
    QTest::newRow("ab pasted") << QStringList { QStringLiteral("paste:ab") } << 2 << QString();
    QTest::newRow("啊吧 pasted") << QStringList { QStringLiteral("paste:啊吧") } << 0
                                 << QStringLiteral("啊");
    QTest::newRow("a吧 pasted") << QStringList { QStringLiteral("paste:a吧") } << 2 << QString();
    QTest::newRow("吧 pasted, 啊 typed behind") << QStringList { QStringLiteral("paste:吧啊"),
        QStringLiteral("type:啊") } << 0 << QStringLiteral("吧");
    QTest::newRow("emoji typed") << QStringList { QStringLiteral("type:\U0001F600") } << 1
                                 << QString();
    QTest::newRow("emoji pasted before 啊")
        << QStringList { QStringLiteral("paste:\U0001F600啊") } << 2 << QString();
    QTest::newRow("yen sign typed")
        << QStringList { QStringLiteral("type:\u00A5") } << 1 << QString();
    // Qt's table gives this private-use character the single byte 0xFF.
    QTest::newRow("U+F8F5 typed") << QStringList { QStringLiteral("type:\uF8F5") } << 1
                                  << QString();
    QTest::newRow("euro sign typed")
        << QStringList { QStringLiteral("type:\u20AC") } << 1 << QString();
    QTest::newRow("丂 typed") << QStringList { QStringLiteral("type:丂") } << 0
                              << QStringLiteral("丂");
    QTest::newRow("啊 committed by an input method")
        << QStringList { QStringLiteral("commit:啊") } << 0 << QStringLiteral("啊");
    QTest::newRow("啊吧 committed by an input method")
        << QStringList { QStringLiteral("commit:啊吧") } << 0 << QStringLiteral("啊");
    QTest::newRow("100000 characters pasted")
        << QStringList { QStringLiteral("paste:啊") + QString(99999, QChar(0x5427)) } << 0
        << QStringLiteral("啊");
    QTest::newRow("typed, then deleted")
        << QStringList { QStringLiteral("type:啊"), QStringLiteral("backspace:") } << 0
        << QString();
}

void TestInputRules::input()
{
    QFETCH(QStringList, steps);
    QFETCH(int, messages);
    QFETCH(QString, field);

    MessageBoxAnswerer answerer;
    for (const QString& step : std::as_const(steps)) {
        const QString text = step.section(u':', 1);
        if (step.startsWith(u"type:")) {
            typeText(text1, text);
        } else if (step.startsWith(u"paste:")) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(u"commit:")) {
            commitText(text1, text);
        } else if (step.startsWith(u"backspace:")) {
            QTest::keyClick(text1, Qt::Key_Backspace);
        }
    }
    QCOMPARE(answerer.texts(), QStringList(messages, PleaseEnterChinese));
    QCOMPARE(text1->text(), field);
    // The program's own changes leave the caret at the end of the field.
    QCOMPARE(text1->cursorPosition(), field.size());
    // The window's focus stays in the field (the offscreen platform does not give the window
    // back its activation after a message box, so ask the window, not the application).
    QCOMPARE(form->focusWidget(), text1);
}

// Of a long text pasted, the field takes in only what the rules judge, its first two characters:
// a line edit keeps an undo step a character it took in, and their memory for good (a rejected
// paste of 10 MB kept the program at 200 MB). The rules' messages and results stay the same.
void TestInputRules::longPastesAreJudgedWithoutTakingThemIn_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("field");
    QTest::newRow("rejected") << QStringLiteral("a") + QString(10 * 1000 * 1000, u'b') << 2
                              << QString();
    QTest::newRow("accepted") << QStringLiteral("啊") + QString(10 * 1000 * 1000, u'b') << 0
                              << QStringLiteral("啊");
    QTest::newRow("a pair of surrogates first")
        << QStringLiteral("\U0001F600") + QString(1000, u'b') << 2 << QString();
}

void TestInputRules::longPastesAreJudgedWithoutTakingThemIn()
{
    QFETCH(QString, pasted);
    QFETCH(int, messages);
    QFETCH(QString, field);
    qsizetype longest = 0;
    const QMetaObject::Connection watch = connect(text1, &QLineEdit::textChanged, this,
        [&longest](const QString& text) { longest = std::max(longest, text.size()); });
    MessageBoxAnswerer answerer;
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(answerer.texts(), QStringList(messages, PleaseEnterChinese));
    QCOMPARE(text1->text(), field);
    QVERIFY2(longest <= 3, qPrintable(QString::number(longest)));

    // The same through the context menu's Paste.
    answerer.seen.clear();
    text1->clear();
    longest = 0;
    const std::unique_ptr<QMenu> menu(qobject_cast<InputField*>(text1)->createJudgedContextMenu());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(u"&Paste"))
            paste = action;
    }
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(answerer.texts(), QStringList(messages, PleaseEnterChinese));
    QCOMPARE(text1->text(), field);
    QVERIFY2(longest <= 3, qPrintable(QString::number(longest)));

    // Committed by an input method, and dropped.
    for (const bool drop : { false, true }) {
        answerer.seen.clear();
        text1->clear();
        longest = 0;
        if (drop) {
            QMimeData data;
            data.setText(pasted);
            QDragEnterEvent enter(
                QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(text1, &enter);
            QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(text1, &event);
        } else {
            commitText(text1, pasted);
        }
        QCOMPARE(answerer.texts(), QStringList(messages, PleaseEnterChinese));
        QCOMPARE(text1->text(), field);
        QVERIFY2(longest <= 3, qPrintable(QString::number(longest)));
    }
    disconnect(watch);
}

void TestInputRules::enterRunsTheLookUp_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestInputRules::enterRunsTheLookUp()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    typeText(text1, QStringLiteral("啊"));
    lookUpByClick();
    const Outputs byClick = outputs();
    QCOMPARE(byClick.code, QStringLiteral("B0A1H"));

    // Another character first, so that the second look-up has something to change.
    text1->selectAll();
    typeText(text1, QStringLiteral("吧"));
    lookUpByClick();
    QCOMPARE(outputs().code, QStringLiteral("B0C9H"));

    QTest::mouseClick(text1, Qt::LeftButton);
    text1->selectAll();
    typeText(text1, QStringLiteral("啊"));
    QTest::keyClick(text1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(outputs(), byClick);
    QCOMPARE(text1->text(), QStringLiteral("啊"));
    QCOMPARE(QApplication::focusWidget(), text1);
}

void TestInputRules::enterWithEmptyFieldClearsOutputs()
{
    typeText(text1, QStringLiteral("啊"));
    lookUpByClick();
    QVERIFY(outputs().circles > 0);

    MessageBoxAnswerer answerer;
    QTest::keyClick(text1, Qt::Key_Backspace);
    QVERIFY(text1->text().isEmpty());
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(outputs(), Outputs {});
    QVERIFY(answerer.seen.isEmpty());
}

QTEST_MAIN(TestInputRules)
#include "tst_inputrules.moc"
