/*
 * Maintains the case types, each tied by ID to a branch, an archive item, a handling time and a
 * procedure nature. Four lookup lists feed the combo boxes: the constructor creates and binds
 * them, and RegisterCreate opens them. Each "..." button opens a picker that changes the row's
 * field only on OK and while the record is edited, and the list behind it is read again so that
 * the box can show the choice. tetelSzoveg supplies the archive item's text when the list has no
 * row for it.
 */
#include "registry/ui/archive/Ugytipus.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/archive/Agazatoktree.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/model/archive/ElintezesiidoService.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/Irattarijel.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/model/archive/UgytipusService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Ugytipus.h"

#include <QTabWidget>
#include <QToolButton>

const RegisterDescription &TfrmUgytipus::Description()
{
    using S = UgytipusService;
    // The four foreign keys are hidden in the grid and edited through the lookup boxes. Of these
    // only the branch is required; the others may stay empty.
    static const RegisterDescription s{
        .name = "frmUgytipus",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IktUgyTipus"),
        .listSql = S::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Megnevezes", .size = 50, .label = QStringLiteral("Megnevezés"), .required = true},
                    {.name = "IktAgazatID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Ágazat megnevezése"),
                     .visible = false,
                     .required = true},
                    {.name = "IktIratariID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Irattári tételszám"),
                     .visible = false},
                    {.name = "IktElintezesID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Elintézési idő"),
                     .visible = false},
                    {.name = "IFEljarasjellegID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Eljárás jellege"),
                     .visible = false}},
        .sortColumn = 1,
    };
    return s;
}

// The year is taken from the context once. The lists and the pickers that depend on a year keep
// using it for the life of the window, even if the context moves to another year.
TfrmUgytipus::TfrmUgytipus(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      m_ev(tavrinContext().IktatasEve())
{
    using S = UgytipusService;
    // Creates one lookup list and hands its data source back through source, which the bindLookup
    // calls below rely on.
    const auto lista = [this](const char *name, const QString &sql, DataSource *&source) {
        Dataset *ds = irattarijellap::KodLista(this, quMaster, name, sql, source);
        // Not every list depends on the year, so the parameter is set only where the SQL names it.
        if (sql.contains(QLatin1String(":Ev")))
            ds->setParam(QStringLiteral("Ev"), m_ev);
        return ds;
    };
    quAgazat = lista("quAgazat", S::AgazatSql(), dsAgazat);
    quIrattarijel = lista("quIrattarijel", S::IrattarijelSql(), dsIrattarijel);
    quElintezes = lista("quElintezes", ElintezesiidoService::LookupSql(), dsElintezes);
    quEljarasjelleg = lista("quEljarasjelleg", S::EljarasJellegeSql(), dsEljarasjelleg);

    setupEditArea<Ui::TfrmUgytipus>(*this);
    const QString id = QStringLiteral("ID"), kodNev = QStringLiteral("KodNev");
    // The branch list is keyed by IktAgazatID, while the other three lists are keyed by ID.
    dblcAgazat->bindLookup(dsAgazat, QStringLiteral("IktAgazatID"), kodNev, dsMaster, QStringLiteral("IktAgazatID"));
    dblcIrattarijel->bindLookup(dsIrattarijel, id, kodNev, dsMaster, QStringLiteral("IktIratariID"));
    dblcElintezes->bindLookup(dsElintezes, id, QStringLiteral("Megnevezes"), dsMaster,
                              QStringLiteral("IktElintezesID"));
    dblcEljarasjelleg->bindLookup(dsEljarasjelleg, id, kodNev, dsMaster, QStringLiteral("IFEljarasjellegID"));

    ActionList1->addActions({ActAgazat, ActIrattarijel, ActElintezes, ActEljarasjelleg});
    // Ties a button, its action and its handler together. The action is enabled only during an
    // edit, and the handlers test the same condition because they can also be called directly.
    const auto gomb = [this](QAction *a, QToolButton *button, void (TfrmUgytipus::*execute)()) {
        button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    };
    gomb(ActAgazat, btnAgazat, &TfrmUgytipus::AgazatExecute);
    gomb(ActIrattarijel, btnIrattarijel, &TfrmUgytipus::IrattarijelExecute);
    gomb(ActElintezes, btnElintezes, &TfrmUgytipus::ElintezesExecute);
    gomb(ActEljarasjelleg, btnEljarasjelleg, &TfrmUgytipus::EljarasjellegExecute);
}

void TfrmUgytipus::RegisterCreate()
{
    pageMaster->setCurrentWidget(TSFoAdatok);
    for (Dataset *ds : {quAgazat, quIrattarijel, quElintezes, quEljarasjelleg})
        ujraOlvas(ds);
}

void TfrmUgytipus::FormCreate(QObject *Sender)
{
    TfrmRegister::FormCreate(Sender);
    // Sets the text for the row the window opens on, without waiting for a scroll.
    tetelSzoveg();
}

// Closing and reopening runs the query again, so entries added or changed in a picker get into the
// box.
void TfrmUgytipus::ujraOlvas(Dataset *ds)
{
    TryDatabase([&] {
        ds->close();
        ds->open();
    });
}

void TfrmUgytipus::tetelSzoveg()
{
    QString szoveg;
    // Without a current row there is no item ID to look up, so the text falls back to the blank.
    if (quMaster->isActive() && !quMaster->isEmpty()) {
        TryDatabase([&] {
            szoveg = UgytipusService(quMaster->database())
                         .TetelSzoveg(quMaster->fieldByName(QStringLiteral("IktIratariID"))->value());
        });
    }
    // A blank rather than an empty text: emptying it makes the box choose its first row.
    dblcIrattarijel->setPlaceholderText(szoveg.isEmpty() ? QStringLiteral(" ") : szoveg);
}

void TfrmUgytipus::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    tetelSzoveg();
}

