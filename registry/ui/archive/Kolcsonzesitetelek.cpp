/*
 * Lends case files out and takes them back: the books of a year are the master list, their items
 * the detail. KolcsMod decides the course: a loan starts with a new item filled from the given
 * case, a return fills in today's date when an item is edited. Saving runs in steps that share
 * m_teendo and m_kesz: ListBeforePost() picks the posting, DetailPostInTransaction() does it, and
 * ListSaved() acknowledges it in m_konyvelve. The two dialog functions report OK only when that
 * last flag is set.
 */
#include "registry/ui/archive/Kolcsonzesitetelek.h"

#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Wait.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Kolcsonzesitetelek.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The employee dialog is opened for this type; it has to agree with TipusID = 1 in the quDolgozo
// query, or a person picked there would not be found in the lookup lists.
constexpr int DolgozoTipus = 1;
// This number and the next one select the templates offered and are also passed as the kind to the
// merge-data writer, so the two uses must stay in step.
constexpr int IratpotloCsoport = 21;
constexpr int NaploCsoport = 22;

// Puts the arguments in the order ListaMezo takes them and passes the field name a second time as
// the column; a field that comes from a joined table has to replace its origin afterwards.
Field &tetelMezoja(Dataset *ds, const char *name, FieldKind kind, int size = 0, const char *label = "")
{
    return ListaMezo(*ds, name, kind, label, name, size);
}

// A key of 0 counts as not filled in, like null; the pickers then start without a selection.
bool uresErtek(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

} // namespace

