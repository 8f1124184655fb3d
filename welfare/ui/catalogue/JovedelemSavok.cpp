/*
 * Edits the income bands of one benefit kind as a register list with an edit page. RegisterCreate
 * loads the kinds and the pension minimum, and Levalogatas makes the chosen kind current, loads
 * its legal titles and refreshes the list. The current kind in m_ellatas is shared by inserting,
 * copying and posting, so no band can be added before a kind is chosen. Limits and base amounts
 * may be given as percentages of the pension minimum; they are calculated on a button press and
 * again before a post, which also rejects overlapping bands.
 */
#include "welfare/ui/catalogue/JovedelemSavok.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBControls.h"
#include "ui_JovedelemSavok.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QTimer>

namespace {

const char *const JovSavPenzMezok[] = {"JovSavMin", "JovSavSzazalekMin", "JovSavMax", "JovSavSzazalekMax",
                                       "Osszeg",    "OsszegSzazalek"};

// Keeps an empty amount apart from zero: a null or absent field gives nullopt, while a stored 0
// gives 0.
std::optional<Currency> jovSavPenz(const Field *f)
{
    if (!f || f->isNull())
        return std::nullopt;
    return f->asCurrency();
}

// The reverse of jovSavPenz: nullopt makes the field null instead of writing 0.
void jovSavPenzBe(Field *f, const std::optional<Currency> &c)
{
    if (c)
        f->setAsCurrency(*c);
    else
        f->clear();
}

// Rebuilds an in-memory ID and name list from scratch. The title list goes through here again for
// each chosen kind, so the old field definitions are dropped before the same two are added.
void jovSavLista(Dataset &list, const QList<QPair<int, QString>> &rows)
{
    list.close();
    list.clearFields();
    list.addField(QStringLiteral("ID"), FieldKind::Integer);
    list.addField(QStringLiteral("NEV"), FieldKind::String, 100);
    list.createDataSet();
    list.emptyDataSet();
    for (const auto &[id, name] : rows)
        TDataModule1::InsClientDataSet(list, {id, name});
    list.first();
}

// Only the value 1 means income per consumption unit; every other value is shown as income per
// head.
QString jovSavSzamolasAlapja(int jovSzamolas)
{
    return jovSzamolas == 1 ? QStringLiteral("Egy fogy. egységre jutó jövedelem")
                            : QStringLiteral("Egy főre eső jövedelem");
}

} // namespace

