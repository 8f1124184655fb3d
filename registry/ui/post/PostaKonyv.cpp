/*
 * Implements one window for two kinds of yearly books, where the Fajta value picks the table, key,
 * captions and save rules, and two small subclasses fix that value. The chosen year is the list
 * query's Ev parameter. A change of year goes through evValtas and a move in the list through
 * quMasterAfterScroll; both reach konyvValtas, which decides what may be edited on the current
 * book. Saving goes through quMasterBeforePost, where the rules can refuse, ask or agree.
 */
#include "registry/ui/post/PostaKonyv.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/base/KonyvEvSor.h"
#include "ui_PostaKonyv.h"
#include "ui_PostaKonyvErkezteto.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QLabel>
#include <QTabWidget>

using PostaKonyv::Fajta;

namespace {

// The edit area: the common form, and for arrival books their two identifiers in its place.
struct Szerkeszto {
    Ui::TfrmPostaKonyv fo;
    Ui::TfrmPostaKonyvErkezteto erkezteto;
    bool vanErkezteto = false;
    // The common form goes first, since it creates the plErkezteto panel that the second form is
    // built into. vanErkezteto must be set before this runs.
    void setupUi(QTabWidget *page)
    {
        fo.setupUi(page);
        if (vanErkezteto)
            erkezteto.setupUi(fo.plErkezteto);
    }
};

} // namespace

RegisterDescription TfrmPostaKonyv::leiras(Fajta fajta)
{
    const PostaKonyv::Leiras &l = PostaKonyv::leiras(fajta);
    // Hidden columns are still fields of the dataset: quMasterNewRecord fills Sorszam, FLEv and
    // Aktiv through them.
    const auto rejtett = [](const char *name, FieldKind kind, int size = 0) {
        return RegisterColumn{.name = name, .kind = kind, .size = size, .visible = false};
    };
    RegisterDescription d{
        .name = fajta == Fajta::Felado ? "frmFeladokonyv" : "frmErkeztetokonyv",
        .caption = l.cim,
        .right = l.jog,
        .table = l.tabla,
        .key = l.kulcs,
        .listSql = PostaKonyv::listSql(fajta),
        .deleting = RegisterDeleting::Never,
    };
    d.columns = {{.name = nullptr, .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                 {.name = "Megnevezes", .size = 100, .label = QStringLiteral("Megnevezés"), .required = true},
                 {.name = "Megnyitasdatuma",
                  .kind = FieldKind::DateTime,
                  .label = QStringLiteral("Megnyitás dátuma"),
                  .required = true},
                 {.name = "Zarasdatuma", .kind = FieldKind::DateTime, .label = QStringLiteral("Zárás dátuma")},
                 rejtett("Sorszam", FieldKind::Integer),
                 rejtett("FLEv", FieldKind::Integer),
                 rejtett("Aktiv", FieldKind::Boolean)};
    // Column 0 was left nameless above and gets its name here, so the key must stay first in the
    // list. konyvID() looks the field up by the kulcs of the kind's Leiras, so the two names have
    // to agree.
    d.columns[0].name = fajta == Fajta::Felado ? "FeladokonyvID" : "ErkeztetokonyvID";
    if (fajta == Fajta::Erkezteto)
        d.columns << rejtett("Azonosito", FieldKind::String, 20) << rejtett("kincstarazonosito", FieldKind::String, 9);
    d.columns << rejtett("RogzitoID", FieldKind::Integer) << rejtett("RogzitesDatuma", FieldKind::DateTime);
    return d;
}

TfrmPostaKonyv::TfrmPostaKonyv(QObject *AOwner, int nUser, int nType, int nFormStyle, Fajta fajta,
                               const RegisterDescription &description)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, description),
      m_fajta(fajta)
{
    // A first value for the year; RegisterCreate sets it again from the year box once that is
    // filled.
    quMaster->setParam(QStringLiteral("Ev"), tavrinContext().IktatasEve());
    Szerkeszto ui;
    ui.vanErkezteto = fajta == Fajta::Erkezteto;
    setupEditArea(ui);
    const PostaKonyv::Leiras &l = PostaKonyv::leiras(fajta);
    // ui is a local of the constructor, so the widgets needed later are copied into members; the
    // widgets themselves belong to the page and live on.
    TSAdatok = ui.fo.TSAdatok;
    pageMaster->setTabText(pageMaster->indexOf(TSAdatok), l.adatlap);
    ui.fo.lMegnevezes->setText(l.megnevezesCimke);
    DBEMegnevezes = ui.fo.DBEMegnevezes;
    DBESorszam = ui.fo.DBESorszam;
    DBDMegnyitas = ui.fo.DBDMegnyitas;
    DBDZaras = ui.fo.DBDZaras;
    // These two widgets exist for arrival books only, so code that uses them has to check the kind
    // first.
    if (ui.vanErkezteto) {
        DBEAzonosito = ui.erkezteto.DBEAzonosito;
        DBEKincstar = ui.erkezteto.DBEKincstar;
        // The same length as the kincstarazonosito column in leiras().
        DBEKincstar->setMaxLength(9);
    }

    // "Év:" above the list.
    evSor = new TKonyvEvSor(plMasterTopGrid);
    lbEv = evSor->lbEv;
    cbEv = evSor->cbEv;
    connect(evSor, &TKonyvEvSor::evValasztva, this, [this](int ev) { evValtas(ev); });
}

