#include "common/ui/base/PSBase.h"

#include "ui_PSBase.h"

TfrmPSBase::TfrmPSBase(QObject *AOwner, int PSType)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_nType(PSType)
{
    Ui::TfrmPSBase::setupUi(this);
    ActionList1->addAction(actSugo);
    btnSugo->setDefaultAction(actSugo);
    // The suite has no help viewer: the help button stays hidden, the sheet keeps its context.
    btnSugo->setVisible(false);
    ConnectModalButtons();
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
}

void TfrmPSBase::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, false);
    OpenRegIniFile(true);
}

void TfrmPSBase::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    // Anything but OK discards: the key closes without writing, so freeing writes nothing.
    if (ModalResult() != IDOK)
        CloseRegIniFile(false);
}

void TfrmPSBase::ShowPage(QWidget *page)
{
    const int index = PageControl1->indexOf(page);
    if (index < 0)
        return;
    PageControl1->setTabVisible(index, true);
    if (!PageControl1->isTabVisible(PageControl1->currentIndex()))
        PageControl1->setCurrentIndex(index);
}

void TfrmPSBase::SetPageHelp(QWidget *page, const QString &szFile)
{
    m_szHelpFile = szFile;
    m_nHelpContext = page->property("HelpContext").toInt();
}
