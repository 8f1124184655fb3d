/*
 * Shows the payouts of one transfer kind with a line for each split row, and adds the item's
 * details, deductions and supplements on pages beside the list. The constructor creates the fields
 * first and then binds the page controls to them by name, and FormCreate opens the two detail
 * frames. From then on ListAfterScroll keeps the supplement page in step with the current line.
 * ShowKiegeszites switches the supplement column, page and option together, and PrintJegyzekek
 * chooses the printed lists by whether the kind is cash.
 */
#include "payments/ui/runs/BasePugyUtalas.h"
#include "ui_BasePugyUtalas.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "payments/ui/items/PugyTetelFrames.h"
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"
#include "payments/ui/runs/FrameUtalasJegyzekekBeallitasai.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QTabWidget>

namespace {

// Rows paid otherwise than by transfer ("Folyósítás" not "E") in navy, the others in black.
const QColor Navy(0, 0, 128);

} // namespace

// The call to ListaSql below resolves to this class's version even for an object of a derived
// class, as virtual calls do during construction. It can run before the pages exist because the
// statement depends on no control.
TfrmBasePugyUtalas::TfrmBasePugyUtalas(QObject *AOwner, int nUser, int nType, int nFormStyle, int tipus)
    : TfrmPugyUtalasAlap(AOwner, nUser, nType, nFormStyle, tipus)
{
    setObjectName(QStringLiteral("frmBasePugyUtalas"));
    setWindowTitle(QStringLiteral("Egyszerű utalás - ") + Tipus().nev);

    // --- the list ---
    quMaster->setSql(ListaSql());
    // The split's id is the key, not PugyID: an item with two splits has two lines, which share
    // PugyID and differ here.
    quMaster->setKeyFields({QStringLiteral("PugyBontasID")});
    Dataset &m = *quMaster;
    const auto penz = [](Field &f) -> Field & { return f.setDisplayFormat(QStringLiteral("#,##0.##")); };
    ListaMezo(m, "FelvUgyiratSzam", FieldKind::String, "Ügyiratszám", "P.FelvUgyiratSzam", 30);
    ListaMezo(m, "CimzettNev", FieldKind::String, "Cimzett Név", "P.CimzettNev", 100);
    penz(ListaMezo(m, "UtalasOsszeg", FieldKind::Currency, "Haviösszeg", "P.UtalasOsszeg"));
    penz(ListaMezo(m, "Kifizetendo", FieldKind::Currency, "Kifizetendő", "P.Kifizetendo"));
    // Shares its caption with Kifizetendo above and starts hidden, so the grid does not open with
    // two columns of the same heading.
    penz(ListaMezo(m, "KifizetendoKerek", FieldKind::Currency, "Kifizetendő", "P.KifizetendoKerek")).setVisible(false);
    ListaMezo(m, "EsedekesDatum", FieldKind::DateTime, "Esedékes", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy. MMM"));
    ListaMezo(m, "EllForma", FieldKind::String, "Ellátás", "P.EllForma", 50);
    ListaMezo(m, "Jogcim", FieldKind::String, "Jogcím", "P.Jogcim", 100);
    ListaMezo(m, "CimzettSzamlaSzam", FieldKind::String, "Ügyfél számlaszáma", "P.CimzettSzamlaSzam", 26);
    penz(ListaMezo(m, "Kiegeszitesosszege", FieldKind::Currency, "Kiegészítés összege", "P.Kiegeszitesosszege"));
    const auto tovabbi = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    tovabbi("CimzettUgyfelNev", FieldKind::String, "Összeg felvételére jogosult", "P.CimzettUgyfelNev", 100);
    tovabbi("UgyfelNev", FieldKind::String, "Ellátásban részesülő", "P.UgyfelNev", 100);
    tovabbi("SzulIdo", FieldKind::DateTime, "Született", "P.SzulIdo").setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    tovabbi("SzulHely", FieldKind::String, "Születési hely", "P.SzulHely", 50);
    tovabbi("Penznem", FieldKind::String, "Pénznem", "P.Penznem", 10);
    tovabbi("Folyositas", FieldKind::String, "Folyósítás", "P.Folyositas", 1);
    // Takes the same source column as EsedekesDatum. The list shows year and month, while this
    // second field gives edEsedekesNap the full day.
    tovabbi("EsedekesNap", FieldKind::DateTime, "Esedékesség napja", "P.EsedekesDatum")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    penz(tovabbi("Levonas", FieldKind::Currency, "Levonás", "P.Levonas"));
    tovabbi("Adoszam", FieldKind::String, "Adószám", "P.Adoszam", 20);
    penz(tovabbi("Kiegeszites", FieldKind::Currency, "Kiegészítés", "P.Kiegeszites"));
    penz(tovabbi("normativ", FieldKind::Currency, "Normatív", nullptr));
    for (const char *text : {"UtalasCim", "TelepulesNev", "IrSzam", "UtcaNev", "CimzettHazszam", "Kozlemeny1",
                             "Kozlemeny2", "Kozlemeny3", "Fizetve", "CimzettID"})
        tovabbi(text, FieldKind::String, text, nullptr).setTag(-1);
    // Ids are kept hidden in the list because other code looks them up by name: ListAfterScroll,
    // for one, finds the supplements through PugyID.
    for (const char *id : {"PugyID", "pPugyID", "PugyBontasID", "CimzettUgyfelID", "CimzettJogiSzemelyID",
                           "CimzettTelepulesID", "CimzettUtcaID", "UtalasTipusID", "EllFormaID", "JogcimID",
                           "UgyfelID"})
        tovabbi(id, FieldKind::Integer, id, nullptr).setTag(-1);
    for (Field *f : m.fields())
        f->setReadOnly(true);

    // --- pages ---
    Ui::TfrmBasePugyUtalas ui;
    ui.setupUi(pageMaster);
    Allomany = ui.Allomany;
    Jegyzekek = ui.Jegyzekek;
    ChB_nullas = ui.ChB_nullas;
    FrameLevonasok = ui.FrameLevonasok;
    Framekiegeszitesek = ui.Framekiegeszitesek;
    edEllForma = ui.edEllForma;
    edJogcim = ui.edJogcim;
    edUgyfelNev = ui.edUgyfelNev;
    edEsedekesNap = ui.edEsedekesNap;
    // The names must match fields created above; a renamed field has to be changed here too.
    bindControl(edEllForma, dsMaster, "EllForma");
    bindControl(edJogcim, dsMaster, "Jogcim");
    bindControl(edUgyfelNev, dsMaster, "UgyfelNev");
    bindControl(edEsedekesNap, dsMaster, "EsedekesNap");

    // --- the selection above the list; cash: lists instead of files ---
    LekerdezesEsLapok(ui.TSAllomany);

    // The colour comes from the hidden field Folyositas, which therefore has to stay in the list.
    // An empty value also differs from "E" and gives navy. The invalid QColor() sets no background
    // of its own.
    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            return RacsSorSzin{mezo("Folyositas").toString() != QLatin1String("E") ? Navy : QColor(Qt::black),
                               QColor()};
        }));
}

