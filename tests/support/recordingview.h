// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/glyphview.h"

#include <QStringList>

// A GlyphView that holds the texts a window would hold and records every call, in order, as
// "Name(argument)" lines: the look-up's and the presentation's conversation with the window. The
// benchmarks, which time the look-up and not the record, turn the recording off.
class RecordingView : public GlyphView
{
public:
    bool recording = true;
    QString input;
    QString codeCaption;
    QString addressCaption;
    QString asmListing;
    QString cListing;
    QString asmSavedCopy;
    QString cSavedCopy;
    mutable QStringList calls;

    QString GetInputText() const override
    {
        record(QStringLiteral("GetInputText"));
        return input;
    }
    void SetInputText(const QString& text) override { set(u"SetInputText", input, text); }
    void SetCodeCaption(const QString& text) override { set(u"SetCodeCaption", codeCaption, text); }
    void SetAddressCaption(const QString& text) override
    {
        set(u"SetAddressCaption", addressCaption, text);
    }
    QString GetAsmListing() const override
    {
        record(QStringLiteral("GetAsmListing"));
        return asmListing;
    }
    void SetAsmListing(const QString& text) override { set(u"SetAsmListing", asmListing, text); }
    QString GetCListing() const override
    {
        record(QStringLiteral("GetCListing"));
        return cListing;
    }
    void SetCListing(const QString& text) override { set(u"SetCListing", cListing, text); }
    void SetAsmSavedCopy(const QString& text) override
    {
        set(u"SetAsmSavedCopy", asmSavedCopy, text);
    }
    void SetCSavedCopy(const QString& text) override { set(u"SetCSavedCopy", cSavedCopy, text); }
    void SelectCrossHatchFill() override { record(QStringLiteral("SelectCrossHatchFill")); }
    void ClearDrawing() override { record(QStringLiteral("ClearDrawing")); }
    void DrawCircle(qreal x, qreal y, qreal radius) override
    {
        if (recording)
            record(QStringLiteral("DrawCircle(%1,%2,%3)").arg(x).arg(y).arg(radius));
    }
    void ShowMessage(const QString& prompt) override
    {
        if (recording)
            record(QStringLiteral("ShowMessage(%1)").arg(prompt));
    }

    // The recorded calls whose name starts with prefix.
    QStringList callsStartingWith(QStringView prefix) const
    {
        QStringList matching;
        for (const QString& call : calls)
            if (call.startsWith(prefix))
                matching << call;
        return matching;
    }

private:
    void record(const QString& call) const
    {
        if (recording)
            calls << call;
    }
    void set(QStringView name, QString& field, const QString& text)
    {
        field = text;
        if (recording)
            record(name.toString() + u'(' + text + u')');
    }
};
