/*
 * Lists loans with the payments of the current one below, and opens the editors for both.
 * executeDataSetAction catches the insert and edit actions of the two lists and leaves the others,
 * deletion among them, to the base class. KolcsonSzerkeszt and FizetesSzerkeszt take the current
 * keys from the lists, show the editor modally and then read the list concerned again, whether or
 * not anything was saved. For loans the cursor is then put back by key, since the refresh may
 * change the row order.
 */
#include "welfare/ui/repayments/KamatmentesKolcson.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "welfare/ui/repayments/KKFizetes.h"
#include "welfare/ui/repayments/KKTetel.h"
#include "welfare/model/repayments/KolcsonService.h"
#include "ui_KamatmentesKolcson.h"

#include <QTabWidget>

TfrmKamatmentesKolcson::TfrmKamatmentesKolcson(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmKamatmentesKolcson"));
    setWindowTitle(QStringLiteral("Kamatmentes kölcsön"));
    quMaster->setSql(KolcsonService::KolcsonListSql());
    quMaster->setKeyFields({QStringLiteral("ID")});
    // Each origin names the source of a column by the aliases U, C and K, so a change of alias in
    // KolcsonListSql has to be carried over here.
    quMaster->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ügyfél"))
        .setOrigin(QStringLiteral("U.UgyfelNev"));
    quMaster->addField(QStringLiteral("SzulIdo"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szül. idő"))
        .setOrigin(QStringLiteral("U.szulido"));
    quMaster->addField(QStringLiteral("FelhCel"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Felhasználás célja"))
        .setOrigin(QStringLiteral("C.Nev"));
    // The text is computed and has no table column of its own, so its origin repeats the whole
    // CASE. 'M' gives 'Megállapítva'; a code other than the three gives NULL, as there is no ELSE.
    // The texts should stay in step with the list's SQL.
    quMaster->addField(QStringLiteral("DontesText"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Döntés"))
        .setOrigin(QStringLiteral("CASE K.Dontes WHEN 'F' THEN 'Elbírálás alatt' WHEN 'M' THEN 'Megállapítva'"
                                  " WHEN 'E' THEN 'Elutasítva' END"));
    quMaster->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("### ### ##0"))
        .setOrigin(QStringLiteral("K.Osszeg"));
    quMaster->addField(QStringLiteral("HatKelte"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Megállapítás kelte"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setOrigin(QStringLiteral("K.HatKelte"));
    quMaster->addField(QStringLiteral("Honapok"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Futamidő (hó)"))
        .setOrigin(QStringLiteral("K.Honapok"));
    // Hidden from the user but needed by the code: kkAktKolcson reads the current loan from it,
    // and KolcsonSzerkeszt finds the row by it after a refresh.
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false).setOrigin(QStringLiteral("K.ID"));
    quMaster->addField(QStringLiteral("UgyfelID"), FieldKind::Integer)
        .setVisible(false)
        .setOrigin(QStringLiteral("K.UgyfelID"));
    quMaster->addField(QStringLiteral("Dontes"), FieldKind::String, 1)
        .setVisible(false)
        .setOrigin(QStringLiteral("K.Dontes"));
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllSzocKolcson WHERE ID=:ID"));

    // The payments follow the same pattern as the loans, with F as the alias in the origins and a
    // hidden ID from which FizetesSzerkeszt takes the payment to edit.
    quDetail->setSql(KolcsonService::FizetesListSql());
    quDetail->setKeyFields({QStringLiteral("ID")});
    quDetail->addField(QStringLiteral("Datum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Fizetés időpontja"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setOrigin(QStringLiteral("F.Datum"));
    quDetail->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Kifizetett összeg"))
        .setDisplayFormat(QStringLiteral("### ### ##0"))
        .setOrigin(QStringLiteral("F.Osszeg"));
    quDetail->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false).setOrigin(QStringLiteral("F.ID"));
    quDetail->addField(QStringLiteral("SzocKolcsonID"), FieldKind::Integer)
        .setVisible(false)
        .setOrigin(QStringLiteral("F.SzocKolcsonID"));
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllKKFizetes WHERE ID=:ID"));

    Ui::TfrmKamatmentesKolcson::setupUi(pageMaster);
}

void TfrmKamatmentesKolcson::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // These settings follow the base call, so they have the last word over whatever it sets.
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    SetCanInsertDetail(true);
    SetCanModifyDetail(true);
    SetCanDeleteDetail(true);
    SetColumnsAutoSort(true);
    SetCanSelectTopN(true);
    SetTopNumber(KolcsonService::KolcsonListaMax);
    // The first read comes last, when the row limit is already in place.
    RefreshMasterAndDetail();
}

void TfrmKamatmentesKolcson::RefreshMaster()
{
    // The list never shows more than 100 loans, whatever the user's row-limit switch says.
    MindenTetelMegjelenitese = true;
    TfrmBaseMasterDetailZimra::RefreshMaster();
}

int TfrmKamatmentesKolcson::kkAktKolcson() const
{
    // 0 means that there is no current loan; the editors below rely on this, so a real key must
    // not be 0.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    return quMaster->fieldByName(QStringLiteral("ID"))->asInteger();
}

void TfrmKamatmentesKolcson::executeDataSetAction(QAction *action)
{
    if (action == aInsertDS || action == aEditDS) {
        // Method 3 opens an empty record and 2 the current row; the same numbers are passed on to
        // the editor's constructor.
        KolcsonSzerkeszt(action == aInsertDS ? 3 : 2);
        return;
    }
    if (action == aInsertDetailDS || action == aEditDetailDS) {
        FizetesSzerkeszt(action == aInsertDetailDS ? 3 : 2);
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

void TfrmKamatmentesKolcson::KolcsonSzerkeszt(int method)
{
    const int current = kkAktKolcson();
    // Editing needs a current row, while a new loan can be started from an empty list.
    if (method == 2 && current == 0)
        return;
    // A new loan gets a null key. FormPtr keeps the editor alive after it closes, which is why its
    // dataset can still be read below.
    FormPtr<TFrmKKTetel> editor(
        CreateForm<TFrmKKTetel>(this, UserID(), method == 2 ? QVariant(current) : QVariant(), method));
    const int result = editor->ShowModal();
    // The row to return to is the former one unless a save supplies another key. Cancelling on
    // loan 40 returns to 40; saving a new loan that received ID 57 moves to 57.
    int stand = current;
    if (result == TFrmBaseDataRow::ResultSaved) {
        const Field *id = editor->quMaster->findField(QStringLiteral("ID"));
        if (id && !id->isNull())
            stand = id->asInteger();
    }
    RefreshMaster();
    // stand is still 0 when the list was empty and nothing was saved; there is then no row to look
    // for.
    if (stand > 0)
        quMaster->locate(QStringLiteral("ID"), stand);
}

void TfrmKamatmentesKolcson::FizetesSzerkeszt(int method)
{
    const int kolcson = kkAktKolcson();
    // Even a new payment needs a loan to belong to, so without a current one neither method goes
    // on.
    if (kolcson == 0)
        return;
    QVariant fizetes;
    if (method == 2) {
        // Only editing needs a current payment. For a new one fizetes stays null, and the editor
        // fills in the loan from kolcson.
        if (!quDetail->isActive() || quDetail->isEmpty())
            return;
        fizetes = quDetail->fieldByName(QStringLiteral("ID"))->value();
    }
    FormPtr<TFrmKKFizetes> editor(CreateForm<TFrmKKFizetes>(this, UserID(), fizetes, method, kolcson));
    editor->ShowModal();
    // The modal result is not examined: reading the payments again after a cancel changes nothing
    // and keeps the two cases alike.
    RefreshDetail();
}

TfrmKamatmentesKolcson *ShowKamatmentesKolcsonFrm(QObject *pOwner, int nUser)
{
    return openRegister<TfrmKamatmentesKolcson>(pOwner, nUser);
}