// The deductions frame gets its data source before Open, so it already knows the list it follows
// when it opens.
void TfrmBasePugyUtalas::FormCreate(QObject *Sender)
{
    TfrmPugyUtalasAlap::FormCreate(Sender);
    FrameLevonasok->SetDataSource(dsMaster);
    FrameLevonasok->Open(UserID());
    Framekiegeszitesek->Open(UserID());
    ShowKiegeszites(m_kiegeszites);
}

QString TfrmBasePugyUtalas::ListaSql() const
{
    return PugyRun::EgyszeruUtalasSql();
}

void TfrmBasePugyUtalas::ShowKiegeszites(bool on)
{
    quMaster->fieldByName(QStringLiteral("Kiegeszitesosszege"))->setVisible(on);
    // The tab is looked up by the frame's parent, which works only while the frame sits directly
    // on its page; with a widget in between, indexOf would give -1.
    pageMaster->setTabVisible(pageMaster->indexOf(Framekiegeszitesek->parentWidget()), on);
    // Hiding the option also unticks it when supplements are off, so a setting nobody can see does
    // not stay on.
    Allomany->ChB_kiegeszitesvisible->setVisible(on);
    if (!on)
        Allomany->ChB_kiegeszitesvisible->setChecked(false);
    // The filter row follows the columns at the next reading.
    m_master->rebuildFilterRow = true;
}

// Does nothing for other panes, while the list is not in browse state, or before setupUi has set
// the frame, since scrolling may be reported earlier than that.
void TfrmBasePugyUtalas::ListAfterScroll(ListPane &pane)
{
    TfrmPugyUtalasAlap::ListAfterScroll(pane);
    if (&pane != masterPane() || quMaster->state() != DatasetState::Browse || !Framekiegeszitesek)
        return;
    // A closed or empty list gives an invalid QVariant, which is still passed on, so the page is
    // told that there is no item and is not left on the previous one. Two splits of item 7 both
    // pass 7, as supplements are looked up by item.
    const Field *f = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("PugyID"))
                                                                  : nullptr;
    OpenKiegeszitesek(Framekiegeszitesek, f ? f->value() : QVariant());
}

// Cash kinds print whichever lists are ticked, including the U and L lists that the summed window
// switches off. For other kinds the GIROL list follows only if PrintAtadoJegyzek returned true, so
// a handover list that did not go through stops the second one as well.
void TfrmBasePugyUtalas::PrintJegyzekek()
{
    const TFrameUtalasPenzintezetek &a = *Allomany;
    if (Tipus().kp)
        PrintValasztott({{a.cbKJ, ShowKifizetesiJegyzek, a.cbKJO},
                         {a.cbKJU, ShowKifizetesiJegyzekU, a.cbKJUO},
                         {a.cbTKJ, ShowKifizetesiJegyzekT, a.cbTKJO},
                         {a.cbKJL, ShowKifizetesiJegyzekL, a.cbKJLO},
                         {a.cbCJ, ShowCimletJegyzek, nullptr},
                         {a.cbCJO, ShowCimletJegyzekO, nullptr}});
    else if (PrintAtadoJegyzek())
        PrintValasztott({{a.cbKJL_nyom, ShowKifizetesiJegyzekGIROL, nullptr}});
}

TfrmBasePugyUtalas *ShowBasePugyUtalasFrm(QObject *pOwner, int nUser, int tipus, bool bOneWindow)
{
    return openRegister<TfrmBasePugyUtalas>(pOwner, nUser, bOneWindow, 0, tipus);
}