TfrmKolcsonzesitetelek::TfrmKolcsonzesitetelek(QObject *AOwner, int nUser, int nType, int nFormStyle, KolcsonzesMod mod,
                                               qint64 foszamID, qint64 alszamID)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle),
      KolcsFoszamID(foszamID),
      KolcsAlszamID(alszamID),
      KolcsMod(mod)
{
    setObjectName(QStringLiteral("frmKolcsonzesitetelek"));
    setWindowTitle(KolcsonzesSzoveg::TetelekCim);
    SetTag(KolcsonzesSzoveg::TetelekJog);

    // The years with an active book (and the year of a book handed in for a return).
    qukonyvev->setSql(QStringLiteral("SELECT DISTINCT FLEv FROM IktKolcsonzesikonyvek "
                                     "WHERE Aktiv = 1 OR KolcsonzesikonyvID = :Konyv ORDER BY FLEv DESC"));
    // The books offered are the active ones; 0 stands until ShowKolcsonzesVisszavetelDlg() puts
    // the key of the loan's book here and into the same parameter of quMaster.
    qukonyvev->setParam(QStringLiteral("Konyv"), 0);
    qukonyvev->addField(QStringLiteral("FLEv"), FieldKind::Integer);
    SetTableIDName(QStringLiteral("KolcsonzesikonyvID"));
    quMaster->setSql(QStringLiteral("SELECT KolcsonzesikonyvID, Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam "
                                    "FROM IktKolcsonzesikonyvek WHERE FLEv = :FLEv "
                                    "AND (Aktiv = 1 OR KolcsonzesikonyvID = :Konyv)"));
    quMaster->setParam(QStringLiteral("Konyv"), 0);
    quMaster->setKeyFields({QStringLiteral("KolcsonzesikonyvID")});
    tetelMezoja(quMaster, "KolcsonzesikonyvID", FieldKind::Integer).setVisible(false);
    tetelMezoja(quMaster, "Megnevezes", FieldKind::String, 50, "Kölcsönzési könyv megnevezése");
    tetelMezoja(quMaster, "Megnyitasdatuma", FieldKind::DateTime, 0, "Megnyitás dátuma");
    tetelMezoja(quMaster, "Zarasdatuma", FieldKind::DateTime, 0, "Zárás dátuma");
    tetelMezoja(quMaster, "Sorszam", FieldKind::Integer, 0, "Következő sorszám");

    const QString tetelID = QStringLiteral("IktKolcsonzesitetelID");
    SetDetailTableIDName(tetelID);
    // The outer join keeps items whose storage place has no row in IktUgyiratHelye; an inner join
    // would drop them from the list.
    quDetail->setSql(QStringLiteral(
        "SELECT T.IktKolcsonzesitetelID, T.KolcsonzesiKonyvID, T.koltetelsorszam, T.IktIktatoszam, T.IATargy, "
        "T.IAGyujtoUgyiratHelye, H.Megnevezes AS UgyiratHely, T.IKtKolcsonzoID, T.IKtKolcsonzescelja, "
        "T.IktKolcsonzesideje, T.IktKolcsonzeshatarideje, T.IktVisszavetelideje, T.IKtVisszavevoID, T.IktMegjegyzes, "
        "T.EngedelyezoID, T.Engedelyezes, T.engIktFoszamID, T.engIktAlszamID, T.engiktatoszam, T.Vegzoid, "
        "T.IktFoszamID, T.IktAlszamID, T.RogzitoID, T.RogzitesDatuma FROM IktKolcsonzesitetelek T "
        "LEFT OUTER JOIN IktUgyiratHelye H ON H.ID = T.IAGyujtoUgyiratHelye "
        "WHERE T.KolcsonzesiKonyvID = :KolcsonzesikonyvID"));
    // The query joins two tables, so the one to be written and its key are named here.
    quDetail->setUpdateTable(QStringLiteral("IktKolcsonzesitetelek"), {tetelID});
    quDetail->setKeyFields({tetelID});
    // The database gives this key; DetailPostInTransaction() reads it from the saved row to post
    // the loan.
    tetelMezoja(quDetail, "IktKolcsonzesitetelID", FieldKind::Integer)
        .setAutoIncrement(true)
        .setVisible(false)
        .setTag(-1);
    tetelMezoja(quDetail, "KolcsonzesiKonyvID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "koltetelsorszam", FieldKind::Integer, 0, "Sorszám").setReadOnly(true);
    tetelMezoja(quDetail, "IktIktatoszam", FieldKind::String, 100, "Iktatószám:").setRequired(true);
    tetelMezoja(quDetail, "IATargy", FieldKind::String, 150, "Tárgy/megnevezés").setRequired(true);
    tetelMezoja(quDetail, "IAGyujtoUgyiratHelye", FieldKind::Integer, 0, "Iratári helye")
        .setRequired(true)
        .setVisible(false)
        .setTag(-1);
    // UgyiratHely is an alias in the query, so the origin names the real column of the joined
    // table.
    tetelMezoja(quDetail, "UgyiratHely", FieldKind::String, 100, "Ügyirathelye")
        .setOrigin(QStringLiteral("H.Megnevezes"));
    tetelMezoja(quDetail, "IKtKolcsonzoID", FieldKind::Integer, 0, "Kiemelést kérő neve")
        .setRequired(true)
        .setVisible(false)
        .setTag(-1);
    tetelMezoja(quDetail, "IKtKolcsonzescelja", FieldKind::Integer, 0, "Kiemelés célja")
        .setRequired(true)
        .setVisible(false);
    tetelMezoja(quDetail, "IktKolcsonzesideje", FieldKind::DateTime, 0, "Kölcsönzés ideje").setRequired(true);
    tetelMezoja(quDetail, "IktKolcsonzeshatarideje", FieldKind::DateTime, 0, "Kölcsönzési határidő").setRequired(true);
    tetelMezoja(quDetail, "IktVisszavetelideje", FieldKind::DateTime, 0, "Visszahelyezés ideje");
    tetelMezoja(quDetail, "IKtVisszavevoID", FieldKind::Integer, 0, "Visszahelyezést végző neve")
        .setVisible(false)
        .setTag(-1);
    tetelMezoja(quDetail, "IktMegjegyzes", FieldKind::Memo, 0, "Megjegyzés").setVisible(false);
    tetelMezoja(quDetail, "EngedelyezoID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "Engedelyezes", FieldKind::DateTime).setVisible(false);
    tetelMezoja(quDetail, "engIktFoszamID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "engIktAlszamID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "engiktatoszam", FieldKind::String, 100, "Kimelést engedélyező iktatószám").setVisible(false);
    // Required although it has no control on the page: ListBeforePost() fills it from the
    // requester.
    tetelMezoja(quDetail, "Vegzoid", FieldKind::Integer, 0, "Kiemelést végző neve")
        .setRequired(true)
        .setVisible(false)
        .setTag(-1);
    tetelMezoja(quDetail, "IktFoszamID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "IktAlszamID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "RogzitoID", FieldKind::Integer).setVisible(false).setTag(-1);
    tetelMezoja(quDetail, "RogzitesDatuma", FieldKind::DateTime).setVisible(false).setTag(-1);

    // Makes a small named lookup dataset on the same connection as the books; it is opened later,
    // in FormCreate().
    const auto lista = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, quMaster->connectionName(), name, sql);
    };
    // Only active employees are offered.
    quDolgozo = lista("quDolgozo",
                      QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND "
                                     "TipusID = 1 ORDER BY DolgozoNev"));
    quHely = lista("quHely", QStringLiteral("SELECT ID, Megnevezes FROM IktUgyiratHelye ORDER BY Megnevezes"));
    quCel = lista("quCel", QStringLiteral("SELECT ID, Megnevezes FROM IktKolcsonzescelja ORDER BY Megnevezes"));
    auto *dsDolgozo = new DataSource(quDolgozo, this);
    auto *dsHely = new DataSource(quHely, this);
    auto *dsCel = new DataSource(quCel, this);

    Ui::TfrmKolcsonzesitetelek::setupUi(pageDetail);
    DBEIktatoszam->bindField(dsDetail, QStringLiteral("IktIktatoszam"));
    DBETargy->bindField(dsDetail, QStringLiteral("IATargy"));
    DBEEngIktatoszam->bindField(dsDetail, QStringLiteral("engiktatoszam"));
    DBDKolcsonzesIdeje->bindField(dsDetail, QStringLiteral("IktKolcsonzesideje"));
    DBDHatarido->bindField(dsDetail, QStringLiteral("IktKolcsonzeshatarideje"));
    DBDVisszavetelIdeje->bindField(dsDetail, QStringLiteral("IktVisszavetelideje"));
    DBMMegjegyzes->bindField(dsDetail, QStringLiteral("IktMegjegyzes"));
    // The registration numbers are not typed: this one comes from the case in ListAfterInsert(),
    // the permitting one below from its picker.
    DBEIktatoszam->setReadOnly(true);
    DBEEngIktatoszam->setReadOnly(true);
    const QString id = QStringLiteral("DolgozoID"), nev = QStringLiteral("DolgozoNev");
    // The requester, the permitter and the receiver share one employee list, so reopening
    // quDolgozo refreshes all three boxes.
    DBLCKolcsonzo->bindLookup(dsDolgozo, id, nev, dsDetail, QStringLiteral("IKtKolcsonzoID"));
    DBLCEngedelyezo->bindLookup(dsDolgozo, id, nev, dsDetail, QStringLiteral("EngedelyezoID"));
    DBLCVisszavevo->bindLookup(dsDolgozo, id, nev, dsDetail, QStringLiteral("IKtVisszavevoID"));
    DBLCCel->bindLookup(dsCel, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsDetail,
                        QStringLiteral("IKtKolcsonzescelja"));
    DBLCHely->bindLookup(dsHely, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsDetail,
                         QStringLiteral("IAGyujtoUgyiratHelye"));
    plDetailClient->setVisible(true);

    Actkiemeles = valasztoAkcio("Actkiemeles", btnKolcsonzo, &TfrmKolcsonzesitetelek::ActkiemelesExecute);
    ActEngedelyezo = valasztoAkcio("ActEngedelyezo", btnEngedelyezo, &TfrmKolcsonzesitetelek::ActEngedelyezoExecute);
    ActViisszavevo = valasztoAkcio("ActViisszavevo", btnVisszavevo, &TfrmKolcsonzesitetelek::ActViisszavevoExecute);
    // Has no button, since the value is taken over from the requester at saving.
    Actkimelestvegzo = valasztoAkcio("Actkimelestvegzo", nullptr, &TfrmKolcsonzesitetelek::ActkimelestvegzoExecute);
    Actkolcsonzescelja = valasztoAkcio("Actkolcsonzescelja", btnCel,
                                       &TfrmKolcsonzesitetelek::ActkolcsonzesceljaExecute);
    Actugyiratengedelyezes = valasztoAkcio("Actugyiratengedelyezes", btnEngIktatoszam,
                                           &TfrmKolcsonzesitetelek::ActugyiratengedelyezesExecute);
    Actugyirathelye = valasztoAkcio("Actugyirathelye", btnHely, &TfrmKolcsonzesitetelek::ActugyirathelyeExecute);
    // Looked at once, here: the picker for the permitting document must be set before the window
    // is made, or its button and action stay hidden.
    btnEngIktatoszam->setVisible(bool(EngedelyezoIratValaszto));
    Actugyiratengedelyezes->setVisible(bool(EngedelyezoIratValaszto));

    // The two prints go into both the action list and the popup menu; nyomtatasLathato() shows or
    // hides them together.
    ActionList1->addActions({ActNyomtatvany, Actkolcsonzesinaplo});
    connect(ActNyomtatvany, &QAction::triggered, this, [this] { ActNyomtatvanyExecute(); });
    connect(Actkolcsonzesinaplo, &QAction::triggered, this, [this] { ActkolcsonzesinaploExecute(); });
    popupDetail->addActions({ActNyomtatvany, Actkolcsonzesinaplo});
}