void TfrmUgytipus::AgazatExecute()
{
    if (!quMaster->isEditing())
        return;
    Field *f = quMaster->fieldByName(QStringLiteral("IktAgazatID"));
    qint64 agazat = f->asLargeInt();
    if (ShowAgazatFaDlg(this, UserID(), m_ev, agazat) != IDOK)
        return;
    // Zero or less means no branch and is stored as null: 12 is written as 12, 0 as an empty
    // field.
    f->setValue(agazat > 0 ? QVariant(agazat) : QVariant());
    ujraOlvas(quAgazat);
}

void TfrmUgytipus::IrattarijelExecute()
{
    if (!quMaster->isEditing())
        return;
    // Left empty, so this picker is not given the row's present item, unlike the ones run through
    // valasztas.
    QVariant tetel;
    // A program setting chooses between the tree picker and the flat list; with no settings file
    // or no such key the flat list is used.
    const bool fa = RegIniFile()
        && RegIniFile()->readBool(ProgramSettingsSection, UgytipusService::IrataritetelfaKulcs, false);
    const int eredmeny = fa ? ShowIrattarijelagazatDlg(this, UserID(), tetel, m_ev)
                            : ShowIrattarijelDlg(this, UserID(), tetel, m_ev);
    if (eredmeny != IDOK)
        return;
    quMaster->fieldByName(QStringLiteral("IktIratariID"))->setValue(tetel);
    // After a real choice the list is read again, then the empty text is rebuilt from the ID just
    // set, since setting the field does not scroll the table.
    if (!tetel.isNull() && tetel.isValid()) {
        ujraOlvas(quIrattarijel);
        tetelSzoveg();
    }
}

// Common path of the handling time and procedure nature pickers. The picker works on a copy of the
// field's value, so a cancel leaves the record untouched.
void TfrmUgytipus::valasztas(const char *mezo, Dataset *lista, const std::function<int(QVariant &)> &picker)
{
    if (!quMaster->isEditing())
        return;
    Field *f = quMaster->fieldByName(QString::fromLatin1(mezo));
    QVariant id = f->value();
    if (picker(id) != IDOK)
        return;
    // Read before the field is set, so that an entry just added in the picker is already in the
    // list when the box looks up its ID.
    ujraOlvas(lista);
    f->setValue(id);
}

void TfrmUgytipus::ElintezesExecute()
{
    valasztas("IktElintezesID", quElintezes, [this](QVariant &id) { return ShowElintezesiidoDlg(this, UserID(), id); });
}

void TfrmUgytipus::EljarasjellegExecute()
{
    valasztas("IFEljarasjellegID", quEljarasjelleg, [this](QVariant &id) {
        // This picker serves several code tables, so it is told by name which one to open.
        return ShowExpKodTablakDlg(this, 0, UgytipusService::EljarasJellegeTabla, QString(), UserID(), id);
    });
}

TfrmUgytipus *ShowUgytipusFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmUgytipus>(pOwner, nUser, bOneFrm);
}

int ShowUgytipusDlg(QObject *pOwner, int nUser, QVariant &id)
{
    return pickFromRegister<TfrmUgytipus>(pOwner, nUser, id);
}
