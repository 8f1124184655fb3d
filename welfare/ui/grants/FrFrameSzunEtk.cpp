/*
 * Feeds one grid frame from two in-memory lookup lists, school years and periods, which serve both
 * the two lookup controls and two lookup columns of the grid. The constructor builds what does not
 * depend on the owner. Init then fixes the mode, lets declareFields build the columns and the
 * query from it, fills the lists and hands over to the base class last. When the owner is about to
 * save, BeforeMasterPost copies its keys into the rows.
 */
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "ui_FrFrameSzunEtk.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/ui/DBControls.h"

#include <QLabel>

TfrFrameSzunEtk::TfrFrameSzunEtk(QWidget *parent)
    : TFrameGridDataBase(parent)
{
    setObjectName(QStringLiteral("frFrameSzunEtk"));
    Ui::TfrFrameSzunEtk::setupUi(pnlControls);

    cdsTanev = new Dataset(this);
    cdsTanev->setObjectName(QStringLiteral("cdsTanev"));
    cdsTanev->addField(QStringLiteral("Ev"), FieldKind::Integer);
    // Nine characters hold every entry Init generates, from "2013/2014" to "3999/4000".
    cdsTanev->addField(QStringLiteral("Tanev"), FieldKind::String, 9);
    cdsTanev->createDataSet();
    auto *dsTanev = new DataSource(cdsTanev, this);

    qIdoszak = new Dataset(this);
    qIdoszak->setObjectName(QStringLiteral("qIdoszak"));
    qIdoszak->addField(QStringLiteral("ID"), FieldKind::Integer);
    qIdoszak->addField(QStringLiteral("NEV"), FieldKind::String, 30);
    qIdoszak->createDataSet();
    auto *dsIdoszak = new DataSource(qIdoszak, this);

    // Only the list side of the controls is set here. Their data side names columns of CDSDetail,
    // so declareFields binds it once those columns are declared.
    luTanev->setListSource(dsTanev);
    luTanev->setKeyField(QStringLiteral("Ev"));
    luTanev->setListField(QStringLiteral("Tanev"));
    luIdoszak->setListSource(dsIdoszak);
    luIdoszak->setKeyField(QStringLiteral("ID"));
    luIdoszak->setListField(QStringLiteral("NEV"));

    CDSDetail->onNewRecord = [this](Dataset &d) {
        // While the flag is set a new row stays without defaults, so code that adds rows under it
        // has to supply Ev and RogzitesDatuma itself.
        if (DisablePostHandler)
            return;
        // The date is read once so that the school year and the recording date come from the same
        // day, even around midnight.
        const QDate ma = QDate::currentDate();
        d.fieldByName(QStringLiteral("Ev"))->setValue(TanevKezdoEve(ma));
        d.fieldByName(QStringLiteral("RogzitesDatuma"))->setValue(ma);
    };
}

int TfrFrameSzunEtk::TanevKezdoEve(const QDate &date)
{
    // The leading :: is needed: without it the name resolves to this member, which would call
    // itself without end.
    return ::TanevKezdoEve(date);
}