void TfrmKolcsonzesitetelek::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    ShowWaitFrm(this, KolcsonzesSzoveg::Inicializalas);
    // Ends the wait display when the method is left, also after an error.
    const WaitingScope varakozasVege;
    UjKolcsonzes = false;
    // The books are only looked at in this window. Items can be modified but not deleted, and
    // inserting is allowed further down for a new loan alone.
    SetMasterReadOnly();
    SetCanModifyDetail(true);
    SetCanDeleteDetail(false);
    SetCanInsertDetail(false);
    pageDetail->setCurrentWidget(TSKolcsonzes);
    TryDatabase([&] {
        OpenYears();
        quDolgozo->open();
        quHely->open();
        quCel->open();
    });
    RefreshMaster();
    // Must follow RefreshMaster(): ListAfterInsert() takes the key of the book from the current
    // row of quMaster, and without the books read the new item would get no book.
    if (IsFormType1 && KolcsMod == KolcsonzesMod::Kolcsonzes) {
        // The right to insert is given before insert() is called, and ListSaved() takes it back
        // after the loan is posted.
        SetCanInsertDetail(true);
        UjKolcsonzes = true;
        TryDatabase([&] { quDetail->insert(); });
    }
    // Replaces the loan page chosen above when the window was opened for a return.
    if (KolcsMod == KolcsonzesMod::Visszavetel)
        pageDetail->setCurrentWidget(TSVisszavetel);
}

