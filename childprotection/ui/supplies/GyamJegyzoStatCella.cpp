/*
 * Maintains the table that ties benefit kinds and counting rules to the cells of a statistic, a
 * cell being a row number from 1 to 16 and a column letter. The static description gives the base
 * register its list query, columns, delete statement and uniqueness rule. The constructor adds the
 * rules' in-memory list, the lookup showing a rule's name, and the contents of the edit controls.
 * The benefit kinds' query is only created there; RegisterCreate opens it.
 */
#include "childprotection/ui/supplies/GyamJegyzoStatCella.h"

#include "childprotection/model/supplies/JegyzoiStatService.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "platform/ui/DBControls.h"
#include "ui_GyamJegyzoStatCella.h"
#include "common/model/base/NamedDataset.h"

#include <QTabWidget>

// Static because the constructor passes the description to the base class before this object's own
// part exists. It is built on the first call, and later calls return the same object.
const RegisterDescription &TfrmGyamJegyzoStatCella::Description()
{
    // Tamogatas is only the readable name of a kind, so it is read-only; the stored value is the
    // hidden, required EllFormaID. The uniqueness covers three fields together: with row 3, column
    // B, kind 7 present, the same three can't be entered again, while kind 8 in that cell or kind
    // 7 in row 4 can.
    static const RegisterDescription s{
        .name = "frmGyamJegyzoStatCella",
        .caption = QStringLiteral("Jegyzői statisztika cellái"),
        .right = JegyzoiStat::Jog,
        .table = QStringLiteral("GyamJegyzoStatCella"),
        .listSql = JegyzoiStat::CellaListSql(),
        .columns = {{.name = "sor",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Sor"),
                     .origin = QStringLiteral("C.sor"),
                     .required = true},
                    {.name = "oszlop",
                     .size = 1,
                     .label = QStringLiteral("Oszlop"),
                     .origin = QStringLiteral("C.oszlop"),
                     .required = true},
                    {.name = "Tamogatas",
                     .size = 143,
                     .label = QStringLiteral("Ellátás"),
                     .origin = QStringLiteral("COALESCE(F.EllFormaTeljesNev, F.EllForma, '')"),
                     .readOnly = true},
                    {.name = "ID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("C.ID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "EllFormaID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Ellátás"),
                     .origin = QStringLiteral("C.EllFormaID"),
                     .visible = false,
                     .required = true},
                    {.name = "Szabaly",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Számolás"),
                     .origin = QStringLiteral("C.Szabaly"),
                     .visible = false,
                     .required = true}},
        .deleteSql = QStringLiteral("DELETE FROM GyamJegyzoStatCella WHERE ID=:ID"),
        .sortColumn = 1,
        // One definition of a kind per cell: a second would count the kind twice.
        .unique = {QStringLiteral("sor"), QStringLiteral("oszlop"), QStringLiteral("EllFormaID")},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmGyamJegyzoStatCella::TfrmGyamJegyzoStatCella(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The counting rules, in memory, and the rule's name beside the kind.
    cdsSzabaly = new Dataset(this);
    cdsSzabaly->setObjectName(QStringLiteral("cdsSzabaly"));
    // The fields are defined before createDataSet, which builds the dataset from them; rows can be
    // added only after it. Each row's values follow this order, Kod and then Nev.
    cdsSzabaly->addField(QStringLiteral("Kod"), FieldKind::Integer);
    cdsSzabaly->addField(QStringLiteral("Nev"), FieldKind::String, 100);
    cdsSzabaly->createDataSet();
    for (const auto &[kod, nev] : JegyzoiStat::Szabalyok())
        TDataModule1::InsClientDataSet(*cdsSzabaly, {kod, nev});
    // Inserting leaves the cursor on the last rule, so it is put back to the start.
    cdsSzabaly->first();
    // The master row's Szabaly is looked up among the Kod values and the matching Nev is shown.
    // The table thus stores only the code, and the names stay with Szabalyok.
    quMaster
        ->addLookupField(QStringLiteral("SzabalyNev"), FieldKind::String, cdsSzabaly, QStringLiteral("Szabaly"),
                         QStringLiteral("Kod"), QStringLiteral("Nev"), 100)
        .setDisplayLabel(QStringLiteral("Számolás"));

    qEllForma = NewNamedDataset(this, TDataModule1::adbOmniraName, "qEllForma", JegyzoiStat::CellaFormaSql());

    // Has to come before the lines below, which fill the edit area's controls.
    setupEditArea<Ui::TfrmGyamJegyzoStatCella>(*this);
    // Each row number is added both as text and as integer data, since sor is an integer field:
    // the entry "3" carries the value 3. The column letters need no separate data, as oszlop is a
    // one-character text.
    for (int sor = 1; sor <= 16; ++sor)
        cbSor->addItem(QString::number(sor), sor);
    for (const QChar betu : JegyzoiStat::Betuk)
        cbOszlop->addItem(QString(betu));
    // Done after the items are in, because an empty list has no entry to match a value against.
    cbSor->refreshValue();
    cbOszlop->refreshValue();
    // EllFormaID is the value matched and Tamogatas the text shown, so the query from
    // CellaFormaSql must return both under these names.
    luEllForma->setListSource(new DataSource(qEllForma, this));
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("Tamogatas"));
    luSzabaly->setListSource(new DataSource(cdsSzabaly, this));
    luSzabaly->setKeyField(QStringLiteral("Kod"));
    luSzabaly->setListField(QStringLiteral("Nev"));
}

void TfrmGyamJegyzoStatCella::RegisterCreate()
{
    pageMaster->setCurrentWidget(TSAdatok);
    // Until this open, the benefit kind control has nothing to offer. A database failure is left
    // to TryDatabase.
    TryDatabase([&] { qEllForma->open(); });
}

// ---------------------------------------------------------------------------

TfrmGyamJegyzoStatCella *ShowGyamJegyzoStatCellaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmGyamJegyzoStatCella>(pOwner, nUser, bOneFrm);
}
