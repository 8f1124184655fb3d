/*
 * Shows grants above and the deductions of the selected grant below, and keeps the deduction's
 * controls in step with its fields. Opening, scrolling and field changes lead to a few helpers
 * that open or close the amount, the percentage and the two target boxes. A save goes through
 * executeDataSetAction, which runs the checks, and then through ListBeforePost, which repeats them
 * only if the post came another way. Two flags carry state between the handlers: m_checked marks a
 * post whose checks have passed, m_kitolt silences ListDataChange while code fills fields. The
 * side lists must be open before target addresses can be shown.
 */
#include "payments/ui/deductions/Levonas.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/controls/DBYMDate.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "payments/model/deductions/LevonasService.h"
#include "payments/ui/items/UtalasTipusValaszto.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RgbColor.h"
#include "welfare/model/catalogue/LevonasJogcimService.h"
#include "welfare/ui/catalogue/LevonasJogcim.h"
#include "ui_Levonas.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace {

// Missing means either no value or a database null. A stored 0 counts as present, so it is copied
// and not cleared.
bool van(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

// A target lookup open for writing is white, a closed one greyed.
void nyitas(QWidget *w, bool on)
{
    w->setEnabled(on);
    // Only the Base colour is changed, on a copy of the widget's own palette; the closed colour
    // follows the application's Button colour.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
}

const QString Ervenytelen = QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!");

} // namespace

