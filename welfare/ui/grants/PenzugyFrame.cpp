/*
 * Edits a grant's payment items in a temporary table and exchanges them with the database through
 * a move routine. OpenEx has to run first: it declares the fields, creates the table, opens the
 * lookups and ties the frame to the grant list. From then on FelvetelKovetes calls back into
 * mozgat, which runs the routine for a grant and reads the rows again. The current row's paid
 * state decides what the user may do, so akciok is run again after an open, a scroll, a state
 * change and a move. Amounts calculated by the grant window enter through AddRow.
 */
#include "welfare/ui/grants/PenzugyFrame.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/Idoszak.h"
#include "common/ui/lists/InputOsszeg.h"
#include "database/Routines.h"
#include "welfare/ui/grants/FelvetelKovetes.h"
#include "welfare/ui/grants/KifizList.h"
#include "welfare/model/grants/PenzugyService.h"
#include "welfare/model/payments/PenzugyRoutines.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowStyleDelegate.h"
#include "platform/ui/WindowHost.h"
#include "ui_PenzugyFrame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

const QString TranzakcioCim = QStringLiteral("Tranzakció");
// This text and the next are also the key names of the two colours in the settings; changing one
// loses the colour stored under it.
const QString NincsFizetveNev = QStringLiteral("Nincs fizetve");
const QString FizetveNev = QStringLiteral("Fizetve");
// Colours as the settings keep them: red in the low byte, blue in the third.
constexpr int NincsFizetveAlap = 8388608; // navy
// 255 fills only the low byte, giving red 255. The 8388608 above is 128 * 65536, so blue 128 with
// no red or green.
constexpr int FizetveAlap = 255; // red

// Turns the stored letter into the text shown in the grid. The field keeps the letter, which the
// rest of the frame compares with; an unknown or empty value is shown as it is.
QString pfFizetveSzoveg(const QString &v)
{
    if (v == QLatin1String("N"))
        return QStringLiteral("Nincs fizetve");
    if (v == QLatin1String("R"))
        return QStringLiteral("Részben fizetve");
    if (v == QLatin1String("F"))
        return QStringLiteral("Fizetve");
    return v;
}

} // namespace

TframePenzugy::TframePenzugy(QWidget *parent)
    : TframeBase(parent)
{
    setObjectName(QStringLiteral("framePenzugy"));
    createDesign();
    // The tracker gets a function instead of a finished routine, so that each call to move reads
    // the table name and the one-year switch as they are at that moment.
    m_kovetes = new FelvetelKovetes(this, [this](const QVariant &felvetelID) { return move(felvetelID); });
    FelvetelKovetes::Horgok h;
    h.mozgat = [this](const QVariant &felvetelID, int nState, bool bOpen) { return mozgat(felvetelID, nState, bOpen); };
    h.allapotUtan = [this] { akciok(); };
    h.tarolasUtanNyit = true;
    // std:: is needed here, as an unqualified move would find the frame's own method.
    m_kovetes->SetHorgok(std::move(h));
}

