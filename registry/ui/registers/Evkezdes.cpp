/*
 * Lets the user keep the year records of IktEvek, on a grid and a bound edit page. One column
 * table drives the SELECT, the dataset fields and their rules. The constructor builds the datasets
 * before the controls are bound to them, and FormCreate then applies the right and opens the data.
 * From there the list events steer everything: evAllapot reads from the database whether the
 * current year is closed or has cases, stores this in EvLezart and SzamkepzesZarolva, and
 * vezerlokAllapota turns those flags and the dataset state into enabled and read-only controls.
 * ListBeforePost checks the rules once more against the database before a record is saved.
 */
#include "registry/ui/registers/Evkezdes.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/base/Comboxs.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/registers/EvkezdesService.h"
#include "ui_Evkezdes.h"
#include "common/model/base/NamedDataset.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The columns of the year record in the window's order: name, kind, size, label.
struct EvkezdesOszlop {
    // Both the name in the SELECT and the name of the dataset field, so it must match the column
    // of IktEvek.
    const char *nev;
    FieldKind kind;
    // The length of a String column; the other kinds carry 0.
    int meret;
    const char *cimke;
    // kotelezo makes the field required, racsban shows it as a grid column. The two are
    // independent: the masks marked required are still left out of the grid.
    bool kotelezo;
    bool racsban;
};

// A row added here reaches the SELECT and the dataset by itself, but its edit control must be
// bound by hand in the constructor.
const EvkezdesOszlop kEvkezdesOszlopok[] = {
    {"IKtEv", FieldKind::Integer, 0, "Év", true, true},
    {"Erkeztetosorszam", FieldKind::Integer, 0, "Érkeztető sorszám", true, true},
    {"Iktatokonyvsorszam", FieldKind::Integer, 0, "Iktatókönyv sorszám (következő)", true, true},
    {"Alszamkezdosorszama", FieldKind::Integer, 0, "Alszám kezdő sorszáma", true, true},
    {"Onkormanyzati", FieldKind::Boolean, 0, "Önkormányzati", true, true},
    {"Irattaritetelszammaszk", FieldKind::String, 150, "Irattári tételszám maszk", true, false},
    {"Erkeztetoszammaszk", FieldKind::String, 150, "Érkeztetőszám maszk", true, false},
    {"Erkeztetosorszammaszk", FieldKind::String, 150, "Érkeztető azonosító maszk", true, false},
    {"Erkkonyvazmaszk", FieldKind::String, 150, "Érkeztetőkönyv azonosító maszk", true, false},
    {"Iratkezeles", FieldKind::Integer, 0, "Iratkezelés típusa", true, false},
    {"Iktatoszammaszk", FieldKind::String, 150, "Iktatószám maszk", true, false},
    {"Kozpontierkeztetosorszam", FieldKind::Boolean, 0, "Központi érkeztető sorszám képzés", false, false},
    {"IKtElsoalszamletakar", FieldKind::Boolean, 0, "Első alszám letakarása", false, false},
    {"Iktatokonyvmaszk", FieldKind::String, 150, "Iktatókönyv megnevezés maszk", false, false},
    {"Kimenosorszam", FieldKind::Integer, 0, "Kimenőirat sorszám", false, false},
    {"KimenoIratAzonmaszk", FieldKind::String, 150, "Kimenő irat azonosító maszk", true, false},
    {"Ugytargymaszk", FieldKind::String, 150, "Ügyirat tárgy megnevezés maszk", false, false},
    {"egyedi_azonosito", FieldKind::String, 150, "Egyedi azonosító", false, false},
    {"Targyszavakmaszk", FieldKind::String, 150, "Tárgy szavak maszk", false, false},
    {"IFLezart", FieldKind::Boolean, 0, "Különböző években nyilvántartható", false, false},
};

// The columns of a year's numbering, fixed once the year has a case.
const char *const kEvkezdesSzamkepzes[] = {"Iktatoszammaszk", "Iratkezeles", "Alszamkezdosorszama",
                                           "IKtElsoalszamletakar", "egyedi_azonosito"};

// The masks among them: typed into and filled by macros.
bool szamkepzoMaszk(const QString &oszlop)
{
    // Only the two text masks of kEvkezdesSzamkepzes belong here. The other three columns have a
    // combo, a lookup and a check box, which vezerlokAllapota locks one by one.
    return oszlop == QLatin1String("Iktatoszammaszk") || oszlop == QLatin1String("egyedi_azonosito");
}

} // namespace

