/*
 * Lets the user pick one list kind in a modal window and hands its key back as an int. The
 * constructor builds the query and the grid, FormCreate opens the query, and ShowKiegAdatSelDlg
 * reads the current row through AddTorzsID once the window has closed. The result 0 therefore
 * covers a cancelled window as well as a list without a current key.
 */
#include "welfare/ui/catalogue/KiegAdatSel.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/catalogue/AddonsService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "ui_KiegAdatSel.h"
#include "common/model/base/NamedDataset.h"

#include <QPushButton>

TfrmKiegAdatSel::TfrmKiegAdatSel(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    setObjectName(QStringLiteral("frmKiegAdatSel"));
    Ui::TfrmKiegAdatSel::setupUi(this);

    qKiegAdat = NewNamedDataset(this, TDataModule1::adbOmniraName, "qKiegAdat",
                                AddonsService::KiegAdatSelSql().join(QLatin1Char('\n')));
    qKiegAdat->addField(QStringLiteral("TorzsNev"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Megnevezés"));
    qKiegAdat->addField(QStringLiteral("AddTorzsID"), FieldKind::Integer).setVisible(false);
    dbgKiegAdat->setDataSource(new DataSource(qKiegAdat, this));

    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { SetModalResult(IDCANCEL); });
    // A double click counts as OK only when the current row has a key, so in an empty list it
    // leaves the window open.
    connect(dbgKiegAdat, &QAbstractItemView::doubleClicked, this, [this] {
        if (AddTorzsID() != 0)
            SetModalResult(IDOK);
    });
}

void TfrmKiegAdatSel::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    TryShowingError([&] {
        qKiegAdat->open();
        qKiegAdat->first();
    });
}

int TfrmKiegAdatSel::AddTorzsID() const
{
    if (!qKiegAdat->isActive() || qKiegAdat->isEmpty())
        return 0;
    const Field *f = qKiegAdat->findField(QStringLiteral("AddTorzsID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

int ShowKiegAdatSelDlg(QObject *pOwner, int nUser, int &nAddTorzsID)
{
    FormPtr<TfrmKiegAdatSel> form(CreateForm<TfrmKiegAdatSel>(pOwner, nUser));
    const int result = form->ShowModal();
    // The key is read while form still owns the dataset; a Cancel overwrites the caller's earlier
    // value with 0.
    nAddTorzsID = result == IDOK ? form->AddTorzsID() : 0;
    return result;
}