void TframePenzugy::createDesign()
{
    qPenznem = tmptablaframe::PenznemLista(this);
    qTranzakcio = new Dataset(this);
    qTranzakcio->setObjectName(QStringLiteral("qTranzakcio"));

    Ui::TframePenzugy::setupUi(plFrPanel1);
    edUtalasOsszeg->setDataSource(dsFrTable);
    edUtalasOsszeg->setDataField(QStringLiteral("UtalasOsszeg"));

    connect(aUtolsoEv, &QAction::triggered, this, [this] {
        btnUtolsoEv->setChecked(aUtolsoEv->isChecked());
        // The rows are loaded again because the switch is an argument of the move routine, not a
        // filter on the rows already in the table.
        m_kovetes->Betolt(felvetel(), true);
    });
    btnUtolsoEv->setCheckable(true);
    btnUtolsoEv->setChecked(true);
    btnUtolsoEv->setAction(aUtolsoEv);
    connect(aVisszafizetendo, &QAction::triggered, this, [this] { Visszafizetendo(); });
    connect(aTranzakcio, &QAction::triggered, this, [this] { TranzakcioLekerdezes(); });
    btnTranzakcio->setAction(aTranzakcio);
    connect(aKifizetesek, &QAction::triggered, this, [this] { KifizetesekListazasa(); });
    btnKifizetesek->setAction(aKifizetesek);
    pumGrid->addSeparator();
    pumGrid->addAction(aVisszafizetendo);
    pumGrid->addAction(aTranzakcio);
    // The menu shares its actions with the frame, so their enabled state is worked out again just
    // before it appears.
    connect(pumGrid, &QMenu::aboutToShow, this, [this] { akciok(); });

    // Rows come only from AddRow.
    SetCanFrameinsert(false);
    FrDSInsert->setEnabled(false);
    // Rows in the colour of their paid state, individual amounts bold, the current cell in white on
    // its text colour.
    dbgFrGrid1->setItemDelegate(new RowStyleDelegate(this, [this](QStyleOptionViewItem *o, const QModelIndex &index) {
        const QColor szin = SorSzin(index.row());
        o->font.setBold(SorFelkover(index.row()));
        o->palette.setColor(QPalette::Text, szin);
        o->palette.setColor(QPalette::Highlight, szin);
        o->palette.setColor(QPalette::HighlightedText, Qt::white);
    }));

    tbFrTable->onNewRecord = [this](Dataset &) { newRecord(); };
    // The handler already present is kept and called first; assigning a new one alone would drop
    // it.
    const Dataset::Event editBase = tbFrTable->afterEdit;
    tbFrTable->afterEdit = [this, editBase](Dataset &ds) {
        if (editBase)
            editBase(ds);
        afterEdit();
    };
    // Refuses the edit before it starts unless the current row's state is N. A partly paid row (R)
    // is refused like a fully paid one.
    tbFrTable->beforeEdit = [this](Dataset &) {
        if (!fizetetlen())
            Abort();
    };
}

void TframePenzugy::declareFields()
{
    // OpenEx may run more than once on the same frame; a second pass would add each field again.
    if (tbFrTable->fieldCount() > 0)
        return;
    // Adds a hidden field and returns it, so that a label or the required flag can be chained on.
    auto rejtett = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return tbFrTable->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    tbFrTable->addField(QStringLiteral("TempID"), FieldKind::Integer)
        .setAutoIncrement(true)
        .setReadOnly(true)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setVisible(false);
    rejtett("PugyID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Pézügyazonosító"));
    tbFrTable->addField(QStringLiteral("EsedekesDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Esedékesség"))
        .setDisplayFormat(QStringLiteral("yyyy. MM."))
        .setRequired(true);
    // The display format groups the thousands, the edit format does not, so the amount being typed
    // has no separators in it.
    tbFrTable->addField(QStringLiteral("UtalasOsszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Bruttó összeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"))
        .setRequired(true);
    tbFrTable
        ->addLookupField(QStringLiteral("luPenznem"), FieldKind::String, qPenznem, QStringLiteral("UtalasPenznemID"),
                         QStringLiteral("PenznemID"), QStringLiteral("RovidNev"), 6)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setVisible(false);
    tbFrTable->addField(QStringLiteral("Fizetve"), FieldKind::String, 1)
        .setDisplayLabel(QStringLiteral("Teljesítés"))
        .setOnGetText([](const Field &, const QVariant &v) { return pfFizetveSzoveg(v.toString()); });
    // Looked up by PugyID among the transactions, not by the row's own PugyUtalasTipusID. It
    // therefore tells how the item was really paid and stays empty without a matching transaction;
    // cimzett depends on that.
    tbFrTable
        ->addLookupField(QStringLiteral("luUtalasTipus"), FieldKind::String, qTranzakcio, QStringLiteral("PugyID"),
                         QStringLiteral("PugyID"), QStringLiteral("Utalas_Tipus"), 60)
        .setDisplayLabel(QStringLiteral("Utalás típus"));
    // Takes its visibility from the flag, so SetCanKiegeszitesosszege works before the fields
    // exist as well as after.
    tbFrTable->addField(QStringLiteral("Kiegeszitesosszege"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Bruttó összegből a kiegészítés  összege"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setVisible(FKiegeszitesosszege);
    rejtett("CimzettUgyfelID", FieldKind::Integer);
    rejtett("CimzettJogiSzemelyID", FieldKind::Integer);
    rejtett("CimzettTelepulesID", FieldKind::Integer);
    rejtett("CimzettUtcaID", FieldKind::Integer);
    rejtett("CimzettSzamlaSzam", FieldKind::String, 26);
    rejtett("CimzettHazszam", FieldKind::String, 20);
    rejtett("FelvetelID", FieldKind::Integer);
    // newRecord does not fill this required field; InsertRow sets it from its nPenznemID argument.
    rejtett("UtalasPenznemID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Pénznem"));
    rejtett("PugyUtalasTipusID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Utalás típus"));
    rejtett("Kozlemeny1", FieldKind::String, 70);
    rejtett("Kozlemeny2", FieldKind::String, 70);
    rejtett("Kozlemeny3", FieldKind::String, 70);
    rejtett("Megjegyzes", FieldKind::String, 500);
    rejtett("Torolve", FieldKind::Boolean);
    rejtett("EgyediOsszeg", FieldKind::Boolean).setDisplayLabel(QStringLiteral("Egyedi összeg"));
    rejtett("visszafizetendo", FieldKind::Integer);
    rejtett("Kiegeszites", FieldKind::Integer);
}

