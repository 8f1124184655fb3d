/*
 * Runs the personal data page: ties its boxes to the client's row, shows or enables them by
 * program and legal status, and applies the rules that link one field to another. bind comes
 * first, since it sets the dataset the rest works on, and programSzerint has to store the program
 * type before ugyfelre or tajKotelezo apply their rules. The window then calls ugyfelre for a
 * newly shown client and mezoValtozott for a changed field. News about the TAJ number goes back to
 * the window through the tajValtozott callback.
 */
#include "common/ui/clients/UgyfelSzemelyiLap.h"

#include "common/model/lib/tsCheck.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/lists/ControlRoutines.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_UgyfelSzemelyiLap.h"

#include <QToolButton>
#include <initializer_list>

UgyfelSzemelyiLap::UgyfelSzemelyiLap(QWidget *parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::UgyfelSzemelyiLap>())
{
    m_ui->setupUi(this);
    // The public control pointers only point into the form that setupUi has just built; the widget
    // tree owns the controls.
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    // clang-format off
    edTAJ = u.edTAJ; cbNincsTAJ = u.cbNincsTAJ; lucbJogallas = u.lucbJogallas;
    lucbMegszunesJogcim = u.lucbMegszunesJogcim; lucbKozoktIntTipus = u.lucbKozoktIntTipus;
    lucbHazastarsElettars = u.lucbHazastarsElettars; dtpNagykoruvaValas = u.dtpNagykoruvaValas;
    // clang-format on
    qMegszunesJogcim = FixOldalLista(this, "qMegszunesJogcim", FieldKind::String,
                                     {{QString(), QString()},
                                      {QStringLiteral("K"), QStringLiteral("Elköltözés")},
                                      {QStringLiteral("H"), QStringLiteral("Halál")},
                                      {QStringLiteral("O"), QStringLiteral("Örökbefogadottá vált")}});
    // Unlike the list of ending reasons above, this one has no empty row, so it offers no blank
    // choice.
    CDSKozokt = FixOldalLista(this, "CDSKozokt", FieldKind::String,
                              {{QStringLiteral("B"), QStringLiteral("Bölcsőde")},
                               {QStringLiteral("O"), QStringLiteral("Óvodába jár")},
                               {QStringLiteral("I"), QStringLiteral("Általános iskolában tanul")},
                               {QStringLiteral("K"), QStringLiteral("Középfokú oktatási intézményben tanul")},
                               {QStringLiteral("F"), QStringLiteral("Felsőfokú oktatási intézményben tanul")}});
    qMegszunesJogcim->first();
    CDSKozokt->first();
}

UgyfelSzemelyiLap::~UgyfelSzemelyiLap() = default;