void TfrmKolcsonzesitetelek::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    // The setting is read and not written back here; without a stored value the external editor is
    // off.
    if (bRead)
        KulsoSzerkeszto = riName.readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false);
}

QVariant TfrmKolcsonzesitetelek::tetelMezo(const char *name) const
{
    return quDetail->fieldByName(QString::fromLatin1(name))->value();
}

// Fills a new item. The base class goes first, so the values set here stand over its defaults;
// inserts in other panes are left to it.
void TfrmKolcsonzesitetelek::ListAfterInsert(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterInsert(pane);
    if (&pane != detailPane())
        return;
    const auto ir = [this](const char *name, const QVariant &v) {
        quDetail->fieldByName(QString::fromLatin1(name))->setValue(v);
    };
    // With no book in the list the key is left null instead of being read from an empty dataset.
    ir("KolcsonzesiKonyvID", quMaster->isEmpty() ? QVariant() : quMaster->fieldByName(TableIDName())->value());
    ir("IktFoszamID", KolcsFoszamID);
    ir("IktAlszamID", KolcsAlszamID);
    // The number, the subject and the place are copied from the case. If the case cannot be read,
    // the error is handled by TryDatabase and the method goes on to the dates.
    TryDatabase([&] {
        const KolcsonzottIrat k = KolcsonzesService(quDetail->database(), windowTitle(), UserID(),
                                                    programIdentity().ProgramType)
                                      .kolcsonzottIrat(KolcsFoszamID, KolcsAlszamID);
        ir("IktIktatoszam", k.iktatoszam);
        ir("IATargy", k.targy);
        ir("IAGyujtoUgyiratHelye", k.hely);
    });
    const QDate ma = QDate::currentDate();
    ir("IktKolcsonzesideje", ma.startOfDay());
    // The deadline is worked out from today by kolcsonzesiHatarido(); like the loan date it is
    // stored with the time 00:00.
    ir("IktKolcsonzeshatarideje", kolcsonzesiHatarido(ma).startOfDay());
}

