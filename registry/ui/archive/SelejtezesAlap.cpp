/*
 * Does the common work of a register window whose books hold items and committee members; a
 * derived window gives the tables, fields and texts in Leiras. The derived constructor must define
 * the fields, bind the pages and call kozosAkciok() before FormCreate() opens the lists. From then
 * on the list events drive everything: opening, scrolling and state changes end in
 * SetAllapotJogok(), which sets what may be changed from the user's right and the book's state.
 * The members are edited in a separate frame, filled from the current book and written back inside
 * the transaction that saves the book. The item pages load their frames only when they are shown.
 */
#include "registry/ui/archive/SelejtezesAlap.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/templates/SelectIratminta.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/archive/FrameSelectFoszamok.h"
#include "registry/ui/archive/FrameSelectalszamok.h"
#include "registry/ui/archive/FrameSelejtezotagok.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

// The derived class must finish the set-up in its own constructor: m_tagok, m_nyomtatvany and
// m_esedekesek are used in FormCreate() without a test for null.
TfrmSelejtezesAlap::TfrmSelejtezesAlap(QObject *AOwner, int nUser, int nType, int nFormStyle, const Leiras &leiras)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle),
      m_leiras(leiras)
{
    // Every book is listed: the year line plays no part.
    quMaster->setMasterSource(nullptr);
}

TfrmSelejtezesAlap::~TfrmSelejtezesAlap() = default;

// The queries may join other tables, but saving goes only to the table named in setUpdateTable(),
// and its row is found by the key given there.
void TfrmSelejtezesAlap::tablak(const QString &konyvSql, const QString &tetelSql)
{
    const SelejtezesService::KonyvTablak &t = m_leiras.tablak;
    const QString konyvKulcs = QString::fromLatin1(t.konyvKulcs);
    const QString tetelKulcs = QString::fromLatin1(t.tetelKulcs);
    quMaster->setSql(konyvSql);
    quMaster->setUpdateTable(QString::fromLatin1(t.konyv), {konyvKulcs});
    quMaster->setKeyFields({konyvKulcs});
    // %2 stands twice, so the key's name becomes both the column and the parameter: with the key
    // IktselejtID the condition reads WHERE IktselejtID=:IktselejtID.
    quMasterDelete->setSql(QStringLiteral("DELETE FROM %1 WHERE %2=:%2").arg(QString::fromLatin1(t.konyv), konyvKulcs));
    quDetail->setSql(tetelSql);
    quDetail->setUpdateTable(QString::fromLatin1(t.tetel), {tetelKulcs});
    quDetail->setKeyFields({tetelKulcs});
    quDetailDelete->setSql(SelejtezesService::TetelDeleteSql(t));
}