// The order matters: first the SQL and the fields of quMaster, then the lookup dataset, then
// setupUi, and only then the binding of the controls, which needs both the fields and the widgets.
TFrmEvkezdes::TFrmEvkezdes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      Ma(QDate::currentDate())
{
    setObjectName(QStringLiteral("FrmEvkezdes"));
    setWindowTitle(QStringLiteral("Évkezdés"));
    setMinimumSize(620, 350);
    SetTag(EvkezdesJog);
    // The key leads the column list but is not in the table, because it has no label and no
    // control; its hidden field is added after the loop.
    QStringList oszlopok{QStringLiteral("IktEvID")};
    for (const EvkezdesOszlop &o : kEvkezdesOszlopok)
        oszlopok << QString::fromLatin1(o.nev);
    quMaster->setSql(QStringLiteral("SELECT %1 FROM IktEvek").arg(oszlopok.join(QStringLiteral(", "))));
    quMaster->setUpdateTable(QStringLiteral("IktEvek"), {QStringLiteral("IktEvID")});
    quMaster->setKeyFields({QStringLiteral("IktEvID")});
    for (const EvkezdesOszlop &o : kEvkezdesOszlopok) {
        const QString nev = QString::fromLatin1(o.nev);
        Field &f = quMaster->addField(nev, o.kind, o.meret)
                       .setDisplayLabel(QString::fromUtf8(o.cimke))
                       .setRequired(o.kotelezo)
                       .setOrigin(nev)
                       .setVisible(o.racsban);
        if (nev == QLatin1String("IFLezart"))
            f.setDisplayValues(QStringLiteral("Nyilvántartható;Nemtartható nyílván"));
    }
    quMaster->addField(QStringLiteral("IktEvID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("IktEvID"))
        .setVisible(false);

    quIratkezeles = NewNamedDataset(this, TDataModule1::adbOmniraName, "quIratkezeles");
    // In SQL a NULL joined with || makes the whole text NULL, so COALESCE keeps a type without
    // Azonosito readable: a NULL code and the name "Kézi" give " - Kézi". The sort is by name in
    // Hungarian order.
    quIratkezeles->setSql(
        QStringLiteral("SELECT ID, Azonosito, Megnevezes, COALESCE(Azonosito, '') || ' - ' || Megnevezes AS Nev, "
                       "Iktatoszammaszk FROM IktIratkezelesTipus ORDER BY ")
        + quIratkezeles->dialect().collateHu(QStringLiteral("Megnevezes")));
    auto *dsIratkezeles = new DataSource(quIratkezeles, this);

    Ui::TFrmEvkezdes::setupUi(pageMaster);
    // Both notices stay hidden until vezerlokAllapota finds the numbering locked.
    lbSzamkepzesZarolva->setVisible(false);
    lbEgyediZarolva->setVisible(false);

    // Ties a control to one column of the master record. It is generic because the edits, the
    // combo and the check boxes share these two setters but not one type.
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(edIKtEv, "IKtEv");
    kot(edErkeztetosorszam, "Erkeztetosorszam");
    kot(edIktatokonyvsorszam, "Iktatokonyvsorszam");
    kot(edKimenosorszam, "Kimenosorszam");
    // The serials are shown for information and cannot be typed into in any state of the dataset.
    for (DBEdit *e : {edErkeztetosorszam, edIktatokonyvsorszam, edKimenosorszam})
        e->setReadOnly(true);
    // The item data, not the text, is the number that belongs in the column, so the two choices
    // are 0 and 1.
    cbAlszamkezdosorszama->addItem(QStringLiteral("0"), 0);
    cbAlszamkezdosorszama->addItem(QStringLiteral("1"), 1);
    kot(cbAlszamkezdosorszama, "Alszamkezdosorszama");
    dblcIratkezeles->bindLookup(dsIratkezeles, QStringLiteral("ID"), QStringLiteral("Nev"), dsMaster,
                                QStringLiteral("Iratkezeles"));
    kot(chOnkormanyzati, "Onkormanyzati");
    kot(chKozpontierkeztetosorszam, "Kozpontierkeztetosorszam");
    kot(chIKtElsoalszamletakar, "IKtElsoalszamletakar");
    kot(chIFLezart, "IFLezart");

    // Pairs each mask column with its edit and its macro button. MaszkEdit, MakroGomb,
    // MakroBeszuras and vezerlokAllapota all work from this list, so a new mask needs a row here
    // besides its row in the column table.
    const QList<Maszk> maszkok = {
        {QStringLiteral("Erkeztetosorszammaszk"), edErkeztetosorszammaszk, btnErkeztetosorszammaszk},
        {QStringLiteral("Erkeztetoszammaszk"), edErkeztetoszammaszk, btnErkeztetoszammaszk},
        {QStringLiteral("Erkkonyvazmaszk"), edErkkonyvazmaszk, btnErkkonyvazmaszk},
        {QStringLiteral("Iktatoszammaszk"), edIktatoszammaszk, btnIktatoszammaszk},
        {QStringLiteral("Irattaritetelszammaszk"), edIrattaritetelszammaszk, btnIrattaritetelszammaszk},
        {QStringLiteral("Iktatokonyvmaszk"), edIktatokonyvmaszk, btnIktatokonyvmaszk},
        {QStringLiteral("egyedi_azonosito"), edegyedi_azonosito, btnegyedi_azonosito},
        {QStringLiteral("KimenoIratAzonmaszk"), edKimenoIratAzonmaszk, btnKimenoIratAzonmaszk},
        {QStringLiteral("Ugytargymaszk"), edUgytargymaszk, btnUgytargymaszk},
        {QStringLiteral("Targyszavakmaszk"), edTargyszavakmaszk, btnTargyszavakmaszk},
    };
    m_maszkok = maszkok;
    for (const Maszk &m : m_maszkok) {
        m.edit->setDataSource(dsMaster);
        m.edit->setDataField(m.oszlop);
        // The lambda captures its own copy of the name, since the click comes long after the loop
        // variable is gone.
        const QString oszlop = m.oszlop;
        connect(m.gomb, &QToolButton::clicked, this, [this, oszlop] { MakroBeszuras(oszlop); });
    }
    plMasterClient->setVisible(true);
}

// The name is compared case-sensitively, and an unknown column gives nullptr. vezerlokAllapota
// uses the results for Erkeztetoszammaszk and KimenoIratAzonmaszk without a check, so those two
// must stay in m_maszkok.
DBEdit *TFrmEvkezdes::MaszkEdit(const QString &oszlop) const
{
    for (const Maszk &m : m_maszkok)
        if (m.oszlop == oszlop)
            return m.edit;
    return nullptr;
}

QToolButton *TFrmEvkezdes::MakroGomb(const QString &oszlop) const
{
    for (const Maszk &m : m_maszkok)
        if (m.oszlop == oszlop)
            return m.gomb;
    return nullptr;
}

void TFrmEvkezdes::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Without DataModule1 the right counts as missing and the window only browses. evAllapot later
    // combines Jog with the closed year, so Jog itself must keep the plain right.
    Jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), EvkezdesJog);
    SetCanInsert(Jog);
    SetCanModify(Jog);
    SetCanDelete(false);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    SetMasterDBGridHitList(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The lookup rows must be loaded before refreshList fills the combo from them, and before the
    // master list shows its first record.
    TryDatabase([&] {
        quIratkezeles->close();
        quIratkezeles->open();
    });
    dblcIratkezeles->refreshList();
    // Changing the page reads the year's state again, but only while browsing, so that paging
    // during an edit does not query the database.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] {
        if (quMaster->state() == DatasetState::Browse)
            evAllapot();
    });
    RefreshMaster();
    pageMaster->setCurrentWidget(TSAlapadatok);
    // Sets the controls once by hand, because the list handlers ignore events for as long as
    // IsCreated is false.
    vezerlokAllapota();
}

