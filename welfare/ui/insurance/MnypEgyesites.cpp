/*
 * Merges unofficial pension funds into official ones, one pair at a time. Two datasets run the
 * same query with a different besorolt value and feed the two grids. EgyesitesClick passes the ids
 * of both current rows to the service, reloads the lists and logs the merge, and Allapot then sets
 * the buttons by what is left in the upper list.
 */
#include "welfare/ui/insurance/MnypEgyesites.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/insurance/MnypEgyesitesService.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "ui_MnypEgyesites.h"

#include <QPushButton>
#include <QShortcut>

TFRM_MnypEgyesites::TFRM_MnypEgyesites(QObject *AOwner, int nUser)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::TFRM_MnypEgyesites::setupUi(this);

    qBesorolatlan = lista("qBesorolatlan", 0, DBGrid1);
    qHivatalos = lista("qHivatalos", 1, DBGrid2);

    connect(btnEgyesites, &QPushButton::clicked, this, [this] { EgyesitesClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnKilepes, &QPushButton::clicked, this, [this] { KilepesClick(); });
    // The keys work whatever the buttons' state.
    auto *f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] { OKClick(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { KilepesClick(); });

    // Both lists open under one guard: if the first fails, the second stays closed. EgyesitesClick
    // therefore tests both before reading a row.
    TryShowingError([&] {
        qBesorolatlan->open();
        qHivatalos->open();
    });
    Allapot();
}

// Builds one of the two lists without opening it. The besorolt value selects the rows, 0 for the
// upper grid and 1 for the lower. The dataset and its data source belong to the window, which
// frees them.
Dataset *TFRM_MnypEgyesites::lista(const char *name, int besorolt, DBGrid *grid)
{
    auto *q = new Dataset(this);
    q->setObjectName(QString::fromLatin1(name));
    q->setConnectionName(TDataModule1::adbOmniraName);
    q->setSql(MnypEgyesitesService::listaSql());
    q->setParam(QStringLiteral("besorolt"), besorolt);
    q->setKeyFields({QStringLiteral("id")});
    q->addField(QStringLiteral("id")).setVisible(false);
    q->addField(QStringLiteral("megnevezes")).setDisplayLabel(QStringLiteral("Megnevezés")).setDisplayWidth(562);
    q->addField(QStringLiteral("pt_kod")).setDisplayLabel(QStringLiteral("Kód")).setDisplayWidth(31);
    auto *ds = new DataSource(q, this);
    grid->setDataSource(ds);
    return q;
}

// Merging and leaving are possible while funds remain in the upper list, and OK takes over when
// none do.
void TFRM_MnypEgyesites::Allapot()
{
    const bool van = qBesorolatlan->isActive() && !qBesorolatlan->isEmpty();
    btnEgyesites->setEnabled(van);
    btnKilepes->setEnabled(van);
    btnOK->setEnabled(!van);
}

void TFRM_MnypEgyesites::EgyesitesClick()
{
    if (!qBesorolatlan->isActive() || qBesorolatlan->isEmpty() || !qHivatalos->isActive() || qHivatalos->isEmpty())
        return;
    // Both ids are taken before the merge, since the reload below can change the current rows.
    const int u = qBesorolatlan->fieldByName(QStringLiteral("id"))->value().toInt();
    const int o = qHivatalos->fieldByName(QStringLiteral("id"))->value().toInt();
    QStringList blokk;
    // When the merge throws, the method ends here, so the lists are not reloaded and no log is
    // written.
    if (!TryShowingError([&] {
            blokk = MnypEgyesitesService(DataModule1->adbOmnira()).Egyesites(u, o, OEPJelentesService::most());
        }))
        return;
    TryShowingError([&] {
        // Reopening runs the query again, so the merged fund drops out of the upper list.
        qBesorolatlan->close();
        qBesorolatlan->open();
        qHivatalos->refresh();
    });
    Allapot();
    // The log follows the merge, so a failed write is reported but does not undo it.
    if (!MnypEgyesitesService::LogIras(MnypEgyesitesService::LogFileName(), blokk))
        ShowErrorMessage(QStringLiteral("A napló nem írható: ") + MnypEgyesitesService::LogFileName());
}

void TFRM_MnypEgyesites::OKClick()
{
    SetModalResult(IDOK);
    Close();
}

void TFRM_MnypEgyesites::KilepesClick()
{
    SetModalResult(IDCANCEL);
    Close();
}

void TFRM_MnypEgyesites::FormDestroy(QObject *Sender)
{
    qBesorolatlan->close();
    qHivatalos->close();
    TfrmDBBase::FormDestroy(Sender);
}

int ShowMnypEgyesitesDlg(QObject *pOwner, int nUser)
{
    FormPtr<TFRM_MnypEgyesites> form(CreateForm<TFRM_MnypEgyesites>(pOwner, nUser));
    return form->ShowModal();
}
