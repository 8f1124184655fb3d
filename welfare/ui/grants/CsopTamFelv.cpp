/*
 * Selects grants by a set of conditions, collects the settings for new ones, and passes both to
 * the generation window. A changed condition mostly just enables aRefresh, and RefreshMaster then
 * runs the query. Kivalaszt checks the settings, writes them to the database and sets
 * m_beallitasKesz, which locks the setting fields until Modosit releases them. m_bFeltolt silences
 * the handlers while code fills the controls. Several small methods set enabled states from the
 * boxes and these two flags, and they call each other where the states depend on one another.
 */
#include "welfare/ui/grants/CsopTamFelv.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DataModule.h"
#include "common/ui/controls/DateFromTo.h"
#include "common/ui/controls/YMDate.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/model/grants/CsopTamFelvService.h"
#include "welfare/ui/grants/CsopTamGen.h"
#include "welfare/ui/grants/CsopValasztok.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "ui_CsopTamFelv.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

TfrmCsopTamFelv::TfrmCsopTamFelv(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmCsopTamFelv::setupUi(this);
    SetTag(12012);
    YMFindDate->SetCanFirstDay(true);

    const auto action = [this](const char *name, const QString &caption, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        // Adding the action to the window lets its shortcut work anywhere in it, which the F3 of
        // aModosit relies on.
        addAction(a);
        return a;
    };
    aRefresh = action("aRefresh", QStringLiteral("Frissít"), QStringLiteral("A kiválasztás frissítése"));
    aKivalaszt = action("aKivalaszt", QStringLiteral("Kiválaszt"), QStringLiteral("A kiválasztott támogatások feldolgozása"));
    aModosit = action("aModosit", QStringLiteral("Módosít"), QStringLiteral("Adatok módosítása"));
    aModosit->setShortcut(QKeySequence(Qt::Key_F3));
    aUgyintezo = action("aUgyintezo", QStringLiteral("..."), QStringLiteral("Az ügyet intéző dolgozó"));
    sbtnRefresh->setDefaultAction(aRefresh);
    sbtnKivalaszt->setDefaultAction(aKivalaszt);
    sbtnModosit->setDefaultAction(aModosit);
    sbtnUgyintezo->setDefaultAction(aUgyintezo);

    quMaster = NewNamedDataset(this, TDataModule1::adbOmniraName, "quMaster");
    // Titles may hold accented letters and are read as UTF-8. The last parameter hides columns
    // from the grid only; Nyomtatas still prints the hidden rownum.
    const auto oszlop = [this](const char *name, FieldKind kind, int size, const char *title, bool lathato) {
        quMaster->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(title)).setVisible(lathato);
    };
    oszlop("rownum", FieldKind::Integer, 0, "Sorszám", false);
    oszlop("UgyfelNev", FieldKind::String, 50, "Ellátásban részesülő", true);
    oszlop("AnyjaNeve", FieldKind::String, 50, "Anyja neve", true);
    oszlop("SzulIdo", FieldKind::Date, 0, "Születési idő", true);
    oszlop("Jogcim", FieldKind::String, 50, "Jogcím", true);
    oszlop("FolyositasDatum", FieldKind::Date, 0, "Folyósítás dátuma", true);
    oszlop("MegszunesDatuma", FieldKind::Date, 0, "Megszünés dátuma", true);
    oszlop("elsoovdatum", FieldKind::Date, 0, "Első óvodalátogatási", true);
    oszlop("utolsodatum", FieldKind::Date, 0, "További óvodalátogatási", true);
    oszlop("FelvetelID", FieldKind::Integer, 0, "FelvetelID", false);
    oszlop("UgyfelID", FieldKind::Integer, 0, "UgyfelID", false);
    oszlop("Megszunt", FieldKind::Integer, 0, "Megszunt", false);
    oszlop("JogcimID", FieldKind::Integer, 0, "JogcimID", false);
    oszlop("Folyositas", FieldKind::String, 1, "Folyositas", false);
    oszlop("FelvUgyiratszam", FieldKind::String, 30, "FelvUgyiratszam", false);
    dsMaster = new DataSource(quMaster, this);
    dbgMaster->setDataSource(dsMaster);
    dbgMaster->setSortingEnabled(true);

    connect(dbluEllatas, &QComboBox::currentIndexChanged, this, [this] { EllatasValtozott(); });
    connect(dbluJogcim, &QComboBox::currentIndexChanged, this, [this] { FeltetelValtozott(); });
    connect(rbHonap, &QRadioButton::toggled, this, [this] { ModValtas(); });
    connect(YMFindDate, &TYMDate::changed, this, [this] { FeltetelValtozott(); });
    connect(DTFindDate, &QDateEdit::dateChanged, this, [this] { FeltetelValtozott(); });
    connect(DateFromTo1, &TDateFromTo::OnDateChange, this, [this] { FeltetelValtozott(); });
    connect(cbSzuletes, &QCheckBox::toggled, this, [this] { SzuletesValtozott(); });
    connect(cbCsakUgyfel, &QCheckBox::toggled, this, [this] { CsakUgyfelValtozott(); });
    // The two kindergarten boxes and the two status boxes exclude each other.
    const auto kizaro = [this](QCheckBox *egyik, QCheckBox *masik, QDateEdit *datum) {
        // Ticking one box unticks its partner, whose own handler then runs with false: it disables
        // the partner's date and goes no further, so the two cannot loop. Each call wires one
        // direction, which is why every pair is given twice.
        connect(egyik, &QCheckBox::toggled, this, [this, egyik, masik, datum](bool on) {
            if (on && masik->isChecked())
                masik->setChecked(false);
            // The date is open only while its box is both ticked and enabled. The HHH pair has no
            // date and passes null.
            if (datum)
                datum->setEnabled(on && egyik->isEnabled());
            FeltetelValtozott();
        });
    };
    kizaro(cbElsoOvoda, cbTovabbiOvoda, dtElsoOvoda);
    kizaro(cbTovabbiOvoda, cbElsoOvoda, dtTovabbiOvoda);
    kizaro(cbHHH, cbNemHHH, nullptr);
    kizaro(cbNemHHH, cbHHH, nullptr);
    connect(cbIskola, &QCheckBox::toggled, this, [this](bool on) {
        dtIskola->setEnabled(on);
        FeltetelValtozott();
    });
    for (QDateEdit *d : {dtElsoOvoda, dtTovabbiOvoda, dtIskola})
        connect(d, &QDateEdit::dateChanged, this, [this] { FeltetelValtozott(); });
    connect(aRefresh, &QAction::triggered, this, [this] { RefreshMaster(); });

    // The titles are refilled even while the form is being filled; the amount lookup after it
    // holds back by itself then.
    connect(luUjEllatas, &QComboBox::currentIndexChanged, this, [this] {
        OpenUjJogcim();
        SetTamogatasOsszeg();
    });
    connect(luUjJogcim, &QComboBox::currentIndexChanged, this, [this] { SetTamogatasOsszeg(); });
    connect(dtFelvetelDatuma, &QDateEdit::dateChanged, this, [this] { SetTamogatasOsszeg(); });
    connect(cbOldUgyiratszam, &QCheckBox::toggled, this, [this] { EredetiAllapot(); });
    connect(cbOldKifizetesmod, &QCheckBox::toggled, this, [this] { EredetiAllapot(); });
    connect(aUgyintezo, &QAction::triggered, this, [this] { UgyintezoValasztas(); });
    connect(aKivalaszt, &QAction::triggered, this, [this] { Kivalaszt(); });
    connect(aModosit, &QAction::triggered, this, [this] { Modosit(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Nyomtatas(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

// Runs in two halves. Up to the clearing of m_bFeltolt it fills the controls; after it the state
// methods, the first query and the amount lookup run once each in a fixed order.
void TfrmCsopTamFelv::FormCreate(QObject *Sender)
{
    m_bFeltolt = true;
    TfrmDBBase::FormCreate(Sender);
    QSqlDatabase db = DataModule1->adbOmnira();
    const int modul = DataModule1->GetDBAppType();
    m_gyermekvedelem = modul == CsopTam::GyermekvedelmiProgram;
    const QDate ma = QDate::currentDate();
    YMFindDate->SetCurrentDate(ma);
    DTFindDate->setDate(ma);
    DateFromTo1->SetStartDate(ma);
    DateFromTo1->SetEndDate(ma);
    for (QDateEdit *d : {dtElsoOvoda, dtTovabbiOvoda, dtIskola, dtFelvetelDatuma, dtFolyositasDatum})
        d->setDate(ma);
    // These conditions are shown in one application type only. Feltetelek masks them by the same
    // flag, so a hidden box cannot narrow the selection.
    for (QWidget *w : std::initializer_list<QWidget *>{lblOvoda, cbElsoOvoda, dtElsoOvoda, cbTovabbiOvoda, dtTovabbiOvoda, cbHHH,
                                                       cbNemHHH, cbIskola, dtIskola})
        w->setVisible(m_gyermekvedelem);

    // The store for the settings is created with the window and removed in FormDestroy; Kivalaszt
    // writes to it.
    CsopTam::BeallitasLetrehozas(db);
    CsopValasztok::feltolt(dbluEllatas, CsopTam::Ellatasok(db, modul));
    CsopValasztok::feltolt(luUjEllatas, CsopTam::UjEllatasok(db, modul));
    // The leading row without a key lets the user leave the field empty. EredetiAllapot relies on
    // it being index 0 in luUtalasTipus.
    CsopValasztok::feltolt(luPenznem, CsopTam::Penznemek(db), {{QString(), QVariant()}});
    CsopValasztok::feltolt(luUgyintezo, CsopTam::Ugyintezok(db), {{QString(), QVariant()}});
    CsopValasztok::feltolt(luUtalasTipus, CsopTam::UtalasTipusok(db), {{QString(), QVariant()}});
    if (SettingsKey *ri = RegIniFile()) {
        CsopValasztok::valaszt(luPenznem, ri->readInteger(GetRegSectionName(), QStringLiteral("PenznemID"), -1));
        CsopValasztok::valaszt(luUgyintezo, ri->readInteger(GetRegSectionName(), QStringLiteral("UgyintezoID"), -1));
    }
    OpenJogcim();
    // The new grant's kind starts out the same as the selected one. If the module does not offer
    // it there, the box keeps its own selection, and the titles below follow whichever kind is
    // shown.
    CsopValasztok::valaszt(luUjEllatas, EllFormaID());
    OpenUjJogcim();
    // The calls below depend on this: RefreshMaster and SetTamogatasOsszeg return at once while
    // the flag is set.
    m_bFeltolt = false;
    ModValtas();
    SzuletesValtozott();
    GyermekvedelmiAllapot();
    EredetiAllapot();
    // Comes after the state methods, which mark the list as out of date; the query clears that
    // mark, so the window opens with aRefresh disabled.
    RefreshMaster();
    SetTamogatasOsszeg();
    BeallitasAllapot();
}

// The list is closed first, then the stored settings are removed if the data module still exists.
void TfrmCsopTamFelv::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
    quMaster->close();
    if (DataModule1)
        CsopTam::BeallitasTorles(DataModule1->adbOmnira());
}

int TfrmCsopTamFelv::EllFormaID() const
{
    return CsopValasztok::kulcs(dbluEllatas).toInt();
}

// The result is 0 for all titles and also when nothing is selected.
int TfrmCsopTamFelv::JogcimID() const
{
    return CsopValasztok::kulcs(dbluJogcim).toInt();
}

void TfrmCsopTamFelv::SetEllFormaID(int id)
{
    CsopValasztok::valaszt(dbluEllatas, id);
}

// Falls back to row 0 when the current kind has no such title.
void TfrmCsopTamFelv::SetJogcimID(int id)
{
    if (!CsopValasztok::valaszt(dbluJogcim, id))
        dbluJogcim->setCurrentIndex(0);
}

// Without a kind the only row is the all-titles one with key 0, so JogcimID still gives a usable
// value.
void TfrmCsopTamFelv::OpenJogcim()
{
    CsopValasztok::feltolt(dbluJogcim,
                           EllFormaID() > 0 ? CsopTam::Jogcimek(DataModule1->adbOmnira(), EllFormaID())
                                            : QList<CsopTam::Elem>{{0, CsopTam::MindenJogcimSzoveg()}});
}

// With no kind chosen the list is empty, so the title has no key and Kivalaszt cannot take an old
// one over.
void TfrmCsopTamFelv::OpenUjJogcim()
{
    const QVariant forma = CsopValasztok::kulcs(luUjEllatas);
    CsopValasztok::feltolt(luUjJogcim,
                           forma.isValid() ? CsopTam::EgyszeriJogcimek(DataModule1->adbOmnira(), forma.toInt())
                                           : QList<CsopTam::Elem>{});
}

// An enabled aRefresh means the list no longer matches the conditions. The query waits for the
// user, so several conditions can be changed at the cost of one run.
void TfrmCsopTamFelv::FeltetelValtozott()
{
    if (!m_bFeltolt)
        aRefresh->setEnabled(true);
}

// Refills the titles under the flag, so that the change of the title box is not handled halfway.
// The flag's return at the top also keeps this method from running during FormCreate.
void TfrmCsopTamFelv::EllatasValtozott()
{
    if (m_bFeltolt)
        return;
    m_bFeltolt = true;
    OpenJogcim();
    // The settings follow the kind while they are open for change.
    if (!m_beallitasKesz && CsopValasztok::valaszt(luUjEllatas, EllFormaID())) {
        // Refilled here because the box sends no signal when the kind was already selected.
        OpenUjJogcim();
        // Cleared early: SetTamogatasOsszeg would return without looking anything up. The second
        // clearing below serves the path that skips this block.
        m_bFeltolt = false;
        SetTamogatasOsszeg();
    }
    m_bFeltolt = false;
    GyermekvedelmiAllapot();
    FeltetelValtozott();
    // The list has not been rerun yet, so this is the count of the earlier selection, or 0 before
    // the first query.
    dbgMaster->setToolTip(QString::number(quMaster->isActive() ? quMaster->recordCount() : 0));
}

// One of two date editors is visible, month or day. Feltetelek passes both values along with the
// Honapra flag that tells which one counts.
void TfrmCsopTamFelv::ModValtas()
{
    YMFindDate->setVisible(rbHonap->isChecked());
    DTFindDate->setVisible(!rbHonap->isChecked());
    FeltetelValtozott();
}

// The client-only selection works from the birth range, so it cannot stay on without it. Clearing
// that box runs its handler, which reruns the list in the normal mode.
void TfrmCsopTamFelv::SzuletesValtozott()
{
    const bool on = cbSzuletes->isChecked();
    if (!on && cbCsakUgyfel->isChecked())
        cbCsakUgyfel->setChecked(false);
    lblSzuletes->setEnabled(on);
    DateFromTo1->SetEnabled(on);
    cbCsakUgyfel->setEnabled(on);
    FeltetelValtozott();
}

// In this mode the keep-old boxes for number and payment method are unticked and locked. The list
// is rerun at once, unlike after other conditions, because a different query fills it.
void TfrmCsopTamFelv::CsakUgyfelValtozott()
{
    const bool on = cbCsakUgyfel->isChecked();
    if (on) {
        cbOldUgyiratszam->setChecked(false);
        cbOldKifizetesmod->setChecked(false);
    }
    cbOldUgyiratszam->setEnabled(!on && !m_beallitasKesz);
    cbOldKifizetesmod->setEnabled(!on && !m_beallitasKesz);
    EredetiAllapot();
    if (!m_bFeltolt)
        RefreshMaster();
}

// A ticked keep-old box empties its field, by text or by going to the empty row 0, and locks it.
// Once the settings are posted both fields stay locked whatever the boxes say.
void TfrmCsopTamFelv::EredetiAllapot()
{
    if (cbOldUgyiratszam->isChecked())
        edUgyiratszam->clear();
    if (cbOldKifizetesmod->isChecked())
        luUtalasTipus->setCurrentIndex(0);
    edUgyiratszam->setEnabled(!cbOldUgyiratszam->isChecked() && !m_beallitasKesz);
    luUtalasTipus->setEnabled(!cbOldKifizetesmod->isChecked() && !m_beallitasKesz);
}

void TfrmCsopTamFelv::GyermekvedelmiAllapot()
{
    // The kindergarten boxes are for kind 1201 only; unchecked elsewhere.
    const bool ovoda = m_gyermekvedelem && EllFormaID() == CsopTam::OvodaForma;
    for (QCheckBox *c : {cbElsoOvoda, cbTovabbiOvoda}) {
        // Unticking fires the box's handler, which disables its date and marks the list as out of
        // date. It comes before the new enabled state, so a disabled box is left unticked.
        if (!ovoda)
            c->setChecked(false);
        c->setEnabled(ovoda);
    }
    lblOvoda->setEnabled(ovoda);
    dtElsoOvoda->setEnabled(ovoda && cbElsoOvoda->isChecked());
    dtTovabbiOvoda->setEnabled(ovoda && cbTovabbiOvoda->isChecked());
    // The school date follows its own box alone, as that condition is not tied to a kind.
    dtIskola->setEnabled(cbIskola->isChecked());
}

// Called whenever m_beallitasKesz changes. The fields in the loop depend on that flag only; those
// that also depend on a box are handled below it, the last two through EredetiAllapot. aModosit is
// the opposite: usable only while the rest is locked.
void TfrmCsopTamFelv::BeallitasAllapot()
{
    for (QWidget *w : std::initializer_list<QWidget *>{dtFelvetelDatuma, dtFolyositasDatum, luUjEllatas, luUjJogcim,
                                                       edPenzOsszeg, luPenznem, luUgyintezo, sbtnUgyintezo, meMegjegyzes})
        w->setEnabled(!m_beallitasKesz);
    cbOldUgyiratszam->setEnabled(!m_beallitasKesz && !cbCsakUgyfel->isChecked());
    cbOldKifizetesmod->setEnabled(!m_beallitasKesz && !cbCsakUgyfel->isChecked());
    EredetiAllapot();
    aModosit->setEnabled(m_beallitasKesz);
}

// Each condition is a flag with its value. The dates are filled in even when their flag is off, so
// the flag must be tested before a date is used.
CsopTam::Feltetelek TfrmCsopTamFelv::Feltetelek() const
{
    CsopTam::Feltetelek f;
    f.EllFormaID = EllFormaID();
    f.JogcimID = JogcimID();
    f.Honapra = rbHonap->isChecked();
    f.Honap = YMFindDate->FirstDayDate();
    f.Nap = DTFindDate->date();
    f.Szuletes = cbSzuletes->isChecked();
    f.SzulTol = DateFromTo1->GetStartDate();
    f.SzulIg = DateFromTo1->GetEndDate();
    // The same test as in GyermekvedelmiAllapot: the kindergarten conditions count for that one
    // kind, the other three for the whole module.
    const bool ovoda = m_gyermekvedelem && EllFormaID() == CsopTam::OvodaForma;
    f.ElsoOvoda = ovoda && cbElsoOvoda->isChecked();
    f.ElsoOvodaDatum = dtElsoOvoda->date();
    f.TovabbiOvoda = ovoda && cbTovabbiOvoda->isChecked();
    f.TovabbiOvodaDatum = dtTovabbiOvoda->date();
    f.HHH = m_gyermekvedelem && cbHHH->isChecked();
    f.NemHHH = m_gyermekvedelem && cbNemHHH->isChecked();
    f.Iskola = m_gyermekvedelem && cbIskola->isChecked();
    f.IskolaDatum = dtIskola->date();
    return f;
}

// An amount that cannot be read is left unset, just like an empty one. Kivalaszt therefore tests
// the text before calling this, or a typing error would pass for a missing amount.
CsopTam::Beallitas TfrmCsopTamFelv::Beallitas() const
{
    CsopTam::Beallitas b;
    b.FelvetelDatuma = dtFelvetelDatuma->date();
    b.FolyositasDatum = dtFolyositasDatum->date();
    b.EllatasID = CsopValasztok::kulcs(luUjEllatas);
    b.JogcimID = CsopValasztok::kulcs(luUjJogcim);
    const QString osszeg = edPenzOsszeg->text().trimmed();
    if (!osszeg.isEmpty())
        if (const std::optional<Currency> c = Currency::parse(osszeg))
            b.PenzOsszeg = QVariant::fromValue(*c);
    b.PenznemID = CsopValasztok::kulcs(luPenznem);
    b.UgyintezoID = CsopValasztok::kulcs(luUgyintezo);
    b.OldUgyiratszam = cbOldUgyiratszam->isChecked();
    // A kept number or payment method is sent as an empty value with its flag set, whatever the
    // field holds.
    b.Ugyiratszam = b.OldUgyiratszam ? QString() : edUgyiratszam->text().trimmed();
    b.OldKifizetesmod = cbOldKifizetesmod->isChecked();
    b.UtalasTipusID = b.OldKifizetesmod ? QVariant() : CsopValasztok::kulcs(luUtalasTipus);
    b.Megjegyzes = meMegjegyzes->toPlainText();
    b.CsakUgyfel = cbCsakUgyfel->isChecked();
    return b;
}

// Builds one of two queries: clients by birth range, or grants by all the conditions. The month,
// kind and title play no part in the first.
void TfrmCsopTamFelv::RefreshMaster()
{
    if (m_bFeltolt)
        return;
    // The place in the list is kept by position, not by grant. With position 7 and a new list of 5
    // rows, qMin(7, 4) goes to 4, the last row; another grant may now stand at the same place.
    const int sor = quMaster->isActive() ? quMaster->recNo() : -1;
    if (cbCsakUgyfel->isChecked())
        CsopTam::CsakUgyfelKivalasztas(*quMaster, DateFromTo1->GetStartDate(), DateFromTo1->GetEndDate());
    else
        CsopTam::Kivalasztas(*quMaster, Feltetelek());
    quMaster->open();
    if (sor > 0)
        quMaster->moveTo(qMin(sor, quMaster->recordCount() - 1));
    // The list matches the conditions again, so the mark set by FeltetelValtozott is taken off.
    aRefresh->setEnabled(false);
    btnPrint->setEnabled(!quMaster->isEmpty());
    if (cbCsakUgyfel->isChecked())
        dbgMaster->setToolTip(QString::number(quMaster->recordCount()));
}

// Does nothing once the settings are posted, since the fields would then differ from the stored
// row. If no amount is found the typed values stay, and a result with only an amount or only a
// currency changes just that field.
void TfrmCsopTamFelv::SetTamogatasOsszeg()
{
    if (m_bFeltolt || m_beallitasKesz)
        return;
    const CsopTam::Osszeg o = CsopTam::TamogatasOsszeg(DataModule1->adbOmnira(), CsopValasztok::kulcs(luUjJogcim),
                                                       QDate::currentDate(), dtFelvetelDatuma->date());
    if (!o.talalt)
        return;
    if (o.osszeg)
        edPenzOsszeg->setText(o.osszeg->toPlainString(2, QLatin1Char(',')));
    if (!o.penznem.isNull())
        CsopValasztok::valaszt(luPenznem, o.penznem);
}

// The dialog returns the choice in v. The list is read again before selecting it, so that a key
// the box did not hold until now can be found.
void TfrmCsopTamFelv::UgyintezoValasztas()
{
    QVariant v = CsopValasztok::kulcs(luUgyintezo);
    if (ShowDolgozoDlg(this, UserID(), 1, v) != IDOK)
        return;
    CsopValasztok::feltolt(luUgyintezo, CsopTam::Ugyintezok(DataModule1->adbOmnira()), {{QString(), QVariant()}});
    CsopValasztok::valaszt(luUgyintezo, v);
}

// Returns true when the generation window was asked for, false when a fault was shown or the write
// failed.
bool TfrmCsopTamFelv::Kivalaszt()
{
    if (m_beallitasKesz) {
        // The row is posted: only the generation window again (brought to front when open).
        ShowCsoportosTamGenFrm(Owner() ? Owner() : this, UserID(), quMaster, cbCsakUgyfel->isChecked(), true);
        return true;
    }
    // Checked on the raw text, because Beallitas drops what it cannot read.
    const QString osszeg = edPenzOsszeg->text().trimmed();
    if (!osszeg.isEmpty() && !Currency::parse(osszeg)) {
        ShowErrorMessage(QStringLiteral("A(z) \"Összeg\" mező tartalma érvénytelen!"));
        edPenzOsszeg->setFocus();
        return false;
    }
    const CsopTam::Beallitas b = Beallitas();
    const bool ures = !quMaster->isActive() || quMaster->isEmpty();
    // The service decides which fault comes first; the switch only chooses how it is shown. It
    // gets the selected kind and title too, to compare them with those of the new grant.
    const CsopTam::Hiba h = CsopTam::KivalasztHiba(ures, EllFormaID(), JogcimID(), b);
    switch (h.fajta) {
    case CsopTam::Hiba::UresValasztas: ShowWarningMessage(CsopTam::UresValasztasUzenet()); return false;
    case CsopTam::Hiba::AzonosTamogatas:
        ShowMessageBox(CsopTam::AzonosTamogatasUzenet(), CsopTam::AzonosTamogatasCim(), MB_ICONEXCLAMATION, MB_OK);
        return false;
    case CsopTam::Hiba::Kotelezo: ShowWarningMessage(CsopTam::KotelezoUzenet(h.mezo)); return false;
    case CsopTam::Hiba::Negativ:
        ShowErrorMessage(CsopTam::NegativUzenet());
        edPenzOsszeg->setFocus();
        return false;
    case CsopTam::Hiba::Nincs: break;
    }
    // A failed write leaves the flag unset and the fields open, so the user can correct them and
    // start again.
    if (!TryShowingError([&] { CsopTam::BeallitasIras(DataModule1->adbOmnira(), b); }))
        return false;
    if (SettingsKey *ri = RegIniFile()) {
        // An empty choice is stored as 0.
        ri->writeInteger(GetRegSectionName(), QStringLiteral("UgyintezoID"), b.UgyintezoID.toInt());
        ri->writeInteger(GetRegSectionName(), QStringLiteral("PenznemID"), b.PenznemID.toInt());
    }
    // Set only after the write succeeded: from now on the locked fields and the stored row agree,
    // and a repeated start skips the checks and the write.
    m_beallitasKesz = true;
    BeallitasAllapot();
    // The window receives this form's own dataset, not a copy of the rows.
    ShowCsoportosTamGenFrm(Owner() ? Owner() : this, UserID(), quMaster, b.CsakUgyfel, true);
    return true;
}

// Only unlocks the fields. The stored row is untouched until the next Kivalaszt, which checks
// everything and writes again because the flag is off.
void TfrmCsopTamFelv::Modosit()
{
    if (!m_beallitasKesz)
        return;
    m_beallitasKesz = false;
    BeallitasAllapot();
}

void TfrmCsopTamFelv::Nyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    TPrintFieldList mezok;
    int oszlop = 0;
    for (const char *nev : {"rownum", "UgyfelNev", "AnyjaNeve", "SzulIdo", "Jogcim", "FolyositasDatum", "MegszunesDatuma"}) {
        ++oszlop;
        // The widths go by position: rownum is 1 and gets 55, SzulIdo 4 gets 88, FolyositasDatum 6
        // gets 96, MegszunesDatuma 7 gets 88, the others 0. Inserting a field means renumbering.
        // The two kindergarten dates of the grid are not printed.
        mezok << TPrintField{QString::fromLatin1(nev), oszlop == 1 ? 55 : oszlop == 4 ? 88 : oszlop == 6 ? 96 : oszlop == 7 ? 88 : 0};
    }
    PrintDatasetFixWithRowNumber(this, mezok, quMaster, windowTitle(), false, QPageLayout::Portrait);
}

TfrmCsopTamFelv *ShowCsoportosTamFelvFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmCsopTamFelv>(pOwner, nUser, bOneFrm);
}