void UgyfelSzemelyiLap::bind(DataSource *source, const Listak &l, std::function<void()> tajValtozott)
{
    m_ugyfel = source->dataset();
    m_tajValtozott = std::move(tajValtozott);
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    // The parameter is auto because the boxes are of different classes that share these two
    // setters.
    const auto bind = [source](auto *control, const char *field) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(u.edTAJ, "tajszam");
    bind(u.edMegjegyzes, "megjegyzes");
    bind(u.cbNincsTAJ, "NincsTAJ");
    bind(u.cbTAJKulfoldi, "TAJKulfoldi");
    bind(u.cbTAJNemKell, "TAJNemKell");
    bind(u.cbTizennegy, "tizennegy_alattnevel");
    bind(u.cbGondnoksag, "Gondnoksagalatt");
    bind(u.cbGyamsag, "Gyamsagalatt");
    bind(u.cbSzocialisanRaszorult, "SzocialisanraSzorult");
    bind(u.cbOnkKozoktInt, "OnkKozoktInt");
    bind(u.dtpInaktivDatum, "InaktivDatum");
    bind(u.dtpNagykoruvaValas, "NagykoruvaValas");
    const auto lookup = [source](DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                                       const char *field) {
        // key and shown are columns of the list, field is the column of the client's row that
        // receives the key. The spouse box, for example, shows UgyfelNev from the persons list and
        // stores its UgyfelID in HazastarsElettarsID.
        box->bindLookup(DataSource::of(list), QString::fromLatin1(key), QString::fromLatin1(shown), source,
                        QString::fromLatin1(field));
    };
    lookup(u.lucbCsaladiAllapot, l.csaladiAllapot, "id", "megnevezes", "csaladiallapot");
    lookup(u.lucbHazastarsElettars, l.szemelyek, "UgyfelID", "UgyfelNev", "HazastarsElettarsID");
    lookup(u.lucbJogallas, l.jogallas, "ID", "NEV", "TipusID");
    lookup(u.lucbMegszunesJogcim, qMegszunesJogcim, "ID", "Nev", "MegszunesJogcim");
    // The row holds only the letter: with "B" in KozoktIntTipus the box shows "Bölcsőde".
    lookup(u.lucbKozoktIntTipus, CDSKozokt, "ID", "Nev", "KozoktIntTipus");
    // Checks that exclude each other as the user clicks them.
    const auto kizar = [this](DBCheckBox *box, const char *masik) {
        // clicked comes only from the user, not from a value set by code, so clearing the other
        // field cannot set off its handler in turn. Ticking NincsTAJ while TAJKulfoldi is true
        // makes TAJKulfoldi false; unticking it leaves the other as it was. The callback runs in
        // both cases.
        connect(box, &QCheckBox::clicked, this, [this, masik](bool on) {
            if (on && m_ugyfel->isEditing())
                m_ugyfel->fieldByName(QString::fromLatin1(masik))->setValue(false);
            if (m_tajValtozott)
                m_tajValtozott();
        });
    };
    kizar(u.cbNincsTAJ, "TAJKulfoldi");
    kizar(u.cbTAJKulfoldi, "NincsTAJ");
    connect(u.cbAktiv, &QCheckBox::clicked, this, [this] { megszunes(); });
}

// The owner and user are kept for the dialogs, which open later from the actions.
void UgyfelSzemelyiLap::pickers(QObject *owner, ActionList *actions, int user, std::function<void()> szemelyekValtoztak)
{
    m_owner = owner;
    m_user = user;
    m_szemelyekValtoztak = std::move(szemelyekValtoztak);
    const auto add = [this, actions](QAction *&a, const char *name, QToolButton *button,
                                     void (UgyfelSzemelyiLap::*run)()) {
        a = actions->addAction(QString::fromLatin1(name), QStringLiteral("..."));
        button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add(aHazastarsElettars, "aHazastarsElettars", m_ui->BSelectHazastElett, &UgyfelSzemelyiLap::hazastarsValasztas);
    add(CsaladiAllapotDlg, "CsaladiAllapotDlg", m_ui->btnCsaladiAllapot, &UgyfelSzemelyiLap::csaladiAllapotValasztas);
    CsaladiAllapotDlg->setToolTip(QStringLiteral("Családi állapot felvitele"));
    // The handlers read m_ugyfel at each update, so bind has to run before the actions are first
    // updated.
    actions->setOnUpdate(aHazastarsElettars, [this](QAction *a) { a->setEnabled(m_ugyfel->isEditing()); });
    // This picker also follows its lookup box, which tipusSzerint disables for legal statuses
    // without a marital state.
    actions->setOnUpdate(CsaladiAllapotDlg, [this](QAction *a) {
        a->setEnabled(m_ugyfel->isEditing() && m_ui->lucbCsaladiAllapot->isEnabled());
    });
}

void UgyfelSzemelyiLap::hazastarsValasztas()
{
    Field *field = m_ugyfel->fieldByName(QStringLiteral("HazastarsElettarsID"));
    // The dialog works on a copy, so closing it without OK leaves the field as it was.
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowUgyfelDlg(m_owner, m_user, QStringLiteral("UgyfelID"), value, changed, 0, 0, true);
    // changed does not depend on the result: a client may have been saved in the dialog and the
    // choice then dropped. The callback runs before the key is written, so the window can refresh
    // its list of persons first and the box can find the new name.
    if (changed && m_szemelyekValtoztak)
        m_szemelyekValtoztak();
    if (result == IDOK && m_ugyfel->isEditing())
        field->setValue(value);
}

void UgyfelSzemelyiLap::csaladiAllapotValasztas()
{
    Field *field = m_ugyfel->fieldByName(QStringLiteral("csaladiallapot"));
    QVariant value = field->value();
    if (ShowKodTablakDlg(m_owner, 23, QStringLiteral("SzeCsalAllapot"), value, m_user) == IDOK && m_ugyfel->isEditing())
        field->setValue(value);
}

// Besides hiding rows this keeps the program type, on which the TAJ and representative rules
// depend. The missing representative warning starts hidden and is turned on only through
// kepviseloHianyzik.
void UgyfelSzemelyiLap::programSzerint(const UgyfelService::ProgramBeallitas &p, int programType)
{
    m_programType = programType;
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    u.cbSzocialisanRaszorult->setVisible(false);
    u.lNagykoruvaValas->setVisible(p.nagykorusag);
    u.dtpNagykoruvaValas->setVisible(p.nagykorusag);
    u.cbGyamsag->setVisible(p.gyamsag);
    u.LKepviseloHianyzik->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lKozoktIntTipus, u.lucbKozoktIntTipus, u.cbOnkKozoktInt})
        w->setVisible(p.kozoktatas);
}