void TfrmKolcsonzesitetelek::ListStateChange(ListPane &pane)
{
    // The state before the change is kept in a member, because the dataset itself only tells the
    // new one.
    const DatasetState elozo = m_elozoAllapot;
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    if (&pane != detailPane())
        return;
    // Stored before the fields below are written, so a further state event would already find Edit
    // as the previous state and not fill them again.
    m_elozoAllapot = quDetail->state();
    // Only the step from Browse to Edit in return mode counts as the start of a return. On 5 March
    // the return date becomes 5 March 00:00; the loan date is touched only if it was missing.
    if (elozo == DatasetState::Browse && quDetail->state() == DatasetState::Edit
        && KolcsMod == KolcsonzesMod::Visszavetel) {
        const QDateTime ma = QDate::currentDate().startOfDay();
        quDetail->fieldByName(QStringLiteral("IktVisszavetelideje"))->setValue(ma);
        if (quDetail->fieldByName(QStringLiteral("IktKolcsonzesideje"))->isNull())
            quDetail->fieldByName(QStringLiteral("IktKolcsonzesideje"))->setValue(ma);
    }
    nyomtatasLathato();
}

void TfrmKolcsonzesitetelek::ListBeforePost(ListPane &pane)
{
    if (&pane != detailPane()) {
        TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
        return;
    }
    // The one who carried the loan out is always its requester.
    quDetail->fieldByName(QStringLiteral("Vegzoid"))->setValue(tetelMezo("IKtKolcsonzoID"));
    // Vegzoid is a required field, so it is filled before the base class handles the record.
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    // The return date and the receiver are judged together; an empty text means that the pair can
    // be saved.
    const QString hiba = tetelMentesHiba(quDetail->fieldByName(QStringLiteral("IktVisszavetelideje"))->asDateTime(),
                                         tetelMezo("IKtVisszavevoID"));
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        Abort();
    }
    // Both marks are cleared first, so that nothing is left over from an earlier save that failed
    // halfway.
    m_teendo = 0;
    m_kesz = 0;
    // Picks the posting: 1 for the new loan of this window, 2 for an edited item that now counts
    // as returned, 0 for any other change. Correcting just the remark of an item still out leaves
    // 0, and the record is saved without a posting.
    if (UjKolcsonzes && quDetail->state() == DatasetState::Insert)
        m_teendo = 1;
    else if (quDetail->state() == DatasetState::Edit
             && tetelVisszaerkezett(quDetail->fieldByName(QStringLiteral("IktVisszavetelideje"))->asDateTime(),
                                    tetelMezo("IKtVisszavevoID")))
        m_teendo = 2;
}

