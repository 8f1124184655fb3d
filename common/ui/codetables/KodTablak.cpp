/*
 * Edits and picks rows of a code table whose columns and permissions are read at run time from a
 * catalogue. FormCreate first calls setUpList, which loads the description into m_beallitas and
 * builds the statement, the fields and the pairing from it; then the base starts and the rights
 * are narrowed to what the catalogue allows. The list and dataset hooks consult the same
 * m_beallitas before insert, edit, delete and post, and without it nothing is posted. Saves and
 * deletes raise m_bChanged, which a modal picker can hand back to its caller.
 */
#include "common/ui/codetables/KodTablak.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/codetables/PTELLParosit.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_KodTablak.h"
#include "common/model/base/NamedDataset.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>

TfrmKodTablak::TfrmKodTablak(QObject *AOwner, int nUser, int nTag, const QString &szTable, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, 0, nFormStyle),
      m_szTable(szTable)
{
    // The sign is dropped, so -12 and 12 both give tag 12.
    SetTag(std::abs(nTag));
    qPTell = NewNamedDataset(this, TDataModule1::adbOmniraName, "qPTell");

    Ui::TfrmKodTablak::setupUi(pageMaster);
    plMasterClient->setVisible(true);

    ActionList1->addActions({aPTellParosit});
    btnPTellParosit->setDefaultAction(aPTellParosit);
    // The type is passed as a lambda because m_szSzotarTipus is still empty here; setUpList fills
    // it later and the action reads it when triggered.
    ConnectPTELLParositAction(this, aPTellParosit, [this] { return m_szSzotarTipus; });
    showPairing(false);
}

void TfrmKodTablak::showPairing(bool on)
{
    // The constructor calls this before setUpList has added the field, so the field may not be
    // there yet.
    if (Field *f = quMaster->findField(QStringLiteral("CBPTellKodID")))
        f->setVisible(on);
    lPTellKod->setVisible(on);
    lucbPTellKod->setVisible(on);
    btnPTellParosit->setVisible(on);
}

bool TfrmKodTablak::setUpList()
{
    QSqlDatabase db = TDataModule1::programConnection();
    KodTablaService service(db);
    try {
        if (service.hasCatalogueRow(m_szTable))
            m_beallitas = service.beallitas(m_szTable);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        m_beallitas.reset();
    }
    // Reached both when the table has no catalogue row and when reading it failed, as the catch
    // clears m_beallitas. The false returned below tells FormCreate not to open the list.
    if (!m_beallitas) {
        ShowErrorMessage(QStringLiteral("Nincs információ a megadott kódtábláról: ") + m_szTable);
        // The grid keeps its columns; the list stays closed.
        quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false);
        quMaster->addField(QStringLiteral("MEGNEVEZES"), FieldKind::String, 50)
            .setDisplayLabel(QStringLiteral("Megnevezés"));
        return false;
    }
    const KodTablaService::Beallitas &b = *m_beallitas;
    // Pairing needs both a dictionary type in the catalogue and the PTellKodID column. With either
    // missing, the two pairing fields are still added below, but without an origin, so lookups by
    // name keep finding them.
    const bool paired = !b.szotarTipus.isEmpty() && b.hasPTellKodID;
    if (paired)
        m_szSzotarTipus = b.szotarTipus;

    // Fallback length of the name column: a failed read or a size of 0 keeps 50, while a size of
    // 120 replaces it.
    int size = 50;
    TryDatabase([&] {
        if (const int s = service.nevMezoSize(b); s > 0)
            size = s;
    });
    quMaster->setSql(service.listSql(b));
    quMaster->setUpdateTable(m_szTable, {b.kodMezo});
    SetTableIDName(b.kodMezo);
    quMaster->addField(b.kodMezo, FieldKind::Integer)
        .setOrigin(service.ident(b.kodMezo))
        .setBase(m_szTable, b.kodMezo)
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(b.nevMezo, FieldKind::String, size)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setOrigin(service.ident(b.nevMezo))
        .setBase(m_szTable, b.nevMezo)
        .setRequired(true);
    quMaster->addField(QStringLiteral("CBPTellKodID"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Ptell párosítva"))
        .setOrigin(paired ? QStringLiteral("CBPTellKodID") : QString());
    Field &ptell = quMaster->addField(QStringLiteral("PTellKodID"), FieldKind::Integer).setVisible(false);
    if (paired)
        ptell.setOrigin(QStringLiteral("PTellKodID")).setBase(m_szTable, QStringLiteral("PTellKodID"));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
    quMaster->addField(QStringLiteral("Ours"), FieldKind::Boolean).setVisible(false);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM %1\nWHERE %2=:%3")
                               .arg(service.ident(m_szTable), service.ident(b.kodMezo), b.kodMezo));

    edMegnevezes->setDataSource(dsMaster);
    edMegnevezes->setDataField(b.nevMezo);
    if (!b.description.isEmpty())
        setWindowTitle(b.description);
    if (paired) {
        FillPTELLCombo(lucbPTellKod, qPTell, m_szSzotarTipus, dsMaster);
    }
    // The pairing shows in the welfare client programs only.
    showPairing(paired && programIdentity().ServesWelfareClients());
    return true;
}

void TfrmKodTablak::FormCreate(QObject *Sender)
{
    // The list's statement is read from the catalogue before the base takes it as template.
    const bool listed = setUpList();
    TfrmBaseZimra::FormCreate(Sender);
    // No statement or key was set, so the list must not be refreshed; the rights are removed and
    // the OK button is brought in line before leaving.
    if (!listed) {
        removeAllRigths();
        RefreshOkBtn();
        return;
    }
    // Delete is on; the window's right gates everything (UpdateJog), and New also needs the
    // catalogue's CanInsert.
    SetCanDelete(CanModify());
    // From here on m_beallitas is known to be set, because setUpList returned true. Either refusal
    // is enough: a user who holds the right still cannot insert when the catalogue forbids it.
    if (!CanInsert() || !m_beallitas->canInsert)
        SetCanInsert(false);
    if (!m_beallitas->canNevModify)
        edMegnevezes->setReadOnly(true);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    RefreshMaster();
}