// The legal status greys out most rows but leaves them in place; only the education rows are shown
// or hidden. Those need both flags: with kozoktatas false they stay hidden whatever the status
// says.
void UgyfelSzemelyiLap::tipusSzerint(const UgyfelService::TipusLathatosag &v, bool kozoktatas)
{
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lCsaladiAllapot, u.lucbCsaladiAllapot, u.btnCsaladiAllapot})
        w->setEnabled(v.csaladiAllapot);
    u.cbTizennegy->setEnabled(v.tizennegyAlatt);
    u.cbGondnoksag->setEnabled(v.gondnoksag);
    u.cbNincsTAJ->setEnabled(v.nincsTaj);
    u.lNagykoruvaValas->setEnabled(v.nagykorusag);
    u.dtpNagykoruvaValas->setEnabled(v.nagykorusag);
    u.lSzulHely->setEnabled(v.szulHely);
    u.lucbSzulHely->setEnabled(v.szulHely);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lAnyjaVezNev, u.edAnyjaVezNev, u.lAnyjaUtoNev, u.edAnyjaUtoNev})
        w->setEnabled(v.anyjaNeve);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lLeanyKoriVezNev, u.edLeanyKoriVezNev, u.lLeanykoriUtoNev,
                                                       u.edLeanykoriUtoNev})
        w->setEnabled(v.leanykoriNev);
    u.cbGyamsag->setEnabled(v.gyamsag);
    for (QWidget *w : std::initializer_list<QWidget *>{u.lKozoktIntTipus, u.lucbKozoktIntTipus, u.cbOnkKozoktInt})
        w->setVisible(kozoktatas && v.kozoktatas);
}

// Asks isHidden, not isVisible, because isVisible is also false for a control whose page or window
// is not on screen. One control answers for its whole group: edAnyjaVezNev stands for the four
// widgets of the mother's name that tipusSzerint switches together.
UgyfelService::OrigLathatosagok UgyfelSzemelyiLap::lathatosagok() const
{
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    UgyfelService::OrigLathatosagok o;
    o.csaladiAllapot = !u.lucbCsaladiAllapot->isHidden();
    o.nincsTaj = !u.cbNincsTAJ->isHidden();
    o.nagykorusag = !u.dtpNagykoruvaValas->isHidden();
    o.szulHely = !u.lucbSzulHely->isHidden();
    o.anyjaNeve = !u.edAnyjaVezNev->isHidden();
    o.leanykoriNev = !u.edLeanyKoriVezNev->isHidden();
    return o;
}

void UgyfelSzemelyiLap::megszunes()
{
    // Without an open dataset the result is false, so the ending rows are disabled as they are for
    // an active client.
    const bool on = m_ugyfel && m_ugyfel->isActive() && !m_ugyfel->fieldByName(QStringLiteral("aktiv"))->asBoolean();
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lMegszunesJogcim, u.lucbMegszunesJogcim, u.lInaktivDatum,
                                                       u.dtpInaktivDatum})
        w->setEnabled(on);
}

