/*
 * Holds the steps that the list windows share: wiring the commands, checking choices and rights,
 * gathering the frames' settings, building and editing the statement, and running letters, export
 * and the table list. The functions keep no state of their own; the window passes in its controls
 * and gets the result back. For printing the order is VanValasztas, the statement through
 * Utasitas, then Elokeszites, which offers the editor and checks for rows. Two small guard classes
 * tie the wait cursor and the read-only transaction to a scope.
 */
#include "welfare/ui/lists/ListaAblak.h"

#include "common/model/base/DataModule.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/MemoEdit.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/lists/SelectFrame.h"
#include "common/ui/output/SaveDataset.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/letters/SzovegSzerkDM.h"
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "welfare/ui/lists/ListaBeallitasBase.h"

#include "common/ui/base/DBBaseForm.h"
#include "common/model/lib/CommFunc.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/ui/lists/FrameListaKerelem.h"
#include "welfare/ui/lists/TablaLista.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace ListaAblak {

// Qt keeps override cursors on a stack, so each guard must be matched by exactly one restore; the
// destructor gives it on every way out of the scope, and guards may be nested.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

// Opens a read-only transaction for an edited statement. If a transaction is already running or
// the start fails, failed() reports it and the caller must not run the statement. When it is not
// asked for, or there is no data module, nothing is opened.
ReadOnly::ReadOnly(bool on)
{
    if (!on || !DataModule1)
        return;
    m_db = DataModule1->adbOmnira();
    const Dialect &d = Dialect::of(m_db);
    m_on = !d.inTransaction(m_db) && d.beginReadOnlyTransaction(m_db);
    m_failed = !m_on;
}

// Ends only a transaction that this object began; one opened elsewhere is left alone.
ReadOnly::~ReadOnly()
{
    if (m_on)
        Dialect::of(m_db).endReadOnlyTransaction(m_db);
}

// Returns false when the print must stop: no right to the editor, or a text that is not a single
// query. Leaving the editor without accepting returns true with the statement unchanged and
// szerkesztett false, so the print goes on with the generated text.
bool SQLSzerkesztes(int nUser, int jog, QString &sql, bool *szerkesztett)
{
    if (szerkesztett)
        *szerkesztett = false;
    // The editor is the right's holder's; what he edits runs as one read-only SELECT.
    if (!DataModule1 || !DataModule1->IsActiveFunction(nUser, jog))
        return false;
    // The user works on a copy, and sql is overwritten only after the check, so a rejected text
    // does not reach the caller.
    QString edited = sql;
    if (!ShowMemoEdit(edited, true))
        return true;
    if (!ListaService::EgyLekerdezes(DataModule1->adbOmnira(), edited)) {
        ShowWarningMessage(ListaService::CsakLekerdezes);
        return false;
    }
    sql = edited;
    if (szerkesztett)
        *szerkesztett = true;
    return true;
}

// An empty result and a failed query both return false, but the message differs: an error text is
// shown as an error, otherwise the user is told that there are no rows.
bool VanSora(const QString &sql)
{
    if (!DataModule1)
        return false;
    QString hiba;
    if (ListaService::VanSora(DataModule1->adbOmnira(), sql, &hiba))
        return true;
    if (!hiba.isEmpty())
        ShowErrorMessage(hiba);
    else
        ShowInformationMessage(ListaService::NincsSor);
    return false;
}

