/*
 * Builds a read-only search window over the report query and prints the rows it currently holds.
 * Two column tables drive it: Oszlopok creates the dataset's fields in the constructor, while
 * OepNyomtatottOszlopok picks which of those fields go on paper and where. FormCreate sets the
 * sort and loads the list. The print button copies the rows with ListaSorok into a RowSet, which
 * TqrBaseRep1 then owns and reads through its cursor while the preview is shown.
 */
#include "welfare/ui/insurance/OEPKereses.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/core/MessageBox.h"
#include "platform/report/BandReport.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// One list column. nev serves twice, as the dataset's field name and, after "Q.", as its origin,
// so it must be a column of the inner query. cim is UTF-8 text, and kind later decides how
// ListaSorok prints the value.
struct Oszlop {
    const char *nev;
    const char *cim;
    int szeles;
    FieldKind kind;
};

const Oszlop Oszlopok[] = {{"Ev", "Év", 49, FieldKind::String},
                           {"Jel_Szam", "Jel.szám", 47, FieldKind::Integer},
                           {"Vez_nev", "Vezetéknév", 124, FieldKind::String},
                           {"Uto_nev", "Keresztnév", 108, FieldKind::String},
                           {"szul_dat", "Szül.", 67, FieldKind::Date},
                           {"Taj", "TAJ", 70, FieldKind::String},
                           {"Kezdet", "Kezdet", 72, FieldKind::Date},
                           {"Szun_Kezd", "Szün.Kezd", 61, FieldKind::Date},
                           {"Szun_Veg", "Szün.Vég", 68, FieldKind::Date},
                           {"Vege", "Hat.Vége", 77, FieldKind::Date}};

// The printed list's columns: header, field, left edge and width (report units).
struct NyomtatottOszlop {
    const char *cim;
    const char *mezo;
    int bal, szeles;
};

// Each left edge is the previous left edge plus its width plus a gap of 2: 0 + 34 + 2 = 36, then
// 36 + 44 + 2 = 82, and the last column ends at 620 + 62 = 682. Widening a column means shifting
// all that follow. Each field name must also stand in Oszlopok, because ListaSorok looks it up in
// the dataset and uses the result at once.
const NyomtatottOszlop OepNyomtatottOszlopok[] = {{"Év", "Ev", 0, 34},
                                               {"Jel.szám", "Jel_Szam", 36, 44},
                                               {"Vez.név", "Vez_nev", 82, 110},
                                               {"Ker.név", "Uto_nev", 194, 100},
                                               {"Szül.", "szul_dat", 296, 62},
                                               {"TAJ", "Taj", 360, 66},
                                               {"Hat.Kezd.", "Kezdet", 428, 62},
                                               {"Szün.Kezd.", "Szun_Kezd", 492, 62},
                                               {"Szün.Vége.", "Szun_Veg", 556, 62},
                                               {"Hat.Vége.", "Vege", 620, 62}};

} // namespace