void TfrFrameSzunEtk::declareFields()
{
    // Field 1 the owner.
    const QString elso = m_kerelemMod ? QStringLiteral("KerelemID") : QStringLiteral("FelvetelID");
    // The owner's key takes the leading place and the other key moves behind Ev. Both stay
    // declared in either mode because BeforeMasterPost writes both by name.
    const QString otodik = m_kerelemMod ? QStringLiteral("FelvetelID") : QStringLiteral("KerelemID");
    KulcsMezok(elso);
    CDSDetail->addField(QStringLiteral("EtkIdoszakID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Időszak"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("Ev"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Tanév"))
        .setVisible(false);
    CDSDetail->addField(otodik, FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("RogzitesDatuma"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Felvétel időpontja"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    CDSDetail->addField(QStringLiteral("Kezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setVisible(false);
    CDSDetail->addField(QStringLiteral("Vege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Vége"))
        .setVisible(false);
    // Shows the text that belongs to the stored number: Ev 2024 is looked up in cdsTanev and
    // appears as "2024/2025". The hidden Ev column remains the one that is read from the table.
    CDSDetail
        ->addLookupField(QStringLiteral("Tanev"), FieldKind::String, cdsTanev, QStringLiteral("Ev"),
                         QStringLiteral("Ev"), QStringLiteral("Tanev"), 9)
        .setDisplayLabel(QStringLiteral("Tanév"))
        .setTag(-1);
    CDSDetail
        ->addLookupField(QStringLiteral("Idoszak"), FieldKind::String, qIdoszak, QStringLiteral("EtkIdoszakID"),
                         QStringLiteral("ID"), QStringLiteral("NEV"), 30)
        .setDisplayLabel(QStringLiteral("Időszak"))
        .setTag(-1);
    // The select list follows the order in which the columns are declared, so a change in one
    // place needs the same change in the other. For a grant it reads ID, FelvetelID, EtkIdoszakID,
    // Ev, KerelemID and so on, filtered on FelvetelID; in application mode the two keys swap
    // places and the filter is on KerelemID. The latest school year comes first.
    qRefresh->setSql(QStringLiteral("SELECT ID, %1, EtkIdoszakID, Ev, %2, RogzitesDatuma, UgyfelID, Kezdete, Vege"
                                    " FROM EllSzunEtk WHERE %1 = :id ORDER BY Ev DESC")
                         .arg(elso, otodik));

    luTanev->setDataSource(DSDetail);
    luTanev->setDataField(QStringLiteral("Ev"));
    luIdoszak->setDataSource(DSDetail);
    luIdoszak->setDataField(QStringLiteral("EtkIdoszakID"));
    dtKezdete->setDataSource(DSDetail);
    dtKezdete->setDataField(QStringLiteral("Kezdete"));
    dtVege->setDataSource(DSDetail);
    dtVege->setDataField(QStringLiteral("Vege"));
    dtRogzitesDatuma->setDataSource(DSDetail);
    dtRogzitesDatuma->setDataField(QStringLiteral("RogzitesDatuma"));
}

void TfrFrameSzunEtk::Init(QObject *AOwner, int User, bool KerelemMod, bool ADescending, const QString &ASortFieldNames,
                           const QString &ACaption, const QString &APostTable, Dataset *ADSMaster)
{
    // Must come before declareFields, which chooses the owner column and the query filter by it.
    m_kerelemMod = KerelemMod;
    declareFields();

    // Periods, read once.
    qIdoszak->emptyDataSet();
    // Without a connection the period list stays empty and Init still completes.
    if (DataModule1 && DataModule1->Connected()) {
        Dataset lista;
        lista.setConnectionName(TDataModule1::adbOmniraName);
        lista.setSql(QStringLiteral("SELECT ID, NEV FROM EllSzunEtkIdoszakok ORDER BY ID"));
        lista.open();
        for (lista.first(); !lista.eof(); lista.next())
            TDataModule1::InsClientDataSet(
                *qIdoszak,
                {lista.fieldByName(QStringLiteral("ID"))->value(), lista.fieldByName(QStringLiteral("NEV"))->value()});
        lista.close();
    }
    qIdoszak->first();
    // School years.
    if (cdsTanev->isEmpty()) {
        // The years are constants, so they are generated only while the list is empty: 1987 rows,
        // the first being 2013 with "2013/2014".
        for (int ev = ElsoTanev; ev <= UtolsoTanev; ++ev)
            TDataModule1::InsClientDataSet(*cdsTanev, {ev, QStringLiteral("%1/%2").arg(ev).arg(ev + 1)});
    }
    cdsTanev->first();

    // Runs last, when the columns, the query and both lookup lists are in place.
    TFrameGridDataBase::Init(AOwner, User, ADSMaster, APostTable, ACaption, ASortFieldNames, ADescending);
}

void TfrFrameSzunEtk::BeforeMasterPost()
{
    if (!DSMaster || CDSDetail->isEmpty())
        return;
    // findField lets the owner's list lack a column. The key then stays a null QVariant, and the
    // rows are stamped with null instead of the call failing.
    Field *kerelem = DSMaster->findField(QStringLiteral("KerelemID"));
    Field *felvetel = DSMaster->findField(QStringLiteral("FelvetelID"));
    Field *ugyfel = DSMaster->findField(QStringLiteral("UgyfelID"));
    const QVariant kerelemID = kerelem ? kerelem->value() : QVariant();
    const QVariant felvetelID = felvetel ? felvetel->value() : QVariant();
    const QVariant ugyfelID = ugyfel ? ugyfel->value() : QVariant();
    const int count = CDSDetail->recordCount();
    // Each row needs its own edit and post. The loop neither adds nor removes rows, so the count
    // taken before it stays valid.
    for (int r = 0; r < count; ++r) {
        CDSDetail->moveTo(r);
        CDSDetail->edit();
        CDSDetail->fieldByName(QStringLiteral("KerelemID"))->setValue(kerelemID);
        CDSDetail->fieldByName(QStringLiteral("FelvetelID"))->setValue(felvetelID);
        CDSDetail->fieldByName(QStringLiteral("UgyfelID"))->setValue(ugyfelID);
        CDSDetail->post();
    }
    CDSDetail->first();
}