void FillListaParams(TListaParams &params, const QString &sql, const QString &memo, const TframeListaTamogatas *t,
                     const TframeListaBeallitasBase *b)
{
    ListaService::Megjegyzes m;
    m.Memo = memo;
    const FrameListaTamogatas::Feltetel f = t->feltetel();
    m.EllatastKap = f.EllatastKap;
    m.Penzugy = f.Penzugy;
    m.UtalasTipusID = f.UtalasTipusID;
    // The shown text is stored beside the id, because the printed description needs the name and
    // not the number.
    m.UtalasTipus = t->lucbUtalasTipus->currentText();
    m.Folyositas = f.Folyositas;
    m.FolyositasTol = f.FolyositasTol;
    m.FolyositasIg = f.FolyositasIg;
    m.EgyebIntezkedes = f.EgyebIntezkedes;
    m.IntezkedesID = f.IntezkedesID;
    m.Intezkedes = t->lucbEgyebIntezkedes->currentText();
    params.m_szWhat = ListaService::What(m);
    params.m_szSQL = sql;
    // The tick counts only while the box is enabled; a tick left in a disabled box does not start
    // new pages.
    params.m_bNewPage = b->cbLTCsopUjOldalra->isChecked() && b->cbLTCsopUjOldalra->isEnabled();
    // The additional data column is set up only when a kind of data is chosen; otherwise its three
    // parameters are not touched here.
    if (f.AddTorzsID > 0) {
        params.m_szAdatName = t->lucbEgyebAdat->currentText();
        params.m_szAdatField = QStringLiteral("AddValue");
        params.m_taAdatAlignment = t->GetAdatAlignment();
    }
}

// Asks for a template, then writes and starts one letter for each row marked for printing. The
// list of rows is ready before the dialog opens, so the database is not queried for them again.
void Korlevelek(QWidget *owner, int nUser, int programType, const QList<ListaService::LevelSor> &sorok, QLabel *label,
                QProgressBar *gauge, const IratmintaValasztoFn &valaszto)
{
    label->setVisible(true);
    gauge->setVisible(true);
    // The upper end is at least 1, which keeps the range valid for an empty list.
    gauge->setRange(1, std::max<int>(1, int(sorok.size())));
    gauge->setValue(1);
    QVariant iratminta;
    const int ellatas = ListaService::LevelEllatas(programType);
    const int valasztas = valaszto ? valaszto(owner, nUser, ellatas, iratminta)
                                   : ShowIratmintaDlg(owner, nUser, ellatas, 0, iratminta);
    if (valasztas == IDOK && !iratminta.isNull()) {
        for (const ListaService::LevelSor &s : sorok) {
            // The gauge starts at 1 and moves before each row, skipped rows included, so with
            // three rows it shows 2, 3 and 3; the limit stops it from passing its end.
            gauge->setValue(std::min(gauge->value() + 1, gauge->maximum()));
            // The loop runs without returning to the event loop, so the gauge would not be
            // repainted without this.
            QCoreApplication::processEvents();
            if (!s.Nyomtat)
                continue;
            // The letter reads the data file written here, so the word processor is started only
            // if the writing succeeded.
            if (WriteWPFileDM(owner, nUser, s.L.FelvetelID, s.L.KerelemID))
                SzovegSzerkesztoInditasNyomtatas(ProgramSzovegSzerkKornyezet(), nUser, iratminta.toInt());
        }
    }
    ShowInformationMessage(ListaService::LevelekKesz);
}

// An empty statement or a missing data module gives an empty list of rows, and the overload above
// is still called with it.
void Korlevelek(QWidget *owner, int nUser, int programType, const QString &sql, bool egyszer, QLabel *label,
                QProgressBar *gauge, const IratmintaValasztoFn &valaszto)
{
    QList<ListaService::LevelSor> sorok;
    if (!sql.isEmpty() && DataModule1)
        sorok = ListaService::Levelek(DataModule1->adbOmnira(), sql, programType, egyszer);
    Korlevelek(owner, nUser, programType, sorok, label, gauge, valaszto);
}

// Ties each button to its action and the actions to the window's handlers. The action is the one
// place to enable or disable a command.
void Parancsok(TfrmDBBase *form, Parancs print, Parancs preview, Parancs letters, Parancs close,
               const std::function<void(bool bPrint)> &nyomtatas, const std::function<void()> &levelezes)
{
    for (const Parancs &p : {print, preview, letters, close}) {
        QAction *action = p.action;
        QPushButton *button = p.button;
        form->addAction(action);
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Only changes made after this connection reach the button, so an action should be enabled
        // or disabled once the wiring is done, as FormCreate does with the letters.
        QObject::connect(action, &QAction::changed, button,
                         [button, action] { button->setEnabled(action->isEnabled()); });
    }
    close.action->setShortcut(QKeySequence(Qt::Key_Escape));
    // Printing asks for confirmation first; the preview below calls the same handler with false
    // and does not ask.
    QObject::connect(print.action, &QAction::triggered, form, [form, nyomtatas] {
        if (form->ShowConfirmationMessage(QStringLiteral("Valóban nyomtatni szeretne?"), MB_YESNO) == IDYES)
            nyomtatas(true);
    });
    QObject::connect(preview.action, &QAction::triggered, form, [nyomtatas] { nyomtatas(false); });
    QObject::connect(letters.action, &QAction::triggered, form, [levelezes] { levelezes(); });
    QObject::connect(close.action, &QAction::triggered, form, [form] { form->Close(); });
}