// Only the two widths differ between the registers; the columns come out in the order they are
// added here.
void TfrmSelejtezesAlap::tetelOszlopok(int iktatoszamSzel, int targySzel)
{
    quDetail->addField(QStringLiteral("IrattariKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Irattári tételszám"))
        .setOrigin(QStringLiteral("J.Kod"))
        .setReadOnly(true);
    quDetail->addField(QStringLiteral("IktIktatoszam"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Ügyiratszám"))
        .setOrigin(QStringLiteral("T.IktIktatoszam"))
        .setDisplayWidth(iktatoszamSzel);
    quDetail->addField(QStringLiteral("IFTargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setOrigin(QStringLiteral("T.IFTargy"))
        .setDisplayWidth(targySzel);
}

void TfrmSelejtezesAlap::tetelKulcsok()
{
    rejtett(quDetail, m_leiras.tablak.tetelKulcs, FieldKind::Integer).setAutoIncrement(true);
    // IFEloiratID and IFUtoiratID are read by name in ListBeforePost() and reszletFrissites(), so
    // they must stay in the list even though the user does not see them.
    for (const char *n :
         {m_leiras.tablak.konyvKulcs, "IktFoszamID", "IFIktatoKonyvID", "IFIrattariJel", "IFEloiratID", "IFUtoiratID"})
        rejtett(quDetail, n, FieldKind::Integer);
}

// The origin is the bare column name, without a table alias. The returned reference lets the
// caller go on with a label, the required mark or read-only.
Field &TfrmSelejtezesAlap::rejtett(Dataset *ds, const char *name, FieldKind kind)
{
    return ds->addField(QString::fromLatin1(name), kind).setOrigin(QString::fromLatin1(name)).setVisible(false);
}

// Uses the connection of the books, so the lists read the same database.
Dataset *TfrmSelejtezesAlap::lista(const char *name, const QString &sql)
{
    return NewNamedDataset(this, quMaster->connectionName(), name, sql);
}

QAction *TfrmSelejtezesAlap::akcio(const char *name, const char *caption, const char *hint)
{
    // Names are plain ASCII, but captions and hints hold accented letters and have to be read as
    // UTF-8.
    QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
    if (hint)
        a->setToolTip(QString::fromUtf8(hint));
    return a;
}

QToolButton *TfrmSelejtezesAlap::gomb(QWidget *panel, QAction *a)
{
    auto *b = new QToolButton(panel);
    b->setObjectName(QStringLiteral("btn") + a->objectName());
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setDefaultAction(a);
    // Inserts before the last item of the layout, which therefore stays at the end. With one item
    // the first button goes to index 0, the second to index 1, so the buttons keep the order of
    // the calls. An empty layout also gets index 0.
    if (auto *box = qobject_cast<QBoxLayout *>(panel->layout()))
        box->insertWidget(box->count() > 0 ? box->count() - 1 : 0, b);
    // Remembered so that ListStateChange() can disable it while a list is edited.
    m_gombok.push_back(b);
    return b;
}

void TfrmSelejtezesAlap::konyvLapokKotese(TframeKonyvTagok *tagok)
{
    m_tagok = tagok;
    kot(dtMunkakezdet, "Iktmunkakezdet");
    kot(edEngiktatoszam, "engiktatoszam");
    kot(edEredeti, "Ikteredetiterjedelem");
    // pageMasterChange() compares page indexes with this one, so the pages must not be moved or
    // removed later.
    m_tagokLap = pageMaster->indexOf(TSTagok);
    plMasterClient->setVisible(true);
    // Connected last, so the page changes made while the pages are built do not reach
    // pageMasterChange().
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int i) { pageMasterChange(i); });
}

void TfrmSelejtezesAlap::tetelLapokKotese(DBEdit *kod, DBEdit *megnev, DBEdit *iktatoszam, DBEdit *targy)
{
    kotTetel(kod, "IrattariKod");
    kotTetel(megnev, "IrattariMegnev");
    kotTetel(iktatoszam, "IktIktatoszam");
    kotTetel(targy, "IFTargy");
    kotTetel(edTetelEredeti, "Iktteteleredetiterjedelem");
    kotTetel(cbKijelol, "Kijelol");
    plDetailClient->setVisible(true);
    connect(pageDetail, &QTabWidget::currentChanged, this, [this] { pageDetailChange(); });
}

void TfrmSelejtezesAlap::kozosAkciok(QAction *nyomtatvany, QAction *esedekesek)
{
    // These two are kept because FormCreate() decides whether they are visible.
    m_nyomtatvany = nyomtatvany;
    m_esedekesek = esedekesek;
    btnEngedelyezes->setDefaultAction(Actengedelyezes);
    connect(Acttetelek, &QAction::triggered, this, [this] { ActtetelekExecute(); });
    connect(Actengedelyezes, &QAction::triggered, this, [this] { ActengedelyezesExecute(); });
    ActionList1->setOnUpdate(Actengedelyezes, [this](QAction *a) { EnableOnMasterEdit(a); });
}

QString TfrmSelejtezesAlap::hibaszam(int kod)
{
    // hibaszam(5) gives the message with "Hibaszám: 5." on its second line.
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(kod);
}

// Returns an invalid value when there is no saved book, so callers that need a real key ask
// vanKonyv() first.
QVariant TfrmSelejtezesAlap::konyvID() const
{
    if (!vanKonyv())
        return {};
    return quMaster->fieldByName(QString::fromLatin1(m_leiras.tablak.konyvKulcs))->value();
}

bool TfrmSelejtezesAlap::vanKonyv() const
{
    // A book in Insert state does not count: it is not in the database yet and nothing can be
    // attached to it.
    return quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
}

bool TfrmSelejtezesAlap::tagokLapon() const
{
    return pageMaster->currentWidget() == TSTagok;
}

void TfrmSelejtezesAlap::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    // All books are listed regardless of year, so the year chooser is hidden together with the
    // panel it stands on.
    if (cbEv && cbEv->parentWidget())
        cbEv->parentWidget()->setVisible(false);
    // Must be set before the books are read, because opening a list already calls
    // SetAllapotJogok(), which builds on it.
    m_jog = CanModify() || CanInsert();
    SetMasterSort(-1);
    SetDetailSort(1);
    SetColumnsAutoSort(true);
    SetVisibleFileMasterImport(false);
    SetVisibleFileDetailImport(false);
    // Items are not typed in by hand; they come from the due cases through the actions.
    SetCanInsertDetail(false);
    listakMegnyitasa();
    // The frame has to be open before RefreshMaster(), since scrolling and editing the books call
    // MoveTagok() on it.
    m_tagok->OpenTagok(UserID(), quMaster);
    m_tagok->SetColumnsAutoSort(true);
    pageMaster->setCurrentWidget(TSAdatok);
    pageDetail->setCurrentWidget(TSTetel);
    // currentChanged comes only when the page really changes, so the starting page is recorded
    // here and not left to pageMasterChange().
    m_elozoLap = pageMaster->currentIndex();
    RefreshMaster();
    SetAllapotJogok();
    const KonyvNyomtatas &ny = regisztracio().nyomtatas;
    // The derived constructor hides these actions; they appear only if their function is
    // registered, and the record also needs at least one book when the window opens.
    m_nyomtatvany->setVisible(ny.iratminta && quMaster->isActive() && !quMaster->isEmpty());
    m_esedekesek->setVisible(static_cast<bool>(ny.esedekesek));
}

void TfrmSelejtezesAlap::FormDestroy(QObject *Sender)
{
    // The flag keeps a second call from closing the frames and dropping the members' table again.
    // It is set first, so an event during closing finds reszletFrissites() switched off and cannot
    // reopen a frame.
    if (!m_bezarva) {
        m_bezarva = true;
        frameSelectalszamok1->Close();
        frameEloirat->Close();
        frameUtoirat->Close();
        // The frame is closed before its table is dropped, so that no open dataset still uses it.
        m_tagok->Close();
        m_tagok->DropTable();
    }
    TfrmBaseMasterDetailZimraIkt::FormDestroy(Sender);
}

// ---------------------------------------------------------------------------
// Permissions

void TfrmSelejtezesAlap::SetAllapotJogok()
{
    // Returns only if the form is not created and the books are not open either; an open book list
    // is enough to go on.
    if (!IsCreated() && !quMaster->isActive())
        return;
    const bool konyvBrowse = quMaster->state() == DatasetState::Browse;
    // A closed item list counts as browsed, otherwise a window without items would never get its
    // rights.
    const bool tetelBrowse = quDetail->state() == DatasetState::Browse || quDetail->state() == DatasetState::Inactive;
    // While either list is edited only the fill button is hidden; the other rights stay as they
    // were, and are worked out again when the state returns to Browse.
    if (!konyvBrowse || !tetelBrowse) {
        Acttetelek->setVisible(false);
        return;
    }
    const bool ures = quMaster->isEmpty();
    const bool vanTetel = quDetail->isActive() && !quDetail->isEmpty();
    const QSqlDatabase db = quMaster->database();
    // The two lists of the marked items.
    const bool listak = vanTetel && regisztracio().nyomtatas.iratminta
        && SelejtezesService::JeloltTetelszam(db, m_leiras.tablak, konyvID()) > 0;
    // The count of marked items is queried last, only when there are items and a registered
    // printing, since this method runs at each scroll.
    ActTetelszintujegyzek->setVisible(listak);
    ActDarabszintujegyzek->setVisible(listak);
    // The state's rights.
    const SelejtezesService::AllapotJogok a = SelejtezesService::Allapot(
        db, m_leiras.fajta,
        ures ? QVariant() : quMaster->fieldByName(QString::fromLatin1(m_leiras.allapotMezo))->value());
    // With no book the state is an invalid value, so modifying and deleting are also tied to
    // !ures.
    SetCanModify(m_jog && a.canModify && !ures);
    // An empty register allows a new book whatever the state's rights say; otherwise the first
    // book could never be entered.
    SetCanInsert(m_jog && (a.canInsert || ures));
    SetCanDelete(m_jog && a.canDelete && !ures);
    SetCanModifyDetail(m_jog && a.canModifyDetail && vanTetel);
    SetCanDeleteDetail(m_jog && a.canDeleteDetail && vanTetel);
    // Stricter than the test above: a closed item list passed there, but here it hides the button.
    Acttetelek->setVisible(m_jog && a.canInsertDetail && !ures && quDetail->state() == DatasetState::Browse);
    allapotAkciok(a);
}

void TfrmSelejtezesAlap::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    // tetelekMegnyitva() lets the derived window react to the new item list before the rights are
    // set, and the visible item page is loaded for its current row.
    if (&pane == detailPane()) {
        tetelekMegnyitva();
        reszletFrissites();
    }
    SetAllapotJogok();
}

