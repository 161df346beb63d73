// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "form1.h"

#include "announcer.h"
#include "captionstyle.h"
#include "drawingsurface.h"
#include "inputrules.h"
#include "listingbox.h"
#include "listingprotection.h"
#include "listingtext.h"
#include "lookup/lookup.h"
#include "lookup/prompts.h"
#include "valuelabel.h"
#include "windowicon.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// The layout is given in twips, 15 to a pixel at 96 dots per inch; Qt's logical pixels keep it
// at any scale.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QLabel* createLabel(QWidget* parent, int number, const QRect& geometry, const QString& text,
    QLabel* label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setText(text);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    label->setFont(captionFont());
    label->setStyle(captionStyle());
    // The face's antialiased edges reach a pixel to the left of and above its cell.
    label->setContentsMargins(1, 1, 0, 0);
    return label;
}

QPlainTextEdit* createListing(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new ListingBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setTabChangesFocus(true);
    // Every key release puts the listing back, so there is nothing to undo.
    box->setUndoRedoEnabled(false);
    return box;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setUp();
}

Form1::Form1(const QString& fontDirectory, QWidget* parent)
    : QWidget(parent)
    , m_font(fontDirectory)
{
    setUp();
}

void Form1::setUp()
{
    setWindowTitle(
        QStringLiteral("起始地址的计算方法:[(内码的高8位-0A1H)*94+(内码的低8位-0A1H)]*32     "));
    // Built from its pixels: an icon read from a file would load a decoder and try every image
    // plugin first.
    setWindowIcon(QPixmap::fromImage(windowIconImage()));
    setFixedSize(473, 368);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    createControls();

    m_fontFileOpened = m_font.OpenFontFile(*this);
    if (!m_fontFileOpened)
        close();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    // Labels first, in number order: a later sibling lies above an earlier one, so where labels
    // overlap the higher number is on top, and every other control lies above all labels.
    QLabel* label1
        = createLabel(this, 1, twips(480, 360, 2415, 255), QStringLiteral("请输入一个汉字："));
    QLabel* label2 = createLabel(this, 2, twips(960, 720, 1815, 495), codePrompt());
    // The code and the address can be selected with the mouse and copied.
    m_label3 = createLabel(this, 3, twips(2400, 720, 1215, 375), QString(), new ValueLabel(this));
    QLabel* label4 = createLabel(this, 4, twips(240, 1080, 2295, 255), addressPrompt());
    m_label5 = createLabel(this, 5, twips(2400, 1080, 1215, 255), QString(), new ValueLabel(this));
    QLabel* label6 = createLabel(this, 6, twips(3480, 2400, 2775, 255), asmListingPrompt());
    QLabel* label7 = createLabel(this, 7, twips(3480, 3840, 2895, 255), cListingPrompt());
    QLabel* label8
        = createLabel(this, 8, twips(240, 1800, 1695, 255), QStringLiteral("汉字点阵演示："));
    createLabel(this, 10, twips(3960, 720, 3015, 1575),
        QStringLiteral("     这是一个小程序,"
                       "用来演示如何使用UCDOS的HZK16,各位网友可以将汉字库烧到片子里,"
                       "以便在单片机系统中应用。")
            + QString(48, QLatin1Char(' ')) + QStringLiteral("－作者:hzk16view开发组"));
    m_label11 = createLabel(this, 11, twips(1560, 3000, 1215, 495), QString());
    m_label12 = createLabel(this, 12, twips(1560, 2880, 1215, 495), QString());
    m_label11->hide();
    m_label12->hide();

    m_text1 = new InputField(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(twips(2400, 240, 1215, 375));
    m_text1->setFont(captionFont());
    // The rules belong to the field, and the protection to the window.
    new InputRules(m_text1, *this, [this] { LookUpCharacter(); });

    m_text2 = createListing(this, QStringLiteral("Text2"), twips(3480, 2760, 3495, 975));
    m_asmListing = std::make_unique<ListingText>(m_text2);

    m_command1 = new QPushButton(QStringLiteral("确     定"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twips(4560, 240, 1575, 375));
    m_command1->setFont(captionFont());
    m_command1->setStyle(captionStyle());
    // Enter presses the button when it has the focus, as the space bar does; a plain window has
    // no default button, so Enter anywhere else does not.
    m_command1->setAutoDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &Form1::LookUpCharacter);

    m_text3 = createListing(this, QStringLiteral("Text3"), twips(3480, 4200, 3495, 1095));
    QFont listingFont = m_text3->font();
    listingFont.setKerning(false);
    const QFontMetricsF listingMetrics(listingFont);
    // Four lines of eight "FFH," entries, five of seven "0xFF,".
    fitListingFont(m_text2, listingMetrics, 8, 4, QStringLiteral("%1H,"));
    fitListingFont(m_text3, listingMetrics, 7, 5, QStringLiteral("0x%1,"));
    m_cListing = std::make_unique<ListingText>(m_text3);
    // A key pressed in a listing may be released after the focus has moved on to the field or
    // the button.
    new ListingProtection(this,
        { m_text2, m_label11, [this](const QString& text) { SetAsmListing(text); } },
        { m_text3, m_label12, [this](const QString& text) { SetCListing(text); } },
        { m_text1, m_command1 });

    m_announcer = new Announcer(this);
    m_announcer->setObjectName(QStringLiteral("Announcer"));

    m_picture1 = new DrawingSurface(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(twips(120, 2160, 3255, 3255));

    // Each caption names what it captions, for screen readers: a field by its prompt, a value by
    // what it is.
    const auto caption = [](QLabel* label, QWidget* captioned) {
        label->setBuddy(captioned);
        captioned->setAccessibleName(label->text());
    };
    caption(label1, m_text1);
    caption(label6, m_text2);
    caption(label7, m_text3);
    caption(label8, m_picture1);
    label2->setBuddy(m_label3);
    m_label3->setAccessibleDescription(label2->text());
    label4->setBuddy(m_label5);
    m_label5->setAccessibleDescription(label4->text());

    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_command1);
    setTabOrder(m_command1, m_text3);
    m_text1->setFocus();
}

void Form1::LookUpCharacter()
{
    m_asmListing->setDeferred(true);
    m_cListing->setDeferred(true);
    m_messageShown = false;
    ::LookUpCharacter(*this, m_font);
    m_asmListing->setDeferred(false);
    m_cListing->setDeferred(false);
    announceResult();
}

// A screen reader speaks of the control with the focus, and nothing of the captions, which never
// take it: after a look-up that found its glyph, the result is announced, so that it is heard
// without moving. (A failed look-up speaks through its message box.) The drawing is described by
// its character and its dots, for a listener.
void Form1::announceResult()
{
    const QString character = m_text1->text();
    m_picture1->setAccessibleDescription(character.isEmpty() || m_messageShown
            ? QString()
            : QStringLiteral("%1的点阵，共%2个点").arg(character).arg(m_picture1->circleCount()));
    if (m_messageShown || m_label3->text().isEmpty())
        return;
    m_announcer->announce(
        QStringLiteral("%1%2，%3%4")
            .arg(codePrompt(), m_label3->text(), addressPrompt(), m_label5->text()));
}

void Form1::closeEvent(QCloseEvent* event)
{
    m_font.CloseFontFile();
    event->accept();
}

QString Form1::GetInputText() const { return m_text1->text(); }

void Form1::SetInputText(const QString& text) { m_text1->setText(text); }

// A screen reader reads a value by its text and its caption by the description; while the value
// is empty, it reads the caption.
void Form1::SetCodeCaption(const QString& text)
{
    m_label3->setText(text);
    m_label3->setAccessibleName(text);
}

void Form1::SetAddressCaption(const QString& text)
{
    m_label5->setText(text);
    m_label5->setAccessibleName(text);
}

QString Form1::GetAsmListing() const { return m_asmListing->text(); }

void Form1::SetAsmListing(const QString& text) { m_asmListing->setText(text); }

QString Form1::GetCListing() const { return m_cListing->text(); }

void Form1::SetCListing(const QString& text) { m_cListing->setText(text); }

void Form1::SetAsmSavedCopy(const QString& text) { m_label11->setText(text); }

void Form1::SetCSavedCopy(const QString& text) { m_label12->setText(text); }

void Form1::SelectCrossHatchFill() { m_picture1->setFillStyle(Qt::DiagCrossPattern); }

void Form1::ClearDrawing() { m_picture1->clear(); }

void Form1::DrawCircle(qreal x, qreal y, qreal radius) { m_picture1->drawCircle(x, y, radius); }

void Form1::ShowMessage(const QString& prompt)
{
    m_messageShown = true;
    // The box lets the window paint: the listings must show what the look-up has written so far.
    m_asmListing->sync();
    m_cListing->sync();
    // The box takes the focus, and on a change of focus an input method commits what it is
    // composing into the field it leaves. Commits that the field rejects open a box of their own,
    // so a composition kept across the box would be committed again for each one, nesting boxes
    // without end. What is being composed when a box opens is dropped instead. (A composition
    // lives in the field with the focus; with none, there is nothing to drop, and some platforms
    // fail when asked to without one.)
    if (m_text1->hasFocus())
        QGuiApplication::inputMethod()->reset();
    QMessageBox box(
        QMessageBox::NoIcon, QStringLiteral("HZK16演示程序"), prompt, QMessageBox::Ok, this);
    // The button speaks Chinese like the rest of the window, whatever the locale, and carries no
    // icon, as the box has none.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("确定"));
    ok->setIcon(QIcon());
    box.exec();
}