// Builds the register's SQL and columns. The condition names are not joined from a table but
// written into a CASE expression, so an ID 3 named X adds WHEN 3 THEN 'X'. A band whose condition
// is null or not in the list gets a null name.
RegisterDescription TfJovedelemSavok::Description()
{
    // The extra condition's name from the program's fixed list.
    QString feltetelNev = QStringLiteral("CASE S.PlusFeltetel");
    for (const auto &[id, nev] : jovSavPlusFeltetelek(programIdentity().ProgramType))
        feltetelNev
            += QStringLiteral(" WHEN %1 THEN %2").arg(id).arg(Dialect::of(TDataModule1::adbOmniraName).quote(nev));
    feltetelNev += QStringLiteral(" END");
    const auto penz = [](const char *name, const char *label, bool required = false) {
        return RegisterColumn{.name = name,
                              .kind = FieldKind::Currency,
                              .label = QString::fromUtf8(label),
                              .origin = QStringLiteral("S.") + QString::fromLatin1(name),
                              .required = required,
                              .displayFormat = QStringLiteral("#,##0.####")};
    };
    const auto bit = [](const char *name, const char *label) {
        return RegisterColumn{.name = name,
                              .kind = FieldKind::Boolean,
                              .label = QString::fromUtf8(label),
                              .origin = QStringLiteral("S.") + QString::fromLatin1(name)};
    };
    // Hidden key columns still have to be in the dataset, because the form and its lookups read
    // and write them by name.
    const auto rejtett = [](const char *name) {
        return RegisterColumn{.name = name,
                              .kind = FieldKind::Integer,
                              .origin = QStringLiteral("S.") + QString::fromLatin1(name),
                              .visible = false};
    };
    // The outer join keeps bands that have no legal title. The joined title and the CASE name are
    // read-only, as they are not columns of the band table; the lookups change the IDs behind
    // them. The CASE text serves both in the SELECT and as the column's origin, so the two must
    // stay the same.
    RegisterDescription s{
        .name = "fJovedelemSavok",
        .caption = QStringLiteral("Jövedelem sávok"),
        .table = QStringLiteral("TTEgyfoJovSavok"),
        .listSql = QStringList{QStringLiteral("SELECT S.ID, S.EllformaID, S.JovSavMin, S.JovSavSzazalekMin,"
                                              " S.JovSavMinPlus1, S.JovSavMax,"),
                               QStringLiteral(" S.JovSavSzazalekMax, S.JovSavMaxMinus1, S.Osszeg, S.OsszegSzazalek,"
                                              " S.JogcimOsszegSet,"),
                               QStringLiteral(" S.JogcimID, J.Jogcim, S.PlusFeltetel, ") + feltetelNev
                                   + QStringLiteral(" AS PlusFeltetelNev"),
                               QStringLiteral("FROM TTEgyfoJovSavok S"),
                               QStringLiteral(" LEFT OUTER JOIN EllJogcim J ON J.JogcimID = S.JogcimID"),
                               QStringLiteral("WHERE S.EllformaID = :EllformaID")}
                       .join(QLatin1Char('\n')),
        .columns = {{.name = "ID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("S.ID"),
                     .visible = false,
                     .autoIncrement = true},
                    rejtett("EllformaID"),
                    penz("JovSavMin", "Jöv. alsó határ", true),
                    penz("JovSavSzazalekMin", "ÖNym %-a"),
                    bit("JovSavMinPlus1", "+1"),
                    penz("JovSavMax", "Jöv. felső határ"),
                    penz("JovSavSzazalekMax", "ÖNym %-a"),
                    bit("JovSavMaxMinus1", "-1"),
                    penz("Osszeg", "Ellátás alapösszege"),
                    penz("OsszegSzazalek", "ÖNym %-a"),
                    bit("JogcimOsszegSet", "Jogcím összege"),
                    rejtett("JogcimID"),
                    {.name = "Jogcim",
                     .size = 80,
                     .label = QStringLiteral("Választott jogcím"),
                     .origin = QStringLiteral("J.Jogcim"),
                     .readOnly = true},
                    rejtett("PlusFeltetel"),
                    {.name = "PlusFeltetelNev",
                     .size = 60,
                     .label = QStringLiteral("Plussz feltételek"),
                     .origin = feltetelNev,
                     .readOnly = true}},
        .autoSort = false,
    };
    return s;
}

TfJovedelemSavok::TfJovedelemSavok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      ui(std::make_unique<Ui::TfJovedelemSavok>())
{
    // 0 stands for no chosen kind, the same value that ListBeforeInsert tests.
    quMaster->setParam(QStringLiteral("EllformaID"), 0);

    // The kind picker above the list, the band's fields on the edit page.
    auto *lap = new QWidget(this);
    // This widget is only a hidden host for the generated design; its header panel and data page
    // are handed over to the register right after.
    lap->setVisible(false);
    ui->setupUi(lap);
    insertIntoBox(plMasterTop, 0, ui->plFejlec);
    addPage(ui->TSAdatok, QStringLiteral("Sáv adatai"));
    qJogcim = new Dataset(this);
    qJogcim->setObjectName(QStringLiteral("qJogcim"));
    // An empty list already has its ID and NEV fields, which the lookup binding below refers to by
    // name. The rows come with the first chosen kind.
    jovSavLista(*qJogcim, {});
    qPlusFeltetel = new Dataset(this);
    qPlusFeltetel->setObjectName(QStringLiteral("qPlusFeltetel"));
    jovSavLista(*qPlusFeltetel, jovSavPlusFeltetelek(programIdentity().ProgramType));
    ui->lucbJogcim->bindLookup(new DataSource(qJogcim, this), QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
                               QStringLiteral("JogcimID"));
    ui->lucbPlusFeltetel->bindLookup(new DataSource(qPlusFeltetel, this), QStringLiteral("ID"), QStringLiteral("NEV"),
                                     dsMaster, QStringLiteral("PlusFeltetel"));

    connect(ui->btnLevalogatas, &QPushButton::clicked, this, &TfJovedelemSavok::Levalogatas);
    // QComboBox emits activated only on a user's choice, so filling or resetting the box in code
    // does not load a list.
    connect(ui->cbEllatas, &QComboBox::activated, this, [this] { Levalogatas(); });
    connect(ui->btnSzamolasMin, &QPushButton::clicked, this, &TfJovedelemSavok::SzamolasMin);
    connect(ui->btnSzamolasMax, &QPushButton::clicked, this, &TfJovedelemSavok::SzamolasMax);
    connect(ui->btnSzamolasOsszeg, &QPushButton::clicked, this, &TfJovedelemSavok::SzamolasOsszeg);
}

