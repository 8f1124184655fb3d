/*
 * Runs the street register on top of TfrmRegister, which gets its table, columns, delete statement
 * and uniqueness rule from Description(). The constructor builds the edit page and binds two
 * lookup lists to the master row; RegisterCreate later sets the rights and opens those lists. The
 * user edits the street's own name and type separately, and quMasterBeforePost joins them into
 * UtcaNev just before the row is written. The two picker buttons work on a copy of the key, reload
 * their lookup list when the picker closes, and write the key back if it was confirmed and the row
 * is still being edited.
 */
#include "common/ui/addresses/Utca.h"

#include "common/ui/addresses/CimLookups.h"
#include "common/model/addresses/CimService.h"
#include "common/ui/addresses/KozterJelleg.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/ui/DBControls.h"
#include "ui_Utca.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

const RegisterDescription &TfrmUtca::Description()
{
    // The edited columns are not in the list's filter and sort.
    const auto szerkesztett = [](const char *name, FieldKind kind, int size, const char *label, bool required) {
        // The label arrives as a narrow UTF-8 literal, so it has to go through fromUtf8 or its
        // accented letters would be lost.
        return RegisterColumn{.name = name,
                              .kind = kind,
                              .size = size,
                              .label = QString::fromUtf8(label),
                              .visible = false,
                              .required = required,
                              .computed = true};
    };
    // Built on the first call and shared by later ones; the constructor hands this object to the
    // base class, so it must not depend on a particular window. UtcaNev holds 81 characters: with
    // 50 for KozteruletNev and one blank, 30 remain for the type's name.
    static const RegisterDescription s{
        .caption = QStringLiteral("Közterület felvitel"),
        .right = 12,
        .table = QStringLiteral("CimUtca"),
        .key = QStringLiteral("UtcaID"),
        .listSql = CimService::utcaListSql().join(QLatin1Char('\n')),
        .columns = {{.name = "UtcaNev",
                     .size = 81,
                     .label = QStringLiteral("Közterület neve"),
                     .origin = QStringLiteral("U.UtcaNev")},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("U.Aktiv")},
                    {.name = "Csoportnev",
                     .size = 50,
                     .label = QStringLiteral("Közterület csoport"),
                     .origin = QStringLiteral("CN.Csoportnev"),
                     .visible = false,
                     .readOnly = true},
                    szerkesztett("UtcaID", FieldKind::Integer, 0, "", false),
                    szerkesztett("KozteruletNev", FieldKind::String, 50, "Közterület neve", true),
                    szerkesztett("JellegID", FieldKind::Integer, 0, "Közterület jellege", true),
                    szerkesztett("CsoportID", FieldKind::Integer, 0, "Közterület csoport", false)},
        .deleteSql = QStringLiteral("DELETE FROM CimUtca WHERE UtcaID=:UTCAID"),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .unique = {QStringLiteral("UtcaNev")},
    };
    return s;
}

TfrmUtca::TfrmUtca(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The lookup datasets must exist before bindCimLookup ties the combo boxes to them; they are
    // opened later, in RegisterCreate.
    quJelleg = newCimList(this, "quJelleg");
    quCsoport = newCimList(this, "quCsoport");

    tsUtca = new QWidget(pageMaster);
    Ui::tsUtca::setupUi(tsUtca);
    addPage(tsUtca, QStringLiteral("Közterület"));
    edKozteruletNev->installEventFilter(this);
    bindCimLookup(lucbJelleg, quJelleg, QStringLiteral("KozJellegID"), QStringLiteral("Megnevezes"), dsMaster,
                  QStringLiteral("JellegID"));
    bindCimLookup(lucbCsoport, quCsoport, QStringLiteral("ID"), QStringLiteral("Csoportnev"), dsMaster,
                  QStringLiteral("CsoportID"));

    ActionList1->addActions({aJelleg, aCsoport});
    btnJelleg->setDefaultAction(aJelleg);
    btnCsoport->setDefaultAction(aCsoport);
    // Both pickers write into the master row, so their buttons follow its edit state and stay
    // disabled while the row is merely viewed.
    for (QAction *a : {aJelleg, aCsoport})
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    connect(aJelleg, &QAction::triggered, this, [this] { jellegExecute(); });
    connect(aCsoport, &QAction::triggered, this, [this] { csoportExecute(); });
}

void TfrmUtca::RegisterCreate()
{
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    // The group controls appear only where pairing with PTell is on. The group list is opened
    // either way, so reopenCsoport needs no condition.
    const bool csoport = PairsWithPTell();
    for (QWidget *w : std::initializer_list<QWidget *>{lCsoport, lucbCsoport, btnCsoport, lCsoportInfo})
        w->setVisible(csoport);
    reopenJelleg();
    reopenCsoport();
}

void TfrmUtca::reopenJelleg()
{
    // Opening the dataset alone is not enough: the combo box is refreshed afterwards so that it
    // offers the rows just read.
    openCimList(this, quJelleg, {QStringLiteral("select * from CimKozterJellege order by Megnevezes")});
    lucbJelleg->refreshList();
}

void TfrmUtca::reopenCsoport()
{
    openCimList(this, quCsoport, {QStringLiteral("select * from CimUtcaCsopNev order by Csoportnev")});
    lucbCsoport->refreshList();
}

void TfrmUtca::quMasterBeforePost(Dataset &DataSet)
{
    // UtcaNev is derived, so a change of either part must pass through here. It is set before the
    // base hook runs, so that whatever the base does before a post already meets the new name
    // instead of the previous one.
    Field *utcaNev = quMaster->fieldByName(QStringLiteral("UtcaNev"));
    const QString jelleg = CimService(quMaster->database())
                               .jellegNev(quMaster->fieldByName(QStringLiteral("JellegID"))->value());
    utcaNev->setValue(CimService::utcaNev(quMaster->fieldByName(QStringLiteral("KozteruletNev"))->asString(), jelleg));
    TfrmRegister::quMasterBeforePost(DataSet);
}

void TfrmUtca::jellegExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *field = quMaster->fieldByName(QStringLiteral("JellegID"));
    // The picker works on this copy, so the field keeps its value when the picker is cancelled.
    QVariant value = field->value();
    const int result = ShowKozterJellegDlg(this, UserID(), QStringLiteral("KozJellegID"), value);
    // Reloaded even after a cancel, since types may have been changed in the picker, and before
    // the field is set, so that the combo box can already show a newly added type.
    reopenJelleg();
    // The edit state is tested a second time because the modal picker runs its own event loop,
    // during which the row may have left editing; setting the field then would be wrong.
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

void TfrmUtca::csoportExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *field = quMaster->fieldByName(QStringLiteral("CsoportID"));
    QVariant value = field->value();
    // Same course as jellegExecute: edit a copy, reload the list whatever the result, then store
    // the key only on OK and only while still editing.
    const int result = ShowKodTablakDlg(this, 12, QStringLiteral("CimUtcaCsopNev"), value, UserID());
    reopenCsoport();
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

bool TfrmUtca::eventFilter(QObject *watched, QEvent *event)
{
    // A true result means CapitalizeKey has dealt with the key itself; the event is swallowed so
    // that the edit box does not process it again.
    if (watched == edKozteruletNev && CapitalizeKey(edKozteruletNev, event, true))
        return true;
    return TfrmRegister::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmUtca *ShowUtcaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUtca>(pOwner, nUser, bOneFrm);
}

int ShowUtcaDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value)
{
    // Note the order: pickFromRegister takes the value before the column name, the reverse of this
    // function's own parameters.
    return pickFromRegister<TfrmUtca>(pOwner, nUser, Value, szTableID);
}