void UgyfelSzemelyiLap::nagykorusag()
{
    if (!m_ugyfel || !m_ugyfel->isEditing())
        return;
    const QDate szulido = m_ugyfel->fieldByName(QStringLiteral("szulido"))->asDate();
    Field *nagykoru = m_ugyfel->fieldByName(QStringLiteral("NagykoruvaValas"));
    const QDate cel = UgyfelService::NagykoruvaValas(szulido);
    // The field is written only when the date differs. If no valid date comes out, a null clears
    // an earlier one, and a field that is already empty is left alone, since two empty dates
    // compare equal.
    if (nagykoru->asDate() != cel)
        nagykoru->setValue(cel.isValid() ? QVariant(cel) : QVariant());
}

// Applies the rules that depend on the current row, so it belongs after each move to another
// client. The dataset has to be open, as the fields are read directly. The representative rule
// also gets today's date, so its answer can change from one day to the next with the same data.
void UgyfelSzemelyiLap::ugyfelre()
{
    tajKotelezo();
    megszunes();
    hazastars();
    const auto mezo = [this](const char *nev) { return m_ugyfel->fieldByName(QString::fromLatin1(nev)); };
    kepviseloHianyzik(UgyfelService::KepviseloHianyzik(m_programType, mezo("TipusID")->asString(),
                                                       mezo("KepviseloID")->value(),
                                                       mezo("NagykoruvaValas")->asDate(), QDate::currentDate()));
}

void UgyfelSzemelyiLap::hazastars()
{
    const QVariant allapot = m_ugyfel->fieldByName(QStringLiteral("csaladiallapot"))->value();
    // The null test is needed because toInt turns a null into 0, which could match a code. With
    // codes 2 and 5 in m_egyuttelo, state 5 shows the spouse's row, while 3 or an unset state
    // hides it. While m_egyuttelo is empty the row stays hidden.
    const bool lathato = !allapot.isNull() && m_egyuttelo.contains(allapot.toInt());
    const Ui::UgyfelSzemelyiLap &u = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{u.lHazastarsElettars, u.lucbHazastarsElettars, u.BSelectHazastElett})
        w->setVisible(lathato);
}

void UgyfelSzemelyiLap::jogallasLathato(bool on)
{
    m_ui->lJogallas->setVisible(on);
    m_ui->lucbJogallas->setVisible(on);
}

// Names are compared with their case, so they must arrive as written here. NincsTAJ and TAJNemKell
// pass through both parts: the required flag is set first, then the window is told. tajszam and
// TAJKulfoldi only reach the callback.
void UgyfelSzemelyiLap::mezoValtozott(const QString &name)
{
    if (name == QLatin1String("szulido"))
        nagykorusag();
    else if (name == QLatin1String("aktiv"))
        megszunes();
    else if (name == QLatin1String("NincsTAJ") || name == QLatin1String("TAJNemKell"))
        tajKotelezo();
    if (m_tajValtozott
        && (name == QLatin1String("NincsTAJ") || name == QLatin1String("TAJNemKell") || name == QLatin1String("tajszam")
            || name == QLatin1String("TAJKulfoldi")))
        m_tajValtozott();
}

void UgyfelSzemelyiLap::tajSzinez(bool ellenorzes)
{
    if (!m_ugyfel || !m_ugyfel->isActive())
        return;
    // A number marked TAJKulfoldi is not checked and never turns red, whatever it holds. For the
    // others, any result but 0 from CHECK_TAJ counts as a failure.
    setTextRed(m_ui->edTAJ, ellenorzes && !m_ugyfel->fieldByName(QStringLiteral("TAJKulfoldi"))->asBoolean()
                                && CHECK_TAJ(m_ugyfel->fieldByName(QStringLiteral("tajszam"))->asString(), false) != 0);
}

void UgyfelSzemelyiLap::kepviseloHianyzik(bool on)
{
    m_ui->LKepviseloHianyzik->setVisible(on);
}

// The required flag sits on the field and not on a single row, so it has to be worked out again
// both when a declaration changes and when the list moves to another client.
void UgyfelSzemelyiLap::tajKotelezo()
{
    if (!m_ugyfel || !m_ugyfel->isActive())
        return;
    m_ugyfel->fieldByName(QStringLiteral("tajszam"))
        ->setRequired(UgyfelService::TajKotelezo(m_programType,
                                                 m_ugyfel->fieldByName(QStringLiteral("NincsTAJ"))->asBoolean(),
                                                 m_ugyfel->fieldByName(QStringLiteral("TAJNemKell"))->asBoolean()));
}
