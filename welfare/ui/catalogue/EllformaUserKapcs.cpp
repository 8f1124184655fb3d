/*
 * Links users to benefit kinds, row by row or in bulk. The current master row decides the user for
 * everything: new links take its UserID and the bulk actions work on it. Modul, read in
 * FormCreate, goes as a parameter to the links and to the kind chooser, so it must be set before
 * either opens. A single link is checked for duplicates before its post, while the bulk actions go
 * straight to the service and reload the links afterwards. The payment mode beside the chooser is
 * only displayed, looked up in the chooser's own rows.
 */
#include "welfare/ui/catalogue/EllformaUserKapcs.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "platform/ui/DBControls.h"
#include "ui_EllformaUserKapcs.h"
#include "common/model/base/NamedDataset.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

TfrmEllformaUserKapcs::TfrmEllformaUserKapcs(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

void TfrmEllformaUserKapcs::createDesign()
{
    setObjectName(QStringLiteral("frmEllformaUserKapcs"));
    setWindowTitle(QStringLiteral("Felhasználó / Támogatás"));
    SetTag(1);

    // --- the users ---
    quMaster->setSql(EllformaUserKapcsService::UserListSql());
    quMaster->setKeyFields({QStringLiteral("UserID")});
    quMaster->addField(QStringLiteral("FelhNev"), FieldKind::String, 10)
        .setDisplayLabel(QStringLiteral("Felhasználói név"))
        .setOrigin(QStringLiteral("FelhNev"));
    quMaster->addField(QStringLiteral("TeljesNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Teljes Név"))
        .setOrigin(QStringLiteral("TeljesNev"));
    quMaster->addField(QStringLiteral("SzulIdo"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Szülidő"))
        .setOrigin(QStringLiteral("SzulIdo"));
    // Hidden but needed: currentUser reads the user's key from this field.
    quMaster->addField(QStringLiteral("UserID"), FieldKind::Integer).setVisible(false);
    quMaster->addField(QStringLiteral("Ervenyesseg"), FieldKind::DateTime).setVisible(false);

    // --- the links ---
    quDetail->setSql(EllformaUserKapcsService::LinkListSql());
    // Posts go to the link table alone; the kind's name and payment mode come from the joined
    // table F and are just shown.
    quDetail->setUpdateTable(QStringLiteral("EllFormaUserKapcs"), {QStringLiteral("EllFormaUserKapcsID")});
    quDetail->setKeyFields({QStringLiteral("EllFormaUserKapcsID")});
    quDetail->addField(QStringLiteral("EllForma"), FieldKind::String, 128)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setOrigin(QStringLiteral("F.EllForma"));
    quDetail->addField(QStringLiteral("fizetes"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Fizetés"))
        .setOrigin(QStringLiteral("F.Fizetes"));
    quDetail->addField(QStringLiteral("EllFormaUserKapcsID"), FieldKind::Integer).setVisible(false);
    quDetail->addField(QStringLiteral("UserID"), FieldKind::Integer)
        .setVisible(false)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Felhasználó"));
    // Required although hidden: the kind chooser below writes it.
    quDetail->addField(QStringLiteral("EllformaID"), FieldKind::Integer)
        .setVisible(false)
        .setRequired(true)
        .setDisplayLabel(QStringLiteral("Ellátás"));
    quDetailDelete->setSql(
        QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE EllFormaUserKapcsID=:EllFormaUserKapcsID"));

    qEllforma = NewNamedDataset(this, TDataModule1::adbOmniraName, "qEllforma",
                                EllformaUserKapcsService::KindChooserSql());
    auto *dsEllforma = new DataSource(qEllforma, this);

    // Creates the chooser, the payment box and the two bulk actions on the detail page, so it has
    // to come before the lines that use them.
    Ui::TfrmEllformaUserKapcs::setupUi(pageDetail);
    lucbEllforma->setListSource(dsEllforma);
    lucbEllforma->setKeyField(QStringLiteral("EllFormaID"));
    // Kinds of one name differ in their payment mode; the code tells every kind apart.
    lucbEllforma->setListField(QStringLiteral("EllFormaValaszto"));
    lucbEllforma->setDataSource(dsDetail);
    lucbEllforma->setDataField(QStringLiteral("EllformaID"));
    connect(lucbEllforma, &DBLookupComboBox::keyValueChanged, this, [this] { showFizetes(); });
    plDetailClient->setVisible(true);

    ActionList1->addActions({aMindetHozzarendel, aMindentTorol});
    for (QAction *a : {aMindetHozzarendel, aMindentTorol}) {
        a->setStatusTip(a->toolTip());
        popupDetail->addAction(a);
        // Bulk changes are offered only while the links are being browsed and a user is current,
        // so they cannot start in the middle of an unsaved link.
        ActionList1->setOnUpdate(a, [this](QAction *act) {
            act->setEnabled(quDetail->isActive() && quDetail->state() == DatasetState::Browse && currentUser() > 0);
        });
    }
    connect(aMindetHozzarendel, &QAction::triggered, this, [this] { MindetHozzarendelExecute(); });
    connect(aMindentTorol, &QAction::triggered, this, [this] { MindentTorolExecute(); });
}

void TfrmEllformaUserKapcs::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    // Users are not changed here; links are inserted, modified (by the right) and deleted.
    SetMasterReadOnly();
    SetCanDeleteDetail(CanModifyDetailJog());
    SetColumnsAutoSort(true);
    SetMasterSort(2);
    // Both queries take the program as a parameter, so it has to be in place before the chooser
    // opens and before the refresh loads the links.
    quDetail->setParam(QStringLiteral("ModulId"), Modul);
    qEllforma->setParam(QStringLiteral("ModulId"), Modul);
    TryDatabase([&] {
        qEllforma->close();
        qEllforma->open();
    });
    lucbEllforma->refreshList();
    RefreshMasterAndDetail();
}

int TfrmEllformaUserKapcs::currentUser() const
{
    // Returns 0 for no user: a closed or empty list, a missing field or a null key. The bulk
    // actions refuse 0.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("UserID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

void TfrmEllformaUserKapcs::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane == detailPane())
        quDetail->fieldByName(QStringLiteral("UserID"))->setValue(currentUser());
}

void TfrmEllformaUserKapcs::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // A row being inserted has no key of its own yet, so null is passed; an edited row passes its
    // key so that it does not count as its own duplicate.
    const QVariant key = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("EllFormaUserKapcsID"))->value();
    Field *kind = quDetail->fieldByName(QStringLiteral("EllformaID"));
    if (EllformaUserKapcsService(quDetail->database())
            .Exists(key, quDetail->fieldByName(QStringLiteral("UserID"))->asInteger(), kind->asInteger())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(kind);
        // Stops the post, so the duplicate link is not written.
        Abort();
    }
}

void TfrmEllformaUserKapcs::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == detailPane())
        showFizetes();
}

