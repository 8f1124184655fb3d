/*
 * Runs the child-protection benefit listing: the state of the settings frame and the criteria
 * pages becomes one SQL statement, which feeds the result grid, the table, the form letters and
 * the printed reports. GetSQLText gathers that state afresh at each call, so the grid and the
 * print each build their own statement. Columns are addressed by row numbers of the current column
 * table, which changes with the list type and the clients-only box. A status choice must have its
 * column ticked before a statement is built, which statuszOszlop takes care of on the way to
 * printing.
 */
#include "childprotection/ui/lists/ListaGYV.h"
#include "ui_ListaGYV.h"

#include "childprotection/ui/lists/FrameListaGYVBeallitas.h"
#include "childprotection/ui/lists/FrameListaGYVEredmeny.h"
#include "childprotection/ui/lists/FrameListaGYVKerelem.h"
#include "childprotection/ui/lists/FrameListaGYVTamogatas.h"
#include "childprotection/ui/lists/FrameListaGYVUgyfel.h"
#include "childprotection/ui/lists/SzuloGyermekListaQR.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/SaveDataset.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/ui/lists/LKerelemQR.h"
#include "welfare/ui/lists/LNevsorQR.h"
#include "welfare/ui/lists/LReszlOvListaQR.h"
#include "welfare/ui/lists/LUgyirListaQR.h"
#include "welfare/ui/lists/TablaLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

using namespace ListaGYV;

