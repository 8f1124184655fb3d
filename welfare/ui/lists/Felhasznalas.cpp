/*
 * Shows the appropriations of a year and their items, with the paid and the remaining amounts
 * computed for each row. The constructor defines both datasets, the year box and the print menu;
 * FormCreate sets the parameters that do not depend on the year and then calls evChange for the
 * first read. Each later change of the year goes through evChange too, which passes the new range
 * to both queries before reading them again. Both lists get their amount columns and calculation
 * from the same two helpers.
 */
#include "welfare/ui/lists/Felhasznalas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/lists/FelhasznalasService.h"
#include "welfare/ui/lists/KiutHaviBontasRpt.h"
#include "welfare/ui/lists/PenzFelhasznalasRpt.h"
#include "platform/data/Dialect.h"
#include "ui_Felhasznalas.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

namespace {

// Groups thousands, shows at most two decimals and prints zero as 0.
const QString FelhasznalasOsszegFormat = QStringLiteral("#,##0.##");

// The paid amount (own share applied) and what is left, on every row read.
void felhasznalasCalcFields(Dataset &ds)
{
    // The raw values go to the service as variants, so nulls reach it unchanged, and the dialect
    // goes along with them.
    const QVariant kiutalt = FelhasznalasService::KiutaltOsszeg(ds.fieldByName(QStringLiteral("UtalasSum"))->value(),
                                                                ds.fieldByName(QStringLiteral("OnResz"))->value(),
                                                                ds.dialect());
    ds.fieldByName(QStringLiteral("UtalasOsszeg"))->setValue(kiutalt);
    // A missing appropriation counts as zero. The remainder uses the same kiutalt that was just
    // put into UtalasOsszeg, so the two columns agree with each other.
    const Field *osszeg = ds.fieldByName(QStringLiteral("Osszeg"));
    ds.fieldByName(QStringLiteral("calMaradvany"))
        ->setAsCurrency(FelhasznalasService::Maradvany(osszeg->isNull() ? Currency() : osszeg->asCurrency(), kiutalt));
}

// The amount columns every list shows, with the hidden columns they are computed from.
void felhasznalasAmounts(Dataset *ds, const QString &osszegOrigin)
{
    ds->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Előirányzott összeg"))
        .setDisplayFormat(FelhasznalasOsszegFormat)
        .setReadOnly(true)
        .setOrigin(osszegOrigin);
    ds->addCalcField(QStringLiteral("UtalasOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Kiutalt összeg"))
        .setDisplayFormat(FelhasznalasOsszegFormat);
    ds->addCalcField(QStringLiteral("calMaradvany"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Felhasználható összeg"))
        .setDisplayFormat(FelhasznalasOsszegFormat);
    ds->addField(QStringLiteral("RovidNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("P.RovidNev"));
    // Hidden, but needed: felhasznalasCalcFields looks up OnResz and UtalasSum by name on each
    // row, so the query of any dataset passed here has to supply both.
    ds->addField(QStringLiteral("OnResz"), FieldKind::Float).setVisible(false);
    ds->addField(QStringLiteral("UtalasSum"), FieldKind::Currency).setVisible(false);
    ds->onCalcFields = felhasznalasCalcFields;
}

} // namespace

TfrmFelhasznalas::TfrmFelhasznalas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmFelhasznalas"));
    setWindowTitle(QStringLiteral("Felhasznált és felhasználható pénzösszegek"));
    SetTag(12020);

    // --- appropriations ---
    quMaster->setSql(FelhasznalasService::MasterSql());
    quMaster->setKeyFields({QStringLiteral("EloiranyzatID")});
    quMaster->addField(QStringLiteral("EllForma"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("T.EllForma"));
    // The shown text is an expression and not a plain column, so the origin repeats the whole
    // CASE. A code other than P or T gives NULL, since there is no ELSE.
    quMaster->addField(QStringLiteral("Fizetes"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Fizetés"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("CASE T.Fizetes WHEN 'P' THEN 'Pénzben' WHEN 'T' THEN 'Természetben' END"));
    felhasznalasAmounts(quMaster, QStringLiteral("E.Osszeg"));
    quMaster->addField(QStringLiteral("EloiranyzatID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("EllFormaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setVisible(false);

    // --- items ---
    quDetail->setSql(FelhasznalasService::DetailSql(Dialect::of(TDataModule1::adbOmniraName)));
    quDetail->setKeyFields({QStringLiteral("TetelID")});
    quDetail->addField(QStringLiteral("Jogcim"), FieldKind::String, 80)
        .setDisplayLabel(QStringLiteral("Jogcím"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("T.Jogcim"));
    quDetail->addField(QStringLiteral("Folyositas"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Folyósítás"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("CASE T.Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN 'Rendszeres' END"));
    felhasznalasAmounts(quDetail, QStringLiteral("E.Osszeg"));
    quDetail->addField(QStringLiteral("TetelID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setVisible(false);
    quDetail->addField(QStringLiteral("JogcimID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Jogcím"))
        .setVisible(false);

    // --- the year above the list ---
    Ui::TfrmFelhasznalas ev;
    // The Ui object is a local helper. setupUi creates the widgets under plEv, so the pointers
    // copied from it stay valid after it is gone.
    plEv = new QWidget(plMasterTop);
    ev.setupUi(plEv);
    lbEv = ev.lbEv;
    edEv = ev.edEv;
    // Set before the signal is connected, so that building the window does not start a read with
    // parameters still missing.
    edEv->setValue(QDate::currentDate().year());
    insertIntoBox(plMasterTop, 0, plEv);
    connect(edEv, &QSpinBox::valueChanged, this, [this] { evChange(); });

    // --- print menu ---
    aHaviBontas = ActionList1->addAction(QStringLiteral("aHaviBontas"),
                                         QStringLiteral("Pénzfelhasználás havi bontásban támogatásonként"));
    mNyomtat->addAction(aHaviBontas);
    mNyomtat->menuAction()->setVisible(true);
    actElemNyomtat->setVisible(false);
    // The user, year and program type are read at the click, not now; m_nModulID gets its value
    // only in FormCreate.
    connect(actListaNyomtat, &QAction::triggered, this,
            [this] { PreviewpenzfelhasznalasRpt(this, UserID(), Ev(), m_nModulID); });
    connect(aHaviBontas, &QAction::triggered, this, [this] { PreviewKiutHaviBontasbanRpt(this, UserID(), Ev()); });
}

// The order matters: sorting, the program type and the DBTIP parameters have to be in place before
// evChange, which does the first read.
void TfrmFelhasznalas::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // Read only.
    SetListsReadOnly();
    {
        // Keeps a changed year from starting evChange here, before the program type and the other
        // parameters are set. The block ends with the braces, so the user's later changes are
        // noticed.
        const QSignalBlocker block(edEv);
        edEv->setValue(QDate::currentDate().year());
    }
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(1);
    m_nModulID = programIdentity().ProgramType;
    // Every kind and title, whatever its database type.
    for (Dataset *ds : {quMaster, quDetail}) {
        ds->setParam(QStringLiteral("DBTIP0"), 0);
        ds->setParam(QStringLiteral("DBTIP1"), 0);
    }
    evChange();
}

int TfrmFelhasznalas::Ev() const
{
    return edEv->value();
}

// TOL and IG span the chosen year: for 2024 they are made from the start of 2024 and the start of
// 2025. Both lists get the same pair, converted by the master's dialect; MODULID and EV go to the
// master query alone.
void TfrmFelhasznalas::setEvParams()
{
    const Dialect &d = quMaster->dialect();
    const QVariant tol = d.dateTimeToSql(FelhasznalasService::EvKezdete(Ev()));
    const QVariant ig = d.dateTimeToSql(FelhasznalasService::KovetkezoEvKezdete(Ev()));
    for (Dataset *ds : {quMaster, quDetail}) {
        ds->setParam(QStringLiteral("TOL"), tol);
        ds->setParam(QStringLiteral("IG"), ig);
    }
    quMaster->setParam(QStringLiteral("MODULID"), m_nModulID);
    quMaster->setParam(QStringLiteral("EV"), Ev());
}

void TfrmFelhasznalas::evChange()
{
    // The parameters must come first, or the lists would be read again with the previous year.
    setEvParams();
    RefreshMasterAndDetail();
}

TfrmFelhasznalas *ShowFelhasznalasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFelhasznalas>(pOwner, nUser, bOneFrm);
}
