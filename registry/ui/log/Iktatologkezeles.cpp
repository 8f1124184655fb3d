/*
 * Hosts the four log frames on tab pages and keeps only the current page's frame open. FormCreate
 * reads the settings, sets the subject caption and opens the first page; afterwards each page
 * change goes through lapValtas, which also ties the two save buttons to the frame now open. The
 * function at the end reuses a visible window when asked to, or creates one.
 */
#include "registry/ui/log/Iktatologkezeles.h"
#include "ui_Iktatologkezeles.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "registry/ui/log/LogFrames.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

TFrmIktatologkezeles::TFrmIktatologkezeles(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    SetTag(11033);
    Ui::FrmIktatologkezeles::setupUi(this);
    setMinimumWidth(700);

    ActionList1->addActions({aClose, ActSugo});
    connect(aClose, &QAction::triggered, this, [this] { Close(); });
    btnBezar->setDefaultAction(aClose);
    // No help file: "Súgó" stays hidden.
    btnSugo->setDefaultAction(ActSugo);
    btnSugo->hide();
    connect(pcNaplo, &QTabWidget::currentChanged, this, [this] {
        // Page changes before the form is created are ignored; FormCreate opens the first frame
        // itself.
        if (IsCreated())
            lapValtas();
    });
}

// The order must be that of the tabs, because AktivFrame uses the page index as the index in this
// list.
QList<TframeLogSelect *> TFrmIktatologkezeles::Framek() const
{
    return {frameFoszamllogSelect1, frameAlszamllogSelect1, frameKapjakLogSelect1, frameIrattarijelLogSelect1};
}

TframeLogSelect *TFrmIktatologkezeles::AktivFrame() const
{
    const QList<TframeLogSelect *> framek = Framek();
    const int index = pcNaplo->currentIndex();
    return index >= 0 && index < framek.size() ? framek.at(index) : nullptr;
}

void TFrmIktatologkezeles::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_alszamTargy = riName.readString(ProgramSettingsSection, QStringLiteral("Alszamtargy"),
                                          QStringLiteral("Tárgy"));
}

void TFrmIktatologkezeles::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    // Set before the first opening, because the frame builds its filter labels once from the
    // captions it then has. An empty setting falls back to "Tárgy".
    frameAlszamllogSelect1->SetOszlopFelirat(QStringLiteral("IATargy"),
                                             m_alszamTargy.isEmpty() ? QStringLiteral("Tárgy") : m_alszamTargy);
    pcNaplo->setCurrentIndex(0);
    // Called directly, since setCurrentIndex emits nothing when page 0 is already current.
    lapValtas();
    if (DataModule1)
        DataModule1->SaveLog(UserID(), 13, QStringLiteral("A %1 programba belépett.").arg(windowTitle()));
}

void TFrmIktatologkezeles::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmDBBase::FormClose(Sender, Action);
    // Set after the base class has run, so its choice cannot replace this one.
    Action = caFree;
}

void TFrmIktatologkezeles::lapValtas()
{
    for (TframeLogSelect *f : Framek())
        f->Close();
    TframeLogSelect *aktiv = AktivFrame();
    if (!aktiv)
        return;
    aktiv->Open(UserID());
    btnMentes->setDefaultAction(aktiv->ActMentes);
    btnFejlettMentes->setDefaultAction(aktiv->ActFejlettMentes);
    // Read after Open, which sets the visibility of the actions from the user's rights.
    btnMentes->setVisible(aktiv->ActMentes->isVisible());
    btnFejlettMentes->setVisible(aktiv->ActFejlettMentes->isVisible());
}

TFrmIktatologkezeles *ShowIktatologkezelesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // Not openRegister: a normal window (not a child of the main window), found among its owner's visible children.
    if (bOneFrm) {
        QWidget *owner = qobject_cast<QWidget *>(pOwner);
        // An owner that is not a widget gives an empty list, and a new window is created.
        const QList<TFrmIktatologkezeles *> open = owner
            ? owner->findChildren<TFrmIktatologkezeles *>(Qt::FindDirectChildrenOnly)
            : QList<TFrmIktatologkezeles *>();
        for (TFrmIktatologkezeles *w : open)
            if (w->isVisible()) {
                w->BringToFront();
                return w;
            }
    }
    auto *form = CreateForm<TFrmIktatologkezeles>(pOwner, nUser, 2, 0);
    form->Show();
    return form;
}
