/*
 * Edits the deduction rows of a grant in a temporary table and keeps each row's alternatives
 * apart: percent against amount, target client against target legal person. Open prepares the
 * connection, fields and table before the base frame opens. From then on, table events and
 * keystrokes lead to a few small methods that recompute what is enabled: kizaras for the two
 * values, celok and gombok for the targets and their buttons. Field changes go through
 * mezoValtozas, which fills dependent fields, with m_kitolt raised so that its own writes do not
 * come back to it. Before a post the row is checked, then completed by OsszBontasService.
 */
#include "welfare/ui/grants/OsszBontasFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/controls/DBYMDate.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/catalogue/LevonasJogcim.h"
#include "welfare/model/grants/OsszBontasService.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_OsszBontasFrame.h"

#include <QLabel>
#include <QToolButton>

namespace {


// Ma is an empty std::function until someone assigns it, so the test is needed: calling an empty
// one throws. Without it the system date is used.
QDate obMa()
{
    return TframeOsszBontas::Ma ? TframeOsszBontas::Ma() : QDate::currentDate();
}

// Treats an ID as missing when it is null, invalid or 0. A value that does not convert to a number
// also gives 0 and so counts as missing.
bool obUres(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

// While the frame fills fields itself, the handlers of the user's changes stay quiet.
struct Kitolt {
    bool &flag;
    explicit Kitolt(bool &b)
        : flag(b)
    {
        flag = true;
    }
    // The destructor lowers the flag on every way out of the scope. It sets false rather than the
    // former value, so guards on the same flag must not be nested: the inner one would end the
    // quiet period of the outer one.
    ~Kitolt() { flag = false; }
};

} // namespace

TframeOsszBontas::TframeOsszBontas(QWidget *parent)
    : TamFelvTmpFrame(parent, tmptablaframe::FrameMozgato(FelvetelFrame::OsszegBontas))
{
    setObjectName(QStringLiteral("frameOsszBontas"));
    createDesign();
}

// Runs once, from the constructor. The title dataset must exist before the controls are bound to
// it, and the generated controls before any handler is connected. No data is read here; that waits
// for Open, when the connection is known.
void TframeOsszBontas::createDesign()
{
    qLevonasJogcim = new Dataset(this);
    qLevonasJogcim->setObjectName(QStringLiteral("qLevonasJogcim"));
    qLevonasJogcim->setSql(OsszBontasService::JogcimekSql());

    Ui::TframeOsszBontas::setupUi(plFrPanel1);

    luLevonasJogcim->bindLookup(new DataSource(qLevonasJogcim, this), QStringLiteral("LevonasJogcimID"),
                                QStringLiteral("LevonasJogcim"), dsFrTable, QStringLiteral("LevonasJogcimID"));
    ymKezdete->setDataSource(dsFrTable);
    ymKezdete->setDataField(QStringLiteral("LevonasKezdete"));
    ymVege->setDataSource(dsFrTable);
    ymVege->setDataField(QStringLiteral("LevonasVege"));
    ymVege->SetCanLastDay(true);
    ymVege->SetNullCtrlVisible(true);
    ymVege->SetNullCtrlEnabled(false);
    const auto bind = [this](DBEdit *ed, const char *field) {
        ed->setDataSource(dsFrTable);
        ed->setDataField(QString::fromLatin1(field));
    };
    bind(edSzazalek, "Szazalek");
    bind(edOsszeg, "Osszeg");
    bind(edFogyasztoiSzam, "FogyasztoiSzam");
    bind(edFizetoKod, "FizetoKod");
    bind(edAzonosito3, "Azonosito3");
    bind(edAzonosito4, "Azonosito4");
    // The exclusion listens to the text of the edits and not to the fields, so it reacts while the
    // user is still typing. textChanged is also emitted when code sets the text, so values filled
    // in from a title pass through kizaras as well.
    connect(edSzazalek, &QLineEdit::textChanged, this, [this] { kizaras(); });
    connect(edOsszeg, &QLineEdit::textChanged, this, [this] { kizaras(); });
    connect(btnCelUgyfel, &QToolButton::clicked, this, [this] { aCelUgyfelExecute(); });
    connect(btnCelJogiSzemely, &QToolButton::clicked, this, [this] { aCelJogiSzemelyExecute(); });
    connect(btnLevonasJogcim, &QToolButton::clicked, this, [this] { aLevonasJogcimExecute(); });
    // One handler serves all fields of the row and picks by field name, so a value chosen in a
    // combo and one written by a dialog action get the same follow-up.
    connect(tbFrTable, &Dataset::fieldChanged, this, [this](Field *f) { mezoValtozas(f); });

    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
    Utana(tbFrTable->afterInsert, [this](Dataset &) { afterInsert(); });
    Utana(tbFrTable->afterEdit, [this](Dataset &) { afterEdit(); });
}

void TframeOsszBontas::declareFields()
{
    // The fields outlive a close, so a second Open finds them in place and must not add them
    // again.
    if (tbFrTable->fieldCount() > 0)
        return;
    tbFrTable->addField(QStringLiteral("TempID"), FieldKind::Integer)
        .setAutoIncrement(true)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setVisible(false);
    // The lookup field shows the title's name in place of its number: it takes LevonasJogcimID
    // from the row, finds it in qLevonasJogcim and returns LevonasJogcim. The stored key itself is
    // declared next and kept hidden.
    tbFrTable
        ->addLookupField(QStringLiteral("luLevonasJogcim"), FieldKind::String, qLevonasJogcim,
                         QStringLiteral("LevonasJogcimID"), QStringLiteral("LevonasJogcimID"),
                         QStringLiteral("LevonasJogcim"), 50)
        .setDisplayLabel(QStringLiteral("Levonás"))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("LevonasJogcimID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Levonás jogcím"))
        .setRequired(true)
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("LevonasKezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setDisplayFormat(QStringLiteral("yyyy. MM."))
        .setRequired(true);
    tbFrTable->addField(QStringLiteral("LevonasVege"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Vége"))
        .setDisplayFormat(QStringLiteral("yyyy. MM."));
    // decimal(8,4): exact, as the stored column.
    tbFrTable->addField(QStringLiteral("Szazalek"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Százalék"))
        .setDisplayFormat(QStringLiteral("0.####"))
        .setEditFormat(QStringLiteral("0.####"));
    tbFrTable->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    // Declares a field that is hidden as a column but still part of the row. Editors of the panel
    // are bound to several of these, and the handlers read and write the target fields by name, so
    // a name changed here must change there too.
    const auto rejtett = [this](const char *name, FieldKind kind, const char *label, int size = 0) {
        tbFrTable->addField(QString::fromLatin1(name), kind, size)
            .setDisplayLabel(QString::fromUtf8(label))
            .setVisible(false);
    };
    rejtett("SzocTamID", FieldKind::Integer, "Szoc azonosító");
    rejtett("CelJogiSzemelyID", FieldKind::Integer, "Cél jogi személy");
    rejtett("CelUgyfelID", FieldKind::Integer, "Cél ügyfél");
    rejtett("Kifizetes", FieldKind::String, "Kifizetés", 1);
    rejtett("LevonasUtalasa", FieldKind::Boolean, "Levonás utalása");
    rejtett("PugyUtalasTipusID", FieldKind::Integer, "Kifizetésmód");
    rejtett("FogyasztoiSzam", FieldKind::String, "Fogyasztói szám / Számlaszám", 150);
    rejtett("FizetoKod", FieldKind::String, "Fogyasztási hely azonosító", 50);
    rejtett("Azonosito3", FieldKind::String, "Azonosító 3.", 50);
    rejtett("Azonosito4", FieldKind::String, "Azonosító 4.", 50);
    rejtett("FelvetelID", FieldKind::Integer, "Ellátás");
}

// Keeps the host's datasets as plain pointers without taking ownership, so they must outlive their
// use here. A null list leaves its combo unbound. The pointers are needed later as well: the
// dialog actions refresh the lists, and the check before a post looks up a legal person's name.
void TframeOsszBontas::SetListak(Dataset *ugyfelek, Dataset *jogiSzemelyek, Dataset *utalasTipusok)
{
    m_ugyfelek = ugyfelek;
    m_jogiSzemelyek = jogiSzemelyek;
    m_utalasTipusok = utalasTipusok;
    if (ugyfelek)
        luCelUgyfel->bindLookup(new DataSource(ugyfelek, this), QStringLiteral("UgyfelID"), QStringLiteral("UgyfelNev"),
                                dsFrTable, QStringLiteral("CelUgyfelID"));
    if (jogiSzemelyek)
        luCelJogiSzemely->bindLookup(new DataSource(jogiSzemelyek, this), QStringLiteral("JogiSzemelyID"),
                                     QStringLiteral("Nev"), dsFrTable, QStringLiteral("CelJogiSzemelyID"));
    if (utalasTipusok)
        luUtalasTipus->bindLookup(new DataSource(utalasTipusok, this), QStringLiteral("PugyUtalasTipusID"),
                                  QStringLiteral("PugyUtalasTipus"), dsFrTable, QStringLiteral("PugyUtalasTipusID"));
}

// The order matters: the connection is set before anything is opened, the fields and the table
// name come before CreateTable, and the base opens the table only once it has been created.
void TframeOsszBontas::Open(int nUserID, Dataset *dsMaster, const QString &szTmpTableName)
{
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qLevonasJogcim->setConnectionName(TDataModule1::adbOmniraName);
    }
    declareFields();
    // The leading # makes it a temporary table of the connection. An empty name gives
    // "#OsszegBontasTmp", while "MasikTmp" would give "#MasikTmp", so two frames on one connection
    // can be kept apart by name.
    SetTableName(QStringLiteral("#") + (szTmpTableName.isEmpty() ? QStringLiteral("OsszegBontasTmp") : szTmpTableName));
    CreateTable(nullptr);
    // The titles are opened before the rows, since the lookup column and jogcim both search in
    // them.
    qLevonasJogcim->open();
    TframeBase::Open(nUserID, dsMaster);
    Kovet(dsMaster);
    SetColumnsAutoSort(true);
    SetSortIndex(2);
    RefreshSort();
    // Sets the target controls for the row the frame opens on, without waiting for a scroll or an
    // edit.
    celok();
}

void TframeOsszBontas::Close()
{
    qLevonasJogcim->close();
    Bezaras();
}

int TframeOsszBontas::getCount()
{
    // Before Open has set a table name there is nothing to count, so the answer is 0 without a
    // query. Otherwise the service counts by connection and table name.
    return TableName().isEmpty() ? 0 : OsszBontasService::Sorok(tbFrTable->database(), TableName());
}

bool TframeOsszBontas::IsOkOsszeg(const QString &EloirasTableName, bool KesobbiOsszeg) const
{
    Q_UNUSED(EloirasTableName);
    Q_UNUSED(KesobbiOsszeg);
    return true;
}

// Reads a field of the grant row. No master, a closed master and an unknown field name all give a
// null value, so callers need just one null test.
QVariant TframeOsszBontas::mester(const char *name) const
{
    if (!m_dsMaster || !m_dsMaster->isActive())
        return {};
    const Field *f = m_dsMaster->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// Reads a column of the deduction title chosen in the current row, by searching qLevonasJogcim for
// the row's LevonasJogcimID.
QVariant TframeOsszBontas::jogcim(const char *name) const
{
    return tmptablaframe::Keres(qLevonasJogcim, QStringLiteral("LevonasJogcimID"),
                                tbFrTable->fieldByName(QStringLiteral("LevonasJogcimID"))->value(),
                                QString::fromLatin1(name));
}

// Gives a new row its start and its grant. The first deduction starts with the grant: with no rows
// and a FolyositasDatum of 15 March, LevonasKezdete becomes 15 March at midnight. Without that
// date, or once a row exists, it is the day from obMa.
void TframeOsszBontas::newRecord()
{
    Field *kezdete = mezo("LevonasKezdete");
    if (getCount() > 0) {
        // Later deductions start on a month the user picks.
        ymKezdete->SetCanFirstDay(true);
        kezdete->setAsDateTime(QDateTime(obMa(), QTime(0, 0)));
    } else {
        ymKezdete->SetCanFirstDay(false);
        ymKezdete->SetCanLastDay(false);
        const QVariant folyositas = mester("FolyositasDatum");
        const QDate nap = folyositas.isNull() ? obMa() : folyositas.toDateTime().date();
        kezdete->setAsDateTime(QDateTime(nap, QTime(0, 0)));
    }
    ymVege->SetCanLastDay(true);
    const QVariant felvetel = mester("FelvetelID");
    // While the grant itself is still being inserted its ID is not copied, and FelvetelID stays
    // unset in the row.
    if (!felvetel.isNull() && m_dsMaster && m_dsMaster->state() != DatasetState::Insert)
        mezo("FelvetelID")->setValue(felvetel);
}

// Runs after newRecord has set the defaults and brings the controls into line with the empty row.
void TframeOsszBontas::afterInsert()
{
    // A new row has no target yet, and the transfer type is opened by choosing one.
    luUtalasTipus->setEnabled(false);
    // Both edits are disabled at once when both hold text, because each one closes the other.
    // Clearing the two fields breaks this lock, and kizaras can then open both again.
    if (!edSzazalek->isEnabled() && !edOsszeg->isEnabled()) {
        mezo("Szazalek")->clear();
        mezo("Osszeg")->clear();
    }
    kizaras();
    celok();
    // Focus is moved only on a visible frame, as rows can also be inserted while the frame is
    // hidden.
    if (isVisible())
        luLevonasJogcim->setFocus();
}

// Prepares the controls for an existing row, which may hold targets that the handlers here did not
// set.
void TframeOsszBontas::afterEdit()
{
    const bool kliens = !mezo("CelUgyfelID")->isNull();
    const bool jogi = !mezo("CelJogiSzemelyID")->isNull();
    celok();
    // With both targets filled, celok has just disabled both combos, each because of the other.
    // They are opened again here so that the user can delete one, which is why this must come
    // after celok.
    if (kliens && jogi) {
        luCelJogiSzemely->setEnabled(true);
        luCelUgyfel->setEnabled(true);
        ShowWarningMessage(
            QStringLiteral("Nem lehet egyszerre ügyfélnek és jogi személynek utalni, kérem törölje az egyiket."));
    }
    luUtalasTipus->setEnabled(kliens);
    kizaras();
    if (isVisible())
        luLevonasJogcim->setFocus();
}

// Carries out what a changed field means for the rest of the row: a title brings its percent and
// amount, a target brings or clears the transfer type.
void TframeOsszBontas::mezoValtozas(Field *f)
{
    // Skips the frame's own writes, marked by m_kitolt, and changes that arrive while the row is
    // not being edited, when writing to other fields would be out of place.
    if (m_kitolt || !tbFrTable->isEditing())
        return;
    const QString n = f->fieldName();
    if (n == QLatin1String("LevonasJogcimID")) {
        Kitolt k(m_kitolt);
        // The title's percent and amount, null as null.
        for (const char *name : {"Szazalek", "Osszeg"}) {
            // The title's values replace what the row held, including typed ones. A title with 50
            // percent and no amount sets Szazalek to 50 and clears Osszeg; leaving the old amount
            // would fill both fields, which the check before posting refuses.
            const QVariant v = jogcim(name);
            if (v.isNull())
                mezo(name)->clear();
            else
                mezo(name)->setValue(v);
        }
    } else if (n == QLatin1String("CelUgyfelID")) {
        Kitolt k(m_kitolt);
        luUtalasTipus->setEnabled(!f->isNull());
        if (f->isNull())
            mezo("PugyUtalasTipusID")->clear();
    } else if (n == QLatin1String("CelJogiSzemelyID")) {
        Kitolt k(m_kitolt);
        // A legal person's transfer type is looked up for the user, so the combo is closed while
        // one is chosen.
        luUtalasTipus->setEnabled(f->isNull());
        if (f->isNull()) {
            mezo("PugyUtalasTipusID")->clear();
        } else {
            const QVariant t = OsszBontasService::JogiSzemelyUtalasTipus(tbFrTable->database(), f->value());
            // If no type is found for the legal person, the row keeps the one it had.
            if (!t.isNull())
                mezo("PugyUtalasTipusID")->setValue(t);
        }
    } else {
        // Other fields have no bearing on the targets, so celok is skipped for them.
        return;
    }
    celok();
}

// Leaves open only the one of percent and amount that is in use. With "50" as percent and no
// amount, the amount is closed and the percent stays open for correction; with both empty, both
// are open; with both filled, both are closed.
void TframeOsszBontas::kizaras()
{
    // Outside editing nothing is excluded, so both edits and their labels go back to enabled.
    if (!tbFrTable->isEditing()) {
        for (QWidget *w : std::initializer_list<QWidget *>{edSzazalek, lbSzazalek, edOsszeg, lbOsszeg})
            w->setEnabled(true);
        return;
    }
    const bool szazalekUres = edSzazalek->text().isEmpty();
    const bool osszegUres = edOsszeg->text().isEmpty();
    edOsszeg->setEnabled(szazalekUres);
    lbOsszeg->setEnabled(szazalekUres);
    edSzazalek->setEnabled(osszegUres);
    lbSzazalek->setEnabled(osszegUres);
}

// Lets a row have one target: a filled client closes the legal person's combo and the other way
// round. With neither filled both stay open, and clearing one target reopens the other. Ends in
// gombok, so callers need not update the buttons themselves.
void TframeOsszBontas::celok()
{
    if (!tbFrTable->isActive())
        return;
    const bool ugyfelUres = mezo("CelUgyfelID")->isNull();
    const bool jogiUres = mezo("CelJogiSzemelyID")->isNull();
    luCelJogiSzemely->setEnabled(ugyfelUres);
    lbCelJogiSzemely->setEnabled(ugyfelUres);
    luCelUgyfel->setEnabled(jogiUres);
    lbCelUgyfel->setEnabled(jogiUres);
    gombok();
}

// The "..." buttons write into the row, so beyond the exclusion of the targets they also need the
// table to be in editing.
void TframeOsszBontas::gombok()
{
    const bool szerkeszt = tbFrTable->isEditing();
    btnLevonasJogcim->setEnabled(szerkeszt);
    btnCelUgyfel->setEnabled(szerkeszt && obUres(mezo("CelJogiSzemelyID")->value()));
    btnCelJogiSzemely->setEnabled(szerkeszt && mezo("CelUgyfelID")->isNull());
}

// Each row has its own targets, so the combos are set again whenever the current row changes.
void TframeOsszBontas::tbFrTableAfterScroll(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterScroll(DataSet);
    celok();
}

// Entering or leaving editing changes what may be used: kizaras lifts its exclusion outside
// editing, and the buttons and the end date's null control work only within it.
void TframeOsszBontas::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    ymVege->SetNullCtrlEnabled(tbFrTable->isEditing());
    kizaras();
    gombok();
}

void TframeOsszBontas::aCelUgyfelExecute()
{
    QVariant value = mezo("CelUgyfelID")->value();
    const int eredmeny = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, 0, 0, true);
    // The list is refreshed whatever the dialog returned, since its rows may have changed even if
    // nothing was chosen.
    if (m_ugyfelek && m_ugyfelek->isActive())
        m_ugyfelek->refresh();
    // The value is written only while the row is being edited. The write raises fieldChanged, so
    // mezoValtozas opens the transfer type and celok closes the other target without further code
    // here.
    if (eredmeny == IDOK && tbFrTable->isEditing())
        mezo("CelUgyfelID")->setValue(value);
}

void TframeOsszBontas::aCelJogiSzemelyExecute()
{
    QVariant value = mezo("CelJogiSzemelyID")->value();
    const int eredmeny = ShowJogiSzemelyekDlg(this, UserID(), value);
    if (m_jogiSzemelyek && m_jogiSzemelyek->isActive())
        m_jogiSzemelyek->refresh();
    // As with the client, the follow-up is left to mezoValtozas, which also looks up the transfer
    // type of the chosen legal person.
    if (eredmeny == IDOK && tbFrTable->isEditing())
        mezo("CelJogiSzemelyID")->setValue(value);
}

void TframeOsszBontas::aLevonasJogcimExecute()
{
    QVariant csoport;
    QVariant value = mezo("LevonasJogcimID")->value();
    const int eredmeny = ShowLevonasJogcimDlg(this, UserID(), csoport, value);
    // The titles are refreshed before the ID is written, because that write makes mezoValtozas
    // look up the title's percent and amount, and a title just added in the dialog would not be
    // found in the old list.
    qLevonasJogcim->refresh();
    if (eredmeny == IDOK && tbFrTable->isEditing())
        mezo("LevonasJogcimID")->setValue(value);
}

// The checks come first and the completion last, so the row is not altered until its own values
// have passed. Abort is relied on to leave the method, as no return follows it.
void TframeOsszBontas::tbFrTableBeforePost(Dataset &DataSet)
{
    // 1. Required columns.
    TframeBase::tbFrTableBeforePost(DataSet);
    // 2.-4. The percent, the amount and the end.
    if (!IsValidRange(mezo("Szazalek"), QVariant::fromValue(Currency()), QVariant::fromValue(Currency::fromInt(100))))
        Abort();
    if (!IsValidMin(mezo("Osszeg"), QVariant::fromValue(Currency())))
        Abort();
    if (!IsValidMin(mezo("LevonasVege"), *mezo("LevonasKezdete")))
        Abort();
    // 5. Exactly one of the percent and the amount.
    if (!IsFillJustOneField({mezo("Szazalek"), mezo("Osszeg")}))
        Abort();
    // 6.-8. The targets and the transfer type.
    OsszBontasService::Sor sor{mezo("CelJogiSzemelyID")->value(), mezo("CelUgyfelID")->value(),
                               mezo("PugyUtalasTipusID")->value()};
    // Gathers what the service needs from outside the row: the title's name and own legal person,
    // and the grant's transfer type and client.
    OsszBontasService::Kornyezet k;
    k.JogcimNev = jogcim("LevonasJogcim").toString();
    k.JogcimJogiSzemelyID = jogcim("CelJogiSzemelyID");
    k.FelvUtalasTipusID = mester("UtalasTipusID");
    k.PFelvUgyfelID = mester("PFelvUgyfelID");
    const QSqlDatabase db = tbFrTable->database();
    // These two are handed over as functions, so their queries run only if the service calls them.
    // They hold their own copy of the connection handle.
    k.JogiUtalas = [db](const QVariant &id) { return OsszBontasService::JogiSzemelyUtalasTipus(db, id); };
    k.Utalvany = [db] { return OsszBontasService::UtalvanyTipus(db); };
    const QVariant jogiNev = tmptablaframe::Keres(m_jogiSzemelyek, QStringLiteral("JogiSzemelyID"),
                                                  k.JogcimJogiSzemelyID, QStringLiteral("Nev"));
    const auto eredmeny = OsszBontasService::Kiegeszit(sor, k);
    // From here to the end the writes must not reach mezoValtozas: clearing a target there would
    // also clear the transfer type, and setting a legal person would look one up over the
    // service's result.
    Kitolt kitolt(m_kitolt);
    // Writes a result back only where it differs from the row, so unchanged fields raise no
    // change. A null or invalid result clears the field, and only if it held something.
    const auto ir = [this](const char *name, const QVariant &v) {
        Field *f = mezo(name);
        if (v.isNull() || !v.isValid()) {
            if (!f->isNull())
                f->clear();
        } else if (f->value() != v) {
            f->setValue(v);
        }
    };
    ir("CelJogiSzemelyID", sor.CelJogiSzemelyID);
    if (eredmeny == OsszBontasService::Kiegeszites::KetCel) {
        celok();
        ShowWarningMessage(OsszBontasService::KetCelUzenet(jogiNev.toString()));
        Abort();
    }
    ir("PugyUtalasTipusID", sor.PugyUtalasTipusID);
    ir("CelUgyfelID", sor.CelUgyfelID);
}