void TfrmKodTablak::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseZimra::ListBeforeInsert(pane);
    // The catalogue is asked again at the moment of insert, for the master list only, and Abort
    // ends the insert.
    if (&pane == m_master && m_beallitas && !m_beallitas->canInsert) {
        ShowInformationMessage(QStringLiteral("Az adatok rendszeradatok, ezért új nem vihető fel."));
        Abort();
    }
}

void TfrmKodTablak::ListBeforeEdit(ListPane &pane)
{
    // FormCreate does not switch editing off for canModify, so this is where a system table
    // refuses it, with a message when the user tries. canDelete is handled the same way in
    // quMasterBeforeDelete.
    if (&pane == m_master && m_beallitas && !m_beallitas->canModify) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem módosítható."));
        Abort();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
}

void TfrmKodTablak::quMasterBeforeDelete(Dataset &DataSet)
{
    if (m_beallitas && !m_beallitas->canDelete) {
        ShowInformationMessage(QStringLiteral("Az adat rendszeradat, ezért nem törölhető."));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforeDelete(DataSet);
}

void TfrmKodTablak::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    // Without a description the name and key columns are unknown, and the code below dereferences
    // m_beallitas.
    if (!m_beallitas)
        Abort();
    QSqlDatabase db = TDataModule1::programConnection();
    KodTablaService service(db);
    Field *nev = quMaster->fieldByName(m_beallitas->nevMezo);
    Field *kod = quMaster->fieldByName(m_beallitas->kodMezo);
    // TryDatabase gives false on a database error, so a row whose checks could not be run is not
    // posted either.
    if (!TryDatabase([&] {
            // Only the citizenship table gets this check, whatever the letter case of m_szTable; a
            // name that isOrszagNev reports as a country is refused.
            if (m_szTable.compare(QStringLiteral("SzeAllampolgarsag"), Qt::CaseInsensitive) == 0
                && service.isOrszagNev(nev->asString())) {
                ShowWarningMessage(QStringLiteral("Figyelem! Országnevet nem írhat be az állampolgársághoz!"));
                edMegnevezes->setFocus();
                Abort();
            }
            // A new row passes a null key and an edited row its own, so that row 7 saved with its
            // name unchanged can be told from a second row with that name.
            const QVariant key = quMaster->state() == DatasetState::Insert ? QVariant() : kod->value();
            if (service.hasNev(*m_beallitas, nev->value(), key)) {
                ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
                edMegnevezes->setFocus();
                Abort();
            }
        }))
        Abort();
}

void TfrmKodTablak::ListSaved(ListPane &pane)
{
    TfrmBaseZimra::ListSaved(pane);
    if (&pane == m_master)
        m_bChanged = true;
}

void TfrmKodTablak::MasterAfterDelete()
{
    TfrmBaseZimra::MasterAfterDelete();
    m_bChanged = true;
}

void TfrmKodTablak::OpenedAgain(const QString &szTable)
{
    // Table names are compared without regard to case, so asking for the same table in other
    // letters gives no warning.
    if (m_szTable.compare(szTable, Qt::CaseInsensitive) != 0)
        ShowWarningMessage(QStringLiteral("Kérem zárja be a következő ablakot: ") + windowTitle());
}

TfrmKodTablak *ShowKodTablakFrm(QObject *pOwner, int nTag, int nUser, const QString &szTable, bool bOneFrm)
{
    return openRegister<TfrmKodTablak>(pOwner, nUser, bOneFrm, nTag, szTable);
}

namespace {

FormPtr<TfrmKodTablak> createKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, int UserID)
{
    auto *created = new TfrmKodTablak(pOwner, UserID, nTag, szTable, FormStyleModal);
    created->AfterConstruction();
    return FormPtr<TfrmKodTablak>(created);
}

} // namespace

int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, QVariant &Value, int UserID, bool &changed)
{
    FormPtr<TfrmKodTablak> form = createKodTablakDlg(pOwner, nTag, szTable, UserID);
    // KodMezo is empty when setUpList found no description; there is then no key column in which
    // to look for Value.
    if (!form->KodMezo().isEmpty())
        form->SetSelectedFieldValue(Value);
    const int result = form->ShowModal();
    // Taken whatever the result is: a row saved before Cancel still reports true, so the caller
    // can know its own list is out of date.
    changed = form->Changed();
    if (result == IDOK)
        Value = form->GetSelectedFieldValue();
    return result;
}

int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, QVariant &Value, int UserID)
{
    bool changed = false;
    return ShowKodTablakDlg(pOwner, nTag, szTable, Value, UserID, changed);
}

int ShowKodTablakDlg(QObject *pOwner, int nTag, const QString &szTable, Field *Field, int UserID)
{
    FormPtr<TfrmKodTablak> form = createKodTablakDlg(pOwner, nTag, szTable, UserID);
    // A null Field opens the picker on a null value, and the choice made there is dropped.
    QVariant value = Field ? Field->value() : QVariant();
    if (!form->KodMezo().isEmpty())
        form->SetSelectedFieldValue(value);
    const int result = form->ShowModal();
    if (result == IDOK && Field) {
        // Edit state is entered only after OK, so a cancelled pick leaves the caller's dataset as
        // it was.
        if (Dataset *ds = Field->dataset(); ds && !ds->isEditing())
            ds->edit();
        Field->setValue(form->GetSelectedFieldValue());
    }
    return result;
}