TfJovedelemSavok::~TfJovedelemSavok() = default;

void TfJovedelemSavok::RegisterCreate()
{
    // The bands are maintained here, not picked, so OK is taken away and the cancel action serves
    // as the close button.
    actOK->setVisible(false);
    actOK->setEnabled(false);
    actMegsem->setText(QStringLiteral("Bezárás"));
    SetMasterSort(0);
    // Bands are listed by rising lower limit.
    OrderString = QStringLiteral(" ORDER BY S.JovSavMin");
    const QSqlDatabase db = DataModule1->adbOmnira();
    // Read once when the form is set up and used for all later calculations. It may be empty,
    // which nyugdijminimum() reports when a value is needed.
    m_nyugdijminimum = KedvOsszegService(db).LegutolsoKedvOsszeg();
    m_ellatasok = JovedelemSavokService(db).Ellatasok(programIdentity().ProgramType);
    ui->cbEllatas->clear();
    // The box items and m_ellatasok must keep the same order, because Levalogatas uses the box
    // index to find the kind.
    for (const JovSavEllatas &e : m_ellatasok)
        ui->cbEllatas->addItem(e.Nev, e.EllFormaID);
    // Qt selects the first item added to an empty box; -1 removes that so the user has to choose a
    // kind.
    ui->cbEllatas->setCurrentIndex(-1);
    // Sets the buttons for the starting state. It has to follow the loading of m_ellatasok, which
    // decides whether the list button is enabled.
    quMasterStateChange(*quMaster);
    if (m_ellatasok.isEmpty()) {
        SetCanInsert(false);
        ui->cbEllatas->setEnabled(false);
        ui->btnLevalogatas->setEnabled(false);
        // The short delay lets the form's setup finish before the message box appears. With this
        // as the context object, the call is dropped if the form is destroyed first.
        QTimer::singleShot(100, this, [this] { nincsSavosEllatas(); });
    }
}

void TfJovedelemSavok::nincsSavosEllatas()
{
    ShowWarningMessage(jovSavNincsBeallitasUzenet());
}

// Makes the chosen kind current and shows its bands. m_ellatas is set first, since the title list,
// the captions and the query parameter are all taken from it.
void TfJovedelemSavok::Levalogatas()
{
    // The box can still be used during an edit, unlike the button, so this test keeps the edited
    // band with the kind it was started under.
    if (quMaster->isEditing() || !ui->btnLevalogatas->isEnabled())
        return;
    const int index = ui->cbEllatas->currentIndex();
    if (index < 0 || index >= m_ellatasok.size())
        return;
    m_ellatas = m_ellatasok.at(index);
    jovSavLista(*qJogcim, JovedelemSavokService(DataModule1->adbOmnira()).Jogcimek(m_ellatas.EllFormaID));
    // The rows were replaced under the bound lookup, so it has to read them again.
    ui->lucbJogcim->refreshList();
    ui->lCim->setText(m_ellatas.Nev + QStringLiteral(" , jövedelem sávok:"));
    ui->edJovSzamolas->setText(jovSavSzamolasAlapja(m_ellatas.JovSzamolas));
    // The parameter must be set before the refresh, or the query would run for the previous kind.
    quMaster->setParam(QStringLiteral("EllformaID"), m_ellatas.EllFormaID);
    RefreshMaster();
}

// Returns the value loaded at setup and warns the user if there is none. Callers must test the
// result, and should ask only when a percentage really needs it, so that the warning does not
// appear needlessly.
std::optional<Currency> TfJovedelemSavok::nyugdijminimum()
{
    if (!m_nyugdijminimum)
        ShowWarningMessage(KedvOsszegService::HianyUzenet(QDate()));
    return m_nyugdijminimum;
}