// Declares the fields, then creates the controls, then binds and connects them; each stage uses
// the one before. The side lists are opened in FormCreate.
TfrmLevonas::TfrmLevonas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmLevonas"));
    setWindowTitle(QStringLiteral("Levonások"));
    SetTag(14001);
    SetTableIDName(QStringLiteral("FelvetelID"));

    // --- grants ---
    quMaster->setSql(LevonasService::MasterSql());
    quMaster->setParam(QStringLiteral("DBTIP0"), 0);
    quMaster->setParam(QStringLiteral("DBTIP1"), 0);
    quMaster->setKeyFields({QStringLiteral("FelvetelID")});
    ListaMezo(*quMaster, "UgyfelNev", FieldKind::String, "Ügyfél", "UgyfelNev", 50).setDisplayWidth(50);
    ListaMezo(*quMaster, "SzulIdo", FieldKind::DateTime, "Született", "SzulIdo")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    ListaMezo(*quMaster, "EllForma", FieldKind::String, "Ellátás", "EllForma", 50).setDisplayWidth(50);
    ListaMezo(*quMaster, "Jogcim", FieldKind::String, "Jogcím", "Jogcim", 50).setDisplayWidth(50);
    ListaMezo(*quMaster, "FelvUgyiratSzam", FieldKind::String, "Határozatszám", "FelvUgyiratSzam", 30)
        .setDisplayWidth(30);
    ListaMezo(*quMaster, "FelvetelDatuma", FieldKind::DateTime, "Megállapítás", "FelvetelDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    ListaMezo(*quMaster, "MegszunesDatuma", FieldKind::DateTime, "Megszünés", "MegszunesDatuma")
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    ListaMezo(*quMaster, "Megszunt", FieldKind::Boolean, "Megszűnt", "Megszunt")
        .setDisplayValues(QStringLiteral("Igen;Nem"));
    ListaMezo(*quMaster, "Szunetel", FieldKind::Boolean, "Szünetel", "Szunetel")
        .setDisplayValues(QStringLiteral("Igen;Nem"));
    ListaMezo(*quMaster, "Folyositas", FieldKind::String, "Folyósítás", "Folyositas", 1);
    ListaMezo(*quMaster, "FelvetelID", FieldKind::Integer, "Azonosító", "FelvetelID").setVisible(false);
    // Placed after the last master field, so the hidden key is locked as well.
    for (Field *f : quMaster->fields())
        f->setReadOnly(true);

    // --- deductions ---
    quDetail->setSql(LevonasService::DetailSql());
    // The query joins the titles (J) to the deductions (L). Naming the table and its key tells the
    // dataset which of the two a save writes; the title's name above is read only because it
    // belongs to the other one.
    quDetail->setUpdateTable(QStringLiteral("PugyLevonas"), {QStringLiteral("LevonasID")});
    quDetail->setKeyFields({QStringLiteral("LevonasID")});
    ListaMezo(*quDetail, "LevonasJogcim", FieldKind::String, "Levonás jogcíme", "J.LevonasJogcim", 50)
        .setReadOnly(true);
    ListaMezo(*quDetail, "Osszeg", FieldKind::Currency, "Mértéke", "L.Osszeg")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    ListaMezo(*quDetail, "Szazalek", FieldKind::Float, "Mértéke (%)", "L.Szazalek");
    ListaMezo(*quDetail, "LevonasKezdete", FieldKind::DateTime, "Kezdete", "L.LevonasKezdete")
        .setDisplayFormat(QStringLiteral("yyyy. mm."))
        .setRequired(true);
    ListaMezo(*quDetail, "LevonasVege", FieldKind::DateTime, "Vége", "L.LevonasVege")
        .setDisplayFormat(QStringLiteral("yyyy. mm."));
    // Fields the grid doesn't show but the controls and the checks need. The source column is the
    // field's name behind the deduction alias: "CelUgyfelID" gets "L.CelUgyfelID". The temporary
    // byte array lives until the call returns, which is long enough for its pointer.
    const auto rejtett = [this](const char *name, FieldKind kind, const char *felirat, int size = 0) -> Field & {
        return ListaMezo(*quDetail, name, kind, felirat, (QByteArray("L.") + name).constData(), size)
            .setVisible(false);
    };
    // Hidden in the grid but still required: the clerk sets it through the title box.
    rejtett("LevonasJogcimID", FieldKind::Integer, "Levonás jogcíme").setRequired(true);
    rejtett("LevonasUtalasa", FieldKind::Boolean, "Levonás kifizetése");
    rejtett("CelJogiSzemelyID", FieldKind::Integer, "Jogi személy");
    rejtett("CelUgyfelID", FieldKind::Integer, "Ügyfél");
    rejtett("PugyUtalasTipusID", FieldKind::Integer, "Utalás típusa");
    rejtett("Kifizetes", FieldKind::String, "Kifizetés", 1).setReadOnly(true);
    rejtett("FelvetelID", FieldKind::Integer, "Ellátás");
    rejtett("LevonasID", FieldKind::Integer, "Azonosító").setReadOnly(true);
    quDetailDelete->setSql(LevonasService::DeleteSql());

    // --- lists ---
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    // Its fields are declared by hand, because jogcimValasztas copies the amount, the percentage
    // and the legal person from here into the deduction. Text fields get a size of 50, the others
    // 0.
    qBontasJogcime = OldalLista(this, "qBontasJogcime", LevonasService::JogcimekSql());
    // The percentage is a number, the amount money (the engine's column types tell neither).
    for (const auto &[name, kind] : {std::pair{"LevonasJogcimID", FieldKind::Integer},
                                     std::pair{"LevonasJogcim", FieldKind::String},
                                     std::pair{"Szazalek", FieldKind::Float}, std::pair{"Osszeg", FieldKind::Currency},
                                     std::pair{"CelJogiSzemelyID", FieldKind::Integer},
                                     std::pair{"Kifizetes", FieldKind::String},
                                     std::pair{"LevonasCsoportID", FieldKind::Integer},
                                     std::pair{"Aktiv", FieldKind::Boolean}})
        qBontasJogcime->addField(QString::fromLatin1(name), kind, kind == FieldKind::String ? 50 : 0);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", LevonasService::JogiSzemelySql(d));
    qUgyfel = OldalLista(this, "qUgyfel", LevonasService::UgyfelSql(d));
    qUtalasTipus = OldalLista(this, "qUtalasTipus", LevonasService::UtalasTipusSql());
    auto *dsBontasJogcime = new DataSource(qBontasJogcime, this);
    auto *dsJogiSzemely = new DataSource(qJogiSzemely, this);
    auto *dsUgyfel = new DataSource(qUgyfel, this);
    auto *dsUtalasTipus = new DataSource(qUtalasTipus, this);

    // The edits, boxes and buttons used below are created by this call, so every binding and
    // connection has to stay after it.
    Ui::TfrmLevonas::setupUi(pageDetail);
    pageDetail->setTabBarAutoHide(true);
    luLevonasJogcim->bindLookup(dsBontasJogcime, QStringLiteral("LevonasJogcimID"), QStringLiteral("LevonasJogcim"),
                                dsDetail, QStringLiteral("LevonasJogcimID"));
    luUtalasTipus->bindLookup(dsUtalasTipus, QStringLiteral("PugyUtalasTipusID"), QStringLiteral("PugyUtalasTipus"),
                              dsDetail, QStringLiteral("PugyUtalasTipusID"));
    luCelJogiSzemely->bindLookup(dsJogiSzemely, QStringLiteral("JogiSzemelyID"), QStringLiteral("Nev"), dsDetail,
                                 QStringLiteral("CelJogiSzemelyID"));
    luCelUgyfel->bindLookup(dsUgyfel, QStringLiteral("SzeUgyfelID"), QStringLiteral("UgyfelNev"), dsDetail,
                            QStringLiteral("CelUgyfelID"));
    bindControl(edOsszeg, dsDetail, "Osszeg");
    bindControl(edSzazalek, dsDetail, "Szazalek");
    bindControl(ymKezdete, dsDetail, "LevonasKezdete");
    bindControl(ymVege, dsDetail, "LevonasVege");
    bindControl(cbLevonasUtalasa, dsDetail, "LevonasUtalasa");
    ymVege->SetNullCtrlVisible(true);
    cbLevonasUtalasa->setEnabled(false);
    plDetailClient->setVisible(true);
    // textChanged also fires when code sets the text, so the two edits lock each other on loading
    // a record as well as on typing.
    connect(edSzazalek, &QLineEdit::textChanged, this, [this] { mertekValtozas(); });
    connect(edOsszeg, &QLineEdit::textChanged, this, [this] { mertekValtozas(); });

    // Terminated and paid regularly red; one-off black; regular green while suspended, else
    // navy; the selected row white on that colour.
    dbgMaster->setItemDelegate(new SorSzinRacsDelegate(
        dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &m, QStyleOptionViewItem &) {
            return RacsSorSzin{toQColor(LevonasService::FelvetelSzin(m("Megszunt").toBool(), m("Szunetel").toBool(),
                                                                      m("Folyositas").toString())),
                               QColor()};
        }));

    // --- actions ---
    ActionList1->addActions({aLevonasJogcim, aUtalasTipus, aCelJogiSzemely, aCelUgyfel});
    const auto gomb = [this](QAction *a, QToolButton *button, void (TfrmLevonas::*run)()) {
        // Copied before setDefaultAction, because a tool button takes its tooltip from its default
        // action and would lose the one set in the form.
        a->setToolTip(button->toolTip());
        button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    gomb(aLevonasJogcim, btnLevonasJogcim, &TfrmLevonas::LevonasJogcimExecute);
    gomb(aUtalasTipus, btnUtalasTipus, &TfrmLevonas::UtalasTipusExecute);
    gomb(aCelJogiSzemely, btnCelJogiSzemely, &TfrmLevonas::CelJogiSzemelyExecute);
    gomb(aCelUgyfel, btnCelUgyfel, &TfrmLevonas::CelUgyfelExecute);
    for (QAction *a : {aLevonasJogcim, aUtalasTipus})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(quDetail->isEditing()); });
    // The target pickers also need the paid-on flag. isEditing comes first, so the flag is read
    // only from a row under edit. The two Execute methods test the same pair again.
    for (QAction *a : {aCelJogiSzemely, aCelUgyfel})
        ActionList1->setOnUpdate(a, [this](QAction *act) {
            act->setEnabled(quDetail->isEditing() && mezo("LevonasUtalasa")->asBoolean());
        });
}

