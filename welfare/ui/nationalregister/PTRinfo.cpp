/*
 * Shows one error record in a dialog whose buttons swap the text of a single box. FormCreate reads
 * the record once into m_hiba, and the views are built from that copy without another read.
 * Nothing is written until Bezaras, and then only for the service user.
 */
#include "welfare/ui/nationalregister/PTRinfo.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/UserIds.h"
#include "platform/core/MessageBox.h"
#include "ui_PTRinfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>

TPTRinfoForm::TPTRinfoForm(QObject *AOwner, int felvetelID, int kerelemID, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_felvetelID(felvetelID),
      m_kerelemID(kerelemID)
{
    setObjectName(QStringLiteral("PTRinfoForm"));
    Ui::TPTRinfoForm::setupUi(this);

    lbFejlec->addAction(aSpecialis);

    const bool szerviz = nUser == ServiceUserID;
    for (QWidget *w : {static_cast<QWidget *>(cbDebug), static_cast<QWidget *>(btnSOA), static_cast<QWidget *>(btnCopy)})
        w->setVisible(szerviz);
    aSpecialis->setVisible(szerviz);
    // The label's own actions become its context menu only under ActionsContextMenu, so other
    // users get no menu on it at all.
    lbFejlec->setContextMenuPolicy(szerviz ? Qt::ActionsContextMenu : Qt::NoContextMenu);

    connect(btnEredeti, &QPushButton::clicked, this, [this] { Eredeti(); });
    connect(btnSOA, &QPushButton::clicked, this, [this] { SOA(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { CopyAll(); });
    connect(aSpecialis, &QAction::triggered, this, [this] { Specialis(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { Bezaras(); });
}

void TPTRinfoForm::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    // If the load fails, m_hiba stays as constructed and the dialog still opens, with no error
    // text to show.
    TryShowingError(
        [&] { m_hiba = PTell::Service(TDataModule1::programConnection()).HibaBetoltes(m_felvetelID, m_kerelemID); });
    meHiba->setPlainText(m_hiba.szoveg);
    cbDebug->setChecked(m_hiba.debug);
}

void TPTRinfoForm::Eredeti()
{
    meHiba->setPlainText(PTell::EredetiSzoveg(m_hiba.eredeti));
}

void TPTRinfoForm::SOA()
{
    meHiba->setPlainText(QStringLiteral("--EXCEPT--\n\n") + m_hiba.message + QStringLiteral("\n\n---SOA MESSAGE---\n\n")
                         + m_hiba.soapMessage + QStringLiteral("\n\n---END---"));
}

// Copies what the box shows at the moment: after SOA the request, after Eredeti the original text.
void TPTRinfoForm::CopyAll()
{
    QApplication::clipboard()->setText(meHiba->toPlainText());
    ShowInformationMessage(QStringLiteral("Másolás kész"));
}

void TPTRinfoForm::Specialis()
{
    ShowInformationMessage(QStringLiteral("PTELL.ID: ") + m_hiba.ptellID.toString());
}

void TPTRinfoForm::Bezaras()
{
    // The switch is written before the dialog may close; a failed write keeps it open, so the user
    // can try again.
    if (UserID() == ServiceUserID) {
        if (!TryShowingError([&] {
                PTell::Service(TDataModule1::programConnection())
                    .DebugIras(m_felvetelID, m_kerelemID, cbDebug->isChecked());
            }))
            return;
    }
    SetModalResult(IDOK);
}

int ShowPTRinfo(QObject *pOwner, int felvetelID, int kerelemID, int nUser)
{
    FormPtr<TPTRinfoForm> form(CreateForm<TPTRinfoForm>(pOwner, felvetelID, kerelemID, nUser));
    return form->ShowModal();
}