// Copies the current record into a plain JovSav for the calculation and overlap functions. A null
// ID or condition becomes 0 and a null flag false, while amounts stay optional. The kind comes
// from m_ellatas, not from the record.
JovSav TfJovedelemSavok::rekordbol() const
{
    const auto f = [this](const char *name) { return quMaster->findField(QString::fromLatin1(name)); };
    const auto bit = [&f](const char *name) {
        const Field *b = f(name);
        return b && !b->isNull() && b->asBoolean();
    };
    JovSav s;
    s.ID = f("ID")->isNull() ? 0 : int(f("ID")->asInteger());
    s.EllformaID = m_ellatas.EllFormaID;
    s.JovSavMin = jovSavPenz(f("JovSavMin"));
    s.JovSavSzazalekMin = jovSavPenz(f("JovSavSzazalekMin"));
    s.JovSavMinPlus1 = bit("JovSavMinPlus1");
    s.JovSavMax = jovSavPenz(f("JovSavMax"));
    s.JovSavSzazalekMax = jovSavPenz(f("JovSavSzazalekMax"));
    s.JovSavMaxMinus1 = bit("JovSavMaxMinus1");
    s.Osszeg = jovSavPenz(f("Osszeg"));
    s.OsszegSzazalek = jovSavPenz(f("OsszegSzazalek"));
    s.JogcimOsszegSet = bit("JogcimOsszegSet");
    s.PlusFeltetel = f("PlusFeltetel")->isNull() ? 0 : int(f("PlusFeltetel")->asInteger());
    return s;
}

// Writes back only the three calculated amounts; percentages and flags are input and stay as
// entered.
void TfJovedelemSavok::rekordba(const JovSav &s)
{
    const auto f = [this](const char *name) { return quMaster->fieldByName(QString::fromLatin1(name)); };
    // Optionals are compared, so null and 0 count as different and a change between them is
    // written.
    const auto valtozott = [](const Field *mezo, const std::optional<Currency> &c) { return jovSavPenz(mezo) != c; };
    // Only what changed is written, so an unchanged record stays unchanged.
    if (valtozott(f("JovSavMin"), s.JovSavMin))
        jovSavPenzBe(f("JovSavMin"), s.JovSavMin);
    if (valtozott(f("JovSavMax"), s.JovSavMax))
        jovSavPenzBe(f("JovSavMax"), s.JovSavMax);
    if (valtozott(f("Osszeg"), s.Osszeg))
        jovSavPenzBe(f("Osszeg"), s.Osszeg);
}

// Calculates the lower limit from its percentage for the band being edited. The percentage is
// tested before the pension minimum is asked for: without one there is nothing to calculate, no
// warning is due, and the result dereferenced below could not be relied on.
void TfJovedelemSavok::SzamolasMin()
{
    if (!quMaster->isEditing())
        return;
    const JovSav s = rekordbol();
    if (!s.JovSavSzazalekMin)
        return;
    if (const auto p = nyugdijminimum())
        quMaster->fieldByName(QStringLiteral("JovSavMin"))->setAsCurrency(*jovSavAlsoHatar(s, *p));
}

// Works like SzamolasMin, for the upper limit.
void TfJovedelemSavok::SzamolasMax()
{
    if (!quMaster->isEditing())
        return;
    const JovSav s = rekordbol();
    if (!s.JovSavSzazalekMax)
        return;
    if (const auto p = nyugdijminimum())
        quMaster->fieldByName(QStringLiteral("JovSavMax"))->setAsCurrency(*jovSavFelsoHatar(s, *p));
}

// Works like the two limit calculations, but also does nothing when the legal title's amount is
// used, because the band then has no base amount of its own.
void TfJovedelemSavok::SzamolasOsszeg()
{
    if (!quMaster->isEditing())
        return;
    const JovSav s = rekordbol();
    if (!s.OsszegSzazalek || s.JogcimOsszegSet)
        return;
    if (const auto p = nyugdijminimum())
        quMaster->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(*jovSavAlaposszeg(s, *p));
}

void TfJovedelemSavok::ListBeforeInsert(ListPane &pane)
{
    // Without a kind the new band would have no owner. Aborting here, ahead of the base handler,
    // stops the insert before a record is created.
    if (&pane == m_master && m_ellatas.EllFormaID == 0) {
        ShowWarningMessage(jovSavNincsEllatasUzenet());
        Abort();
    }
    TfrmRegister::ListBeforeInsert(pane);
}