void TfrmLevonas::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    // The base clears the detail's key on creation.
    SetDetailTableIDName(QStringLiteral("LevonasID"));
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDeleteDetail(true);
    SetCanDetailDropDownInBrowseMode(false);
    // The side lists open before the deductions: cimOf gives an empty address for a closed list,
    // and the lookup boxes need their rows to show names.
    for (Dataset *list : {qBontasJogcime, qJogiSzemely, qUgyfel, qUtalasTipus})
        openList(list);
    RefreshMasterAndDetail();
    // Called directly as well, so the target boxes are closed even when the deductions did not
    // open or the grant has none.
    celokKiirasa();
    mertekValtozas();
}

Field *TfrmLevonas::mezo(const char *name) const
{
    return quDetail->fieldByName(QString::fromLatin1(name));
}

// Serves the first opening and the reread after a picker. The list does not say which box shows
// it, so all four boxes are refreshed.
void TfrmLevonas::openList(Dataset *list)
{
    ListaUjraolvasas(*this, list);
    for (DBLookupComboBox *box : {luLevonasJogcim, luUtalasTipus, luCelJogiSzemely, luCelUgyfel})
        box->refreshList();
}

// Reads the address from the found row by its index, not from the list's current row. A missing
// id, a closed list or an id not in the list gives an empty text; both target lists need a "Cim"
// column.
QString TfrmLevonas::cimOf(Dataset *list, const char *key, const QVariant &id) const
{
    if (!van(id) || !list->isActive())
        return {};
    const int row = list->findRow(QString::fromLatin1(key), id);
    return row < 0 ? QString() : list->fieldByName(QStringLiteral("Cim"))->valueAt(row).toString();
}