PostaKonyv::Service TfrmPostaKonyv::service() const
{
    return PostaKonyv::Service(quMaster->database(), m_fajta);
}

// A null key gives 0, so konyvValtas asks for the id only when the list has a row.
qint64 TfrmPostaKonyv::konyvID() const
{
    return quMaster->fieldByName(PostaKonyv::leiras(m_fajta).kulcs)->value().toLongLong();
}

void TfrmPostaKonyv::RegisterCreate()
{
    SetCanInsert(true);
    SetCanModify(true);
    // The starting value is also the fallback. With registration year 2024 and a first year of
    // 2019, Feltolt gets 2019 and 2024; if the query fails it gets 2024 twice and the box can
    // still be used.
    int elsoEv = tavrinContext().IktatasEve();
    TryDatabase([&] { elsoEv = KolcsonzesService(quMaster->database(), windowTitle(), UserID(), 0).elsoEv(); });
    evSor->Feltolt(elsoEv, tavrinContext().IktatasEve());
    quMaster->setParam(QStringLiteral("Ev"), Ev());
}

void TfrmPostaKonyv::FormCreate(QObject *Sender)
{
    TfrmRegister::FormCreate(Sender);
    evSor->Valaszt();
}

int TfrmPostaKonyv::Ev() const
{
    return evSor->Ev();
}

void TfrmPostaKonyv::evValtas(int ev)
{
    // Year signals that come while the window is still being built are dropped.
    if (!IsCreated())
        return;
    // While this is set, quMasterAfterScroll skips konyvValtas, so the scrolling caused by the
    // re-read runs no service queries; the call below judges the final row once. The flag is
    // restored on every way out.
    const QScopedValueRollback<bool> guard(m_evValtas, true);
    SetCanInsert(true);
    // Off until a row proves otherwise: for an empty list konyvValtas does not touch this right,
    // so it stays off.
    SetCanModify(false);
    quMaster->setParam(QStringLiteral("Ev"), ev);
    RefreshMaster();
    konyvValtas();
    // konyvValtas settles only modifying. Inserting depends on the year and not on the current
    // book, so it is decided here.
    TryDatabase([&] {
        if (service().lezartEv(ev)) {
            SetCanInsert(false);
            SetCanModify(false);
        }
    });
}

void TfrmPostaKonyv::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // The chosen year, not today's, so the new book belongs to the year the list is showing.
    DataSet.fieldByName(QStringLiteral("FLEv"))->setValue(Ev());
    DataSet.fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->setValue(QDate::currentDate().startOfDay());
    DataSet.fieldByName(QStringLiteral("Sorszam"))->setValue(1);
}

void TfrmPostaKonyv::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    if (!m_evValtas)
        konyvValtas();
}

