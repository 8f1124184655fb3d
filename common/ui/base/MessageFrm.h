#pragma once
// The status message window: a plain text in a small window that the caller keeps open and
// rewrites while it connects or loads. It is not modal and frees itself when closed.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_MessageFrm.h"

class TfrmMessage : public QWidget, public DesignerForm<Ui::TfrmMessage> {
    Q_OBJECT
public:
    // Owned by pOwner when that is a window (freed with it); a free window otherwise.
    explicit TfrmMessage(QObject *pOwner = nullptr);

    QString Text() const { return lbMessage->text(); }
    void SetText(const QString &text) { lbMessage->setText(text); }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString &title) { setWindowTitle(title); }
};

// Keeps the caller's window in frmMessage: an empty szText frees the window held there;
// otherwise the window is created (a free window) or rewritten with szText, and with
// szCaption when that is not empty, brought to front and repainted.
void ShowMessageFrm(QPointer<TfrmMessage> &frmMessage, const QString &szText, const QString &szCaption = QString());
// Creates and shows the window with szText (and szCaption when not empty).
TfrmMessage *ShowMessageFrm(QObject *pOwner, const QString &szText, const QString &szCaption = QString());
