/*
 * Lists the deduction split rows found for one month and kind, and saves them to a CSV file on
 * request. The constructor keeps the condition and defines the fields; FormCreate runs the query,
 * so isEmpty has a meaningful answer only after it. A caller can thus ask for the result without
 * showing the window.
 */
#include "welfare/ui/payments/LevonasEllenorzes.h"

#include "common/model/base/DataModule.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/model/payments/LevonasEllenorzesService.h"
#include "platform/ui/DBGrid.h"
#include "ui_LevonasEllenorzes.h"
#include "common/model/base/NamedDataset.h"

#include <QLabel>
#include <QPushButton>

TfLevonasEllenorzes::TfLevonasEllenorzes(QObject *AOwner, int nUser, const QDate &datum, int ellFormaID)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_datum(datum),
      m_nEllFormaID(ellFormaID)
{
    Ui::TfLevonasEllenorzes::setupUi(this);
    ConnectModalButtons();

    quLevonas = NewNamedDataset(this, TDataModule1::adbOmniraName, "quLevonas");
    // The six fields are added in the order that the column widths in FormCreate rely on.
    quLevonas->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Ügyfél"));
    quLevonas->addField(QStringLiteral("SzulIdo"), FieldKind::Date).setDisplayLabel(QStringLiteral("Született"));
    quLevonas->addField(QStringLiteral("FelvUgyiratszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Ügyiratszám"));
    quLevonas->addField(QStringLiteral("LevonasKezdete"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Levonás kezdete"));
    quLevonas->addField(QStringLiteral("CelU"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ügyfélnek utalás"));
    quLevonas->addField(QStringLiteral("CelJ"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Jogi személynek utalás"));
    dsLevonas = new DataSource(quLevonas, this);
    dbgLevonas->setDataSource(dsLevonas);

    connect(btnMentes, &QPushButton::clicked, this, [this] { AdatokMentese(); });
}

void TfLevonasEllenorzes::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    LevonasEllenorzes::lekerdezes(*quLevonas, m_datum, m_nEllFormaID);
    quLevonas->open();
    const int widths[] = {154, 65, 112, 89, 145, 123};
    // Widths go by position: column 0, UgyfelNev, gets 154 and column 5, CelJ, gets 123. A field
    // added or moved in the constructor needs the array and the limit of 6 adjusted too.
    for (int c = 0; c < 6; ++c)
        dbgLevonas->setColumnWidth(c, widths[c]);
}

bool TfLevonasEllenorzes::isEmpty() const
{
    return quLevonas->isEmpty();
}

void TfLevonasEllenorzes::AdatokMentese()
{
    // The name is taken once for both steps, and a failed write returns before the desktop is
    // asked to open the file.
    const QString fileName = LevonasEllenorzes::csvFajl();
    if (!TryShowingError([&] { LevonasEllenorzes::csvMentes(*quLevonas, fileName); }))
        return;
    ShellOpenFile(fileName);
}
