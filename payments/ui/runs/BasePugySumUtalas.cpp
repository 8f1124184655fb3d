/*
 * Shows the payouts of one transfer kind with a payee's rows summed into lines, and supplies the
 * run with what it needs from them. The constructor lays out fields and pages; RefreshMaster then
 * builds the statement from the chosen degree and split titles, reads the lines and keeps the
 * split rows behind them in m_sorok. FoglalandoSorok hands those rows to the run, and FajlLista
 * describes the run's own lines. Statement, file list and postal summary take the degree from
 * Mertek and the remark choice from the selection, so they must change together.
 */
#include "payments/ui/runs/BasePugySumUtalas.h"
#include "ui_BasePugySumUtalas.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"
#include "payments/ui/lists/PugyKJAtaAtv.h"
#include "payments/ui/runs/FrameUtalasJegyzekekBeallitasai.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "payments/ui/runs/Gyermekvedelempostaiexcel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

// The first statement gets a fixed degree because ListaSql reads CB_OsszVonMert, which is null
// until setupUi has run. RefreshMaster puts the chosen degree in once the first opening is over.
TfrmBasePugySumUtalas::TfrmBasePugySumUtalas(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus)
    : TfrmPugyUtalasAlap(AOwner, nUser, nType, nFormStyle, tipus)
{
    setObjectName(QStringLiteral("frmBasePugySumUtalas"));
    setWindowTitle(QStringLiteral("Összevont utalás - ") + Tipus().nev);
    m_alapIdokorlat = 1000;

    // --- the list: one line per payee (and title and month by the degree) ---
    quMaster->setSql(PugyRun::OsszevontUtalasSql(quMaster->dialect(), PugyRun::OsszevonasMerteke::JogcimHonap, false));
    // The four fields together tell one summed line from another: a payee with two titles in the
    // same month can have two lines that differ in Jogcim alone.
    quMaster->setKeyFields({QStringLiteral("CimzettID"), QStringLiteral("EllForma"), QStringLiteral("Jogcim"),
                            QStringLiteral("EsedekesDatum")});
    Dataset &m = *quMaster;
    const auto penz = [](Field &f) -> Field & { return f.setDisplayFormat(QStringLiteral("#,##0.##")); };
    ListaMezo(m, "CimzettNev", FieldKind::String, "Összeg felvételére jogosult", "P.CimzettNev", 100);
    penz(ListaMezo(m, "UtalasOsszeg", FieldKind::Currency, "Alapösszeg", nullptr));
    penz(ListaMezo(m, "Kifizetendo", FieldKind::Currency, "Kifizetendő", nullptr));
    penz(ListaMezo(m, "KifizetendoKerek", FieldKind::Currency, "Kifizetendő", nullptr)).setVisible(false);
    ListaMezo(m, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. MMM"));
    ListaMezo(m, "EllForma", FieldKind::String, "Ellátás", "P.EllForma", 50);
    ListaMezo(m, "Jogcim", FieldKind::String, "Jogcím", "P.Jogcim", 100);
    const auto tovabbi = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet = nullptr,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    tovabbi("SzulIdo", FieldKind::DateTime, "Szül. idő").setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    penz(tovabbi("AlsoHatar", FieldKind::Currency, "Utalványdíj also határ"));
    penz(tovabbi("FelsoHatar", FieldKind::Currency, "Utalványdíj felső határ"));
    penz(tovabbi("UtalvanyDij", FieldKind::Currency, "Utalványdíj"));
    tovabbi("Folyositas", FieldKind::String, "Folyósítás", nullptr, 1);
    tovabbi("Adoszam", FieldKind::String, "Adószam", nullptr, 20);
    // These fields carry their own name as caption and the tag -1, which sets them apart from the
    // hidden fields above that have a readable caption.
    for (const char *text : {"SzulHely", "CimzettHazszam", "CimzettSzamlaSzam", "TelepulesNev", "Kozlemeny1",
                             "Kozlemeny2", "Kozlemeny3", "IrSzam", "UtcaNev", "UtalasCim", "Penznem", "CimzettID"})
        tovabbi(text, FieldKind::String, text).setTag(-1);
    for (const char *id : {"CimzettUgyfelID", "CimzettTelepulesID", "CimzettUtcaID", "UtalasTipusID", "Tetelszam",
                           "Forint", "C20000", "C10000", "C5000", "C2000", "C1000", "C500", "C200", "C100", "C50",
                           "C20", "C10", "C5", "C2", "C1"})
        tovabbi(id, FieldKind::Integer, id).setTag(-1);
    // Has to follow the last ListaMezo call: a field added after this loop would stay writable.
    for (Field *f : m.fields())
        f->setReadOnly(true);

    // --- pages ---
    Ui::TfrmBasePugySumUtalas ui;
    // The local ui struct only holds pointers. The widgets belong to pageMaster and outlive it, so
    // those needed later are copied into members here.
    ui.setupUi(pageMaster);
    Allomany = ui.Allomany;
    Jegyzekek = ui.Jegyzekek;
    CB_OsszVonMert = ui.CB_OsszVonMert;
    edEllForma = ui.edEllForma;
    edJogcim = ui.edJogcim;
    edEllForma->setDataSource(dsMaster);
    edEllForma->setDataField(QStringLiteral("EllForma"));
    edJogcim->setDataSource(dsMaster);
    edJogcim->setDataField(QStringLiteral("Jogcim"));
    CB_OsszVonMert->setCurrentIndex(0);
    // A list with rows follows the degree at once.
    connect(CB_OsszVonMert, &QComboBox::activated, this, [this] {
        // A closed or empty list is left alone; the new degree reaches it through ListaSql at the
        // next reading.
        if (Tetlen() && quMaster->isActive() && !quMaster->isEmpty())
            RefreshMaster();
    });

    // The pop-up: the run, a separator, then the postal summary.
    Actgyermekvedelmpostazo = new QAction(QStringLiteral("Erzsébet utalvány összesítő a postának."), this);
    Actgyermekvedelmpostazo->setObjectName(QStringLiteral("Actgyermekvedelmpostazo"));
    ActionList1->addAction(Actgyermekvedelmpostazo);
    connect(Actgyermekvedelmpostazo, &QAction::triggered, this, [this] { ActgyermekvedelmpostazoExecute(); });
    ActionList1->setOnUpdate(Actgyermekvedelmpostazo, [this](QAction *a) {
        a->setEnabled(Tetlen() && quMaster->isActive() && !quMaster->isEmpty());
    });
    const QList<QAction *> menu = popupMaster->actions();
    // Inserts before the second action after aAdatkuldes: with the run at index 0 and the
    // separator at 1, that is index 2. If the menu ends there, value() gives null and insertAction
    // appends at the end.
    popupMaster->insertAction(menu.value(menu.indexOf(aAdatkuldes) + 2), Actgyermekvedelmpostazo);

    // --- the selection above the list ---
    LekerdezesEsLapok(ui.TSAllomany);
}

void TfrmBasePugySumUtalas::FormCreate(QObject *Sender)
{
    TfrmPugyUtalasAlap::FormCreate(Sender);
    Allomany->ShowAtadAtv(true);
    // The lists of single items do not fit summed lines.
    for (QCheckBox *c : {Allomany->cbKJU, Allomany->cbKJUO, Allomany->cbKJL, Allomany->cbKJLO}) {
        // PrintJegyzekek has no entry for these boxes here, so a tick left in one would print
        // nothing.
        c->setChecked(false);
        c->setEnabled(false);
    }
    // When supplements are not in use the box is cleared as well as hidden, so no tick stays set
    // where the user cannot see it.
    Allomany->ChB_kiegeszitesvisible->setVisible(m_kiegeszites);
    if (!m_kiegeszites)
        Allomany->ChB_kiegeszitesvisible->setChecked(false);
}

// The item order of CB_OsszVonMert must match the enum values 0 to 2. The clamp turns -1 (nothing
// chosen) into 0, and an index of 3 or more into 2.
PugyRun::OsszevonasMerteke TfrmBasePugySumUtalas::Mertek() const
{
    return static_cast<PugyRun::OsszevonasMerteke>(std::clamp(CB_OsszVonMert->currentIndex(), 0, 2));
}

QString TfrmBasePugySumUtalas::ListaSql() const
{
    // The remarks are the payee's own only when nothing but the payee's amount is chosen.
    return PugyRun::OsszevontUtalasSql(quMaster->dialect(), Mertek(), Lekerdezes->Levalogatas().csakUgyfelnek());
}

QString TfrmBasePugySumUtalas::Rendezes() const
{
    return PugyRun::OsszevontRendezes(quMaster->dialect());
}

void TfrmBasePugySumUtalas::RefreshMaster()
{
    // The statement follows the degree and the chosen split titles at every reading.
    if (!m_elsoNyitas)
        m_master->sqlTemplate = ListaSql();
    TfrmPugyUtalasAlap::RefreshMaster();
    // The rows behind the lines as read: a run claims these, and names those another run took
    // since.
    m_sorok.clear();
    if (!m_elsoNyitas && quMaster->isActive() && !quMaster->isEmpty()) {
        // A failed query is logged and leaves m_sorok empty, since it was cleared above; rows of
        // an earlier reading are never kept for a list that has changed.
        try {
            m_sorok = PugyRun::OsszevontSorok(quMaster->database(), Feltetelek());
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
        }
    }
}

// Returns the rows saved by the last RefreshMaster without a new query, so a split row that
// appeared in the database after that reading is not among them.
QList<qint64> TfrmBasePugySumUtalas::FoglalandoSorok()
{
    return m_sorok;
}

// Uses the same degree and remark choice as ListaSql, but with the statement bound to RunID(), so
// the file is built from the run's lines and not from the whole selection.
TFrameUtalasPenzintezetek::FajlLista TfrmBasePugySumUtalas::FajlLista() const
{
    return {PugyRun::OsszevontSajatSql(quMaster->dialect(), Mertek(), Lekerdezes->Levalogatas().csakUgyfelnek()),
            {RunID()}, OsszegMezo(), RunID()};
}

void TfrmBasePugySumUtalas::PrintJegyzekek()
{
    const TFrameUtalasPenzintezetek &a = *Allomany;
    // Kinds not paid in cash get the handover list alone; the ticked lists and the handover sheet
    // below are for cash.
    if (!Tipus().kp) {
        PrintAtadoJegyzek();
        return;
    }
    PrintValasztott({{a.cbKJ, ShowKifizetesiJegyzek, a.cbKJO},
                     {a.cbTKJ, ShowKifizetesiJegyzekT, a.cbTKJO},
                     {a.cbCJ, ShowCimletJegyzek, nullptr},
                     {a.cbCJO, ShowCimletJegyzekO, nullptr}});
    if (a.IsAtadAtv()) {
        KifizetesiJegyzek::TJegyzekRec rec;
        rec.KifizetoNeve = a.GetKifizetoNeve();
        if (Jegyzekek->cbSignList->isChecked()) {
            // The first four places in order; an unchecked caption leaves its place empty.
            const QList<KifizetesiJegyzek::Alairas> alairasok = Jegyzekek->Alairasok();
            // With six captions and the second unticked, four entries are added, the second one
            // empty. With two captions the loop stops after two. Skipping an unticked caption
            // would move the later signatures one place forward.
            for (int i = 0; i < 4 && i < alairasok.size(); ++i)
                rec.Alairasok << (alairasok[i].bejelolt ? alairasok[i].felirat : QString());
        }
        ShowAtadasAtveteliJegyzek(this, quMaster->database(), RunID(), rec, Lekerdezes->StartDate(),
                                  Lekerdezes->EndDate());
    }
}

// Checks the same conditions as the action's update handler, because this method is public and can
// be called without the menu.
void TfrmBasePugySumUtalas::ActgyermekvedelmpostazoExecute()
{
    UpdateActions();
    if (!Tetlen() || !quMaster->isActive() || quMaster->isEmpty())
        return;
    Tfrmgyermekvedelempostaiexcel::Kivalasztas k;
    k.mertek = Mertek();
    k.kozlemeny = Lekerdezes->Levalogatas().csakUgyfelnek();
    k.szuro = SzuroSor();
    k.feltetelek = Feltetelek();
    // Carries over the list's choice between exact and rounded amounts, so that the summary is
    // told to round just when the list's amount field is the rounded one.
    k.kerekit = OsszegMezo() == PugyRun::KerekitettMezo;
    // The payee of the current line goes along with the selection; the check for an empty list
    // above ensures that there is such a line.
    QVariant cimzett = quMaster->fieldByName(QStringLiteral("CimzettUgyfelID"))->value();
    ShowGyermekvedelemPostaiExcel(this, UserID(), k, cimzett);
}

TfrmBasePugySumUtalas *ShowBasePugySumUtalasFrm(QObject *pOwner, int nUser, int tipus, bool bOneWindow)
{
    return openRegister<TfrmBasePugySumUtalas>(pOwner, nUser, bOneWindow, 0, tipus);
}