void TframePenzugy::OpenEx(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection,
                           const QString &szTmpTableName)
{
    // The table and both lookups must use the same connection, as the temporary table belongs to
    // it. Without a data module the connection names stay as they are.
    if (DataModule1) {
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
        qPenznem->setConnectionName(TDataModule1::adbOmniraName);
        qTranzakcio->setConnectionName(TDataModule1::adbOmniraName);
    }
    m_nModul = programIdentity().ProgramType;
    declareFields();
    SetTableName(QStringLiteral("#") + (szTmpTableName.isEmpty() ? QStringLiteral("PenzugyTmp") : szTmpTableName));
    CreateTable(nullptr);
    qTranzakcio->setSql(PenzugyService::UtalasTipusSql(tbFrTable->database()));
    // No grant is known yet, so the query opens with 0 just to make the lookup available; mozgat
    // reopens it with the real grant.
    qTranzakcio->setParam(QStringLiteral("FELVETELID"), 0);
    qPenznem->open();
    qTranzakcio->open();
    // SerializeRegIniFile takes its section from m_szSection, so both members are set before the
    // settings are read.
    m_riName = riName;
    m_szSection = szSection;
    OpenRegIniFile(true);
    TframeBase::Open(nUserID, dsMaster);
    // Forgets the amount remembered by an edit before this opening, so it cannot be compared with
    // a row of the new one.
    m_vUtalasOsszegTmp = QVariant();
    if (dsMaster)
        m_kovetes->Kapcsol(dsMaster);
    SetColumnsAutoSort(true);
    SetSortIndex(-1);
    RefreshSort();
    akciok();
}

void TframePenzugy::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TframeBase::SerializeRegIniFile(riName, bRead);
    // Without a section name the colours are kept under "Settings". A colour missing there is read
    // as navy for unpaid and red for paid.
    const QString section = m_szSection.isEmpty() ? QStringLiteral("Settings") : m_szSection;
    if (bRead) {
        m_clNonePaid = colorFromTColor(riName.readInteger(section, NincsFizetveNev, NincsFizetveAlap));
        m_clPaid = colorFromTColor(riName.readInteger(section, FizetveNev, FizetveAlap));
    } else {
        riName.writeInteger(section, NincsFizetveNev, colorToTColor(m_clNonePaid));
        riName.writeInteger(section, FizetveNev, colorToTColor(m_clPaid));
    }
}