// Each time the window is shown it starts on the basic data page, whatever page was open when it
// was hidden.
void TFrmEvkezdes::showEvent(QShowEvent *event)
{
    TfrmBaseZimra::showEvent(event);
    pageMaster->setCurrentWidget(TSAlapadatok);
}

// Finds out what the current year allows. With no row, during an insert or with an empty year both
// flags end as false. Otherwise the year is looked up twice: once for being closed, once for
// having a case.
void TFrmEvkezdes::evAllapot()
{
    // Read again when an edit starts: another workstation may have registered a case meanwhile.
    const bool vanSor = quMaster->isActive() && !quMaster->isEmpty()
        && (quMaster->state() == DatasetState::Browse || quMaster->state() == DatasetState::Edit);
    const QVariant ev = vanSor ? quMaster->fieldByName(QStringLiteral("IKtEv"))->value() : QVariant();
    EvLezart = false;
    SzamkepzesZarolva = false;
    if (!ev.isNull()) {
        TryDatabase([&] {
            EvLezart = IsLezartEv(quMaster->database(), ev);
            SzamkepzesZarolva = EvkezdesService::VanUgyirat(quMaster->database(), ev);
        });
    }
    // The modify right follows the record while browsing: with Jog true, moving from a closed year
    // to an open one gives it back. It is left alone while an edit or insert is running.
    if (quMaster->state() != DatasetState::Edit && quMaster->state() != DatasetState::Insert)
        SetCanModify(Jog && !EvLezart);
    vezerlokAllapota();
}

