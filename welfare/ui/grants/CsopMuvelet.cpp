/*
 * Turns the state of the tabs, boxes and combo boxes into one operation code and one row of data,
 * and hands both to the CsopMuvelet service. A change of kind, title or page ends in
 * RefreshMaster, which reruns the preview list and decides whether the page's start action is
 * enabled. Inditas is the path that changes grants: it checks the fields, asks, writes the buffer
 * row, asks again, runs the operation and shows the event log. m_bFeltolt keeps the change
 * handlers quiet while code fills the controls. FormCreate makes the buffer that Inditas writes
 * to, and FormDestroy removes it.
 */
#include "welfare/ui/grants/CsopMuvelet.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "common/ui/controls/YMDate.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/grants/CsopValasztok.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DatabaseErrorText.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_CsopMuvelet.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

TfrmCsopMuvelet::TfrmCsopMuvelet(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmCsopMuvelet::setupUi(this);
    SetTag(12021);
    YMEloirasDatum->SetCanFirstDay(true);
    YMVisszavonas->SetCanFirstDay(true);
    lblTorlesMagyarazat->setText(
        QStringLiteral("Azok az ellátások törlődnek, amik az adott napon lettek megállapítva és megegyeznek a "
                       "kiválasztott ellátással és jogcímmel.\r\nA szűkítő mezők tartalma NEM lesz figyelembe véve"));

    const auto action = [this](const char *name, const QString &caption, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    aJogcim = action("aJogcim", QStringLiteral("..."), QStringLiteral("Jogcím kiválasztás"));
    aRefresh = action("aRefresh", QStringLiteral("Frissítés"),
                      QStringLiteral("A beállított feltételeknek megfelelő ellátások lekérdezése"));
    aEloiras = action("aEloiras", QStringLiteral("Indítás"),
                      QStringLiteral("A fenti támogatásokkal a kiválasztott művelet indítása"));
    aMegszuntetes = action("aMegszuntetes", QStringLiteral("Indítás"),
                           QStringLiteral("A kiválasztott támogatások megszüntetése"));
    aVisszavonas = action("aVisszavonas", QStringLiteral("Indítás"),
                          QStringLiteral("A kiválasztott megszüntetett támogatások visszavonása"));
    aTorles = action("aTorles", QStringLiteral("Indítás"), QStringLiteral("A kiválasztott támogatások törlése"));
    aOsszegTorles = action("aOsszegTorles", QStringLiteral("Összeg törlés"),
                           QStringLiteral("A megszüntetett ellátások megszüntetés utáni összegei törlésre kerülnek"));
    sbtnJogcim->setDefaultAction(aJogcim);
    sbtnRefresh->setDefaultAction(aRefresh);
    // The grid's context menu is built from its own actions, so aOsszegTorles is reached by
    // right-click and needs no page of its own.
    dbgMaster->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgMaster->addAction(aOsszegTorles);

    // The fields are declared before any query runs, so the grid has its titles and widths from
    // the start. The three hidden ones are not shown, but the row colouring below reads Megszunt.
    quMaster = NewNamedDataset(this, TDataModule1::adbOmniraName, "quMaster");
    for (const char *rejtett : {"FelvetelID", "UgyfelID", "Megszunt"})
        quMaster->addField(QString::fromLatin1(rejtett), FieldKind::Integer).setVisible(false);
    const auto oszlop = [this](const char *name, FieldKind kind, int size, const char *title, int width) {
        quMaster->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(title))
            .setDisplayWidth(width);
    };
    oszlop("UgyfelNev", FieldKind::String, 50, "Ügyfélnév", 120);
    oszlop("SzulIdo", FieldKind::Date, 0, "Születési idő", 88);
    oszlop("AnyjaNeve", FieldKind::String, 50, "Anyja neve", 104);
    oszlop("Cim", FieldKind::String, 129, "Cím", 200);
    oszlop("FelvetelDatuma", FieldKind::Date, 0, "Megállapítás dát.", 88);
    oszlop("MegszunesDatuma", FieldKind::Date, 0, "Megszünt", 88);
    dsMaster = new DataSource(quMaster, this);
    dbgMaster->setDataSource(dsMaster);
    dbgMaster->setSortingEnabled(true);
    // Black text, red for a terminated grant; a selected cell's text in the contrast colour of
    // that colour against navy.
    dbgMaster->setItemDelegate(
        new RowStyleDelegate(dbgMaster, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            // A row index past the record count can come while the list is being reloaded; such a
            // cell keeps its default style instead of reading a value that is not there.
            const Field *megszunt = quMaster->findField(QStringLiteral("Megszunt"));
            if (!megszunt || index.row() >= quMaster->recordCount())
                return;
            // These numbers have blue in the high byte and red in the low one: 0x0000FF is pure
            // red and 0x800000 is half-strength blue, which is navy. Reading them as RGB would
            // swap the two.
            const int szin = megszunt->valueAt(index.row()).toInt() != 0 ? 0x0000FF : 0x000000;
            const int navy = 0x800000;
            option->palette.setColor(QPalette::Text, colorFromTColor(szin));
            option->palette.setColor(QPalette::Highlight, colorFromTColor(navy));
            option->palette.setColor(QPalette::HighlightedText, colorFromTColor(InvertColor(szin, navy)));
        }));

    // The typed confirmation and the event log are function members, so they can be replaced
    // without touching Inditas. The text comes back through beirt and the result only tells
    // whether the box was accepted; the word itself is compared in IgenMegerosites.
    IgenBevitel = [this](QString &beirt) {
        bool ok = false;
        beirt = QInputDialog::getText(this, QStringLiteral("Csoportos művelet:"),
                                      QStringLiteral("A megerősítéshez írja be, hogy \"IGEN\""), QLineEdit::Normal,
                                      QString(), &ok);
        return ok;
    };
    EsemenyNaplo = [this](const QString &caption) { ShowEventViewDlg(this, UserID(), caption); };

    connect(dbluEllatas, &QComboBox::currentIndexChanged, this, [this] {
        // The title list depends on the kind, so it is refilled first. Row 0 stands for all
        // titles, hence a count above 1 means there is a real title at index 1. Selecting it fires
        // the title handler, which looks up the amount and reruns the list; the other branch has
        // to rerun the list itself.
        OpenJogcim();
        // A new kind starts with its first title.
        if (!m_bFeltolt && dbluJogcim->count() > 1)
            dbluJogcim->setCurrentIndex(1);
        else
            RefreshMaster();
    });
    connect(dbluJogcim, &QComboBox::currentIndexChanged, this, [this] {
        OsszegKereses();
        RefreshMaster();
    });
    connect(YMEloirasDatum, &TYMDate::changed, this, [this] {
        {
            // The two month fields show the same month. Blocking the other field's signals stops
            // the two handlers from calling each other in turn.
            const QSignalBlocker b(YMVisszavonas);
            YMVisszavonas->SetCurrentDate(YMEloirasDatum->FirstDayDate());
        }
        OsszegKereses();
    });
    connect(YMVisszavonas, &TYMDate::changed, this, [this] {
        // The month goes back to the prescription field because Adatok reads only that one, for a
        // withdrawal too.
        const QSignalBlocker b(YMEloirasDatum);
        YMEloirasDatum->SetCurrentDate(YMVisszavonas->FirstDayDate());
    });
    connect(aJogcim, &QAction::triggered, this, [this] { JogcimValasztas(); });
    connect(aRefresh, &QAction::triggered, this, [this] { RefreshMaster(); });
    for (QAction *a : {aEloiras, aMegszuntetes, aVisszavonas, aTorles, aOsszegTorles})
        connect(a, &QAction::triggered, this, [this, a] { Inditas(a); });
    connect(pageEdit, &QTabWidget::currentChanged, this, [this] { OldalValtas(); });
    connect(cbEredeti, &QCheckBox::toggled, this, [this] { EredetiAllapot(); });
    // With every month taken, a single month has no meaning, so its field and label are switched
    // off; Adatok passes the box on as Adat1.
    connect(cbMinden, &QCheckBox::toggled, this, [this](bool on) {
        YMVisszavonas->setEnabled(!on);
        lblVisszavonasHonap->setEnabled(!on);
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Nyomtatas(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

// Fills the lists, restores the last choices, sets the dates to today and creates the buffer, all
// with m_bFeltolt set. The page, the amount and the list are brought up to date only after the
// flag is cleared.
void TfrmCsopMuvelet::FormCreate(QObject *Sender)
{
    // Set before the first control is touched: each fill below can fire a change handler, and
    // RefreshMaster, OsszegKereses and OldalValtas return at once while it holds.
    m_bFeltolt = true;
    TfrmDBBase::FormCreate(Sender);
    QSqlDatabase db = DataModule1->adbOmnira();
    const int modul = DataModule1 ? DataModule1->GetDBAppType() : 14;
    CsopValasztok::feltolt(luMegszOka, CsopMuvelet::MegszuntetesOkai(db));
    // No reason for termination is preselected, so the user has to pick one.
    luMegszOka->setCurrentIndex(-1);
    CsopValasztok::feltolt(dbluEllatas, CsopMuvelet::Ellatasok(db, modul));
    CsopValasztok::feltolt(luPenznem, CsopMuvelet::Penznemek(db));
    CsopValasztok::feltolt(luMegszPenznem, CsopMuvelet::Penznemek(db));
    luPenznem->setCurrentIndex(-1);
    luMegszPenznem->setCurrentIndex(-1);
    int ellForma = 0;
    int jogcim = 0;
    if (SettingsKey *ri = RegIniFile()) {
        ellForma = ri->readInteger(GetRegSectionName(), QStringLiteral("dbluEllatas"), 0);
        jogcim = ri->readInteger(GetRegSectionName(), QStringLiteral("dbluJogcim"), 0);
        const int penznem = ri->readInteger(GetRegSectionName(), QStringLiteral("PenznemID"), -1);
        CsopValasztok::valaszt(luPenznem, penznem);
        CsopValasztok::valaszt(luMegszPenznem, penznem);
    }
    // A stored kind that is no longer offered falls back to the first in the list, or to no
    // selection when the list is empty.
    if (!CsopValasztok::valaszt(dbluEllatas, ellForma))
        dbluEllatas->setCurrentIndex(dbluEllatas->count() > 0 ? 0 : -1);
    // Called directly because the kind's handler does not run when the index has not changed. The
    // stored title can be looked up only once this list is filled.
    OpenJogcim();
    CsopValasztok::valaszt(dbluJogcim, jogcim);
    // The buffer row starts with today.
    const QDate ma = QDate::currentDate();
    YMEloirasDatum->SetCurrentDate(ma);
    YMVisszavonas->SetCurrentDate(ma);
    dtMegszunesDatuma->setDate(ma);
    dtMegallapitDatum->setDate(ma);
    CsopMuvelet::BufferLetrehozas(db);
    // From here on the handlers work, so this must come before the three calls that end the
    // method; under the flag OldalValtas and OsszegKereses would do nothing.
    m_bFeltolt = false;
    pageEdit->setCurrentIndex(0);
    // Needed even after setCurrentIndex, which sends no signal when page 0 is already the current
    // one; without it the shared start button would have no action.
    OldalValtas();
    OsszegKereses();
    EredetiAllapot();
}

// The kind and title are saved while the combo boxes still hold them. The list is closed before
// the buffer is removed, and the removal is skipped when the data module is already gone.
void TfrmCsopMuvelet::FormDestroy(QObject *Sender)
{
    if (SettingsKey *ri = RegIniFile()) {
        ri->writeInteger(GetRegSectionName(), QStringLiteral("dbluEllatas"), EllFormaID());
        ri->writeInteger(GetRegSectionName(), QStringLiteral("dbluJogcim"), JogcimID());
    }
    TfrmDBBase::FormDestroy(Sender);
    quMaster->close();
    if (DataModule1)
        CsopMuvelet::BufferTorles(DataModule1->adbOmnira());
}

// A missing selection converts to 0, which the callers treat as no kind.
int TfrmCsopMuvelet::EllFormaID() const
{
    return CsopValasztok::kulcs(dbluEllatas).toInt();
}

// The result is 0 both for the all-titles row and for no selection, so a test for one given title
// has to be "greater than 0".
int TfrmCsopMuvelet::JogcimID() const
{
    return CsopValasztok::kulcs(dbluJogcim).toInt();
}

void TfrmCsopMuvelet::SetEllFormaID(int id)
{
    CsopValasztok::valaszt(dbluEllatas, id);
}

// A title that the current kind does not have falls back to row 0, all titles. The list must
// therefore already belong to the right kind.
void TfrmCsopMuvelet::SetJogcimID(int id)
{
    if (!CsopValasztok::valaszt(dbluJogcim, id))
        dbluJogcim->setCurrentIndex(0);
}

// Without a kind the list holds just the all-titles row with key 0, and the title picker is
// disabled.
void TfrmCsopMuvelet::OpenJogcim()
{
    CsopValasztok::feltolt(dbluJogcim,
                           EllFormaID() > 0 ? CsopMuvelet::Jogcimek(DataModule1->adbOmnira(), EllFormaID())
                                            : QList<CsopMuvelet::Elem>{},
                           {{QStringLiteral("<Minden tétel>"), 0}});
    aJogcim->setEnabled(EllFormaID() > 0);
}

// The dialog gets the current kind and title and returns the chosen pair in the same two
// variables; any answer but OK leaves the window as it was.
void TfrmCsopMuvelet::JogcimValasztas()
{
    QVariant ellForma = EllFormaID();
    QVariant jogcim = JogcimID();
    if (ShowJogcim2Dlg(this, UserID(), ellForma, jogcim) != IDOK)
        return;
    // Under the flag the kind's handler cannot jump to the first title or query for a pair that is
    // only half set. OpenJogcim is called here as well, since an unchanged kind fires no handler.
    m_bFeltolt = true;
    SetEllFormaID(ellForma.toInt());
    OpenJogcim();
    m_bFeltolt = false;
    SetJogcimID(jogcim.toInt());
    // The title's handler reruns the list only if the index moved. If all titles was chosen, index
    // 0 is already current after the refill and no signal comes, so the list is rerun here.
    RefreshMaster();
}

// The code depends on the page and, on the first two pages, on a box or radio button as well. It
// is worked out afresh for each query and each run, not stored.
int TfrmCsopMuvelet::OldalKod() const
{
    const QWidget *lap = pageEdit->currentWidget();
    if (lap->objectName() == QLatin1String("tsEloiras"))
        return cbNemModosit->isChecked() ? CsopMuvelet::Eloiras : CsopMuvelet::EloirasModositassal;
    if (lap->objectName() == QLatin1String("tsMegszuntetes"))
        return rbOsszes->isChecked() ? CsopMuvelet::MindenMegszuntetese : CsopMuvelet::Megszuntetes;
    if (lap->objectName() == QLatin1String("tsVisszavonas"))
        return CsopMuvelet::Visszavonas;
    return CsopMuvelet::EllatasTorles;
}

// This goes by tab position while OldalKod goes by the tab's object name. Moving or inserting a
// tab needs a change here, or the button would start one page's action with another page's code.
QAction *TfrmCsopMuvelet::OldalAction() const
{
    switch (pageEdit->currentIndex()) {
    case 0: return aEloiras;
    case 1: return aMegszuntetes;
    case 2: return aVisszavonas;
    default: return aTorles;
    }
}

// One button serves all four pages, so its default action is swapped with the page before the list
// is rerun for the new operation.
void TfrmCsopMuvelet::OldalValtas()
{
    if (m_bFeltolt)
        return;
    sbtnInditas->setDefaultAction(OldalAction());
    RefreshMaster();
}

// Keeping the original number and typing a new one exclude each other: ticking the box clears the
// text and locks the field.
void TfrmCsopMuvelet::EredetiAllapot()
{
    const bool eredeti = cbEredeti->isChecked();
    if (eredeti)
        edMegszUgyiratszam->clear();
    edMegszUgyiratszam->setEnabled(!eredeti);
    lblMegszUgyiratszam->setEnabled(!eredeti);
}

// Gathers the fields of all pages, whichever is active; which of them matter is decided later by
// the operation code. A money field whose text cannot be read arrives as a string variant, and
// Ellenorzes must catch it before the row is written.
CsopMuvelet::Adatok TfrmCsopMuvelet::Adatok() const
{
    CsopMuvelet::Adatok a;
    a.EloirasDatum = YMEloirasDatum->FirstDayDate();
    a.PenzOsszeg = CsopValasztok::penzMezo(edPenzOsszeg);
    a.PenznemID = CsopValasztok::kulcs(luPenznem);
    a.MegszunesDatuma = dtMegszunesDatuma->date();
    a.MegszUgyiratszam = cbEredeti->isChecked() ? QString() : edMegszUgyiratszam->text().trimmed();
    a.MegszOkaID = CsopValasztok::kulcs(luMegszOka);
    a.MegszEgyFoJov = CsopValasztok::penzMezo(edMegszEgyFoJov);
    a.MegszPenznemID = CsopValasztok::kulcs(luMegszPenznem);
    a.Adat1 = cbMinden->isChecked();
    a.MegallapitDatum = dtMegallapitDatum->date();
    return a;
}

// Only the current page's start action is switched here, so aOsszegTorles in the grid's menu stays
// available with an empty list.
void TfrmCsopMuvelet::RefreshMaster()
{
    if (m_bFeltolt)
        return;
    CsopMuvelet::Lekerdezes(*quMaster, EllFormaID(), JogcimID(), CsopMuvelet::ListaKodbol(OldalKod()));
    quMaster->open();
    OldalAction()->setEnabled(!quMaster->isEmpty());
}

// An amount belongs to one title, so nothing is looked up for all titles (0). A null amount or
// currency leaves in place what the field already shows.
void TfrmCsopMuvelet::OsszegKereses()
{
    if (m_bFeltolt || JogcimID() <= 0)
        return;
    const CsopMuvelet::Osszeg o = CsopMuvelet::TamogatasOsszeg(DataModule1->adbOmnira(), JogcimID(), YMEloirasDatum->FirstDayDate());
    if (!o.PenzOsszeg.isNull())
        edPenzOsszeg->setText(o.PenzOsszeg.value<Currency>().toPlainString(2, QLatin1Char(',')));
    if (!o.PenznemID.isNull())
        CsopValasztok::valaszt(luPenznem, o.PenznemID.toInt());
}

// Stops at the first fault, shows it and returns false. The amount deletion takes nothing from the
// fields, so it passes unchecked.
bool TfrmCsopMuvelet::Ellenorzes(int kod, const CsopMuvelet::Adatok &a)
{
    if (kod == CsopMuvelet::OsszegTorles)
        return true;
    const QHash<QString, QString> cimkek{
        {QStringLiteral("EloirasDatum"), QStringLiteral("Előírás dátum")},
        {QStringLiteral("PenzOsszeg"), QStringLiteral("Összeg pénzben")},
        {QStringLiteral("PenznemID"), QStringLiteral("Pénznem")},
        {QStringLiteral("MegszunesDatuma"), QStringLiteral("Megszüntetés dát.")},
        {QStringLiteral("MegszUgyiratszam"), QStringLiteral("Megszüntető határozatszám")},
        {QStringLiteral("MegszOkaID"), QStringLiteral("Megszüntetés oka")},
        {QStringLiteral("MegallapitDatum"), QStringLiteral("Megállapítás dátuma")},
    };
    // Both money fields are tested whatever the page, because both go into the buffer row. A
    // string variant is the sign of text that did not parse.
    for (QLineEdit *ed : {edPenzOsszeg, edMegszEgyFoJov})
        if (CsopValasztok::penzMezo(ed).typeId() == QMetaType::QString) {
            ShowErrorMessage(QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!")
                                 .arg(ed == edPenzOsszeg ? cimkek.value(QStringLiteral("PenzOsszeg"))
                                                         : QStringLiteral("Megsz. egyfő jöv.")));
            ed->setFocus();
            return false;
        }
    // The service names the first missing field by its key. A termination also needs a decision
    // number, unless the original one is kept; that depends on cbEredeti and so is checked here.
    QString hianyzo = CsopMuvelet::HianyzoMezo(kod, a);
    if (hianyzo.isEmpty() && (kod == CsopMuvelet::Megszuntetes || kod == CsopMuvelet::MindenMegszuntetese) && !cbEredeti->isChecked()
        && a.MegszUgyiratszam.isEmpty())
        hianyzo = QStringLiteral("MegszUgyiratszam");
    if (hianyzo.isEmpty())
        return true;
    // The service names PenzOsszeg for an absent amount and for a bad one. If the amount is not
    // null, it was given but below 0: -5 gets this message, an empty field gets the one below.
    if (hianyzo == QLatin1String("PenzOsszeg") && !a.PenzOsszeg.isNull()) {
        ShowErrorMessage(QStringLiteral("A(z) \"Összeg pénzben\" mező tartalma érvénytelen!\r\rAz érték nem lehet "
                                        "kisebb, mint 0."));
        edPenzOsszeg->setFocus();
        return false;
    }
    // A field without an entry in the label table is shown by its key.
    ShowWarningMessage(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(cimkek.value(hianyzo, hianyzo)));
    return false;
}

bool TfrmCsopMuvelet::IgenMegerosites(const QString &muvelet)
{
    if (ShowConfirmationMessage(QStringLiteral("Biztosan elvégzi a következő műveletet:\n\rCsoportos %1\n\r(A művelet "
                                               "fent beállított ellátásokat/jogcímeket érinti, a táblázat szűkítését "
                                               "nem veszi figyelembe.)")
                                    .arg(muvelet))
        != IDYES)
        return false;
    QString beirt;
    // If no input function is set, or the box is cancelled, the answer is no and nothing runs.
    return IgenBevitel && IgenBevitel(beirt) && CsopMuvelet::IgenMegerosites(beirt);
}

// The last question before the run, worded by operation. The default branch serves OsszegTorles,
// the one code without a case of its own.
QString TfrmCsopMuvelet::Megerosites(int kod) const
{
    switch (kod) {
    case CsopMuvelet::Eloiras:
    case CsopMuvelet::EloirasModositassal:
        return QStringLiteral("A \"%1\" hónapra új előírást rögzít a megadott adatokkal.\rFolytatja a műveletet?")
            .arg(YMEloirasDatum->DateText());
    case CsopMuvelet::Megszuntetes:
    case CsopMuvelet::MindenMegszuntetese:
        return QStringLiteral("A kiválasztott ellátások megszüntetésre kerülnek.\rFolytatja a műveletet?");
    case CsopMuvelet::Visszavonas:
        return QStringLiteral("A kiválasztott megszüntetett ellátások visszavonásra kerülnek.\rFolytatja a műveletet?");
    case CsopMuvelet::EllatasTorles: return QStringLiteral("Az adott napon megállapított ellátások törlődnek.\rFolytatja a műveletet?");
    default:
        return QStringLiteral("A megszüntetett ellátások megszüntetés utáni összegei törlésre kerülnek.\rFolytatja a "
                              "műveletet?");
    }
}

// The order matters: check, general question with the typed word, buffer row, the operation's own
// question, run. Leaving at any step before the run changes no grant.
void TfrmCsopMuvelet::Inditas(QAction *action)
{
    if (!action->isEnabled())
        return;
    const int kod = action == aOsszegTorles ? int(CsopMuvelet::OsszegTorles) : OldalKod();
    // The name goes in lower case into every message: "Összeg törlés" gives "Csoportos összeg
    // törlés eredménye" as the caption of the log.
    const QString muvelet = action == aOsszegTorles ? action->text().toLower() : pageEdit->tabText(pageEdit->currentIndex()).toLower();
    // Read once, so the values that were checked are the same ones that reach the buffer.
    const CsopMuvelet::Adatok a = Adatok();
    if (!Ellenorzes(kod, a) || !IgenMegerosites(muvelet))
        return;
    QSqlDatabase db = DataModule1->adbOmnira();
    // The operation is given only the user, kind, title and code as arguments; the page's data
    // travels in this row, so a failed write ends the run here.
    if (!TryShowingError([&] { CsopMuvelet::BufferIras(db, a); }))
        return;
    if (SettingsKey *ri = RegIniFile()) {
        ri->writeInteger(GetRegSectionName(), QStringLiteral("PenznemID"), CsopValasztok::kulcs(luPenznem).toInt());
        ri->writeInteger(GetRegSectionName(), QStringLiteral("MegszPenznemID"),
                         CsopValasztok::kulcs(luMegszPenznem).toInt());
    }
    if (ShowConfirmationMessage(Megerosites(kod)) != IDYES)
        return;
    action->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Covers an exception that the catch below does not take: the cursor and the action are
    // restored however the method is left.
    auto vissza = qScopeGuard([action] {
        QApplication::restoreOverrideCursor();
        action->setEnabled(true);
    });
    RoutineResult r;
    try {
        // The event table has to exist before the operation writes to it, and stay until the log
        // has been shown.
        CreateEventTable(db);
        r = CsopMuvelet::Futtatas(db, UserID(), EllFormaID(), JogcimID(), kod);
    } catch (const DatasetError &e) {
        // An error without a code of its own gets DbError::Other, so that it is not carried on
        // with the code 0.
        r.code = e.code() != 0 ? e.code() : DbError::Other;
        r.message = e.message();
    }
    RefreshMaster();
    // The guard would enable the action in every case. After a normal end it must stay disabled if
    // the run emptied the list, as when a deletion removes the last matching grant, so the guard
    // is dropped and the state set by hand.
    vissza.dismiss();
    QApplication::restoreOverrideCursor();
    action->setEnabled(action == aOsszegTorles || !quMaster->isEmpty());
    if (!r.ok()) {
        ReportDatabaseError(QStringLiteral("%1 (%2)").arg(r.message).arg(r.code), false);
        ShowErrorMessage(QStringLiteral("A csoportos %1 nem sikerült, semmi sem változott.\r").arg(muvelet)
                         + RoutineErrorText(r.code, r.message));
    }
    // Shown after a failure as well, following the error message.
    if (EsemenyNaplo)
        EsemenyNaplo(QStringLiteral("Csoportos %1 eredménye").arg(muvelet));
    DropEventTable(db);
}

void TfrmCsopMuvelet::Nyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    TPrintFieldList mezok;
    int oszlop = 0;
    for (const char *nev : {"UgyfelNev", "SzulIdo", "AnyjaNeve", "Cim", "FelvetelDatuma", "MegszunesDatuma"}) {
        ++oszlop;
        // The widths go by position: SzulIdo is column 2 and gets 88, the two dates in columns 5
        // and 6 get 72, the rest 0. A column added in between shifts these numbers.
        mezok << TPrintField{QString::fromLatin1(nev), oszlop == 2 ? 88 : (oszlop == 5 || oszlop == 6) ? 72 : 0};
    }
    PrintDatasetFix(this, mezok, quMaster, windowTitle(), false, QPageLayout::Portrait);
}

TfrmCsopMuvelet *ShowCsopMuveletFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmCsopMuvelet>(pOwner, nUser, bOneFrm);
}