void TframePenzugy::Close()
{
    qPenznem->close();
    qTranzakcio->close();
    TframeBase::Close();
    m_kovetes->Close();
}

QVariant TframePenzugy::mester(const char *name) const
{
    return tmptablaframe::MesterErtek(m_dsMaster, name);
}

QVariant TframePenzugy::felvetel() const
{
    return tmptablaframe::Felvetel(m_dsMaster);
}

TMoveProcedure TframePenzugy::move(const QVariant &felvetelID) const
{
    TMoveProcedure sp;
    // The table name, the grant and the switch are captured by value, so later changes in the
    // frame do not reach a routine already built. The state is only given when it is run.
    sp.Procedure = [table = TableName(), felvetelID, utolsoEv = aUtolsoEv->isChecked()](const QSqlDatabase &db,
                                                                                       int nState) {
        return PenzugyMove::Mozgatas(db, table, felvetelID, utolsoEv, nState);
    };
    return sp;
}

// The move routine with the state; after a store, the changes left out because an item was paid
// meanwhile are told.
void TframePenzugy::HalasztottUzenet()
{
    // The member is emptied before the box opens, so a call made while the box is up does not show
    // the same text again.
    const QString uzenet = m_halasztott;
    m_halasztott.clear();
    if (!uzenet.isEmpty())
        ShowWarningMessage(uzenet);
}