// Runs the posting picked in ListBeforePost() as part of saving the item, so the item and its
// posting belong to the same transaction.
void TfrmKolcsonzesitetelek::DetailPostInTransaction()
{
    const KolcsonzesService s(quDetail->database(), windowTitle(), UserID(), programIdentity().ProgramType);
    // The case is read from the item and not from KolcsFoszamID and KolcsAlszamID, because the
    // return dialog creates the window with 0 for both.
    const qint64 foszam = tetelMezo("IktFoszamID").toLongLong();
    const qint64 alszam = tetelMezo("IktAlszamID").toLongLong();
    const QString iktatoszam = tetelMezo("IktIktatoszam").toString();
    if (m_teendo == 1)
        s.kikolcsonzes(tetelMezo("IktKolcsonzesitetelID").toLongLong(), foszam, alszam, iktatoszam);
    else if (m_teendo == 2)
        s.visszavetel(foszam, alszam, iktatoszam);
    // Reached only if the service call did not throw; after a failure m_kesz stays 0 and
    // ListSaved() has nothing to acknowledge.
    m_kesz = m_teendo;
    m_teendo = 0;
}

void TfrmKolcsonzesitetelek::ListSaved(ListPane &pane)
{
    // After the commit: the loan or the return is posted.
    const int kesz = &pane == detailPane() ? m_kesz : 0;
    // Taken over into kesz and cleared before the base class runs, so that one posting is not
    // counted for a later save as well.
    if (&pane == detailPane())
        m_kesz = 0;
    TfrmBaseMasterDetailZimraIkt::ListSaved(pane);
    if (kesz == 0)
        return;
    // Konyvelve() hands this on to the dialog functions; it is set for a loan and for a return
    // alike.
    m_konyvelve = true;
    if (kesz == 1) {
        // One window makes one loan: after it inserting is closed, and with UjKolcsonzes off a
        // further save cannot be taken for a new loan.
        SetCanInsertDetail(false);
        UjKolcsonzes = false;
    }
}

void TfrmKolcsonzesitetelek::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (&pane != detailPane())
        return;
    // The right to modify is set only in browse state, so it does not change under an item that is
    // being edited.
    if (quDetail->state() == DatasetState::Browse) {
        // A returned item is read-only.
        const bool vissza = !quDetail->isEmpty()
            && tetelVisszaerkezett(quDetail->fieldByName(QStringLiteral("IktVisszavetelideje"))->asDateTime(),
                                   tetelMezo("IKtVisszavevoID"));
        // An empty list gives no right to modify either.
        SetCanModifyDetail(!quDetail->isEmpty() && !vissza);
    }
    nyomtatasLathato();
}

void TfrmKolcsonzesitetelek::nyomtatasLathato()
{
    // List events can arrive before the print actions exist.
    if (!ActNyomtatvany)
        return;
    // Printing needs a registered data writer and a stored item: while an item is being edited or
    // inserted both prints are hidden, as the writer gets only its key.
    const bool lathato = bool(iktNyomtatvanyok().WriteWPFileIktDM) && quDetail->isActive()
        && quDetail->state() == DatasetState::Browse && !quDetail->isEmpty();
    ActNyomtatvany->setVisible(lathato);
    Actkolcsonzesinaplo->setVisible(lathato);
}

// The pickers ask this first, so that pressing a button while just browsing changes nothing.
bool TfrmKolcsonzesitetelek::tetelSzerkesztve() const
{
    return quDetail->isEditing();
}

// Shared by the employee pickers; mezo names the key field to be filled. The field is changed only
// when the dialog ends with OK.
void TfrmKolcsonzesitetelek::dolgozoValasztas(const char *mezo)
{
    if (!tetelSzerkesztve())
        return;
    Field *f = quDetail->fieldByName(QString::fromLatin1(mezo));
    // A stored 0 goes to the dialog as no selection, not as a key to look for.
    QVariant value = uresErtek(f->value()) ? QVariant() : f->value();
    // DolgozoValaszto takes the place of the standard dialog when it is set; both get the present
    // key in value and give the chosen one back in it.
    const int rc = DolgozoValaszto ? DolgozoValaszto(this, UserID(), value)
                                   : ShowDolgozoDlg(this, UserID(), DolgozoTipus, value);
    if (rc != IDOK)
        return;
    // The list is read again before the key is written: a person added in the dialog would
    // otherwise be missing from the lookup, and the box could not show the name.
    TryDatabase([&] {
        quDolgozo->close();
        quDolgozo->open();
    });
    f->setValue(value);
}

