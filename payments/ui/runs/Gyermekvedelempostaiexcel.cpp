/*
 * Shows the postal summary of a summed payout run as a read-only list and saves it to a file. The
 * caller hands over its selection in Kivalasztas: the constructor builds the statement, the order
 * and the columns from it, and CalculateWhereString adds the conditions of the same selection, so
 * the list covers what the calling window had chosen. FormCreate does the first reading once all
 * this is in place. Saving hands the open dataset to the export dialog.
 */
#include "payments/ui/runs/Gyermekvedelempostaiexcel.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/SaveXLS.h"
#include "payments/ui/runs/PugyUtalasAlap.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

// Keeps its own copy of k in m_k, because CalculateWhereString needs the filter row and the
// conditions at later readings, when the caller's reference can no longer be relied on.
Tfrmgyermekvedelempostaiexcel::Tfrmgyermekvedelempostaiexcel(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                                             const Kivalasztas &k)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_k(k)
{
    setObjectName(QStringLiteral("frmgyermekvedelempostaiexcel"));
    setWindowTitle(QStringLiteral("Erzsébet utalvány összesítő a postának."));
    quMaster->setSql(PugyRun::PostaiOsszesitoSql(quMaster->dialect(), k.mertek, k.kozlemeny));
    SetTableIDName(QStringLiteral("CimzettUgyfelID"));
    OrderString = PugyRun::PostaiOsszesitoRendezes(quMaster->dialect());
    Dataset &m = *quMaster;
    const auto penz = [](Field &f) -> Field & { return f.setDisplayFormat(QStringLiteral("#,##0.##")); };
    ListaMezo(m, "CimzettNev", FieldKind::String, "Neve", "P.CimzettNev", 100);
    ListaMezo(m, "Irszam", FieldKind::String, "Irányítószám", "P.IrSzam", 10);
    ListaMezo(m, "TelepulesNev", FieldKind::String, "Település", "P.TelepulesNev", 50);
    ListaMezo(m, "Utcanev", FieldKind::String, "Utca ", "P.UtcaNev", 100);
    ListaMezo(m, "cimzetthazszam", FieldKind::String, "Házszám", "P.CimzettHazszam", 20);
    // Both amount columns are in the list under the same heading and k.kerekit shows exactly one
    // of them: with true KifizetendoKerek is seen and Kifizetendo hidden, with false the other way
    // round.
    penz(ListaMezo(m, "Kifizetendo", FieldKind::Currency, "Összeg", nullptr)).setVisible(!k.kerekit);
    penz(ListaMezo(m, "KifizetendoKerek", FieldKind::Currency, "Összeg", nullptr)).setVisible(k.kerekit);
    ListaMezo(m, "szama", FieldKind::Integer, "Jogosultak száma", nullptr);
    // Hidden but needed: SetTableIDName and ShowGyermekvedelemPostaiExcel both name this field.
    ListaMezo(m, "CimzettUgyfelID", FieldKind::Integer, "CimzettUgyfelID", nullptr).setVisible(false);
    for (Field *f : m.fields())
        f->setReadOnly(true);

    ActMentes = new QAction(QStringLiteral("Adatok mentése"), this);
    ActMentes->setObjectName(QStringLiteral("ActMentes"));
    ActMentes->setToolTip(QStringLiteral("Adatok exportálása EXCEL fájlba"));
    ActionList1->addAction(ActMentes);
    connect(ActMentes, &QAction::triggered, this, [this] { ActMentesExecute(); });
    ActionList1->setOnUpdate(ActMentes, [this](QAction *a) { a->setEnabled(quMaster->isActive() && !quMaster->isEmpty()); });
    btnMentes = new QPushButton(ActMentes->text(), plMasterBottom);
    btnMentes->setObjectName(QStringLiteral("btnMentes"));
    btnMentes->setToolTip(ActMentes->toolTip());
    connect(btnMentes, &QPushButton::clicked, ActMentes, &QAction::trigger);
    // The button keeps no state of its own; it follows the action, which is enabled only while the
    // open list has rows.
    connect(ActMentes, &QAction::changed, btnMentes, [this] { btnMentes->setEnabled(ActMentes->isEnabled()); });
    insertIntoBox(plMasterBottom, 0, btnMentes);
}

void Tfrmgyermekvedelempostaiexcel::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetMasterReadOnly();
    RefreshMaster();
}

// Only the master filter panel gets the run's conditions; other panels keep the base window's
// text. UtalasWhere also sets the matching parameter values on quMaster, so the returned text and
// the dataset's values belong together.
QString Tfrmgyermekvedelempostaiexcel::CalculateWhereString(QWidget *panel)
{
    const QString alap = TfrmBaseZimra::CalculateWhereString(panel);
    if (panel != plMasterFilter)
        return alap;
    // The summary's filter row, then the summed window's, then the run's conditions.
    ListFilter szuro = m_master->buildFilter();
    szuro.append(m_k.szuro);
    return TfrmPugyUtalasAlap::UtalasWhere(*quMaster, szuro, m_k.feltetelek);
}

void Tfrmgyermekvedelempostaiexcel::ActMentesExecute()
{
    // ".xls" is not written here: the workbook is xlsx.
    int szuro = 1;
    // szuro goes in as 1 and afterwards holds the number of the chosen file type: 2 saves as CSV,
    // anything else as a workbook. An empty name means nothing was chosen, and nothing is saved.
    const QString nev = ChooseSaveFile(this, QStringLiteral("Mentés"),
                                       QStringLiteral("Excel file (*.xlsx);;CSV pontosvesszővel tagolt (*.csv)"),
                                       &szuro, QStringLiteral("Fájl"));
    if (nev.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on every way out, also when the export throws.
    const auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    ShowSaveXLSDlg(this, UserID(), quMaster, nev, false, szuro == 2 ? QStringLiteral("csv") : QStringLiteral("xls"),
                   true);
}

int ShowGyermekvedelemPostaiExcel(QObject *pOwner, int nUser, const Tfrmgyermekvedelempostaiexcel::Kivalasztas &k,
                                  QVariant &cimzett)
{
    return pickFromRegister<Tfrmgyermekvedelempostaiexcel>(pOwner, nUser, cimzett, QStringLiteral("CimzettUgyfelID"),
                                                          0, k);
}