int TframePenzugy::mozgat(const QVariant &felvetelID, int nState, bool bOpen)
{
    // Runs one move for the grant: reopens the transaction lookup, drops an open edit, calls the
    // routine, reports the outcome and, with bOpen, reads the rows again. The result is the
    // routine's code, 0 meaning success; the refresh is done after a failed move too.
    qTranzakcio->close();
    qTranzakcio->setParam(QStringLiteral("FELVETELID"), tmptablaframe::FelvetelSzam(felvetelID));
    // A failure here costs only the payment type column, so it is reported and the move still goes
    // on.
    try {
        qTranzakcio->open();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
    const TMoveProcedure sp = move(felvetelID);
    // An unposted change is lost at this point. A caller that needs it has to call Post() first.
    if (tbFrTable->isActive() && tbFrTable->isEditing())
        tbFrTable->cancel();
    const RoutineResult r = sp.Run(tbFrTable->database(), nState);
    if (r.code != 0)
        ShowErrorMessage(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(r.code));
    else if (const int kihagyott = r.rows.value(0, QStringLiteral("Kihagyott")).toInt(); kihagyott > 0) {
        const QString uzenet = QStringLiteral("%1 tételt időközben kifizettek, ezért az nem változott.").arg(kihagyott);
        // No box waits inside the save's transaction.
        QSqlDatabase db = tbFrTable->database();
        // Inside a transaction the text is only kept, replacing an earlier one, until the grant
        // window calls HalasztottUzenet or HalasztottElvetes.
        if (Dialect::of(db).inTransaction(db))
            m_halasztott = uzenet;
        else
            ShowWarningMessage(uzenet);
    }
    if (bOpen)
        RefreshtbFrTable();
    akciok();
    return r.code;
}

int TframePenzugy::RefreshTable(int nState, bool bOpen)
{
    return m_kovetes->RefreshTable(nState, bOpen);
}

void TframePenzugy::Reload()
{
    m_kovetes->Reload();
}

// The rows posted first; the table shows what the store left.
void TframePenzugy::Store(const QVariant &felvetelID)
{
    m_kovetes->Store(felvetelID);
}

// ---------------------------------------------------------------------------
// Rows

void TframePenzugy::newRecord()
{
    // Defaults of an appended row: unpaid, not individual, not deleted, with the payee and payment
    // type of the grant. The due date, amount and currency follow from InsertRow.
    tbFrTable->fieldByName(QStringLiteral("Fizetve"))->setValue(QStringLiteral("N"));
    tbFrTable->fieldByName(QStringLiteral("EgyediOsszeg"))->setValue(false);
    tbFrTable->fieldByName(QStringLiteral("Torolve"))->setValue(false);
    tbFrTable->fieldByName(QStringLiteral("CimzettUgyfelID"))->setValue(mester("PFelvUgyfelID"));
    tbFrTable->fieldByName(QStringLiteral("CimzettJogiSzemelyID"))->setValue(mester("PFelvJogiSzemelyID"));
    tbFrTable->fieldByName(QStringLiteral("PugyUtalasTipusID"))->setValue(mester("UtalasTipusID"));
    const QVariant felv = felvetel();
    // Without a grant number the field is left unset.
    if (!felv.isNull())
        tbFrTable->fieldByName(QStringLiteral("FelvetelID"))->setValue(felv);
}

void TframePenzugy::afterEdit()
{
    // Keeps the amount as it was when the edit began; tbFrTableBeforePost compares the posted
    // amount with it.
    m_vUtalasOsszegTmp = tbFrTable->fieldByName(QStringLiteral("UtalasOsszeg"))->value();
    if (isVisible())
        edUtalasOsszeg->setFocus();
}

void TframePenzugy::tbFrTableBeforePost(Dataset &DataSet)
{
    // The payment type is read from the grant again at the post, replacing the value newRecord
    // gave when the row was appended.
    if (DataSet.state() == DatasetState::Insert)
        DataSet.fieldByName(QStringLiteral("PugyUtalasTipusID"))->setValue(mester("UtalasTipusID"));
    TframeBase::tbFrTableBeforePost(DataSet);
    Field *osszeg = DataSet.fieldByName(QStringLiteral("UtalasOsszeg"));
    // Currency() is zero, the lower limit handed to the check; a failed check stops the post.
    if (!IsValidMin(osszeg, QVariant::fromValue(Currency())))
        Abort();
    // An edit that changes the amount marks the row as individual: begun at 10000 and posted at
    // 12000 it sets EgyediOsszeg, posted at 10000 it leaves the flag alone. coerce brings the
    // remembered value to the field's type, so two Currency values are compared.
    if (!m_vUtalasOsszegTmp.isNull() && m_vUtalasOsszegTmp.isValid()
        && osszeg->asCurrency() != osszeg->coerce(m_vUtalasOsszegTmp).value<Currency>())
        DataSet.fieldByName(QStringLiteral("EgyediOsszeg"))->setValue(true);
}

void TframePenzugy::tbFrTableBeforeDelete(Dataset &DataSet)
{
    // The same rule as for editing, checked here as well so that it holds however the delete was
    // started.
    if (!fizetetlen())
        Abort();
    TframeBase::tbFrTableBeforeDelete(DataSet);
}

void TframePenzugy::tbFrTableAfterOpen(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterOpen(DataSet);
    akciok();
    cimzett();
}

void TframePenzugy::tbFrTableAfterScroll(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterScroll(DataSet);
    // Both the permitted actions and the payee panel depend on the current row, so they follow
    // each move of the cursor.
    akciok();
    cimzett();
}

void TframePenzugy::dsFrTableStateChange()
{
    TframeBase::dsFrTableStateChange();
    akciok();
}

bool TframePenzugy::fizetetlen() const
{
    // Without a current row the answer is false, which keeps editing and deleting off in an empty
    // or closed table.
    if (!tbFrTable->isActive() || tbFrTable->isEmpty())
        return false;
    return tbFrTable->fieldByName(QStringLiteral("Fizetve"))->asString() == QLatin1String("N");
}

// "Módosít" and "Töröl" on unpaid rows while the grant is edited; "Visszafizetendő" on paid ones.
void TframePenzugy::akciok()
{
    // The base sets its buttons first and the lines below narrow the result. Insert is switched
    // off again after that call, whatever it decided.
    FrDSInsertUpdate();
    FrDSInsert->setEnabled(false);
    const bool mesterSzerkeszt = m_dsMaster && m_dsMaster->isEditing();
    const bool bongesz = tbFrTable->state() == DatasetState::Browse;
    // While a row is being edited the table is not in browse state, so edit, delete and repayment
    // are all off.
    const bool sorok = bongesz && !tbFrTable->isEmpty();
    const bool nincsFizetve = sorok && fizetetlen();
    FrDSEdit->setEnabled(mesterSzerkeszt && nincsFizetve);
    FrDSDelete->setEnabled(mesterSzerkeszt && nincsFizetve);
    // Needs exactly F. A partly paid row (R) can be neither changed, deleted nor marked as
    // repayable.
    aVisszafizetendo->setEnabled(mesterSzerkeszt && sorok
                                 && tbFrTable->fieldByName(QStringLiteral("Fizetve"))->asString() == QLatin1String("F"));
    // Switching the year runs mozgat, which cancels an open edit, so the action is off while a row
    // is being edited. A closed table does not block it.
    aUtolsoEv->setEnabled(bongesz || !tbFrTable->isActive());
}

// The payee panel: the address for cash and postal payment, else the account; nothing for an
// item no transaction paid.
void TframePenzugy::cimzett()
{
    const bool vanSor = tbFrTable->isActive() && !tbFrTable->isEmpty();
    const QString tipus = vanSor ? tbFrTable->fieldByName(QStringLiteral("luUtalasTipus"))->asString() : QString();
    // Decided by the looked-up payment type, not by the Fizetve letter. With no type both label
    // pairs stay hidden; otherwise exactly one of them is shown.
    const bool fizetett = vanSor && !tipus.isEmpty();
    const bool cimes = fizetett && PenzugyService::CimesUtalas(tipus);
    lbCim->setVisible(cimes);
    lbCimErtek->setVisible(cimes);
    lbSzamlaSzam->setVisible(fizetett && !cimes);
    lbSzamlaSzamErtek->setVisible(fizetett && !cimes);
    // Cleared before the new text is fetched, so a failed address query does not leave the
    // previous row's payee on screen.
    lbCimErtek->clear();
    lbSzamlaSzamErtek->clear();
    if (cimes) {
        try {
            lbCimErtek->setText(PenzugyService::Cim(tbFrTable->database(),
                                                    tbFrTable->fieldByName(QStringLiteral("CimzettTelepulesID"))->value(),
                                                    tbFrTable->fieldByName(QStringLiteral("CimzettUtcaID"))->value(),
                                                    tbFrTable->fieldByName(QStringLiteral("CimzettHazszam"))->asString()));
        } catch (const DatasetError &e) {
            ReportDatabaseError(e.message());
        }
    } else if (fizetett) {
        lbSzamlaSzamErtek->setText(
            PenzugyService::SzamlaSzam(tbFrTable->fieldByName(QStringLiteral("CimzettSzamlaSzam"))->asString()));
    }
    lbTipp->setEnabled(vanSor && fizetetlen());
}

QColor TframePenzugy::SorSzin(int row) const
{
    // The repayable mark is tested first, so a paid row with a repayable amount is purple and not
    // in the paid colour. States other than N and F, such as R, come out black.
    const Field *vissza = tbFrTable->findField(QStringLiteral("visszafizetendo"));
    if (vissza && vissza->valueAt(row).toInt() > 0)
        return QColor(128, 0, 128);
    const QString fizetve = tbFrTable->fieldByName(QStringLiteral("Fizetve"))->valueAt(row).toString();
    if (fizetve == QLatin1String("N"))
        return m_clNonePaid;
    if (fizetve == QLatin1String("F"))
        return m_clPaid;
    return QColor(Qt::black);
}

bool TframePenzugy::SorFelkover(int row) const
{
    const Field *f = tbFrTable->findField(QStringLiteral("EgyediOsszeg"));
    return f && f->valueAt(row).toBool();
}

void TframePenzugy::AddRow(const QDate &dtEsedekesseg, Currency dOsszeg, int nPenznemID, int kieg,
                           Currency Kiegeszitesosszeg)
{
    // No row in the month means an insert and a result of 1 an update; any other result leaves the
    // month untouched. An update passes on neither the currency nor kieg, so the existing row
    // keeps its own.
    const int sorok = HasDuplicateDate(dtEsedekesseg);
    if (sorok == 0)
        InsertRow(dtEsedekesseg, dOsszeg, nPenznemID, kieg, Kiegeszitesosszeg);
    else if (sorok == 1)
        UpdateRows(dtEsedekesseg, dOsszeg, Kiegeszitesosszeg);
}

void TframePenzugy::InsertRow(const QDate &dtEsedekesseg, Currency dOsszeg, int nPenznemID, int kieg,
                              Currency Kiegeszitesosszeg)
{
    // A zero or negative amount adds nothing and raises no error.
    if (dOsszeg <= Currency())
        return;
    if (!tbFrTable->isActive())
        RefreshtbFrTable();
    // The chosen title's payment mode (its name in the lookup), else the grant's.
    const QVariant lu = mester("luFolyositas");
    // A chosen title named "Egyszeri" gives E and any other title R; only without a title is the
    // grant's own letter used. EsedekesNap then derives the due day from the month and this
    // letter.
    const QString folyositas = lu.isNull() ? mester("Folyositas").toString()
                               : lu.toString() == QLatin1String("Egyszeri") ? QStringLiteral("E")
                                                                            : QStringLiteral("R");
    const QDate nap = PenzugyService::EsedekesNap(dtEsedekesseg, folyositas);
    // append runs newRecord, so the values below are written over its defaults.
    tbFrTable->append();
    try {
        tbFrTable->fieldByName(QStringLiteral("EsedekesDatum"))->setAsDateTime(QDateTime(nap, QTime(0, 0)));
        tbFrTable->fieldByName(QStringLiteral("UtalasOsszeg"))->setAsCurrency(dOsszeg);
        tbFrTable->fieldByName(QStringLiteral("UtalasPenznemID"))->setValue(nPenznemID);
        tbFrTable->fieldByName(QStringLiteral("Kiegeszites"))->setValue(kieg);
        tbFrTable->fieldByName(QStringLiteral("Kiegeszitesosszege"))->setAsCurrency(Kiegeszitesosszeg);
        tbFrTable->post();
    } catch (...) {
        // A refused or failed post would leave the table in insert state with a half-filled row.
        // The row is cancelled if still open, and the error goes on to the caller.
        if (tbFrTable->isEditing())
            tbFrTable->cancel();
        throw;
    }
}

int TframePenzugy::UpdateRows(const QDate &dtEsedekesseg, Currency dOsszeg, Currency Kiegeszitesosszeg)
{
    if (dOsszeg <= Currency())
        return 0;
    // Writes straight to the temporary table, so tbFrTableBeforePost does not run and this frame
    // does not mark the row as individual. The dataset has to be read again to show the new
    // amount.
    const int n = PenzugyService::UpdateRows(tbFrTable->database(), TableName(), dtEsedekesseg, dOsszeg,
                                             Kiegeszitesosszeg);
    RefreshtbFrTable();
    return n;
}

int TframePenzugy::HasDuplicateDate(const QDate &dtEsedekesseg)
{
    return PenzugyService::HasDuplicateDate(tbFrTable->database(), TableName(), dtEsedekesseg);
}

Currency TframePenzugy::GetOsszeg(const QDate &dtEsedekesseg)
{
    return PenzugyService::GetOsszeg(tbFrTable->database(), TableName(), dtEsedekesseg);
}

bool TframePenzugy::DeleteMegszuntTamogatas()
{
    // Emptied at the start, so UtolsoHiba() speaks only of the latest call.
    m_hiba.clear();
    const QVariant vege = mester("MegszunesDatuma");
    // A grant without an end date has nothing to remove, which counts as success.
    if (vege.isNull() || !vege.isValid())
        return true;
    try {
        // An open row is posted first, inside the try, so a database error from the post is
        // returned the same way as one from the delete.
        Post();
        PenzugyService::DeleteMegszuntTamogatas(tbFrTable->database(), TableName(), vege.toDateTime());
    } catch (const DatasetError &e) {
        m_hiba = e.message();
        return false;
    }
    RefreshtbFrTable();
    return true;
}

void TframePenzugy::Post()
{
    if (tbFrTable->isActive() && tbFrTable->isEditing())
        tbFrTable->post();
}

void TframePenzugy::SetCanKiegeszitesosszege(bool Value)
{
    FKiegeszitesosszege = Value;
    // The field exists only after declareFields; before that the flag alone is stored.
    if (Field *f = tbFrTable->findField(QStringLiteral("Kiegeszitesosszege")))
        f->setVisible(Value);
}

// ---------------------------------------------------------------------------
// Actions

void TframePenzugy::Visszafizetendo()
{
    // The method can be called without the action, so the action's state is brought up to date and
    // used as the test for whether the current row qualifies.
    akciok();
    if (!aVisszafizetendo->isEnabled())
        return;
    // Integer division by the raw value of 1 drops the fraction: 1500.75 gives a maximum of 1500.
    const qint64 maximum =
        tbFrTable->fieldByName(QStringLiteral("UtalasOsszeg"))->asCurrency().raw() / Currency::fromInt(1).raw();
    // The dialog starts from the full amount and writes the chosen one back through the reference.
    qint64 osszeg = maximum;
    const bool ok = OsszegKeres ? OsszegKeres(osszeg, maximum)
                                : ShowInputOsszeg(QStringLiteral("A visszafizetendő összeg:"), osszeg, maximum, true);
    if (!ok || osszeg <= 0)
        return;
    // The dialog keeps to the maximum; a replaced one is held to it as well.
    osszeg = qMin(osszeg, maximum);
    try {
        PenzugyService::Visszafizetendo(tbFrTable->database(), mester("FelvetelID"),
                                        tbFrTable->fieldByName(QStringLiteral("PugyID"))->value(),
                                        tbFrTable->fieldByName(QStringLiteral("EsedekesDatum"))->asDateTime().date(),
                                        osszeg);
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
}

void TframePenzugy::TranzakcioLekerdezes()
{
    // The query needs the PugyID of a current row, so an empty or closed table gets a message
    // instead.
    if (!tbFrTable->isActive() || tbFrTable->isEmpty()) {
        ShowMessageBox(QStringLiteral("Nincs kiválasztott tétel."), TranzakcioCim, MB_ICONASTERISK, MB_OK);
        return;
    }
    try {
        const auto sorok =
            PenzugyService::Tranzakciok(tbFrTable->database(), tbFrTable->fieldByName(QStringLiteral("PugyID"))->value());
        ShowMessageBox(PenzugyService::TranzakcioUzenet(sorok), TranzakcioCim, MB_ICONASTERISK, MB_OK);
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
}

void TframePenzugy::KifizetesekListazasa()
{
    QDate tol, ig;
    bool ok = false;
    if (IdoszakKeres) {
        ok = IdoszakKeres(tol, ig);
    } else {
        TFIdoszak dlg(window(), QStringLiteral("Esedékesség időszaka:"));
        ok = dlg.exec() == QDialog::Accepted;
        // The dates are read even after a cancel, but ok stops the method before they are used.
        tol = dlg.GetFrom();
        ig = dlg.GetTo();
    }
    if (!ok)
        return;
    // Taken from the grant list, not from the payment row, so the listing also works when the
    // table has no rows.
    const QVariant ugyfel = mester("UgyfelID");
    try {
        if (KifizetesekMutat)
            KifizetesekMutat(window(), ugyfel, tol, ig);
        else
            ShowKifizList(window(), ugyfel, tol, ig);
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
}