void TfrmSelejtezesAlap::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListStateChange(pane);
    // The book and item buttons are there only while both lists are browsed.
    const bool browse = !quMaster->isEditing() && !quDetail->isEditing();
    // This sets only the enabling; whether a button is seen is decided in SetAllapotJogok() and in
    // the derived window.
    for (QToolButton *b : m_gombok)
        b->setEnabled(browse);
    SetAllapotJogok();
}

// ---------------------------------------------------------------------------
// Books

void TfrmSelejtezesAlap::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterNewRecord(DataSet);
    // A new book starts in the initial state, whose existence quMasterBeforePost() checks before
    // the book is saved.
    quMaster->fieldByName(QString::fromLatin1(m_leiras.allapotMezo))->setValue(SelejtezesService::KezdoAllapot);
    quMaster->fieldByName(QString::fromLatin1(m_leiras.evMezo))->setValue(ujKonyvEve());
    quMaster->fieldByName(QStringLiteral("Iktmunkakezdet"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // With 1 the frame is filled for the current book; MasterPostInTransaction() uses 2 for the
    // way back. Filling it here removes the members of the book that was current before.
    m_tagok->MoveTagok(1, true);
}

void TfrmSelejtezesAlap::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforeEdit(pane);
    // The frame is otherwise filled only when its page is shown. Without this, saving a book whose
    // members page was never opened would write back the members left there from another book.
    if (&pane == masterPane())
        m_tagok->MoveTagok(1, true);
}

