/*
 * Drives the list window: the settings frame gives the list type and the ticked items, the
 * criteria frames give the conditions, and these are gathered into one Osszeallitas from which the
 * statement is built. Printing, the result grid, the table list and the letters each ask
 * GetSQLText for a new statement, so they follow the current state of the controls. Changing the
 * type decides which criteria tabs are shown, and a hidden tab's conditions are left out of the
 * statement. The steps shared with other list windows are in the ListaAblak functions.
 */
#include "welfare/ui/lists/Lista.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "ui_Lista.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/SaveDataset.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/ui/lists/FrameListaKerelem.h"
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "welfare/ui/lists/FrameListaUgyfel.h"
#include "welfare/ui/lists/LKerelemLFTQR.h"
#include "welfare/ui/lists/ListaAblak.h"
#include "welfare/ui/lists/LKerelemQR.h"
#include "welfare/ui/lists/LNevsorQR.h"
#include "welfare/ui/lists/LReszlOvListaQR.h"
#include "welfare/ui/lists/LUgyirListaQR.h"
#include "welfare/ui/lists/ListaBeallitasFrame.h"
#include "welfare/ui/lists/ListaEredmenyFrame.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/lists/TablaLista.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

using namespace ListaService;

TfrmLista::TfrmLista(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmListaAlap(AOwner, nUser, nType, nFormStyle)
{
    // The Ui object is a local that only carries pointers; the widgets belong to the form, so the
    // ones used later are copied into members before it goes out of scope.
    Ui::TfrmLista ui;
    ui.setupUi(this);
    kozosVezerlok(ui);
    SetTag(12016);
    tsListaAdatai = ui.tsListaAdatai;
    tsEgyeb = ui.tsEgyeb;
    frameListaBeallitas1 = ui.frameListaBeallitas1;
    frameListaTamogatas1 = ui.frameListaTamogatas1;
    frameListaKerelem1 = ui.frameListaKerelem1;
    frameListaUgyfel1 = ui.frameListaUgyfel1;
    frameListaEredmeny = ui.frameListaEredmeny;
    mMegjegyzes = ui.mMegjegyzes;
    cbSQLSzerkesztes = ui.cbSQLSzerkesztes;
    gbEredmeny = ui.gbEredmeny;
    aNyomtatas = ui.aNyomtatas;
    aNyomtataskep = ui.aNyomtataskep;
    aFrissites = ui.aFrissites;

    ListaAblak::Parancsok(
        this, {btnNyomtatas, aNyomtatas}, {btnNyomtataskep, aNyomtataskep}, {btnLevelezes, aLevelezes},
        {btnBezaras, aBezaras}, [this](bool bPrint) { nyomtatasExecute(bPrint); }, [this] { Levelezes(); });
    frameListaEredmeny->addAction(aExport);
    frameListaEredmeny->addAction(aFrissites);
    connect(aFrissites, &QAction::triggered, this, [this] { RefreshEredmeny(); });
    kozosParancsok(tsEgyeb);

    // The window's captions of the list types; no type at first.
    ListaAblak::Tipusok(frameListaBeallitas1->cbListaTipus, tipusok());
    // Connected after the captions are filled in, so building the list does not run the type
    // handler.
    connect(frameListaBeallitas1->cbListaTipus, &QComboBox::currentIndexChanged, this,
            [this] { cbListaTipusChange(); });
    connect(frameListaBeallitas1->cbCsakUgyfel, &QCheckBox::clicked, this, [this] { cbCsakUgyfelClick(); });
}

// Opens the frames for the user and applies his rights. The base class runs first, and the program
// type is settled before the settings frame, which takes it as an argument.
void TfrmLista::FormCreate(QObject *Sender)
{
    elsoalk = true;
    TfrmDBBase::FormCreate(Sender);
    aLevelezes->setEnabled(false);
    PageControl1->setCurrentWidget(tsListaAdatai);
    // Without a data module the type falls back to 14, the same value the member starts with.
    m_programType = DataModule1 ? DataModule1->GetDBAppType() : 14;
    frameListaBeallitas1->Open(UserID(), m_programType);
    frameEllatas1->Open(UserID());
    frameListaUgyfel1->Open(UserID());
    frameListaTamogatas1->Open(UserID());
    frameListaKerelem1->Open(UserID());
    if (ListaAblak::JogokSzerint(UserID(), gbEredmeny, frameListaEredmeny, aFrissites, aExport, cbSQLSzerkesztes))
        frameListaEredmeny->SetColumnsAutoSort(true);
    // No list type is chosen yet, so the two tabs that depend on it start hidden.
    setTabShown(tsTamogatas, false);
    setTabShown(tsKerelem, false);
}

void TfrmLista::FormDestroy(QObject *Sender)
{
    frameEllatas1->Close();
    frameListaBeallitas1->Close();
    frameListaUgyfel1->Close();
    frameListaTamogatas1->Close();
    frameListaEredmeny->Close();
    TfrmDBBase::FormDestroy(Sender);
}

// isHidden() tells whether the panel itself was hidden, as JogokSzerint does for users without the
// right. isVisible() would also be false while the window is not shown or another tab is in front.
bool TfrmLista::eredmenyShown() const
{
    return !gbEredmeny->isHidden();
}

// Shows the criteria tabs that fit the chosen type. For the names list the client-only tick also
// removes the benefit and grant tabs.
void TfrmLista::cbListaTipusChange()
{
    const int type = frameListaBeallitas1->GetType();
    const bool csakUgyfel = frameListaBeallitas1->cbCsakUgyfel->isChecked();
    setTabShown(tsTamogatas, type >= IDX_Nevsor && type <= IDX_ReszlLista);
    setTabShown(tsKerelem, type == IDX_KerelemLista || type == IDX_KerelemLFT);
    if (type >= IDX_EgyszLista) {
        setTabShown(tsEllatas, true);
    } else if (type == IDX_Nevsor) {
        setTabShown(tsEllatas, !csakUgyfel);
        if (csakUgyfel)
            setTabShown(tsTamogatas, false);
    }
    // Ticks every benefit kind whose text contains the housing-support word and makes the last
    // match current. Kinds ticked earlier keep their tick.
    if (type == IDX_KerelemLFT) {
        QListWidget *kinds = frameEllatas1->clbEllatas;
        for (int i = 0; i < kinds->count(); ++i) {
            QListWidgetItem *item = kinds->item(i);
            if (!item->text().contains(QStringLiteral("lakásfenntartási")))
                continue;
            kinds->setCurrentItem(item);
            if (item->checkState() != Qt::Checked)
                item->setCheckState(Qt::Checked);
        }
    }
    // Runs once per window, on the first choice of this type: the due date, the amount and the
    // whole range from FOGYSZAMA to TTLFTOSSZEG start unticked. Later choices of the type leave
    // the user's ticks alone, because elsoalk is cleared here.
    if (elsoalk && type == IDX_EgyszLista) {
        elsoalk = false;
        const QList<Mezo> tabla = mezoTabla(IDX_EgyszLista, false);
        QList<int> ki{IDX_EgyszLista_ESEDEKES, IDX_EgyszLista_OSSZEG};
        for (int i = IDX_EgyszLista_FOGYSZAMA; i <= IDX_EgyszLista_TTLFTOSSZEG; ++i)
            ki << i;
        for (int i : ki)
            frameListaBeallitas1->SetChecked(tabla[i].Caption, false);
    }
}

void TfrmLista::cbCsakUgyfelClick()
{
    frameListaBeallitas1->cbListaTipusChange();
    const bool csakUgyfel = frameListaBeallitas1->cbCsakUgyfel->isChecked();
    setTabShown(tsTamogatas, !csakUgyfel);
    setTabShown(tsEllatas, !csakUgyfel);
}

// Collects the settings for the statement. The shared part comes from ListaAblak; the examined
// period and the ticks of the optional columns are added here.
Osszeallitas TfrmLista::osszeallitas() const
{
    TframeListaBeallitas *b = frameListaBeallitas1;
    Osszeallitas o = ListaAblak::OsszeallitasKeretekbol(
        {PageControl1, tsEllatas, tsTamogatas, tsKerelem, b, frameEllatas1, frameListaTamogatas1, frameListaKerelem1},
        m_programType, frameListaUgyfel1->GetWhereStr());
    o.VizsgaltIdoszak = frameListaTamogatas1->cbVizsgaltIdoszak->isChecked();
    o.VizsgaltTol = frameListaTamogatas1->dtVizsgaltTol->date();
    o.VizsgaltIg = frameListaTamogatas1->dtVizsgaltIg->date();
    if (o.Tipus == IDX_EgyszLista) {
        const QList<Mezo> tabla = mezoTabla(IDX_EgyszLista, false);
        const QList<Tetel> tetelek = b->Tetelek();
        // Seven consecutive items are looked up by caption, not by position in the frame. Index 0
        // stands for FOGYSZAMA and index 6 for FOGYSZAMA + 6; an item the frame does not list
        // leaves its flag as it was.
        for (int i = 0; i < 7; ++i)
            for (const Tetel &t : tetelek)
                if (t.Caption == tabla[IDX_EgyszLista_FOGYSZAMA + i].Caption)
                    o.FunkcioTickelt[i] = t.Checked;
    }
    return o;
}

QString TfrmLista::GetSQLText()
{
    const Osszeallitas o = osszeallitas();
    return ListaAblak::Utasitas(TempFajl,
                                [&o](const Dialect &d, QString *hiba) { return ListaService::GetSQLText(d, o, hiba); });
}

// The report flags are cleared first, so a type other than IDX_EgyszLista prints without the
// optional columns whatever is ticked.
void TfrmLista::FillListaParams(TListaParams &params, const QString &sql) const
{
    ListaAblak::FillListaParams(params, sql, mMegjegyzes->toPlainText(), frameListaTamogatas1, frameListaBeallitas1);
    const TframeListaBeallitas *b = frameListaBeallitas1;
    params.m_fogy_szam = params.m_elbirazon = params.m_szunelbir = params.m_fogye = params.m_szun_vvege = false;
    if (b->GetType() == IDX_EgyszLista) {
        const QList<Mezo> tabla = mezoTabla(IDX_EgyszLista, false);
        auto ticked = [&](int index) { return b->IsChecked(tabla[index].Caption); };
        params.m_fogy_szam = ticked(IDX_EgyszLista_FOGYSZAMA);
        // Either of the two items after FOGYSZAMA asks for the decision ids, and any item from
        // FOGYSZAMA + 3 on asks for the housing figures. If both are asked for, the report shows
        // the housing figures.
        params.m_elbirazon = ticked(IDX_EgyszLista_FOGYSZAMA + 1) || ticked(IDX_EgyszLista_FOGYSZAMA + 2);
        for (int i = IDX_EgyszLista_FOGYSZAMA + 3; i <= IDX_EgyszLista_TTLFTOSSZEG; ++i)
            params.m_fogye = params.m_fogye || ticked(i);
    }
}

// Each step can stop the print: missing choices first, then a statement that could not be built,
// then the editor and the check for rows. Only after these is the parameter object filled, from
// the statement as edited.
bool TfrmLista::Print(bool bPrint)
{
    TframeListaBeallitas *b = frameListaBeallitas1;
    if (!ListaAblak::VanValasztas(PageControl1, tsEllatas, tsListaAdatai, frameEllatas1, b, b->cbCsakUgyfel))
        return false;
    QString sql = GetSQLText();
    if (sql.isEmpty())
        return false;
    bool szerkesztett = false;
    if (!ListaAblak::Elokeszites(UserID(), cbSQLSzerkesztes, sql, &szerkesztett))
        return false;
    TListaParams params(this, UserID());
    FillListaParams(params, sql);
    // The guard has to stay a named local: the report runs inside the return expressions below,
    // and the read-only transaction ends only when the function is left. It does nothing for a
    // statement that was not edited.
    ListaAblak::ReadOnly readOnly(szerkesztett);
    if (readOnly.failed())
        return false;
    switch (b->GetType()) {
    case IDX_Nevsor: return PrintNevsorReport(&params, bPrint);
    case IDX_EgyszLista: return PrintUgyirListaReport(&params, bPrint);
    case IDX_ReszlLista: return PrintReszlOvListaReport(&params, bPrint);
    case IDX_KerelemLista: return PrintKerelemReport(&params, bPrint);
    case IDX_KerelemLFT: return PrintKerelemLFTReport(&params, bPrint);
    default: return false;
    }
}

// The action is disabled for the duration, which also greys its button, so the same command cannot
// be started again while it runs.
void TfrmLista::nyomtatasExecute(bool bPrint)
{
    QAction *action = bPrint ? aNyomtatas : aNyomtataskep;
    action->setEnabled(false);
    RefreshEredmeny();
    Print(bPrint);
    action->setEnabled(true);
}

void TfrmLista::RefreshEredmeny()
{
    if (!eredmenyShown())
        return;
    ListaAblak::WaitCursor wait;
    frameListaEredmeny->ReQuery(GetSQLText());
    // The column widths can only be set for a query that opened; an empty or failing statement
    // leaves the grid inactive.
    if (frameListaEredmeny->IsActiveQuery())
        frameListaEredmeny->SetColumnsSize(0);
}

void TfrmLista::Exportalas()
{
    ListaAblak::Exportalas(this, UserID(), eredmenyShown(), frameListaEredmeny);
}

void TfrmLista::Tablazat()
{
    // The statement is passed as a callback because the summary tick is cleared first and the text
    // must be built after that.
    ListaAblak::Tablazat(this, UserID(), frameListaBeallitas1->cbLTOsszevont, [this] { return GetSQLText(); });
}

void TfrmLista::Levelezes()
{
    // The names list has no letters, so the command ends with a message before a statement is
    // built.
    if (frameListaBeallitas1->GetType() == IDX_Nevsor) {
        ShowWarningMessage(NevsorLevelezes);
        return;
    }
    ListaAblak::Korlevelek(this, UserID(), m_programType, GetSQLText(), rbEgyszer->isChecked(), lKorlevel, pbKorlevel,
                           IratmintaValaszto);
}

TfrmLista *ShowListaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLista>(pOwner, nUser, bOneFrm, 0);
}