// Uses only the dataset state and the stored flags and runs no query, so it may be called as often
// as needed.
void TFrmEvkezdes::vezerlokAllapota()
{
    const bool szerkesztes = quMaster->isEditing();
    const bool beszuras = quMaster->state() == DatasetState::Insert;
    // An insert does not refresh SzamkepzesZarolva, so the flag may still belong to the record
    // that was current before. Without the beszuras test a new year could start with its numbering
    // locked.
    const bool zarolt = SzamkepzesZarolva && !beszuras;
    for (QWidget *w : {static_cast<QWidget *>(chOnkormanyzati), static_cast<QWidget *>(chKozpontierkeztetosorszam)})
        w->setEnabled(szerkesztes);
    cbAlszamkezdosorszama->setEnabled(szerkesztes && !zarolt);
    dblcIratkezeles->setReadOnly(zarolt);
    chIKtElsoalszamletakar->setReadOnly(zarolt);
    for (const Maszk &m : m_maszkok) {
        // While editing a year with cases, the button of Iktatoszammaszk is disabled but that of
        // Targyszavakmaszk still works. Outside editing all of them are off.
        m.gomb->setEnabled(szerkesztes && !(zarolt && szamkepzoMaszk(m.oszlop)));
        if (szamkepzoMaszk(m.oszlop))
            m.edit->setReadOnly(zarolt);
    }
    // The year and these two masks can be given only when the record is created; a later edit
    // shows them disabled.
    for (QWidget *w :
         {static_cast<QWidget *>(edIKtEv), static_cast<QWidget *>(MaszkEdit(QStringLiteral("Erkeztetoszammaszk"))),
          static_cast<QWidget *>(MaszkEdit(QStringLiteral("KimenoIratAzonmaszk")))})
        w->setEnabled(beszuras);
    lbSzamkepzesZarolva->setVisible(zarolt);
    lbEgyediZarolva->setVisible(zarolt);
}

void TFrmEvkezdes::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    if (IsCreated() && &pane == masterPane())
        evAllapot();
}

void TFrmEvkezdes::ListAfterScroll(ListPane &pane)
{
    TfrmBaseZimra::ListAfterScroll(pane);
    // Scrolling matters only while browsing; a change into edit is handled by ListStateChange.
    if (IsCreated() && &pane == masterPane() && quMaster->state() == DatasetState::Browse)
        evAllapot();
}

void TFrmEvkezdes::ListStateChange(ListPane &pane)
{
    TfrmBaseZimra::ListStateChange(pane);
    if (!IsCreated() || &pane != masterPane())
        return;
    // Edit and Browse have a stored year to look up. In an insert the year is only a proposal, so
    // the controls are set without a query.
    if (quMaster->state() == DatasetState::Browse || quMaster->state() == DatasetState::Edit)
        evAllapot();
    else
        vezerlokAllapota();
}

void TFrmEvkezdes::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseZimra::ListBeforeInsert(pane);
    pageMaster->setCurrentWidget(TSAlapadatok);
}