TfrmListaGYV::TfrmListaGYV(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmListaAlap(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmListaGYV ui;
    ui.setupUi(this);
    kozosVezerlok(ui);
    SetTag(12016);
    tsListaAdat = ui.tsListaAdat;
    tsEredmeny = ui.tsEredmeny;
    frameListaBeallitas1 = ui.frameListaBeallitas1;
    frameListaTamogatas1 = ui.frameListaTamogatas1;
    frameListaKerelem1 = ui.frameListaKerelem1;
    frameListaUgyfel1 = ui.frameListaUgyfel1;
    frameListaEredmeny1 = ui.frameListaEredmeny1;
    Memo1 = ui.Memo1;
    cbDebugSQL = ui.cbDebugSQL;
    plClient = ui.plClient;
    rLevelezesBeallitas = ui.rLevelezesBeallitas;
    aPrint = ui.aPrint;
    aPrintPreview = ui.aPrintPreview;
    aRefresh = ui.aRefresh;

    ListaAblak::Parancsok(
        this, {btnNyomtatas, aPrint}, {btnNyomtataskep, aPrintPreview}, {btnLevelezes, aLevelezes},
        {btnBezaras, aBezaras}, [this](bool bPrint) { nyomtatasExecute(bPrint); }, [this] { Levelezes(); });
    // Esc closes the window from any of its controls.
    aBezaras->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    frameListaEredmeny1->addAction(aExport);
    frameListaEredmeny1->addAction(aRefresh);
    connect(aRefresh, &QAction::triggered, this, [this] { EredmenyPage(); });
    kozosParancsok(tsEredmeny);

    FileSaveAs1->setToolTip(QStringLiteral("Adat exportálás állományba"));
    FileSaveAs1Dialog.Filter = DialogFilters(QStringLiteral("CSV pontosvesszővel tagolt (*.csv)|*.csv"));
    FileSaveAs1Dialog.FilterIndex = 1;
    frameListaEredmeny1->addAction(FileSaveAs1);
    // Stays off until updateSaveAs finds an open result with rows.
    FileSaveAs1->setEnabled(false);

    // The type box lists the five types; none is chosen at first.
    ListaAblak::Tipusok(frameListaBeallitas1->cbListaTipus, tipusok());
    // Connected after the box has been filled, so filling it does not run the handler.
    connect(frameListaBeallitas1->cbListaTipus, &QComboBox::currentIndexChanged, this,
            [this] { cbListaTipusChange(); });
    // The clicked signal comes from the user's action only; setChecked from code does not start
    // this handler.
    connect(frameListaBeallitas1->ChB_CsakUgyfel, &QCheckBox::clicked, this, [this] { cbCsakUgyfelClick(); });
}

void TfrmListaGYV::FormCreate(QObject *Sender)
{
    // One flag for each list type: its default columns are applied the first time the type is
    // chosen in this window.
    for (bool &elso : elsoTipus)
        elso = true;
    aLevelezes->setEnabled(false);
    TfrmDBBase::FormCreate(Sender);
    PageControl1->setCurrentWidget(tsListaAdat);
    m_modulID = DataModule1 ? DataModule1->GetDBAppType() : 13;
    frameListaBeallitas1->Open(UserID());
    frameEllatas1->Open(UserID());
    frameListaUgyfel1->Open(UserID());
    frameListaTamogatas1->Open(UserID());
    frameListaKerelem1->Open(UserID());
    ListaAblak::JogokSzerint(UserID(), plClient, frameListaEredmeny1, aRefresh, aExport, cbDebugSQL);
    // No type is chosen yet, so these two pages stay hidden until cbListaTipusChange shows them
    // for a type that uses them.
    setTabShown(tsTamogatas, false);
    setTabShown(tsKerelem, false);
}

void TfrmListaGYV::FormDestroy(QObject *Sender)
{
    frameEllatas1->Close();
    frameListaBeallitas1->Close();
    frameListaUgyfel1->Close();
    frameListaTamogatas1->Close();
    frameListaEredmeny1->Close();
    TfrmDBBase::FormDestroy(Sender);
}

// Asks whether the panel was hidden explicitly. isVisible would not do, as it is also false while
// another page is in front.
bool TfrmListaGYV::eredmenyShown() const
{
    return !plClient->isHidden();
}

bool TfrmListaGYV::csakUgyfel() const
{
    return frameListaBeallitas1->ChB_CsakUgyfel->isChecked();
}

// Translates a row number of the current column table into the caption by which the settings frame
// finds its item. A row outside the table counts as unticked.
bool TfrmListaGYV::sorChecked(int row) const
{
    const QList<ListaService::Mezo> tabla = mezoTabla(frameListaBeallitas1->GetType(), csakUgyfel());
    return row >= 0 && row < tabla.size() && frameListaBeallitas1->IsChecked(tabla[row].Caption);
}

// The counterpart of sorChecked with the same translation; a row outside the table is ignored.
void TfrmListaGYV::setSor(int row, bool checked)
{
    const QList<ListaService::Mezo> tabla = mezoTabla(frameListaBeallitas1->GetType(), csakUgyfel());
    if (row >= 0 && row < tabla.size())
        frameListaBeallitas1->SetChecked(tabla[row].Caption, checked);
}

void TfrmListaGYV::setSorRendezes(int row, const QString &orderBy)
{
    const QList<ListaService::Mezo> tabla = mezoTabla(frameListaBeallitas1->GetType(), csakUgyfel());
    if (row < 0 || row >= tabla.size())
        return;
    if (QTreeWidgetItem *item = frameListaBeallitas1->ItemOf(tabla[row].Caption)) {
        // SetOrderBy takes no item and works on the current one, so the wanted item is made
        // current for the call and the user's selection is put back afterwards.
        QTreeWidgetItem *current = frameListaBeallitas1->lvRendezes->currentItem();
        frameListaBeallitas1->lvRendezes->setCurrentItem(item);
        frameListaBeallitas1->SetOrderBy(orderBy);
        frameListaBeallitas1->lvRendezes->setCurrentItem(current);
    }
}

void TfrmListaGYV::cbListaTipusChange()
{
    // The frame's own change handling ran first (its connection is older).
    const int type = frameListaBeallitas1->GetType();
    const bool csak = csakUgyfel();
    // A name list of clients only has neither the grant page nor the tsEllatas page; with the box
    // cleared it shows both. The application page belongs to IDX_Kerelem alone.
    setTabShown(tsTamogatas, type >= IDX_Nevsor && type <= IDX_KepviseloLista && !(type == IDX_Nevsor && csak));
    setTabShown(tsKerelem, type == IDX_Kerelem);
    setTabShown(tsEllatas, !(type == IDX_Nevsor && csak));
    FileSaveAs1Dialog.FileName = frameListaBeallitas1->cbListaTipus->currentText();
    elsoDefaults(type);
}

// Unticks the columns that are off by default, once per type, so that the user's later choices
// survive switching between types. The range test comes first because the type is also the index
// into elsoTipus, and no chosen type must not reach the array.
void TfrmListaGYV::elsoDefaults(int type)
{
    if (type < IDX_Nevsor || type > IDX_Kerelem || !elsoTipus[type])
        return;
    elsoTipus[type] = false;
    // Both ends are included: Nevsor_Statusz to Nevsor_Statusz + 4 unticks five columns.
    auto ki = [this](int from, int to) {
        for (int row = from; row <= to; ++row)
            setSor(row, false);
    };
    switch (type) {
    case IDX_ReszlLista: ki(Reszl_Elbiralas, Reszl_Statusz); break;
    case IDX_Nevsor:
        if (csakUgyfel())
            ki(CsakNevsor_Statusz, CsakNevsor_Statusz + 4);
        else
            ki(Nevsor_Statusz, Nevsor_Statusz + 4);
        break;
    case IDX_EgyszLista: ki(Egysz_Statusz, Egysz_Statusz); break;
    case IDX_KepviseloLista:
        ki(Kepv_Statusz, Kepv_Statusz + 4);
        // The representative list starts with these columns ticked and in ascending order;
        // PrintList ticks them again.
        for (int row : KepvRendezett) {
            setSor(row, true);
            setSorRendezes(row, ListaService::IDS_NOVEKVO);
        }
        break;
    case IDX_Kerelem: ki(Kerelem_Statusz, Kerelem_Statusz + 3); break;
    default: break;
    }
}

// The settings frame has to rebuild its columns first, because elsoDefaults addresses them by row
// numbers of the new table. The pages need no test of the type, since the frame enables this box
// for the name list only.
void TfrmListaGYV::cbCsakUgyfelClick()
{
    frameListaBeallitas1->cbListaTipusChange();
    const bool csak = csakUgyfel();
    setTabShown(tsTamogatas, !csak);
    setTabShown(tsEllatas, !csak);
    elsoDefaults(frameListaBeallitas1->GetType());
}

// Builds the statement from the current state of all frames. Print treats an empty result as
// nothing to run.
QString TfrmListaGYV::GetSQLText()
{
    TframeListaGYVBeallitas *b = frameListaBeallitas1;
    const ListaService::Osszeallitas o = ListaAblak::OsszeallitasKeretekbol(
        {PageControl1, tsEllatas, tsTamogatas, tsKerelem, b, frameEllatas1, frameListaTamogatas1, frameListaKerelem1},
        m_modulID, frameListaUgyfel1->GetWhereStr());
    Valasztas v;
    v.Kepviselo = b->IsKepviseloListazva();
    v.TamogatasSzunEtk = frameListaTamogatas1->SzunEtk();
    v.KerelemSzunEtk = frameListaKerelem1->SzunEtk();
    v.Statusz = frameListaUgyfel1->Statusz();
    // These row numbers belong to the detailed list's table; in another type's table the same
    // number would mean a different column.
    if (o.Tipus == IDX_ReszlLista) {
        v.Elbiralas = sorChecked(Reszl_Elbiralas);
        v.Megszuntetes = sorChecked(Reszl_Megszuntetes);
    }
    // The lambda holds o and v by reference, so it may run only within this call.
    return ListaAblak::Utasitas(
        TempFajl, [&o, &v](const Dialect &d, QString *hiba) { return ListaGYV::GetSQLText(d, o, v, hiba); });
}

// Reruns the statement into the grid, then sets the save action to match the new result. With the
// result panel hidden no query is run.
void TfrmListaGYV::EredmenyPage()
{
    if (!eredmenyShown())
        return;
    ListaAblak::WaitCursor wait;
    frameListaEredmeny1->ReQuery(GetSQLText());
    updateSaveAs();
}

void TfrmListaGYV::updateSaveAs()
{
    // The order of the tests matters: qSelect is looked at only once the query is known to be
    // active.
    FileSaveAs1->setEnabled(eredmenyShown() && frameListaEredmeny1->IsActiveQuery()
                            && !frameListaEredmeny1->qSelect->isEmpty());
}

void TfrmListaGYV::statuszOszlop()
{
    // A status choice needs a column that brings in the status view.
    const int type = frameListaBeallitas1->GetType();
    // Keeps a choice the user has already made: with only the row from + 3 ticked nothing changes,
    // and with none ticked the first row is switched on. The types handled by a plain setSor below
    // have their first status column ticked in any case.
    auto legalabbEgy = [this](int from, int to) {
        for (int row = from; row <= to; ++row)
            if (sorChecked(row))
                return;
        setSor(from, true);
    };
    if (type == IDX_Nevsor && !csakUgyfel())
        legalabbEgy(Nevsor_Statusz, Nevsor_Statusz + 4);
    else if (type == IDX_Nevsor)
        legalabbEgy(CsakNevsor_Statusz, CsakNevsor_Statusz + 4);
    else if (type == IDX_ReszlLista)
        setSor(Reszl_Statusz, true);
    else if (type == IDX_EgyszLista)
        setSor(Egysz_Statusz, true);
    else if (type == IDX_KepviseloLista)
        setSor(Kepv_Statusz, true);
    else if (type == IDX_Kerelem)
        setSor(Kerelem_Statusz, true);
}

// Checks the criteria before any statement is built and returns false at the first obstacle. With
// the holiday meals switched on, the year is asked for before the period.
bool TfrmListaGYV::Print(bool bPrint)
{
    TframeListaGYVBeallitas *b = frameListaBeallitas1;
    const FrameListaGYV::SzunEtk szunEtk = frameListaTamogatas1->SzunEtk();
    if (szunEtk.On && szunEtk.Ev <= 0) {
        ShowWarningMessage(TanevHianyzik);
        return false;
    }
    if (szunEtk.On && szunEtk.IdoszakID <= 0) {
        ShowWarningMessage(IdoszakHianyzik);
        return false;
    }
    // Must precede GetSQLText, so that the column is part of the statement. After nyomtatasExecute
    // it finds the column ticked already and changes nothing, but Print may also be called by
    // itself.
    if (frameListaUgyfel1->Statusz() != FrameListaGYVUgyfel::StNincs)
        statuszOszlop();
    if (!ListaAblak::VanValasztas(PageControl1, tsEllatas, tsListaAdat, frameEllatas1, b, b->ChB_CsakUgyfel))
        return false;
    const QString sql = GetSQLText();
    // An amount limit that is no number was told already: nothing prints.
    if (sql.isEmpty())
        return false;
    return PrintList(sql, bPrint);
}

void TfrmListaGYV::FillListaParams(TListaParams &params, const QString &sql) const
{
    ListaAblak::FillListaParams(params, sql, Memo1->toPlainText(), frameListaTamogatas1, frameListaBeallitas1);
}

// Takes a finished statement to the report of the current type: preparation first, then the report
// parameters, and last the read-only guard around the printing. Without a valid type nothing
// prints and the result is false.
bool TfrmListaGYV::PrintList(QString sql, bool bPrint)
{
    bool szerkesztett = false;
    if (!ListaAblak::Elokeszites(UserID(), cbDebugSQL, sql, &szerkesztett))
        return false;
    TListaParams params(this, UserID());
    FillListaParams(params, sql);
    const int type = frameListaBeallitas1->GetType();
    if (type == IDX_KepviseloLista) {
        // Shapes the next statement; this one is built already.
        for (int row : KepvRendezett) {
            setSor(row, true);
            const QList<ListaService::Mezo> tabla = mezoTabla(type, false);
            // Only a column without an order becomes ascending; an order the user has set is kept.
            if (QTreeWidgetItem *item = frameListaBeallitas1->ItemOf(tabla[row].Caption);
                item && item->text(2) == ListaService::IDS_NINCS)
                setSorRendezes(row, ListaService::IDS_NOVEKVO);
        }
        // Five status columns give four report flags, as the second and third share one: with only
        // Kepv_Statusz + 2 ticked, m_2h3hkezd is true and the other three are false.
        params.m_2h3h = sorChecked(Kepv_Statusz);
        params.m_2h3hkezd = sorChecked(Kepv_Statusz + 1) || sorChecked(Kepv_Statusz + 2);
        params.m_2h3hoka = sorChecked(Kepv_Statusz + 3);
        params.m_2h3hint = sorChecked(Kepv_Statusz + 4);
    } else if (type == IDX_Nevsor) {
        // The status columns start at a different row in the two name list tables but follow in
        // the same sequence, so the offsets from the first one serve both.
        const int elso = csakUgyfel() ? CsakNevsor_Statusz : Nevsor_Statusz;
        params.m_2h3h = sorChecked(elso);
        params.m_2h3hkezd = sorChecked(elso + 1) || sorChecked(elso + 2);
        params.m_2h3hoka = sorChecked(elso + 3);
        params.m_2h3hint = sorChecked(elso + 4);
    }
    // Created once the parameters are complete and alive until the method returns, so it spans the
    // whole report. It receives the flag set by Elokeszites.
    ListaAblak::ReadOnly readOnly(szerkesztett);
    if (readOnly.failed())
        return false;
    switch (type) {
    case IDX_Nevsor: return PrintNevsorReport(&params, bPrint);
    case IDX_ReszlLista: return PrintUgyirListaReport(&params, bPrint);
    case IDX_EgyszLista: return PrintReszlOvListaReport(&params, bPrint);
    case IDX_KepviseloLista: return PrintSzuloGyermekLista(&params, bPrint);
    case IDX_Kerelem: return PrintKerelemReport(&params, bPrint);
    default: return false;
    }
}

// Handles both the print and the preview command: it validates the amounts, ticks the status
// column, refreshes the grid and then prints.
void TfrmListaGYV::nyomtatasExecute(bool bPrint)
{
    QAction *action = bPrint ? aPrint : aPrintPreview;
    action->setEnabled(false);
    // The action is disabled while the work runs, so it can't be started a second time meanwhile.
    // The destructor enables it again on every way out, including the early return below.
    struct Vissza {
        QAction *a;
        ~Vissza() { a->setEnabled(true); }
    } vissza{action};
    // Amount limits that are no whole numbers are told once, and nothing runs.
    if (IsTabShown(tsTamogatas) && frameListaTamogatas1->cbOsszeg->isChecked()) {
        QString hiba;
        frameListaTamogatas1->OsszegWhereStr(&hiba);
        if (!hiba.isEmpty()) {
            ShowWarningMessage(hiba);
            // Empties the grid so that rows of an earlier run don't stand beside limits that were
            // refused; the save action then follows the closed result.
            frameListaEredmeny1->Close();
            updateSaveAs();
            return;
        }
    }
    // The column the status choice needs, before the grid runs the statement too.
    if (frameListaUgyfel1->Statusz() != FrameListaGYVUgyfel::StNincs)
        statuszOszlop();
    // Does nothing when the result panel is hidden, yet the print still goes ahead.
    EredmenyPage();
    Print(bPrint);
}

void TfrmListaGYV::Exportalas()
{
    ListaAblak::Exportalas(this, UserID(), eredmenyShown(), frameListaEredmeny1);
}

void TfrmListaGYV::FileSaveAs1Accept(const QString &fileName)
{
    // Tested again here, because the action's enabled state reflects only the last call of
    // updateSaveAs.
    if (!eredmenyShown() || !frameListaEredmeny1->IsActiveQuery())
        return;
    // The dialog's only kind is the semicolon-separated one.
    frameListaEredmeny1->SaveToFile(fileName, QLatin1Char(';'));
}

void TfrmListaGYV::Tablazat()
{
    // The statement is handed over as a function, so it is built when that function is called and
    // not here.
    ListaAblak::Tablazat(this, UserID(), frameListaBeallitas1->cbLTOsszevont, [this] { return GetSQLText(); });
}

void TfrmListaGYV::Levelezes()
{
    TframeListaGYVBeallitas *b = frameListaBeallitas1;
    // The name list is refused before the combined list is tested: its type change ticks
    // cbLTOsszevont by itself, so in the other order the user would get the message about combined
    // lists.
    if (b->GetType() == IDX_Nevsor) {
        ShowWarningMessage(ListaService::NevsorLevelezes);
        return;
    }
    // A combined list has no keys to merge by.
    if (b->cbLTOsszevont->isEnabled() && b->cbLTOsszevont->isChecked()) {
        ShowWarningMessage(OsszevontLevel);
        return;
    }
    // Reached only by types other than the name list and without the combined option; the
    // statement is built at this point, from the criteria as they stand.
    ListaAblak::Korlevelek(this, UserID(), m_modulID, GetSQLText(), rbEgyszer->isChecked(), lKorlevel, pbKorlevel,
                           IratmintaValaszto);
}

TfrmListaGYV *ShowListaGYVFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmListaGYV>(pOwner, nUser, bOneFrm, 0);
}