void TfJovedelemSavok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Gives the new band its owner and definite false flags instead of nulls.
    quMaster->fieldByName(QStringLiteral("EllformaID"))->setAsInteger(m_ellatas.EllFormaID);
    for (const char *name : {"JovSavMinPlus1", "JovSavMaxMinus1", "JogcimOsszegSet"})
        quMaster->fieldByName(QString::fromLatin1(name))->setAsBoolean(false);
}

// Completes and checks a band before it is saved. Amounts are calculated first, so the overlap
// check and the base handler both work with the final limits.
void TfJovedelemSavok::quMasterBeforePost(Dataset &DataSet)
{
    JovSav s = rekordbol();
    // The base amount is required unless the legal title's amount is used.
    quMaster->fieldByName(QStringLiteral("Osszeg"))->setRequired(!s.JogcimOsszegSet);
    quMaster->fieldByName(QStringLiteral("EllformaID"))->setAsInteger(m_ellatas.EllFormaID);
    // A base amount percentage does not count while the title's amount is used, so such a band can
    // be saved without a pension minimum if neither limit has a percentage.
    if (s.JovSavSzazalekMin || s.JovSavSzazalekMax || (s.OsszegSzazalek && !s.JogcimOsszegSet)) {
        if (const auto p = nyugdijminimum()) {
            jovSavSzamolas(s, *p);
            rekordba(s);
        } else {
            // A percentage without a pension minimum cannot be turned into an amount, so the post
            // stops; nyugdijminimum() has already told the user why.
            Abort();
        }
    }
    // The check needs a lower limit. An empty one skips it, and JovSavMin is declared as a
    // required column.
    if (s.JovSavMin && JovedelemSavokService(DataModule1->adbOmnira()).Atfedes(s)) {
        ShowInformationMessage(jovSavAtfedesUzenet());
        Abort();
    }
    TfrmRegister::quMasterBeforePost(DataSet);
}

void TfJovedelemSavok::ListAfterPost(ListPane &pane)
{
    TfrmRegister::ListAfterPost(pane);
    // Returns to the first limit so that the next band can be typed at once; other panes keep
    // their focus.
    if (&pane == m_master)
        ui->edJovSavMin->setFocus();
}

void TfJovedelemSavok::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterCancel(DataSet);
    ui->edJovSavMin->setFocus();
}

// Calculation is possible only while a band is edited, and changing the kind only while none is.
void TfJovedelemSavok::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    const bool szerk = quMaster->isEditing();
    ui->btnSzamolasMin->setEnabled(szerk);
    ui->btnSzamolasMax->setEnabled(szerk);
    ui->btnLevalogatas->setEnabled(!szerk && !m_ellatasok.isEmpty());
    jogcimOsszegAllapot();
}

void TfJovedelemSavok::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    jogcimOsszegAllapot();
}

// Turns the base amount, its percentage and its button off while the title's amount is used. A
// null or absent flag counts as not set. It runs on scroll, state change and a change of the flag,
// the three events that can alter the outcome.
void TfJovedelemSavok::jogcimOsszegAllapot()
{
    const Field *f = quMaster->findField(QStringLiteral("JogcimOsszegSet"));
    const bool jogcim = f && !f->isNull() && f->asBoolean();
    ui->edOsszeg->setEnabled(!jogcim);
    ui->edOsszegSzazalek->setEnabled(!jogcim);
    ui->btnSzamolasOsszeg->setEnabled(!jogcim && quMaster->isEditing());
}

void TfJovedelemSavok::dsMasterDataChange(Field *field)
{
    TfrmRegister::dsMasterDataChange(field);
    // The field may be null here, so it is tested before its name is read.
    if (field && field->fieldName() == QLatin1String("JogcimOsszegSet")) {
        // Clears the stored values only when the user switches the flag on during an edit;
        // scrolling to a band with the flag set must not change it.
        if (quMaster->isEditing() && !field->isNull() && field->asBoolean()) {
            for (const char *name : {"Osszeg", "JogcimID"}) {
                Field *f = quMaster->fieldByName(QString::fromLatin1(name));
                // A field that is already null is left alone, to avoid a needless change.
                if (!f->isNull())
                    f->clear();
            }
        }
        jogcimOsszegAllapot();
    }
}

int ShowJovedelemSavokDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfJovedelemSavok> form(new TfJovedelemSavok(pOwner, nUser, 0, FormStyleModal));
    // Runs on the finished object, before it is shown, because a base class constructor cannot
    // reach the overrides of this class.
    form->AfterConstruction();
    return form->ShowModal();
}
