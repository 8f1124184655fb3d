/*
 * Opens, rewrites and closes a status window; the QPointer becomes null when the window is freed,
 * so the next call with a text creates a new one.
 */
#include "common/ui/base/MessageFrm.h"

#include "ui_MessageFrm.h"

#include "platform/ui/WindowHost.h"

TfrmMessage::TfrmMessage(QObject *pOwner)
    : QWidget(qobject_cast<QWidget *>(pOwner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    Ui::TfrmMessage::setupUi(this);
    // An owner that is not a widget cannot be the parent, so its destroyed signal ends the window
    // instead.
    if (pOwner && !qobject_cast<QWidget *>(pOwner))
        connect(pOwner, &QObject::destroyed, this, &QObject::deleteLater);
}

void ShowMessageFrm(QPointer<TfrmMessage> &frmMessage, const QString &szText, const QString &szCaption)
{
    if (szText.isEmpty()) {
        // Deleting a null pointer does nothing, so an empty text is also allowed when no window is
        // open.
        delete frmMessage.data();
        frmMessage = nullptr;
        return;
    }
    if (!frmMessage) {
        frmMessage = ShowMessageFrm(nullptr, szText, szCaption);
        return;
    }
    frmMessage->SetText(szText);
    if (!szCaption.isEmpty())
        frmMessage->SetTitle(szCaption);
    frmMessage->raise();
    frmMessage->repaint();
}

TfrmMessage *ShowMessageFrm(QObject *pOwner, const QString &szText, const QString &szCaption)
{
    auto *form = new TfrmMessage(pOwner);
    form->SetText(szText);
    if (!szCaption.isEmpty())
        form->SetTitle(szCaption);
    centerOn(form);
    form->show();
    // repaint draws at once, without waiting for the event loop, which the caller's work may be
    // holding up.
    form->repaint();
    return form;
}