void TfrmSelejtezesAlap::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterBeforePost(DataSet);
    // A member still being edited is not in the frame's table yet and would be lost, so the save
    // is stopped and the members page shown.
    if (m_tagok->tbFrTable->isEditing()) {
        ShowInformationMessage(QStringLiteral("Nem mentette el a tagokat!"));
        pageMaster->setCurrentWidget(TSTagok);
        Abort();
    }
    // A year of 0 counts as not filled in.
    if (quMaster->fieldByName(QString::fromLatin1(m_leiras.evMezo))->asInteger() == 0) {
        ShowErrorMessage(QString::fromUtf8(m_leiras.uresEvUzenet).arg(QString::fromUtf8(m_leiras.evCimke)));
        Abort();
    }
    // Only a new book is checked, because it has just been given the initial state; if that is
    // missing from the states, no rights could be worked out for it.
    if (DataSet.state() == DatasetState::Insert
        && !SelejtezesService::Allapot(quMaster->database(), m_leiras.fajta, SelejtezesService::KezdoAllapot).van) {
        ShowErrorMessage(m_leiras.nincsKezdoAllapot());
        Abort();
    }
}

void TfrmSelejtezesAlap::MasterPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::MasterPostInTransaction();
    // The members go with the book: a failed move undoes the book's save.
    if (m_tagok->MoveTagok(2, false) != 0)
        Abort();
}

// Remembers whether the sums were written, so that ListSaved() knows the book's row on the screen
// is out of date.
void TfrmSelejtezesAlap::DetailPostInTransaction()
{
    TfrmBaseMasterDetailZimraIkt::DetailPostInTransaction();
    // The book's extents: the sums of its marked items, saved with the item.
    m_terjedelemIrva = SelejtezesService::KonyvTerjedelmek(quDetail->database(), m_leiras.tablak, konyvID());
}

void TfrmSelejtezesAlap::ListSaved(ListPane &pane)
{
    const bool konyv = &pane == masterPane();
    const bool terjedelem = &pane == detailPane() && m_terjedelemIrva;
    // The flag is copied and cleared before the base call, so one saved item causes one refresh at
    // most.
    m_terjedelemIrva = false;
    const QString tetelKulcs = QString::fromLatin1(m_leiras.tablak.tetelKulcs);
    // The key is taken now, because refreshing the books reads the items again and loses the
    // current row.
    const QVariant tetel = quDetail->isActive() && !quDetail->isEmpty() ? quDetail->fieldByName(tetelKulcs)->value()
                                                                        : QVariant();
    TfrmBaseMasterDetailZimraIkt::ListSaved(pane);
    if (konyv)
        m_tagok->RefreshtbFrTable();
    if (terjedelem) {
        // Brings the new extents into the book's row; the cursor is then put back on the saved
        // item.
        RefreshMaster();
        if (tetel.isValid())
            quDetail->locate(tetelKulcs, tetel);
    }
    SetAllapotJogok();
}