// ---------------------------------------------------------------------------
// The deduction's controls

void TfrmLevonas::mertekValtozas()
{
    // Text signals can arrive while the list is closed, when there is no record to lock fields
    // for.
    if (!quDetail->isActive())
        return;
    // Works on the texts in the controls, so it reacts at each keystroke, before the fields
    // change. The amount wins: with 5000 and 10 both given, osszeg is true and szazalek false, so
    // the percentage closes and the amount stays open. Emptying the amount then turns this round.
    const bool osszeg = LevonasJogcimService::Megadott(edOsszeg->text());
    const bool szazalek = !osszeg && LevonasJogcimService::Megadott(edSzazalek->text());
    LevonasMertekLezar(edSzazalek, osszeg, quDetail, "Szazalek");
    LevonasMertekLezar(edOsszeg, szazalek, quDetail, "Osszeg");
}

void TfrmLevonas::jogiSzemelyValtozas()
{
    const bool utal = mezo("LevonasUtalasa")->asBoolean();
    const QVariant jogi = mezo("CelJogiSzemelyID")->value();
    const QVariant ugyfel = mezo("CelUgyfelID")->value();
    // One result drives the box, its label and the address below. The client's box gets its own
    // rule, computed from the same three values.
    const bool nyitott = LevonasService::JogiSzemelyNyitott(utal, jogi, ugyfel);
    nyitas(luCelJogiSzemely, nyitott);
    nyitas(luCelUgyfel, LevonasService::UgyfelNyitott(utal, jogi, ugyfel));
    lbCelJogiSzemely->setEnabled(nyitott);
    // Writes the address only for an open box with a target; otherwise the label keeps its text.
    // That is why celokKiirasa clears it before calling here.
    if (nyitott && van(jogi))
        lbCim->setText(cimOf(qJogiSzemely, "JogiSzemelyID", jogi));
}

void TfrmLevonas::ugyfelValtozas()
{
    const bool utal = mezo("LevonasUtalasa")->asBoolean();
    const QVariant jogi = mezo("CelJogiSzemelyID")->value();
    const QVariant ugyfel = mezo("CelUgyfelID")->value();
    // The legal person's rule with the roles exchanged.
    const bool nyitott = LevonasService::JogiSzemelyNyitott(utal, ugyfel, jogi);
    nyitas(luCelUgyfel, nyitott);
    nyitas(luCelJogiSzemely, LevonasService::UgyfelNyitott(utal, ugyfel, jogi));
    lbCelUgyfel->setEnabled(nyitott);
    // The address label is shared with the legal person, so the last of the two methods to find a
    // target sets it.
    if (nyitott && van(ugyfel))
        lbCim->setText(cimOf(qUgyfel, "SzeUgyfelID", ugyfel));
}

void TfrmLevonas::celokKiirasa()
{
    // Cleared first, since the two methods below write the label only when they find a target.
    // Without this, the address of the previous deduction would remain.
    lbCim->clear();
    if (!quDetail->isActive() || quDetail->isEmpty()) {
        nyitas(luCelJogiSzemely, false);
        nyitas(luCelUgyfel, false);
        return;
    }
    // Both methods set both boxes, so the order counts: the legal person's rule runs last and its
    // result stands.
    ugyfelValtozas();
    jogiSzemelyValtozas();
}