// Without a data module the group is 0, which is not among the allowed ones, so the result stays
// hidden.
bool EredmenyJog(int nUser)
{
    const int csoport = DataModule1 ? DataModule1->GetUserGroup(nUser) : 0;
    return csoport == 1 || csoport == 2 || csoport == 6;
}

// Applies two independent rights: the user group decides about the result panel with its refresh
// and export, function right 12030 about the statement editor. The return value speaks only of the
// first.
bool JogokSzerint(int nUser, QWidget *eredmenyPanel, TframeSelect *eredmeny, QAction *frissites, QAction *exportalas,
                  QCheckBox *szerkeszto)
{
    const bool latja = EredmenyJog(nUser);
    eredmenyPanel->setVisible(latja);
    frissites->setEnabled(latja);
    exportalas->setEnabled(latja);
    // The grid is opened only for a user who may see it; for the others the panel is just hidden.
    if (latja)
        eredmeny->Open(nUser);
    const bool sqlJog = DataModule1 && DataModule1->IsActiveFunction(nUser, JogSQLSzerkesztes);
    szerkeszto->setVisible(sqlJog);
    szerkeszto->setEnabled(sqlJog);
    return latja;
}

void Tipusok(QComboBox *box, const QStringList &tipusok)
{
    // The signals are blocked so that filling the box and clearing the choice do not run a type
    // handler that may already be connected.
    QSignalBlocker block(box);
    box->clear();
    box->addItems(tipusok);
    box->setCurrentIndex(-1);
}

bool VanValasztas(QTabWidget *lapok, QWidget *ellatasLap, QWidget *adatLap, const TframeEllatas *ellatas,
                  const TframeListaBeallitasBase *b, const QCheckBox *csakUgyfel)
{
    // A benefit kind is needed unless the list is of clients only, and that tick counts only while
    // its box is enabled. On failure the tab where the choice is missing is brought to the front.
    if (!ellatas->IsCheckedItem() && !(csakUgyfel->isChecked() && csakUgyfel->isEnabled())) {
        lapok->setCurrentWidget(ellatasLap);
        ShowWarningMessage(ListaService::NincsEllatas);
        return false;
    }
    if (!b->IsCheckedItem()) {
        lapok->setCurrentWidget(adatLap);
        ShowWarningMessage(ListaService::NincsTetel);
        return false;
    }
    return true;
}

// The row check runs on the statement as edited, so sql may have changed when this returns true,
// and szerkesztett tells the caller whether to print it read-only.
bool Elokeszites(int nUser, const QCheckBox *szerkeszto, QString &sql, bool *szerkesztett)
{
    *szerkesztett = false;
    if (szerkeszto->isChecked() && !SQLSzerkesztes(nUser, JogSQLSzerkesztes, sql, szerkesztett))
        return false;
    return VanSora(sql);
}

void Exportalas(QWidget *owner, int nUser, bool shown, TframeSelect *eredmeny)
{
    if (!shown || !eredmeny->IsActiveQuery())
        return;
    SaveDataset(owner, nUser, eredmeny->qSelect, QString());
}

void Tablazat(QWidget *owner, int nUser, QCheckBox *osszevont, const std::function<QString()> &sql)
{
    // The summary tick is cleared before the callback runs, because the statement is built from
    // the state of the controls at that moment.
    osszevont->setChecked(false);
    const QString text = sql();
    if (text.isEmpty())
        return;
    ShowTablaListaDlg(owner, nUser, text);
}