void TfrmKolcsonzesitetelek::ActkiemelesExecute()
{
    dolgozoValasztas("IKtKolcsonzoID");
}
void TfrmKolcsonzesitetelek::ActEngedelyezoExecute()
{
    dolgozoValasztas("EngedelyezoID");
}
void TfrmKolcsonzesitetelek::ActViisszavevoExecute()
{
    dolgozoValasztas("IKtVisszavevoID");
}
void TfrmKolcsonzesitetelek::ActkimelestvegzoExecute()
{
    dolgozoValasztas("Vegzoid");
}

void TfrmKolcsonzesitetelek::ActkolcsonzesceljaExecute()
{
    if (!tetelSzerkesztve())
        return;
    Field *f = quDetail->fieldByName(QStringLiteral("IKtKolcsonzescelja"));
    QVariant value = uresErtek(f->value()) ? QVariant() : f->value();
    // The standard way is the general code table dialog, told by name which table to open;
    // CelValaszto replaces it when set.
    const int rc = CelValaszto ? CelValaszto(this, UserID(), value)
                               : ShowKodTablakDlg(this, Tag(), QStringLiteral("IktKolcsonzescelja"), value, UserID());
    if (rc != IDOK)
        return;
    // Read again before the key is set, so that a purpose added in the dialog can be shown.
    TryDatabase([&] {
        quCel->close();
        quCel->open();
    });
    f->setValue(value);
}

void TfrmKolcsonzesitetelek::ActugyiratengedelyezesExecute()
{
    // There is no standard dialog to fall back on here, so without the picker the method does
    // nothing.
    if (!tetelSzerkesztve() || !EngedelyezoIratValaszto)
        return;
    // A null becomes 0, which the picker gets as no document chosen.
    int foszam = tetelMezo("engIktFoszamID").toInt();
    int alszam = tetelMezo("engIktAlszamID").toInt();
    QString szam;
    // The list's year is the window's year: its last moment.
    const QDateTime datum(QDate(Ev, 12, 31), QTime(23, 59, 59));
    if (EngedelyezoIratValaszto(this, UserID(), datum, foszam, alszam, szam) != IDOK)
        return;
    quDetail->fieldByName(QStringLiteral("engiktatoszam"))->setValue(szam);
    // The way back: a 0 from the picker is stored as null. A choice with main number key 512 and
    // sub-number key 0 is saved as 512 and null.
    quDetail->fieldByName(QStringLiteral("engIktFoszamID"))->setValue(foszam == 0 ? QVariant() : QVariant(foszam));
    quDetail->fieldByName(QStringLiteral("engIktAlszamID"))->setValue(alszam == 0 ? QVariant() : QVariant(alszam));
}

void TfrmKolcsonzesitetelek::ActugyirathelyeExecute()
{
    if (!tetelSzerkesztve())
        return;
    Field *f = quDetail->fieldByName(QStringLiteral("IAGyujtoUgyiratHelye"));
    // Same course as in the other pickers: 0 means no selection, HelyValaszto goes before the
    // standard dialog, and the places are read again before the key is written.
    QVariant value = uresErtek(f->value()) ? QVariant() : f->value();
    const int rc = HelyValaszto ? HelyValaszto(this, UserID(), value) : ShowUgyiratHelyeDlg(this, UserID(), value);
    if (rc != IDOK)
        return;
    TryDatabase([&] {
        quHely->close();
        quHely->open();
    });
    f->setValue(value);
}

