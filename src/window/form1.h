// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// hzk16view's one window. Form1 creates the controls at their fixed places, opens the font file
// "hzk16" beside the program while it is being created (before it is ever shown) and closes it
// when it closes. It implements GlyphView, the only way in which the font file, the look-up and
// the glyph presentation (the hzk16core library) reach the controls: the look-up, run by the
// button or by Enter in the input field, reads the input field and writes the captions, the two
// listings, their saved copies and the drawing through it. Two sets of rules sit on the
// controls, each in a file of its own: InputRules (inputrules.h) keep the input field to at most
// one character with a double-byte code, and ListingProtection (listingprotection.h) puts back
// the listing that the last finished look-up saved after every key released in it.

#include "common/glyphview.h"
#include "lookup/fontfile.h"

#include <QWidget>

#include <memory>

class Announcer;
class DrawingSurface;
class InputField;
class ListingText;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Form1 : public QWidget, public GlyphView
{
    Q_OBJECT

public:
    // The program's window, whose font file is "hzk16" in the directory that holds the program.
    explicit Form1(QWidget* parent = nullptr);
    // A window whose font file is "hzk16" in fontDirectory: the program's directory for the
    // program itself. If the file cannot be opened, the user has been told and confirmed it when
    // the constructor returns, the window is closed, and fontFileOpened() is false.
    explicit Form1(const QString& fontDirectory, QWidget* parent = nullptr);
    ~Form1() override;

    bool fontFileOpened() const { return m_fontFileOpened; }

    QString GetInputText() const override;
    void SetInputText(const QString& text) override;
    void SetCodeCaption(const QString& text) override;
    void SetAddressCaption(const QString& text) override;
    QString GetAsmListing() const override;
    void SetAsmListing(const QString& text) override;
    QString GetCListing() const override;
    void SetCListing(const QString& text) override;
    void SetAsmSavedCopy(const QString& text) override;
    void SetCSavedCopy(const QString& text) override;
    void SelectCrossHatchFill() override;
    void ClearDrawing() override;
    void DrawCircle(qreal x, qreal y, qreal radius) override;
    void ShowMessage(const QString& prompt) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUp();
    void createControls();
    void LookUpCharacter();
    void announceResult();

    FontFile m_font;
    bool m_fontFileOpened = false;

    InputField* m_text1 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label5 = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPlainTextEdit* m_text3 = nullptr;
    std::unique_ptr<ListingText> m_asmListing;
    std::unique_ptr<ListingText> m_cListing;
    QLabel* m_label11 = nullptr;
    QLabel* m_label12 = nullptr;
    DrawingSurface* m_picture1 = nullptr;
    // Tells a screen reader the result of a look-up; whether the look-up under way has shown a
    // message.
    Announcer* m_announcer = nullptr;
    bool m_messageShown = false;
};