void TfrmEllformaUserKapcs::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimra::ListDataChange(pane, field);
    // Covers changes of the data that do not move the row, which ListAfterScroll would not see.
    if (&pane == detailPane())
        showFizetes();
}

void TfrmEllformaUserKapcs::showFizetes()
{
    // The text starts empty and is filled only when the kind is found, so the payment mode of the
    // previous row does not linger. A kind missing from the chooser's rows gives an index below 0.
    const QVariant kind = lucbEllforma->keyValue();
    QString text;
    if (!kind.isNull() && qEllforma->isActive()) {
        const int row = qEllforma->findRow(QStringLiteral("EllFormaID"), kind);
        if (row >= 0)
            text = qEllforma->fieldByName(QStringLiteral("FizetesText"))->valueAt(row).toString();
    }
    edFizetes->setText(text);
}

void TfrmEllformaUserKapcs::MindetHozzarendelExecute()
{
    const int user = currentUser();
    if (user <= 0)
        return;
    if (ShowMessageBox(QStringLiteral("Valóban hozzá szeretné rendelni az összes támogatást a felhasználóhoz?"),
                       QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    // The service writes the links without going through quDetail, so the list must be read again
    // afterwards.
    TryDatabase([&] { EllformaUserKapcsService(quDetail->database()).AddAll(user, Modul); });
    RefreshDetail();
}

void TfrmEllformaUserKapcs::MindentTorolExecute()
{
    // Read before the question is shown, so the answer applies to the user who was current when it
    // was asked.
    const int user = currentUser();
    if (user <= 0)
        return;
    if (ShowMessageBox(QStringLiteral("Valóban törölni szeretné  az összes támogatást a felhasználótól?"),
                       QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    TryDatabase([&] { EllformaUserKapcsService(quDetail->database()).DeleteAll(user, Modul); });
    RefreshDetail();
}

TfrmEllformaUserKapcs *ShowEllformaUserKapcsFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmEllformaUserKapcs>(pOwner, nUser, bOneFrm);
}