// Common course of both prints: choose a template of the group, write the merge data for the key,
// then start the word processor. Leaving the template choice empty ends it before anything is
// written.
void TfrmKolcsonzesitetelek::nyomtatas(int csoport, const QString &id)
{
    const IktNyomtatvanyok &n = iktNyomtatvanyok();
    if (!n.WriteWPFileIktDM)
        return;
    const QVariant iratminta = IratmintaValasztas(this, UserID(), csoport, IratmintaValaszto);
    if (iratminta.isNull())
        return;
    // Must come before the word processor is started, since the template is filled from this data.
    n.WriteWPFileIktDM(this, UserID(), csoport, id, QStringLiteral("F"));
    // SzovegszerkesztoInditas, when set, is called in place of the program's own start; both get
    // the template and the choice of the external editor.
    if (SzovegszerkesztoInditas)
        SzovegszerkesztoInditas(UserID(), iratminta.toInt(), KulsoSzerkeszto);
    else
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), KulsoSzerkeszto);
}

void TfrmKolcsonzesitetelek::ActNyomtatvanyExecute()
{
    if (quDetail->isEmpty())
        return;
    // This print is about the current item, so it passes the item's key.
    nyomtatas(IratpotloCsoport, tetelMezo("IktKolcsonzesitetelID").toString());
}

void TfrmKolcsonzesitetelek::ActkolcsonzesinaploExecute()
{
    if (quMaster->isEmpty())
        return;
    // The log is about the whole book: it passes the key of the book, whichever item is current.
    nyomtatas(NaploCsoport, quMaster->fieldByName(TableIDName())->value().toString());
}

TfrmKolcsonzesitetelek *ShowKolcsonzesitetelekFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKolcsonzesitetelek>(pOwner, nUser, bOneFrm);
}

int ShowKolcsonzesDlg(QObject *pOwner, int nUser, qint64 foszamID, qint64 alszamID)
{
    // Form type 1 together with the loan mode makes FormCreate() start the new item at once; the
    // two keys tell which case is lent.
    FormPtr<TfrmKolcsonzesitetelek> form(CreateForm<TfrmKolcsonzesitetelek>(
        pOwner, nUser, 1, FormStyleModal, KolcsonzesMod::Kolcsonzes, foszamID, alszamID));
    // An OK without a posting is turned into IDCANCEL below, so the caller does not take the case
    // for lent; other results pass unchanged.
    const int result = form->ShowModal();
    // OK counts only when the loan was posted here.
    return result == IDOK && form->Konyvelve() ? IDOK : (result == IDOK ? IDCANCEL : result);
}

int ShowKolcsonzesVisszavetelDlg(QObject *pOwner, int nUser, qint64 konyvID, qint64 tetelID)
{
    // No case is given, as the return works from the keys stored in the item.
    FormPtr<TfrmKolcsonzesitetelek> form(
        CreateForm<TfrmKolcsonzesitetelek>(pOwner, nUser, 1, FormStyleModal, KolcsonzesMod::Visszavetel, 0, 0));
    // The loan's book is listed even when it was closed meanwhile, so the item can come back.
    form->qukonyvev->setParam(QStringLiteral("Konyv"), konyvID);
    // Both queries need the key: the first so that the year of a closed book is offered, this one
    // so that the book appears within that year.
    form->quMaster->setParam(QStringLiteral("Konyv"), konyvID);
    form->TryDatabase([&] {
        const int ev = KolcsonzesService(form->quMaster->database(), form->windowTitle(), nUser,
                                         programIdentity().ProgramType)
                           .konyvEve(konyvID);
        // The years are opened after the parameter has been set, and the book's year can be chosen
        // only once they are there.
        form->OpenYears();
        form->SelectYear(ev);
    });
    // The book and the item to stand on are named before the window is shown, so that it comes up
    // on the loan to be returned.
    form->SetTableIDName(QStringLiteral("KolcsonzesikonyvID"));
    form->SetSelectedFieldValue(konyvID);
    form->SetDetailTableIDName(QStringLiteral("IktKolcsonzesitetelID"));
    form->SetSelectedDetailFieldValue(tetelID);
    const int result = form->ShowModal();
    // As with a loan, OK is passed on only when the return was posted; an OK after a mere
    // correction becomes IDCANCEL.
    return result == IDOK && form->Konyvelve() ? IDOK : (result == IDOK ? IDCANCEL : result);
}