void TfrmSelejtezesAlap::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterCancel(DataSet);
    // Throws away the member changes of the cancelled edit by filling the frame again. On another
    // page this is not needed, since opening the members page fills it.
    if (tagokLapon())
        m_tagok->MoveTagok(1, true);
}

void TfrmSelejtezesAlap::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseMasterDetailZimraIkt::quMasterAfterScroll(DataSet);
    // Skipped during a refresh, when the cursor moves without the user choosing another book, and
    // while the page is hidden.
    if (tagokLapon() && !InRefreshMaster() && quMaster->state() == DatasetState::Browse)
        m_tagok->MoveTagok(1, true);
    SetAllapotJogok();
}

void TfrmSelejtezesAlap::tagokBetoltese()
{
    if (!IsCreated() || quMaster->state() != DatasetState::Browse)
        return;
    m_tagok->MoveTagok(1, true);
}

void TfrmSelejtezesAlap::pageMasterChange(int index)
{
    // Leaving the members page while a member is edited is refused.
    if (m_elozoLap == m_tagokLap && index != m_tagokLap && m_tagok->tbFrTable->isEditing()) {
        // The signal comes after the page has changed, so the page has to be set back. The blocker
        // stops that step from calling this method again; m_elozoLap still holds the members page,
        // so the next try is checked too.
        const QSignalBlocker block(pageMaster);
        pageMaster->setCurrentIndex(m_tagokLap);
        return;
    }
    m_elozoLap = index;
    // Shown while the book is browsed, the page shows the stored members; while the book is
    // edited it keeps what the user put there.
    if (index == m_tagokLap)
        tagokBetoltese();
}

// ---------------------------------------------------------------------------
// Items

void TfrmSelejtezesAlap::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListBeforePost(pane);
    // Only a marked item is checked; an unmarked one is saved without any message.
    if (&pane != detailPane() || !quDetail->fieldByName(QStringLiteral("Kijelol"))->asBoolean())
        return;
    // An empty field and 0 both mean that there is no linked case.
    const auto van = [this](const char *f) {
        const Field *field = quDetail->fieldByName(QString::fromLatin1(f));
        return !field->isNull() && field->asInteger() != 0;
    };
    const auto figyelmeztet = [this](const char *uzenet) {
        if (m_leiras.figyelmeztetes)
            ShowWarningMessage(QString::fromUtf8(uzenet));
        else
            ShowInformationMessage(QString::fromUtf8(uzenet));
    };
    // These are only messages: the save goes on. If an item has both links, say IFUtoiratID 5 and
    // IFEloiratID 7, both messages appear one after the other and the window ends on the
    // predecessor's page, because that is set last.
    if (van("IFUtoiratID")) {
        figyelmeztet(m_leiras.utoiratUzenet);
        pageDetail->setCurrentWidget(TSUtoirat);
    }
    if (van("IFEloiratID")) {
        figyelmeztet(m_leiras.eloiratUzenet);
        pageDetail->setCurrentWidget(TSEloirat);
    }
}

void TfrmSelejtezesAlap::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (&pane == detailPane())
        reszletFrissites();
}

void TfrmSelejtezesAlap::pageDetailChange()
{
    // Closed whichever page comes next; reszletFrissites() opens it again if its page is the one
    // shown.
    frameSelectalszamok1->Close();
    reszletFrissites();
}

void TfrmSelejtezesAlap::reszletFrissites()
{
    // Events can arrive while the window is being built or closed, when the frames must not be
    // opened.
    if (!IsCreated() || m_bezarva)
        return;
    QWidget *lap = pageDetail->currentWidget();
    // Only the visible page is loaded, so scrolling through the items does not query the other
    // frames. Each frame is closed first, as it may still show the previous item.
    if (lap == TSAlszamok) {
        frameSelectalszamok1->Close();
        frameSelectalszamok1->OpenAlszamok(UserID(), quDetail);
    } else if (lap == TSEloirat) {
        frameEloirat->Close();
        // The two case frames work alike; the field name tells which link of the item to follow.
        frameEloirat->OpenFoszam(UserID(), quDetail, QStringLiteral("IFEloiratID"));
    } else if (lap == TSUtoirat) {
        frameUtoirat->Close();
        frameUtoirat->OpenFoszam(UserID(), quDetail, QStringLiteral("IFUtoiratID"));
    }
}