// The next serial is open while the book has no entries; a closed book is read-only.
void TfrmPostaKonyv::konyvValtas()
{
    // Rights are judged only while browsing; during an insert or edit they stay as they were.
    if (quMaster->state() != DatasetState::Browse)
        return;
    bool sorszam = true;
    if (!quMaster->isEmpty()) {
        // Failures fall on the strict side: an unreadable count locks the serial, and an
        // unreadable year counts as closed. In an open year, a book with no entries and no closing
        // date has both its serial and its data open; with 3 entries the serial locks but the rest
        // can still be modified; with a closing date nothing can.
        try {
            sorszam = service().tetelek(konyvID()) == 0;
        } catch (const DatasetError &e) {
            sorszam = false;
            HandleDatabaseErrors(e.code(), e.message());
        }
        bool lezart = false;
        try {
            lezart = service().lezartEv(Ev());
        } catch (const DatasetError &e) {
            lezart = true;
            HandleDatabaseErrors(e.code(), e.message());
        }
        SetCanModify(!lezart && quMaster->fieldByName(QStringLiteral("Zarasdatuma"))->isNull());
    }
    DBESorszam->setEnabled(sorszam);
}

void TfrmPostaKonyv::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // The closing date is not given to a book being made.
    DBDZaras->setEnabled(DataSet.state() != DatasetState::Insert);
    // The year is locked during an insert or edit, because changing it re-reads the list under the
    // unsaved row.
    cbEv->setEnabled(DataSet.state() == DatasetState::Browse);
}

void TfrmPostaKonyv::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    const QString kulcs = PostaKonyv::leiras(m_fajta).kulcs;
    // A null key also counts as new: without an id there are no stored entries to count.
    const bool uj = DataSet.state() == DatasetState::Insert || DataSet.fieldByName(kulcs)->isNull();
    const QDateTime zaras = DataSet.fieldByName(QStringLiteral("Zarasdatuma"))->asDateTime();
    int nemKesz = 0;
    // Unfinished entries matter only when a stored book carries a closing date; otherwise nemKesz
    // stays 0.
    if (!uj && zaras.isValid()) {
        // A failed count stops the save, since the 0 left in nemKesz would read as nothing
        // unfinished.
        if (!TryDatabase([&] { nemKesz = service().nemKeszTetelek(DataSet.fieldByName(kulcs)->value().toLongLong()); }))
            Abort();
    }
    const PostaKonyv::MentesEredmeny e = PostaKonyv::mentesSzabaly(
        m_fajta, uj, DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->asDateTime(), zaras, nemKesz);
    switch (e.eset) {
    // There is no break: the case relies on Abort() not returning, or a refusal would run on into
    // the question.
    case PostaKonyv::MentesEredmeny::Eset::Hiba: ShowErrorMessage(e.szoveg); Abort();
    case PostaKonyv::MentesEredmeny::Eset::Kerdes:
        if (ShowConfirmationMessage(e.szoveg, MB_YESNO) != IDYES)
            Abort();
        break;
    case PostaKonyv::MentesEredmeny::Eset::Rendben: break;
    }
}

TfrmFeladokonyv::TfrmFeladokonyv(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmPostaKonyv(AOwner, nUser, nType, nFormStyle, Fajta::Felado, Description())
{
}

const RegisterDescription &TfrmFeladokonyv::Description()
{
    // Made once from the static leiras(), which needs no window and so can run before the base
    // class is constructed.
    static const RegisterDescription s = leiras(Fajta::Felado);
    return s;
}

TfrmErkeztetokonyv::TfrmErkeztetokonyv(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmPostaKonyv(AOwner, nUser, nType, nFormStyle, Fajta::Erkezteto, Description())
{
}

const RegisterDescription &TfrmErkeztetokonyv::Description()
{
    // Each subclass keeps its own static, so the two kinds never share a description even when
    // both windows are open.
    static const RegisterDescription s = leiras(Fajta::Erkezteto);
    return s;
}

TfrmFeladokonyv *ShowFeladokonyvFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFeladokonyv>(pOwner, nUser, bOneFrm);
}

TfrmErkeztetokonyv *ShowErkeztetokonyvFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmErkeztetokonyv>(pOwner, nUser, bOneFrm);
}