void TfrmLevonas::jogcimValasztas()
{
    const QVariant id = mezo("LevonasJogcimID")->value();
    // No title, or one the list doesn't hold, leaves the deduction as it was.
    const int row = van(id) ? qBontasJogcime->findRow(QStringLiteral("LevonasJogcimID"), id) : -1;
    if (row < 0)
        return;
    const auto jogcim = [&](const char *name) { return qBontasJogcime->fieldByName(QString::fromLatin1(name))->valueAt(row); };
    const QVariant osszeg = jogcim("Osszeg");
    const QVariant szazalek = jogcim("Szazalek");
    // A value the title lacks is cleared, not kept. Going from a title with 10 percent to one with
    // an amount of 5000 sets the amount to 5000 and empties the percentage, so nothing of the
    // earlier title is left in either.
    if (van(osszeg))
        mezo("Osszeg")->setValue(osszeg);
    else
        mezo("Osszeg")->clear();
    if (van(szazalek))
        mezo("Szazalek")->setValue(szazalek);
    else
        mezo("Szazalek")->clear();
    const QVariant cel = jogcim("CelJogiSzemelyID");
    // A title without a legal person leaves the target alone. With one, the rule method is called
    // by hand, because ListDataChange ignores the write while m_kitolt is set.
    if (van(cel)) {
        mezo("CelJogiSzemelyID")->setValue(cel);
        jogiSzemelyValtozas();
        // Comes after the rule on purpose: it replaces the rule's answer for this box, which stays
        // open as long as the row is being edited.
        nyitas(luCelJogiSzemely, quDetail->isEditing());
    }
    mertekValtozas();
}

// ---------------------------------------------------------------------------
// The lists' events

void TfrmLevonas::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterOpen(pane);
    // The handlers are shared by both lists; the deduction's controls follow the detail list only.
    if (&pane == detailPane()) {
        celokKiirasa();
        mertekValtozas();
    }
}

void TfrmLevonas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == detailPane()) {
        celokKiirasa();
        mertekValtozas();
    }
}

void TfrmLevonas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane != detailPane())
        return;
    // The stored flag shows; it is never changed here.
    cbLevonasUtalasa->setEnabled(false);
    mertekValtozas();
    // The four picker actions depend on whether the row is being edited, so they are refreshed at
    // each change of state.
    UpdateActions();
}

void TfrmLevonas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimra::ListDataChange(pane, field);
    // Skips changes that name no single field, rows not being edited, and writes made by the
    // handlers themselves. Without the m_kitolt test, the legal person set by jogcimValasztas
    // would start this method again inside itself.
    if (&pane != detailPane() || !field || m_kitolt || !quDetail->isEditing())
        return;
    const QString n = field->fieldName();
    m_kitolt = true;
    try {
        // The flag is put back on the error path too; left set, it would make the window ignore
        // every later change of title or target.
        if (n == QLatin1String("LevonasJogcimID"))
            jogcimValasztas();
        else if (n == QLatin1String("CelJogiSzemelyID"))
            jogiSzemelyValtozas();
        else if (n == QLatin1String("CelUgyfelID"))
            ugyfelValtozas();
    } catch (...) {
        m_kitolt = false;
        throw;
    }
    m_kitolt = false;
}

void TfrmLevonas::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    // The transfer type of this window's last save, else the one the list stands on.
    Field *tipus = mezo("PugyUtalasTipusID");
    QVariant lista;
    if (qUtalasTipus->isActive() && !qUtalasTipus->isEmpty())
        lista = qUtalasTipus->fieldByName(QStringLiteral("PugyUtalasTipusID"))->value();
    // Called with true to read the remembered value, with the list's current row as the fallback;
    // ListAfterPost calls it with false to store one. If neither gives a value, the field stays
    // empty.
    const QVariant emlekezett = SerializeField(tipus, lista, true);
    if (van(emlekezett))
        tipus->setValue(emlekezett);
    // Holds today's date at midnight, although the grid shows just the year and the month.
    mezo("LevonasKezdete")->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    mezo("Szazalek")->setValue(0);
    mezo("Osszeg")->setAsCurrency(Currency());
    mezo("LevonasUtalasa")->setAsBoolean(false);
    // Ties the new row to the selected grant; ListBeforePost writes it again from the master row
    // at the time of the save.
    mezo("FelvetelID")->setValue(quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
}