// ---------------------------------------------------------------------------
// Actions

void TfrmSelejtezesAlap::ActtetelekExecute()
{
    if (!vanKonyv() || quMaster->state() != DatasetState::Browse)
        return;
    const QSqlDatabase db = quMaster->database();
    const QVariant konyv = konyvID();
    // An empty book is filled without a question. With, say, 12 items in it the user must confirm,
    // and Ujratolt is passed instead of Kitolt.
    int allapot = SelejtezesService::Kitolt;
    if (SelejtezesService::Tetelszam(db, m_leiras.tablak, konyv) != 0) {
        if (ShowConfirmationMessage(QString::fromUtf8(m_leiras.ujratoltKerdes), MB_YESNO) != IDYES)
            return;
        allapot = SelejtezesService::Ujratolt;
    }
    const int kod = SelejtezesService::Esedekesek(
        db, m_leiras.tablak, konyv, quMaster->fieldByName(QString::fromLatin1(m_leiras.evMezo))->value(), allapot);
    if (kod != 0)
        ShowErrorMessage(hibaszam(kod));
    // Reads the books again even after an error code, so the lists show the database as it is.
    RefreshMaster();
}

void TfrmSelejtezesAlap::nyomtat(int csoport, QChar mod)
{
    const KonyvNyomtatas &ny = regisztracio().nyomtatas;
    if (!ny.iratminta || !vanKonyv())
        return;
    // An empty result means that no template was chosen, and then neither the data nor the editor
    // is touched.
    const QVariant iratminta = IratmintaValasztas(this, UserID(), csoport, IratmintaValaszto);
    if (iratminta.isNull())
        return;
    // The data must be written before the editor starts, because the chosen template is filled
    // from it.
    ny.iratminta(this, UserID(), csoport, konyvID(), mod);
    SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), KulsoSzerkeszto);
}

void TfrmSelejtezesAlap::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    // Only read here, from the program's own section and not the window's; nyomtat() passes it to
    // the editor's start.
    if (bRead)
        KulsoSzerkeszto = riName.readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false);
}

void TfrmSelejtezesAlap::szemelyValasztas(Dataset *lista, DBLookupComboBox *box, const char *mezo)
{
    // The choice goes into a field of the book, which takes a value only while it is edited.
    if (!quMaster->isEditing())
        return;
    QVariant valasztott;
    if (ShowDolgozoDlg(this, UserID(), 1, valasztott) != 1)
        return;
    // The dialog may have added or changed people, so the list is read again. The box is refreshed
    // before the value is set, so that it can find the name for the new key.
    lista->close();
    lista->open();
    box->refreshList();
    quMaster->fieldByName(QString::fromLatin1(mezo))->setValue(valasztott);
}

void TfrmSelejtezesAlap::ActengedelyezesExecute()
{
    const KonyvIratValaszto &valaszto = regisztracio().iratValaszto;
    if (!quMaster->isEditing() || !valaszto)
        return;
    // The question comes only when a number would be overwritten; an empty field goes straight to
    // the picker.
    if (!quMaster->fieldByName(QStringLiteral("engiktatoszam"))->asString().isEmpty()
        && ShowInformationMessage(QStringLiteral("Az ügyirat iktatószámot meg akarja változtatni ! "), MB_YESNO)
            != IDYES)
        return;
    // The present keys are handed to the picker, and the same variables bring back the choice.
    int foszam = quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->asInteger();
    int alszam = quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->asInteger();
    QString iktatoszam;
    // The last moment of the window's year.
    const QDateTime datum(QDate(Ev, 12, 31), QTime(23, 59, 59));
    if (valaszto(this, UserID(), datum, foszam, alszam, iktatoszam) != 1)
        return;
    quMaster->fieldByName(QStringLiteral("engiktatoszam"))->setValue(iktatoszam);
    // Keys of 0 or less are stored as null: a choice of foszam 120 and alszam 0 saves 120 and an
    // empty engIktAlszamID, so no key points to a record that does not exist.
    quMaster->fieldByName(QStringLiteral("engIktFoszamID"))->setValue(foszam > 0 ? QVariant(foszam) : QVariant());
    quMaster->fieldByName(QStringLiteral("engIktAlszamID"))->setValue(alszam > 0 ? QVariant(alszam) : QVariant());
}
