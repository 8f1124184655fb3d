/*
 * Shows a small progress message that callers can update or close through one QPointer. The window
 * has no button of its own and is painted at once, so it can be read while the caller is busy.
 */
#include "common/base/MessageFrm.h"

#include "platform/ui/WindowHost.h"

#include <QVBoxLayout>

TfrmMessage::TfrmMessage(QObject *pOwner)
    : QWidget(qobject_cast<QWidget *>(pOwner), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Folyamat elindítva..."));
    setMinimumSize(290, 110);
    lbMessage = new QLabel(this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setWordWrap(true);
    lbMessage->setMinimumSize(252, 57);
    lbMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 16, 19, 16);
    layout->addWidget(lbMessage);
    resize(290, 110);
    // An owner that is no widget can't be the Qt parent, so its destruction is followed by signal
    // instead.
    if (pOwner && !qobject_cast<QWidget *>(pOwner))
        connect(pOwner, &QObject::destroyed, this, &QObject::deleteLater);
}

void ShowMessageFrm(QPointer<TfrmMessage> &frmMessage, const QString &szText, const QString &szCaption)
{
    // An empty text closes the window; without one this does no harm.
    if (szText.isEmpty()) {
        delete frmMessage.data();
        frmMessage = nullptr;
        return;
    }
    // The QPointer turns null by itself when the window is deleted, so a new one is made here.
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
    form->repaint();
    return form;
}