// ---------------------------------------------------------------------------
// The save

bool TfrmLevonas::levonasEllenorzes()
{
    // Texts no number field takes.
    for (DBEdit *e : {edOsszeg, edSzazalek}) {
        // Tested on the raw text, before updateDataControls hands it to the fields. The message
        // names the field by its label, and the focus goes to the faulty edit.
        if (!LevonasService::Szam(e->text())) {
            Field *f = e == edOsszeg ? mezo("Osszeg") : mezo("Szazalek");
            ShowErrorMessage(Ervenytelen.arg(f->displayLabel()));
            e->setFocus();
            return false;
        }
    }
    // Moves what is still in the controls into the fields. All checks below read the fields, so
    // without it they would judge the values before the last typing.
    updateDataControls(quDetail);
    // 1. The targets are required while the deduction is paid on and neither is set.
    const bool kotelezo = LevonasService::CelKotelezo(mezo("LevonasUtalasa")->asBoolean(),
                                                      mezo("CelJogiSzemelyID")->value(), mezo("CelUgyfelID")->value());
    // Set both ways at each check, so a demand from an earlier attempt is lifted once a target is
    // chosen. IsEmptyFields must follow, as it is the step that acts on these marks.
    mezo("CelJogiSzemelyID")->setRequired(kotelezo);
    mezo("CelUgyfelID")->setRequired(kotelezo);
    if (IsEmptyFields(quDetail))
        return false;
    // 3. The period against the grant's dates.
    const auto datum = [](const Field *f) { return f->isNull() ? QDate() : f->asDateTime().date(); };
    // A null date is passed on as an invalid QDate, so the service can tell an open end from a
    // real day.
    LevonasService::Idoszak i;
    i.megallapitas = datum(quMaster->fieldByName(QStringLiteral("FelvetelDatuma")));
    i.megszunes = datum(quMaster->fieldByName(QStringLiteral("MegszunesDatuma")));
    i.kezdete = datum(mezo("LevonasKezdete"));
    i.vege = datum(mezo("LevonasVege"));
    if (const QString hiba = LevonasService::IdoszakHiba(i); !hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        return false;
    }
    QVariant osszeg = mezo("Osszeg")->value();
    QVariant szazalek = mezo("Szazalek")->value();
    // Works on local copies, because the service may alter the two values. Here only the message
    // counts; ListBeforePost calls it again and stores the result.
    if (const QString hiba = LevonasService::OsszegVagySzazalek(osszeg, szazalek); !hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        return false;
    }
    return true;
}