void TFrmEvkezdes::ListNewRecord(ListPane &pane)
{
    TfrmBaseZimra::ListNewRecord(pane);
    if (&pane != masterPane())
        return;
    quMaster->fieldByName(QStringLiteral("IKtEv"))->setValue(Ma.year());
    // The defaults come first and the handling type after them, so what the type brings is written
    // last.
    for (const EvkezdesService::Alapertek &a : EvkezdesService::UjEvAlapertekek())
        quMaster->fieldByName(QString::fromLatin1(a.oszlop))->setValue(a.ertek);
    TryDatabase([&] {
        // With no handling type in the database the field stays as it is, and since Iratkezeles is
        // required the user has to choose one.
        if (const auto elso = EvkezdesService::ElsoIratkezeles(quMaster->database()))
            quMaster->fieldByName(QStringLiteral("Iratkezeles"))->setValue(elso->id);
    });
}

void TFrmEvkezdes::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseZimra::ListDataChange(pane, field);
    // A null field names no column, and a change outside editing is not the user's, so neither may
    // overwrite a mask.
    if (!field || &pane != masterPane() || !quMaster->isEditing())
        return;
    const QString nev = field->fieldName();
    if (nev.compare(QStringLiteral("Iratkezeles"), Qt::CaseInsensitive) == 0) {
        TryDatabase([&] {
            // Choosing another type replaces the number mask, even one typed by hand; a type whose
            // mask is NULL leaves it alone. Setting the mask may bring the handler back here, but
            // its name matches neither branch, so it ends there.
            const QVariant maszk = EvkezdesService::IratkezelesMaszk(quMaster->database(), field->value());
            if (!maszk.isNull())
                quMaster->fieldByName(QStringLiteral("Iktatoszammaszk"))->setValue(maszk);
        });
    } else if (nev.compare(QStringLiteral("Onkormanyzati"), Qt::CaseInsensitive) == 0) {
        quMaster->fieldByName(QStringLiteral("Irattaritetelszammaszk"))
            ->setValue(field->asBoolean() ? EvkezdesService::OnkormanyzatiIrattariMaszk
                                          : EvkezdesService::IrattariMaszk);
    }
}

void TFrmEvkezdes::ListBeforePost(ListPane &pane)
{
    TfrmBaseZimra::ListBeforePost(pane);
    if (&pane != masterPane())
        return;
    // In an edit this is still the stored year, because edIKtEv is enabled only in an insert.
    const QVariant ev = quMaster->fieldByName(QStringLiteral("IKtEv"))->value();
    if (quMaster->state() == DatasetState::Insert) {
        if (EvkezdesService::VanEv(quMaster->database(), ev)) {
            ShowWarningMessage(EvkezdesService::MarRogzitve);
            FocusField(quMaster->fieldByName(QStringLiteral("IKtEv")));
            Abort();
        }
        // A new year has no stored numbering to protect, so the comparison below is for edits
        // only.
        return;
    }
    // A year with cases keeps the numbering it was registered with.
    if (!EvkezdesService::VanUgyirat(quMaster->database(), ev))
        return;
    // Compares with the value read from the database, so a column changed and then set back
    // passes. One real difference is enough to refuse the whole save.
    for (const char *oszlop : kEvkezdesSzamkepzes) {
        const Field *f = quMaster->fieldByName(QString::fromLatin1(oszlop));
        if (f->value() != f->oldValue()) {
            ShowWarningMessage(EvkezdesService::VanIktatottUgyirat);
            Abort();
        }
    }
}

void TFrmEvkezdes::MakroBeszuras(const QString &oszlop)
{
    DBEdit *edit = MaszkEdit(oszlop);
    if (!edit || !quMaster->isEditing())
        return;
    // The caret and the text are taken before the dialog opens, so the macro goes where the user
    // left the caret.
    const int pozicio = edit->cursorPosition();
    const QString szoveg = edit->text();
    QString makro;
    if (ShowComboxsDlg(this, 0, QStringLiteral("Kérem adja meg a mezőben beszúrandó makrót"), 150, makro,
                       EvkezdesService::Makrok(oszlop), QStringLiteral("Kérem adja meg makró mezőt"))
        != IDOK)
        return;
    const QString uj = EvkezdesService::MakroBeszurasa(szoveg, pozicio, makro);
    // The text is written through the field, so the record and the edit stay the same and
    // ListDataChange hears of it.
    quMaster->fieldByName(oszlop)->setValue(uj);
    // Must follow setValue, since new text in the edit moves the caret. With the caret at 3 and a
    // macro of 5 characters it ends at 8, right behind the macro.
    edit->setCursorPosition(pozicio + makro.size());
}

TFrmEvkezdes *ShowEvkezdesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TFrmEvkezdes>(pOwner, nUser, bOneFrm);
}