bool LapLathato(const QTabWidget *lapok, QWidget *lap)
{
    return lapok->isTabVisible(lapok->indexOf(lap));
}

void LapMutat(QTabWidget *lapok, QWidget *lap, bool shown)
{
    lapok->setTabVisible(lapok->indexOf(lap), shown);
}

// Reads the frames into one object for the statement builder. The where clauses of the grant and
// request tabs are taken only while those tabs are shown, so criteria left on a hidden tab do not
// narrow the list.
ListaService::Osszeallitas OsszeallitasKeretekbol(const Keretek &k, int programType, const QString &ugyfelWhere)
{
    ListaService::Osszeallitas o;
    TframeListaBeallitasBase *b = k.beallitas;
    // Has to come before m_spSQL is read below, so that the settings match the present ticks.
    b->RefreshSQL();
    o.Tipus = b->GetType();
    o.ProgramType = programType;
    // A borrowed pointer: the settings frame keeps the object, so the result must be used before
    // the frame replaces it or is destroyed.
    o.Beallitas = b->m_spSQL.get();
    o.EllatasShown = LapLathato(k.lapok, k.ellatasLap);
    o.TamogatasShown = LapLathato(k.lapok, k.tamogatasLap);
    o.KerelemShown = LapLathato(k.lapok, k.kerelemLap);
    o.EllatasWhere = k.ellatas->m_spEllSql ? k.ellatas->m_spEllSql->GetWhere() : QString();
    o.UgyfelWhere = ugyfelWhere;
    const TframeListaTamogatas *t = k.tamogatas;
    if (o.TamogatasShown) {
        o.Tamogatas = t->feltetel();
        o.TamogatasWhere = t->GetWhereStr();
    }
    if (o.KerelemShown)
        o.KerelemWhere = k.kerelem->GetWhereStr();
    o.OsszevontEnabled = b->cbLTOsszevont->isEnabled();
    o.Osszevont = b->cbLTOsszevont->isChecked();
    // The amount limits are passed on as typed; whether they are numbers is decided when the
    // statement is built, and the error comes back through hiba.
    o.Osszeg = t->cbOsszeg->isChecked();
    o.OsszegTol = t->edOsszegTol->text();
    o.OsszegIg = t->edOsszegIg->text();
    o.Jogeros = t->cbJogeros->isChecked();
    o.NemJogeros = t->cbNemJogeros->isChecked();
    return o;
}

// Runs the builder with the dialect of the current connection, or SQLite's without a data module.
// An error text is shown and gives an empty string, which the callers take as the sign to stop;
// the diagnostic copy is written only for a statement built without error.
QString Utasitas(const QString &tempFajl, const std::function<QString(const Dialect &d, QString *hiba)> &build)
{
    QString hiba;
    const Dialect &d = DataModule1 ? Dialect::of(DataModule1->adbOmnira()) : Dialect::sqlite();
    const QString sql = build(d, &hiba);
    if (!hiba.isEmpty()) {
        ShowWarningMessage(hiba);
        return QString();
    }
    SaveTempFile(tempFajl, sql);
    return sql;
}

} // namespace ListaAblak

bool TfrmListaAlap::IsTabShown(QWidget *page) const
{
    return ListaAblak::LapLathato(PageControl1, page);
}

void TfrmListaAlap::setTabShown(QWidget *page, bool shown)
{
    ListaAblak::LapMutat(PageControl1, page, shown);
}

// Connects the commands that every list window has. Export and table go through virtual methods,
// so the derived window's version runs.
void TfrmListaAlap::kozosParancsok(QWidget *levelezesLap)
{
    connect(aExport, &QAction::triggered, this, [this] { Exportalas(); });
    connect(btnTablazat, &QPushButton::clicked, this, [this] { Tablazat(); });
    // Letters can be started only while their own tab is in front; leaving the tab disables the
    // action again.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this, levelezesLap] { aLevelezes->setEnabled(PageControl1->currentWidget() == levelezesLap); });
}