void TfrmLevonas::executeDataSetAction(QAction *action)
{
    // Only the save of a deduction under edit is taken aside; other actions go straight to the
    // base.
    if (action == aPostDetailDS && quDetail->isActive() && quDetail->isEditing()) {
        try {
            // The check has already shown its message. Returning here leaves the row in edit, with
            // what the clerk typed.
            if (!levonasEllenorzes())
                return;
        } catch (const DatasetError &e) {
            // Moving the texts into the fields can itself fail; the error is shown and the save is
            // not started.
            ShowErrorMessage(e.message());
            return;
        }
        // Tells ListBeforePost that the checks have passed, so their messages don't come twice for
        // one save.
        m_checked = true;
        try {
            TfrmBaseMasterDetailZimra::executeDataSetAction(action);
        } catch (...) {
            m_checked = false;
            throw;
        }
        // ListBeforePost normally takes the flag, but the base may return or throw before reaching
        // it. A flag left set would let the next post through unchecked.
        m_checked = false;
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

void TfrmLevonas::ListBeforePost(ListPane &pane)
{
    if (&pane == detailPane()) {
        // A post that came another way runs the checks now.
        const bool checked = m_checked;
        // Taken and cleared in one go, so a pass is good for a single post.
        m_checked = false;
        if (!checked && !levonasEllenorzes())
            Abort();
    }
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // 2. The grant.
    mezo("FelvetelID")->setValue(quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
    // Read again after the base handler, so the values put in order are the ones about to be
    // written.
    QVariant osszeg = mezo("Osszeg")->value();
    QVariant szazalek = mezo("Szazalek")->value();
    // The message is ignored, since the check has already passed. The call is made for what it
    // does to the two variables, which are then written back.
    LevonasService::OsszegVagySzazalek(osszeg, szazalek);
    // Makes ListDataChange pass over the two writes that follow.
    m_kitolt = true;
    mezo("Osszeg")->setValue(osszeg);
    mezo("Szazalek")->setValue(szazalek);
    m_kitolt = false;
}

void TfrmLevonas::ListAfterPost(ListPane &pane)
{
    if (&pane == detailPane()) {
        // The transfer type the next new deduction starts with.
        SerializeField(mezo("PugyUtalasTipusID"), QVariant(), false);
        // Flushes the settings at once, so the remembered type does not wait for the window to
        // close; with no settings store there is nothing to flush.
        if (SettingsKey *ri = RegIniFile())
            ri->sync();
    }
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
}

// ---------------------------------------------------------------------------
// The pickers

void TfrmLevonas::LevonasJogcimExecute()
{
    if (!quDetail->isEditing())
        return;
    const QVariant jogcim = mezo("LevonasJogcimID")->value();
    // Looks up the group of the present title to hand to the picker. With no title yet, or one not
    // in the list, the group is passed empty.
    const int row = van(jogcim) ? qBontasJogcime->findRow(QStringLiteral("LevonasJogcimID"), jogcim) : -1;
    const QVariant csoport =
        row < 0 ? QVariant() : qBontasJogcime->fieldByName(QStringLiteral("LevonasCsoportID"))->valueAt(row);
    ShowLevonasJogcimFieldDlg(this, UserID(), csoport, mezo("LevonasJogcimID"));
    // Reread whatever the clerk did, as the dialog's outcome is not examined here.
    openList(qBontasJogcime);
}

void TfrmLevonas::UtalasTipusExecute()
{
    if (!quDetail->isEditing())
        return;
    PickUtalasTipusForField(this, UserID(), QStringLiteral("PugyUtalasTipusID"), mezo("PugyUtalasTipusID"));
    // Also reread without asking for the outcome, so the box shows the current transfer types.
    openList(qUtalasTipus);
}

void TfrmLevonas::CelJogiSzemelyExecute()
{
    // The action has the same condition, but this method is public and can be called without it.
    if (!quDetail->isEditing() || !mezo("LevonasUtalasa")->asBoolean())
        return;
    QVariant value = mezo("CelJogiSzemelyID")->value();
    const int result = ShowJogiSzemelyekDlg(this, UserID(), value);
    // Reread before the field is set: the write leads through ListDataChange to
    // jogiSzemelyValtozas, which looks up the address in this list. A person entered in the dialog
    // would otherwise have none.
    openList(qJogiSzemely);
    // The edit state is tested again, because it may have ended while the dialog was open.
    if (result == IDOK && quDetail->isEditing()) {
        mezo("CelJogiSzemelyID")->setValue(value);
        // A deduction has one target, so the chosen legal person drives out the client. The
        // clearing passes through ListDataChange too, and the boxes end up matching both fields.
        mezo("CelUgyfelID")->clear();
    }
}

void TfrmLevonas::CelUgyfelExecute()
{
    if (!quDetail->isEditing() || !mezo("LevonasUtalasa")->asBoolean())
        return;
    QVariant value = mezo("CelUgyfelID")->value();
    // The dialog changes the local value; the field gets it only after OK.
    const int result = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, 0, 0, true);
    // The same order as for the legal person: reread first, so ugyfelValtozas finds the address of
    // the chosen client.
    openList(qUgyfel);
    if (result == IDOK && quDetail->isEditing()) {
        mezo("CelUgyfelID")->setValue(value);
        // The mirror of the other picker: a client drives out the legal person.
        mezo("CelJogiSzemelyID")->clear();
    }
}

// ---------------------------------------------------------------------------

TfrmLevonas *ShowLevonasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLevonas>(pOwner, nUser, bOneFrm);
}
