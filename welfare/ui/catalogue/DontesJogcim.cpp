/*
 * Describes the list of suspension reasons to the shared register window and adds the two lookups
 * its edit area needs. Description supplies the caption, right, columns and delete statement; the
 * constructor passes it to TfrmRegister and then builds what the description doesn't hold: the
 * statistical classes, kept in memory, and the query for the benefit kinds. The kinds query is
 * only created in the constructor and is opened later, in RegisterCreate. The open function at the
 * end hands the caller's DontesID to the form.
 */
#include "welfare/ui/catalogue/DontesJogcim.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "platform/ui/DBControls.h"
#include "common/ui/lists/RegisterHiddenColumn.h"
#include "ui_DontesJogcim.h"
#include "common/model/base/NamedDataset.h"

#include <QTabWidget>

const RegisterDescription &TfrmDontesJogcim::Description()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later windows reuse it. The column origins use the aliases O and F, which
    // SzunetOkaListSql has to define; renaming one there means changing it here too. The two
    // columns taken from F are read-only, since the table named for this register is EllSzunetOka.
    static const RegisterDescription s{
        .caption = QStringLiteral("Szüneteltetés okai"),
        .right = 12002,
        .table = QStringLiteral("EllSzunetOka"),
        .key = QStringLiteral("SzunetOkaID"),
        .listSql = KodlistaService::SzunetOkaListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "Tamogatas",
                     .size = 143,
                     .label = QStringLiteral("Ellátás neve"),
                     .origin = QStringLiteral("COALESCE(F.EllFormaTeljesNev, '')"),
                     .readOnly = true},
                    {.name = "SzunetOka",
                     .size = 200,
                     .label = QStringLiteral("Szünetés/felfüggesztés oka"),
                     .origin = QStringLiteral("O.SzunetOka")},
                    {.name = "SzunetOkaID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Azonosító"),
                     .origin = QStringLiteral("O.SzunetOkaID"),
                     .visible = false,
                     .autoIncrement = true},
                    HiddenColumn(QStringLiteral("O"), "StatBesorolas", FieldKind::String, "Statisztikai besorolás", 1),
                    HiddenColumn(QStringLiteral("O"), "EllFormaID", FieldKind::Integer, "Ellátás neve"),
                    HiddenColumn(QStringLiteral("O"), "Varhatovege", FieldKind::Integer, "Várható vége napokban"),
                    HiddenColumn(QStringLiteral("O"), "FSZH_ID", FieldKind::LargeInt, "FSZH azonosító"),
                    HiddenColumn(QStringLiteral("O"), "FSZH_KOD", FieldKind::String, "FSZH kód", 3),
                    HiddenColumn(QStringLiteral("O"), "Modul", FieldKind::Integer, "Modul"),
                    HiddenColumn(QStringLiteral("O"), "Aktiv", FieldKind::Boolean, "Aktív"),
                    HiddenColumn(QStringLiteral("O"), "PTellKodID", FieldKind::Integer, "Ptell párosítás"),
                    HiddenColumn(QStringLiteral("O"), "details", FieldKind::String, "Leírás", 8000),
                    {.name = "Aktivkoruellatas",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktívkorú ellátás"),
                     .origin = QStringLiteral("F.Aktivkoruellatas"),
                     .visible = false,
                     .readOnly = true}},
        .deleteSql = QStringLiteral("DELETE FROM EllSzunetOka WHERE SzunetOkaID=:SZUNETOKAID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .deleting = RegisterDeleting::WithInsert,
    };
    return s;
}

TfrmDontesJogcim::TfrmDontesJogcim(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The statistical classes, in memory, and the name of the row's class beside its reason.
    cdsStatBesorolas = new Dataset(this);
    cdsStatBesorolas->setObjectName(QStringLiteral("cdsStatBesorolas"));
    // One character wide, like the hidden StatBesorolas column that is matched against it.
    cdsStatBesorolas->addField(QStringLiteral("Kod"), FieldKind::String, 1);
    cdsStatBesorolas->addField(QStringLiteral("Nev"), FieldKind::String, 100);
    cdsStatBesorolas->createDataSet();
    // The values go in as code, then name, the same order in which the two fields were added
    // above.
    for (const auto &[kod, nev] : KodlistaService::StatBesorolasok())
        TDataModule1::InsClientDataSet(*cdsStatBesorolas, {kod, nev});
    // The inserts have moved the cursor, so it is put back on the first class.
    cdsStatBesorolas->first();
    // The class name isn't part of the list's SQL: the row's StatBesorolas is looked up in Kod and
    // the matching Nev is shown. Both sides are 100 characters long.
    quMaster
        ->addLookupField(QStringLiteral("StatBesorolasNev"), FieldKind::String, cdsStatBesorolas,
                         QStringLiteral("StatBesorolas"), QStringLiteral("Kod"), QStringLiteral("Nev"), 100)
        .setDisplayLabel(QStringLiteral("Statisztikai besorolása"));

    qEllForma = NewNamedDataset(this, TDataModule1::adbOmniraName, "qEllForma", KodlistaService::SzunetOkaFormaSql());

    // The edit area's controls are created here, so the list sources below can be attached only
    // after this call.
    setupEditArea<Ui::TfrmDontesJogcim>(*this);
    luEllForma->setListSource(new DataSource(qEllForma, this));
    luEllForma->setKeyField(QStringLiteral("EllFormaID"));
    luEllForma->setListField(QStringLiteral("Tamogatas"));
    luStatBesorolas->setListSource(new DataSource(cdsStatBesorolas, this));
    luStatBesorolas->setKeyField(QStringLiteral("Kod"));
    luStatBesorolas->setListField(QStringLiteral("Nev"));
}

// Opens the kinds for the combo through TryDatabase, apart from the constructor, which touches no
// database table for its lookups.
void TfrmDontesJogcim::RegisterCreate()
{
    TryDatabase([&] { qEllForma->open(); });
}

// ---------------------------------------------------------------------------

TfrmDontesJogcim *ShowDontesJogcimFrm(QObject *pOwner, int nUser, int DontesID, bool bOneFrm)
{
    return openRegisterPrepared<TfrmDontesJogcim>([DontesID](TfrmDontesJogcim &form) { form.DontesID = DontesID; },
                                                  pOwner, nUser, bOneFrm, 0);
}