TFRMOEPKereses::TFRMOEPKereses(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("FRMOEPKereses"));
    setWindowTitle(QStringLiteral("Keresés a jelentésben"));
    // The service's query becomes the derived table Q, so every origin below can be a plain "Q."
    // plus column name, even where the inner query computes the value.
    quMaster->setSql(QStringLiteral("SELECT Q.* FROM (")
                     + OEPJelentesService::keresesSql(TDataModule1::programConnection()) + QStringLiteral(") Q"));
    quMaster->setKeyFields({QStringLiteral("OEP_JelentesID")});
    for (const Oszlop &o : Oszlopok)
        quMaster->addField(QString::fromUtf8(o.nev), o.kind)
            .setDisplayLabel(QString::fromUtf8(o.cim))
            .setDisplayWidth(o.szeles)
            .setReadOnly(true)
            .setOrigin(QStringLiteral("Q.") + QString::fromUtf8(o.nev));
    quMaster->addField(QStringLiteral("Fix"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Véglegesítve"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("Q.Fix"));
    // The key named in setKeyFields; it has to be in the dataset but is hidden from the user.
    quMaster->addField(QStringLiteral("OEP_JelentesID"), FieldKind::Integer)
        .setVisible(false)
        .setOrigin(QStringLiteral("Q.OEP_JelentesID"));

    btnNyomtatas = new QPushButton(QStringLiteral("Nyomtatás"), plMasterBottom);
    btnNyomtatas->setObjectName(QStringLiteral("btnNyomtatas"));
    insertIntoBox(plMasterBottom, 0, btnNyomtatas);
    connect(btnNyomtatas, &QPushButton::clicked, this, [this] { NyomtatasClick(); });
    plMasterClient->setVisible(false);
}

void TFRMOEPKereses::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetMasterReadOnly();
    SetColumnsAutoSort(true);
    // The sort is set before RefreshMaster, which comes last so that the first read finds the list
    // fully set up.
    SetMasterSort(1);
    RefreshMaster();
}

// Copies the dataset into a RowSet by row number. Values are matched to columns by position, so
// each row is filled in the order of sorok.columns. An empty list gives the columns with no rows.
RowSet TFRMOEPKereses::ListaSorok()
{
    RowSet sorok;
    for (const NyomtatottOszlop &o : OepNyomtatottOszlopok)
        sorok.columns << QString::fromUtf8(o.mezo);
    const int n = quMaster->recordCount();
    for (int r = 0; r < n; ++r) {
        QVariantList sor;
        for (const QString &c : std::as_const(sorok.columns)) {
            Field *f = quMaster->fieldByName(c);
            const QVariant v = f->valueAt(r);
            // Dates become text here, such as 2024.03.05, because the report prints them as they
            // come. A null date stays null, and a value that does not convert to a date gives
            // empty text; other kinds pass unchanged.
            sor << (f->kind() == FieldKind::Date && !v.isNull()
                        ? QVariant(v.toDate().toString(QStringLiteral("yyyy.MM.dd")))
                        : v);
        }
        sorok.rows << sor;
    }
    return sorok;
}

void TFRMOEPKereses::NyomtatasClick()
{
    RowSet sorok;
    // An error while collecting the rows ends the printing here, before a report is built.
    if (!TryShowingError([&] { sorok = ListaSorok(); }))
        return;
    TqrBaseRep1 report(std::move(sorok));
    presentReport(report, false, this);
}

// Takes over the rows. The cursor set below points at the member Sorok, so the data lives exactly
// as long as the report and does not follow later changes of the list.
TqrBaseRep1::TqrBaseRep1(RowSet sorok)
    : TqrBase(nullptr),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("qrBaseRep1"));
    title = QStringLiteral("OEP lista");
    setCursor(&Sorok);
    QFont fejlec(QStringLiteral("Arial"), 8);
    fejlec.setBold(true);
    const QFont sor(QStringLiteral("Arial"), 8);
    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 18);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    DetailBand1->height = 16;
    for (const NyomtatottOszlop &o : OepNyomtatottOszlopok) {
        ColumnHeaderBand1->addLabel(QRectF(o.bal, 1, o.szeles, 16), QString::fromUtf8(o.cim)).setFont(fejlec);
        const QString mezo = QString::fromUtf8(o.mezo);
        // The text is fetched when the band is printed, from the row the cursor then stands on.
        // mezo is captured by value because the loop variable is gone by that time.
        DetailBand1
            ->addLabel(QRectF(o.bal, 0, o.szeles, 15), [this, mezo](const ReportContext &) { return Sorok.text(mezo); })
            .setFont(sor);
    }
}

int ShowOEPKeresesDlg(QObject *pOwner, int nUser)
{
    FormPtr<TFRMOEPKereses> form(CreateForm<TFRMOEPKereses>(pOwner, nUser, 0, FormStyleModal));
    return form->ShowModal();
}
