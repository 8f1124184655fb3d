/*
 * Lists repayment obligations as master rows with their repayments as detail rows, and lets both
 * be edited, filtered and printed. The constructor builds the datasets, pages and buttons, and
 * FormCreate opens the data. New obligations don't use the grid's insert but go through the modal
 * dialog in UjTartozas, which shares this window's data module. The overridden List methods follow
 * the editing cycle of both panes; jovment marks income data confirmed during a master edit, which
 * is bound to the obligation when it is posted and discarded when it is cancelled.
 */
#include "welfare/ui/repayments/Visszafizetendo.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/clients/RacsEltolas.h"
#include "welfare/ui/repayments/FRVFizReszletek.h"
#include "welfare/model/repayments/TartozasService.h"
#include "welfare/model/repayments/VFizDataModul.h"
#include "welfare/ui/repayments/VisszafizetendoQR.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Visszafizetendo.h"
#include "ui_VisszafizetendoBefizetes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Row colour for a negative balance, meaning more was repaid than was owed.
const QColor VfNarancs(255, 128, 64);

} // namespace

// Builds the window without reading the lists yet. The presets in elore are kept until the first
// showing, when they start the new-obligation dialog.
TfrmVisszafizetendo::TfrmVisszafizetendo(QObject *AOwner, int nUser, int nType, int nFormStyle, const VFizElore &elore)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle),
      m_elore(elore)
{
    setObjectName(QStringLiteral("frmVisszafizetendo"));
    setWindowTitle(QStringLiteral("Visszatérítésre kötelezett"));
    setMinimumSize(1005, 720);
    SetTag(12040);
    // One income handle serves the whole life of the window; jovment tells whether the current
    // edit has put anything under it.
    jovhandle = TartozasService::UjJovHandle(currentSessionToken());
    // Owned by this window and also lent to the new-obligation dialog, so both work on the same
    // lookup datasets.
    m_dm = new TVFizDataModul(TDataModule1::adbOmniraName, this);

    // --- obligations ---
    quMaster->setSql(TartozasService::ListaSql());
    // The list joins several tables, but changes are written to this one alone, found by its key.
    // That is why columns from the other tables are marked read-only.
    quMaster->setUpdateTable(QStringLiteral("ELL_Visszafizetendo"), {QStringLiteral("VisszafizetendoID")});
    quMaster->setKeyFields({QStringLiteral("VisszafizetendoID")});
    Dataset &m = *quMaster;
    ListaMezo(m, "UgyfelNev", FieldKind::String, "Név", "U.UgyfelNev", 50).setReadOnly(true);
    ListaMezo(m, "SzulIdo", FieldKind::Date, "Szül.idő.", "U.szulido")
        .setReadOnly(true)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "AnyjaNeve", FieldKind::String, "Anyja neve", "U.anyjaneve", 50).setReadOnly(true).setVisible(false);
    ListaMezo(m, "Ugyiratszam", FieldKind::String, "Határozatszám", "V.Ugyiratszam", 30).setRequired(true);
    ListaMezo(m, "FolyositasDatum", FieldKind::DateTime, "Visszafiz. kezdete", "F.FolyositasDatum")
        .setReadOnly(true)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "OSSZEG", FieldKind::Currency, "V.fizetendő összeg", "V.OSSZEG")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    ListaMezo(m, "EV", FieldKind::Integer, "Év", "V.EV").setVisible(false);
    ListaMezo(m, "HONAP", FieldKind::Integer, "Hónap", "V.HONAP").setVisible(false);
    ListaMezo(m, "Tipus", FieldKind::String, "Tipus", "V.Tipus", 1).setVisible(false);
    ListaMezo(m, "FelvUgyiratszam", FieldKind::String, "V.térítendő támogatás", "F.FelvUgyiratszam", 30)
        .setReadOnly(true);
    ListaMezo(m, "VisszafizVege", FieldKind::DateTime, "V.fizetés határideje", "V.VisszafizVege")
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(m, "MegszunesDatuma", FieldKind::DateTime, "Megszünés Dátuma", "F.MegszunesDatuma")
        .setReadOnly(true)
        .setVisible(false);
    ListaMezo(m, "VisszafizetendoID", FieldKind::Integer, "VisszafizetendoID", "V.VisszafizetendoID")
        .setReadOnly(true)
        .setVisible(false);
    // Has no SQL expression of its own, unlike the columns above; the same goes for the fields
    // made by rejtett below.
    ListaMezo(m, "Visszafizetve", FieldKind::Currency, "Visszafizetve", nullptr)
        .setReadOnly(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"));
    m.addCalcField(QStringLiteral("Hatralek"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Hátralék"));
    ListaMezo(m, "DologiJav", FieldKind::String, "Dologi javak", "DJ.NEV", 80).setReadOnly(true);
    ListaMezo(m, "EllFormaTeljesNev", FieldKind::String, "Kapcsolódó támogatás", "EF.EllFormaTeljesNev", 143)
        .setReadOnly(true);
    // Makes the fields that the edit page needs but the grid doesn't show. It returns the field,
    // so further settings can be chained.
    const auto rejtett = [&m](const char *name, FieldKind kind, const char *felirat, int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, nullptr, size).setVisible(false);
    };
    rejtett("ugyfelid", FieldKind::Integer, "ugyfelid").setReadOnly(true);
    rejtett("FelvetelID", FieldKind::Integer, "FelvetelID").setReadOnly(true);
    rejtett("NyilvDatum", FieldKind::DateTime, "Határozat kelte").setRequired(true);
    rejtett("HatJogeros", FieldKind::DateTime, "Határozat jogerős");
    rejtett("TudomasSzerzes", FieldKind::DateTime, "Tudomás szerzés").setRequired(true);
    rejtett("EredetiOsszeg", FieldKind::Currency, "Teljes összeg");
    rejtett("EgyFoJov", FieldKind::Currency, "Egy főre jutó jövedelem");
    rejtett("Toke", FieldKind::Currency, "Tőke rész");
    rejtett("Kamat", FieldKind::Currency, "Kamat rész");
    rejtett("Meltanyossag", FieldKind::String, "Méltányosság", 1);
    rejtett("DologiJavak", FieldKind::Integer, "Dologi javak");
    rejtett("Rendszeresseg", FieldKind::String, "Rendszeresség", 1);
    rejtett("Mennyiseg", FieldKind::Currency, "Mennyiség");
    rejtett("ME", FieldKind::Integer, "Mennyiségi egység");
    rejtett("RendszEgyeb", FieldKind::String, "Egyéb rendszeresség", 30);
    rejtett("JogosulatlanIgenybevetel", FieldKind::DateTime, "Jogosulatlan igénybevétel");
    rejtett("EllFormaID", FieldKind::Integer, "EllFormaID").setReadOnly(true);
    rejtett("JogcimID", FieldKind::Integer, "JogcimID").setReadOnly(true);
    // These come from joined tables or are calculated in the query, or are keys that mustn't
    // change here, so they are kept out of the update. For some of them the call repeats a setting
    // made above.
    for (const char *sajat :
         {"ugyfelid", "FelvetelID", "UgyfelNev", "SzulIdo", "AnyjaNeve", "FolyositasDatum", "FelvUgyiratszam",
          "MegszunesDatuma", "Visszafizetve", "DologiJav", "EllFormaTeljesNev", "EllFormaID", "JogcimID"})
        m.fieldByName(QString::fromLatin1(sajat))->setReadOnly(true);
    // The balance is taken in whole units, with both amounts truncated before subtracting: 1000.90
    // owed and 500.50 repaid give 1000 - 500 = 500. It may go below zero. The row colours and the
    // limit in ListBeforePost depend on it.
    m.onCalcFields = [](Dataset &ds) {
        const qint64 osszeg = ds.fieldByName(QStringLiteral("OSSZEG"))->asCurrency().truncated();
        const qint64 vissza = ds.fieldByName(QStringLiteral("Visszafizetve"))->asCurrency().truncated();
        ds.fieldByName(QStringLiteral("Hatralek"))->setValue(osszeg - vissza);
    };
    // Instalments go with the obligation; one with repayments is refused (547).
    quMasterDelete->setSql(
        QStringLiteral("DELETE FROM ELL_Visszafizetendo WHERE VisszafizetendoID=:VisszafizetendoID"));

    // --- repayments ---
    quDetail->setSql(TartozasService::BefizetesSql());
    // Follows the master's pattern: repayments are updated in their own table by their own key.
    quDetail->setUpdateTable(QStringLiteral("Ell_visszafizetve"), {QStringLiteral("VisszafizetveID")});
    quDetail->setKeyFields({QStringLiteral("VisszafizetveID")});
    Dataset &dt = *quDetail;
    ListaMezo(dt, "Osszeg", FieldKind::Currency, "Kifizetett összeg", "B.Osszeg")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    ListaMezo(dt, "Datum", FieldKind::DateTime, "Kifizetés dátuma", "B.Datum")
        .setRequired(true)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(dt, "VisszafizetveID", FieldKind::Integer, "VisszafizetveID", "B.VisszafizetveID").setVisible(false);
    ListaMezo(dt, "UgyfelID", FieldKind::Integer, "UgyfelID", "B.UgyfelID").setVisible(false);
    ListaMezo(dt, "VisszafizetendoID", FieldKind::Integer, "VisszafizetendoID", "B.VisszafizetendoID")
        .setVisible(false);
    ListaMezo(dt, "DologiJavak", FieldKind::Integer, "Dologi javak", "B.DologiJavak").setVisible(false);
    ListaMezo(dt, "Mennyiseg", FieldKind::Currency, "Mennyiség", "B.Mennyiseg").setVisible(false);
    ListaMezo(dt, "ME", FieldKind::Integer, "Mennyiségi egység", "B.ME").setVisible(false);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM Ell_visszafizetve WHERE VisszafizetveID=:VisszafizetveID"));

    // --- pages ---
    Ui::TfrmVisszafizetendo master;
    // The Ui object is a local, but the widgets it creates belong to pageMaster and outlive it.
    // Widgets needed later are therefore copied into members here; the rest can be reached by
    // object name, as vezerlokAllapota does.
    master.setupUi(pageMaster);
    btnKamat = master.btnKamat;
    btnDologiJavak = master.btnDologiJavak;
    btnME = master.btnME;
    btnEgyFoJov = master.btnEgyFoJov;
    lucbMeltanyossag = master.lucbMeltanyossag;
    lucbDologiJavak = master.lucbDologiJavak;
    lucbME = master.lucbME;
    lucbRendszeresseg = master.lucbRendszeresseg;
    lucbEllForma = master.lucbEllForma;
    lucbJogcim = master.lucbJogcim;
    edRendszEgyeb = master.edRendszEgyeb;
    edToke = master.edToke;
    edKamat = master.edKamat;
    edOsszeg = master.edOsszeg;
    edEgyFoJov = master.edEgyFoJov;
    lbJogosulatlan = master.lbJogosulatlan;
    lbTudomas = master.lbTudomas;
    lbToke = master.lbToke;
    bindControl(master.dpJogosulatlan, dsMaster, "JogosulatlanIgenybevetel");
    bindControl(master.dpTudomas, dsMaster, "TudomasSzerzes");
    bindControl(master.edEredetiOsszeg, dsMaster, "EredetiOsszeg");
    bindControl(master.edOsszeg, dsMaster, "OSSZEG");
    bindControl(master.edToke, dsMaster, "Toke");
    bindControl(master.edKamat, dsMaster, "Kamat");
    bindControl(master.edMennyiseg, dsMaster, "Mennyiseg");
    bindControl(master.edUgyiratszam, dsMaster, "Ugyiratszam");
    bindControl(master.dpNyilvDatum, dsMaster, "NyilvDatum");
    bindControl(master.edEgyFoJov, dsMaster, "EgyFoJov");
    bindControl(master.dpHatJogeros, dsMaster, "HatJogeros");
    bindControl(master.dpVisszafizVege, dsMaster, "VisszafizVege");
    bindControl(master.edRendszEgyeb, dsMaster, "RendszEgyeb");
    bindControl(master.edFelvUgyiratszam, dsMaster, "FelvUgyiratszam");
    lucbMeltanyossag->bindLookup(m_dm->dsMeltanyossag, QStringLiteral("Kod"), QStringLiteral("Megnevezes"), dsMaster,
                                 QStringLiteral("Meltanyossag"));
    lucbRendszeresseg->bindLookup(m_dm->dsRendszeresseg, QStringLiteral("Kod"), QStringLiteral("Megnevezes"), dsMaster,
                                  QStringLiteral("Rendszeresseg"));
    lucbDologiJavak->bindLookup(m_dm->dsDologiJavak, QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
                                QStringLiteral("DologiJavak"));
    lucbME->bindLookup(m_dm->dsME, QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster, QStringLiteral("ME"));
    // Created here but not opened; tamogatasListak opens this list and the next one when their
    // page is first shown.
    qEllForma = NewNamedDataset(
        this, TDataModule1::adbOmniraName, "qEllForma",
        QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID IN (13, 14)"
                       " ORDER BY EllFormaID DESC"));
    // The alias gives the column the name that the lookup below binds to.
    qJogcim = NewNamedDataset(
        this, TDataModule1::adbOmniraName, "qJogcim",
        QStringLiteral("SELECT JogcimID, Jogcim AS JogcimTeljesNev FROM EllJogcim ORDER BY JogcimID DESC"));
    lucbEllForma->bindLookup(new DataSource(qEllForma, this), QStringLiteral("EllFormaID"),
                             QStringLiteral("EllFormaTeljesNev"), dsMaster, QStringLiteral("EllFormaID"));
    lucbJogcim->bindLookup(new DataSource(qJogcim, this), QStringLiteral("JogcimID"), QStringLiteral("JogcimTeljesNev"),
                           dsMaster, QStringLiteral("JogcimID"));
    FRVFizReszletek = new TFRVFizReszletek(master.TSReszletek);
    master.TSReszletek->layout()->addWidget(FRVFizReszletek);
    // The page pointer is captured by value because master is gone by the time the signal fires.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this, lap = master.TSTamogatas](int) {
        if (pageMaster->currentWidget() == lap)
            tamogatasListak();
    });

    Ui::TfrmVisszafizetendoBefizetes detail;
    detail.setupUi(pageDetail);
    bindControl(detail.dpDatum, dsDetail, "Datum");
    bindControl(detail.edBOsszeg, dsDetail, "Osszeg");
    bindControl(detail.edBMennyiseg, dsDetail, "Mennyiseg");
    edBOsszeg = detail.edBOsszeg;
    lucbBDologiJavak = detail.lucbBDologiJavak;
    lucbBME = detail.lucbBME;
    lucbBDologiJavak->bindLookup(m_dm->dsDologiJavak, QStringLiteral("ID"), QStringLiteral("NEV"), dsDetail,
                                 QStringLiteral("DologiJavak"));
    lucbBME->bindLookup(m_dm->dsME, QStringLiteral("ID"), QStringLiteral("NEV"), dsDetail, QStringLiteral("ME"));
    // Choosing other goods in kind sets the repayment's amount to zero. The state test limits this
    // to a record being edited; a key change caused by moving to another row must not write
    // anything.
    connect(lucbBDologiJavak, &DBLookupComboBox::keyValueChanged, this, [this](const QVariant &) {
        if (quDetail->isEditing())
            quDetail->fieldByName(QStringLiteral("Osszeg"))->setValue(QVariant::fromValue(Currency()));
    });

    connect(btnKamat, &QPushButton::clicked, this, [this] { KamatSzamitas(); });
    connect(btnEgyFoJov, &QPushButton::clicked, this, [this] { EgyFoJovSzamitas(); });
    connect(btnDologiJavak, &QPushButton::clicked, this,
            [this] { kodTabla(QStringLiteral("EllDologiJavak"), lucbDologiJavak, "DologiJavak"); });
    connect(btnME, &QPushButton::clicked, this, [this] { kodTabla(QStringLiteral("EllVisszaFizME"), lucbME, "ME"); });
    // The free-text rhythm field belongs to the key "X". FormCreate and ListAfterScroll set the
    // same visibility for the row they arrive at.
    connect(lucbRendszeresseg, &DBLookupComboBox::keyValueChanged, this,
            [this](const QVariant &v) { edRendszEgyeb->setVisible(v.toString() == QLatin1String("X")); });

    // --- list display and printing ---
    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            // A row is red while something is owed, orange when overpaid and dark blue at exactly
            // zero: balances of 500, -200 and 0 give the three cases.
            const qint64 hatralek = mezo("Hatralek").toLongLong();
            return RacsSorSzin{hatralek > 0 ? QColor(Qt::red) : hatralek < 0 ? VfNarancs : QColor(0, 0, 128), QColor()};
        }));
    aTartozok = new QAction(QStringLiteral("Tartozók"), this);
    aTartozok->setObjectName(QStringLiteral("aTartozok"));
    aTartozok->setCheckable(true);
    // The action holds the filter state itself; RefreshMaster reads whether it is checked when it
    // builds the query.
    connect(aTartozok, &QAction::triggered, this, [this] { RefreshMaster(); });
    aListaNyomtat = new QAction(QStringLiteral("Lista nyomtatása"), this);
    aListaNyomtat->setObjectName(QStringLiteral("aListaNyomtat"));
    connect(aListaNyomtat, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    aUgyfelNyomtat = new QAction(QStringLiteral("Ügyfél nyomtatása"), this);
    aUgyfelNyomtat->setObjectName(QStringLiteral("aUgyfelNyomtat"));
    connect(aUgyfelNyomtat, &QAction::triggered, this, [this] { UgyfelNyomtatas(); });
    popupMaster->addAction(aTartozok);
    // The print menu may be absent, in which case the two actions are still reachable through the
    // buttons below.
    if (mNyomtat) {
        mNyomtat->addAction(aListaNyomtat);
        mNyomtat->addAction(aUgyfelNyomtat);
    }
    btnListaNyomtat = new QPushButton(QStringLiteral("Lista nyomtatása"), plMasterBottom);
    btnListaNyomtat->setObjectName(QStringLiteral("btnListaNyomtat"));
    btnUgyfelNyomtat = new QPushButton(QStringLiteral("Ügyfél nyomtatása"), plMasterBottom);
    btnUgyfelNyomtat->setObjectName(QStringLiteral("btnUgyfelNyomtat"));
    connect(btnListaNyomtat, &QPushButton::clicked, aListaNyomtat, &QAction::trigger);
    connect(btnUgyfelNyomtat, &QPushButton::clicked, aUgyfelNyomtat, &QAction::trigger);
    btnJobbra = new QToolButton(plMasterBottom);
    btnJobbra->setObjectName(QStringLiteral("btnJobbra"));
    btnJobbra->setText(QStringLiteral(">"));
    btnJobbra->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    btnBalra = new QToolButton(plMasterBottom);
    btnBalra->setObjectName(QStringLiteral("btnBalra"));
    btnBalra->setText(QStringLiteral("<"));
    btnBalra->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    // Nothing has been shifted yet, so there is no way back until the grid has been moved to the
    // right.
    btnBalra->setEnabled(false);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        // Each insertion goes to position 0 and pushes the earlier ones along, so the order on
        // screen is the reverse: right, left, print list, print client.
        box->insertWidget(0, btnUgyfelNyomtat);
        box->insertWidget(0, btnListaNyomtat);
        box->insertWidget(0, btnBalra);
        box->insertWidget(0, btnJobbra);
    }
    connect(btnJobbra, &QToolButton::clicked, this, [this] { SzukitoJobbra(); });
    connect(btnBalra, &QToolButton::clicked, this, [this] { SzukitoBalra(); });
}

// Prepares the lookups before the base class, so that their lists are available when the first
// obligations appear in the bound controls.
void TfrmVisszafizetendo::FormCreate(QObject *Sender)
{
    EllFormasLoaded = false;
    JogcimLoaded = false;
    jovment = false;
    // Each list is opened in its own TryShowingError call, separate from the others.
    for (Dataset *l : {m_dm->qMeltanyossag, m_dm->qRendszeresseg, m_dm->qDologiJavak, m_dm->qME}) {
        TryShowingError([&] { l->open(); });
    }
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    SetCanInsertDetail(true);
    SetCanModifyDetail(true);
    SetCanDeleteDetail(true);
    SetColumnsAutoSort(true);
    // The frame is tied to the master dataset before RefreshMaster, so the scroll that follows the
    // refresh finds it ready to load its instalments.
    FRVFizReszletek->Open(UserID(), quMaster, m_dm);
    RefreshMaster();
    pageMaster->setCurrentIndex(0);
    // The shift distance is 5 plus the widths of the first five columns, or of fewer if the grid
    // has fewer. Five columns of 80 give 405. It is measured once, so columns resized later don't
    // alter it.
    GridTabMove = 5;
    for (int c = 0; c < 5 && c < dbgMaster->model()->columnCount(); ++c)
        GridTabMove += dbgMaster->columnWidth(c);
    edRendszEgyeb->setVisible(mester("Rendszeresseg").toString() == QLatin1String("X"));
}

// The instalment frame depends on quMaster, so it is closed before the base class does its own
// closing.
void TfrmVisszafizetendo::FormClose(QObject *Sender, TCloseAction &Action)
{
    FRVFizReszletek->Close();
    TfrmBaseMasterDetailZimra::FormClose(Sender, Action);
}

// Starts the prefilled dialog for a window opened with presets. The zero timer lets the show event
// finish first, since a modal dialog started inside it would hold it up. A window can be shown
// more than once, so m_eloreElinditva keeps this to a single start.
void TfrmVisszafizetendo::showEvent(QShowEvent *event)
{
    TfrmBaseMasterDetailZimra::showEvent(event);
    if (m_elore.van() && !m_eloreElinditva) {
        m_eloreElinditva = true;
        QTimer::singleShot(0, this, [this] { UjTartozas(); });
    }
}

// Reads a field of the current obligation without requiring that there is one. A closed or empty
// list and an unknown field name all give a null variant, but a record being inserted into an
// empty list can be read. Most of the methods below rely on this instead of testing the dataset
// themselves.
QVariant TfrmVisszafizetendo::mester(const char *name) const
{
    if (!quMaster->isActive() || (quMaster->isEmpty() && !quMaster->isEditing()))
        return QVariant();
    const Field *f = quMaster->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// Without a current obligation the null value becomes 0 and is judged as such by the service.
bool TfrmVisszafizetendo::adossag() const
{
    return TartozasService::AdossagRendezesi(mester("EllFormaID").toInt());
}

void TfrmVisszafizetendo::RefreshMaster()
{
    // "Tartozók": only obligations with a positive balance.
    masterPane()->sqlTemplate = TartozasService::ListaSql()
        + (aTartozok && aTartozok->isChecked() ? QStringLiteral(" WHERE ") + TartozasService::TartozokFeltetel()
                                               : QString());
    TfrmBaseMasterDetailZimra::RefreshMaster();
}

// Takes over the insert action, so a new obligation is entered in the dialog and not in an empty
// grid row. Other actions keep their normal handling.
void TfrmVisszafizetendo::executeDataSetAction(QAction *action)
{
    if (action == aInsertDS) {
        UjTartozas();
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

// Runs the new-obligation dialog with the lists hidden and detached from their datasets, then
// restores them and selects the new row.
void TfrmVisszafizetendo::UjTartozas()
{
    plMasterClient->setVisible(false);
    plDetail->setVisible(false);
    quMaster->disableControls();
    quDetail->disableControls();
    QVariant ujKulcs;
    // The presets are copied and cleared before the dialog opens, so they serve one entry only and
    // the next insert starts blank.
    const VFizElore elore = m_elore;
    m_elore = VFizElore();
    ShowUjTartozasDlg(this, UserID(), ujKulcs, m_dm, elore);
    quMaster->enableControls();
    quDetail->enableControls();
    plMasterClient->setVisible(true);
    plDetail->setVisible(true);
    // The refresh must come before locate, since the new row isn't in the list until the query has
    // run again. With the debtor filter ticked it may still be missing, and then the position
    // simply isn't moved to it.
    RefreshMaster();
    if (!ujKulcs.isNull())
        quMaster->locate(QStringLiteral("VisszafizetendoID"), ujKulcs);
}

// Brings the dependent parts of the page in line with the obligation just reached: instalments,
// enabled controls and the free-text rhythm field. Moving within the repayments needs none of
// this.
void TfrmVisszafizetendo::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane != masterPane())
        return;
    // The master can scroll while the window is still being created. Until the frame has an open
    // table or a table name, there is nothing to refresh.
    if (FRVFizReszletek->tbFrTable->isActive() || !FRVFizReszletek->TableName().isEmpty())
        FRVFizReszletek->RefreshTable(1, true);
    vezerlokAllapota();
    edRendszEgyeb->setVisible(mester("Rendszeresseg").toString() == QLatin1String("X"));
}

// Locks the inputs that don't apply to a debt-settlement grant, much as the new-obligation dialog
// does. They are found by object name, which reaches both the obligation and the repayment page,
// so renaming one of these widgets in the form means changing this list too.
void TfrmVisszafizetendo::vezerlokAllapota()
{
    const bool szabad = !adossag();
    for (QWidget *w : findChildren<QWidget *>()) {
        static const QStringList nevek{QStringLiteral("lbMeltanyossag"), QStringLiteral("lucbMeltanyossag"),
                                       QStringLiteral("lbToke"),         QStringLiteral("edToke"),
                                       QStringLiteral("lbKamat"),        QStringLiteral("edKamat"),
                                       QStringLiteral("lbDologiJavak"),  QStringLiteral("lucbDologiJavak"),
                                       QStringLiteral("lbMennyiseg"),    QStringLiteral("edMennyiseg"),
                                       QStringLiteral("lbME"),           QStringLiteral("lucbME"),
                                       QStringLiteral("lbBDologiJavak"), QStringLiteral("lucbBDologiJavak"),
                                       QStringLiteral("lbBMennyiseg"),   QStringLiteral("edBMennyiseg"),
                                       QStringLiteral("btnKamat"),       QStringLiteral("btnDologiJavak")};
        if (nevek.contains(w->objectName()))
            w->setEnabled(szabad);
    }
    // These two also depend on the edit state, which is why they aren't handled by name above. The
    // income button ignores the kind of grant. ListStateChange calls this method so that they
    // follow each change of state.
    btnME->setEnabled(szabad && quMaster->isEditing());
    btnEgyFoJov->setEnabled(quMaster->isEditing());
}

// A new master edit starts with no confirmed income, whatever happened in an earlier one. Code
// that sets jovment must therefore enter edit mode first.
void TfrmVisszafizetendo::ListBeforeEdit(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforeEdit(pane);
    if (&pane != masterPane())
        return;
    jovment = false;
}

void TfrmVisszafizetendo::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane != masterPane())
        return;
    // Insert is offered when no master record is being changed, or when the list isn't open at
    // all.
    aInsertDS->setVisible(quMaster->state() == DatasetState::Browse || !quMaster->isActive());
    // An edit without a decision date starts from the grant's payment start.
    if (quMaster->state() == DatasetState::Edit && mester("NyilvDatum").isNull() && !mester("FolyositasDatum").isNull())
        quMaster->fieldByName(QStringLiteral("NyilvDatum"))->setValue(mester("FolyositasDatum"));
    vezerlokAllapota();
}

// Links a new repayment to the current obligation and its client and proposes today's date. The
// two keys are hidden in the grid, so the user can't supply them.
void TfrmVisszafizetendo::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    quDetail->fieldByName(QStringLiteral("UgyfelID"))->setValue(mester("ugyfelid"));
    quDetail->fieldByName(QStringLiteral("VisszafizetendoID"))->setValue(mester("VisszafizetendoID"));
    quDetail->fieldByName(QStringLiteral("Datum"))->setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// The unit of the repaid goods starts out the same as the obligation's unit.
void TfrmVisszafizetendo::ListAfterInsert(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterInsert(pane);
    if (&pane == detailPane())
        quDetail->fieldByName(QStringLiteral("ME"))->setValue(mester("ME"));
}

// Refuses a repayment larger than what is still owed. Paying exactly the remaining balance is
// allowed.
void TfrmVisszafizetendo::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    Field *osszeg = quDetail->fieldByName(QStringLiteral("Osszeg"));
    // The balance without the repayment being changed.
    qint64 hatralek = mester("Hatralek").toLongLong();
    // The balance already has the stored amount deducted, so it is added back when a repayment is
    // changed. With 30000 still owed and an old repayment of 10000 the limit is 40000: 35000
    // passes and 45000 is refused. A new repayment is measured against 30000.
    if (quDetail->state() == DatasetState::Edit)
        hatralek += osszeg->oldValue().value<Currency>().truncated();
    if (osszeg->asCurrency() > Currency::fromInt(hatralek)) {
        ::ShowMessageBox(QStringLiteral("A beírt összeg nagyobb mint az ügyfél hátraléka"), QStringLiteral("Hiba"),
                         MB_ICONEXCLAMATION, MB_OK);
        // The focus is set before Abort, because Abort ends the method and stops the post.
        edBOsszeg->setFocus();
        Abort();
    }
}

// Adds the work that belongs to saving an obligation after the base class has done its part, using
// the master's own connection. Missing dates are passed to Frissites as invalid QDates.
void TfrmVisszafizetendo::MasterPostInTransaction()
{
    TfrmBaseMasterDetailZimra::MasterPostInTransaction();
    QSqlDatabase db = quMaster->database();
    const QVariant kulcs = mester("VisszafizetendoID");
    const auto datum = [this](const char *name) {
        const QVariant v = mester(name);
        return v.isNull() ? QDate() : v.toDateTime().date();
    };
    TartozasService::Frissites(db, kulcs, mester("OSSZEG"), datum("NyilvDatum"), datum("HatJogeros"),
                               datum("VisszafizVege"), mester("FelvetelID"));
    // Binds the income gathered under the handle to this obligation, but only if the co-residents
    // dialog was confirmed during this edit.
    if (jovment)
        TartozasService::JovedelemKot(db, kulcs, jovhandle);
}

// After an obligation is saved its income is bound, so the flag is lowered; a later cancel must
// not discard it. After a repayment is saved the master list is read again, because the repaid
// total and the balance shown there have changed.
void TfrmVisszafizetendo::ListAfterPost(ListPane &pane)
{
    const bool master = &pane == masterPane();
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    if (master) {
        FRVFizReszletek->RefreshTable(2, true);
        jovment = false;
    } else if (&pane == detailPane()) {
        RefreshMaster();
    }
}

// Undoing an edit also reloads the instalments and drops income that was confirmed but never bound
// to the obligation.
void TfrmVisszafizetendo::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterCancel(pane);
    if (&pane != masterPane())
        return;
    FRVFizReszletek->RefreshTable(1, true);
    if (jovment)
        TartozasService::JovedelemElvet(quMaster->database(), jovhandle);
    jovment = false;
}

// Calculates interest for the current obligation from its stored fields, where the dialog's method
// of the same name works from its inputs. The three required values are checked in turn and the
// first missing one is reported by its label.
void TfrmVisszafizetendo::KamatSzamitas()
{
    const auto hianyzik = [this](QLabel *label) {
        ShowWarningMessage(QStringLiteral("Nincs kitöltve egy szükséges adatmező: ") + label->text()
                           + QLatin1Char('.'));
    };
    const QVariant tudomas = mester("TudomasSzerzes");
    const QVariant kezdete = mester("JogosulatlanIgenybevetel");
    const QVariant toke = mester("Toke");
    if (tudomas.isNull())
        return hianyzik(lbTudomas);
    if (kezdete.isNull())
        return hianyzik(lbJogosulatlan);
    if (toke.isNull())
        return hianyzik(lbToke);
    // The grant may have no end date; KamatVege then receives an invalid date beside the knowledge
    // date.
    const QVariant megszunes = mester("MegszunesDatuma");
    const QDate vege = TartozasService::KamatVege(tudomas.toDateTime().date(),
                                                  megszunes.isNull() ? QDate() : megszunes.toDateTime().date());
    const Currency tokeOsszeg = quMaster->fieldByName(QStringLiteral("Toke"))->asCurrency();
    const TartozasService::KamatEredmeny k = TartozasService::Kamat(quMaster->database(), tokeOsszeg,
                                                                    kezdete.toDateTime().date(), vege);
    if (!k.Ok) {
        ShowWarningMessage(k.Hiba);
        return;
    }
    // Edit mode is entered only after the calculation has succeeded, so a missing value or a
    // failed calculation doesn't open the record for changes.
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QStringLiteral("Kamat"))->setAsCurrency(k.Kamat);
    // The amount owed is replaced by capital plus interest: 100000 with 4000 interest becomes
    // 104000. Nothing is stored until the record is posted.
    quMaster->fieldByName(QStringLiteral("OSSZEG"))->setAsCurrency(tokeOsszeg + k.Kamat);
}

// Fills in the per-capita income of the obligation's client through the co-residents dialog. A
// client without a household gets a warning and 0.
void TfrmVisszafizetendo::EgyFoJovSzamitas()
{
    const QVariant ugyfel = mester("ugyfelid");
    if (ugyfel.isNull() || ugyfel.toInt() == 0) {
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél."));
        return;
    }
    const QVariant haztartas = TartozasService::Haztartas(quMaster->database(), ugyfel);
    // This has to happen before the dialog: starting an edit runs ListBeforeEdit, which lowers
    // jovment. Were the edit started afterwards, the flag set below would be lost and the
    // confirmed income would not be bound on saving.
    if (!quMaster->isEditing())
        quMaster->edit();
    Field *egyFoJov = quMaster->fieldByName(QStringLiteral("EgyFoJov"));
    if (haztartas.isNull()) {
        ShowWarningMessage(QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
        egyFoJov->setAsCurrency(Currency());
        return;
    }
    qint64 jov = 0;
    if (VFizEgyuttlakok(this, UserID(), haztartas.toInt(), jovhandle, mester("FelvetelID").toInt(), 0, jov))
        jovment = true;
    egyFoJov->setAsCurrency(Currency::fromInt(jov));
}

// The editor is opened first and the record put into edit mode only after OK, so looking through a
// code table leaves the record untouched. The lookup isn't set here, as it is bound to the field
// that is written.
void TfrmVisszafizetendo::kodTabla(const QString &table, DBLookupComboBox *box, const char *field)
{
    QVariant ertek = mester(field);
    if (!VFizKodTabla(this, UserID(), table, box, ertek))
        return;
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QString::fromLatin1(field))->setValue(ertek);
}

// Opens the two lists on the first visit to the grant page, which spares opening them for windows
// where it is never looked at. Each flag is raised after its open, so a list that failed to open
// is tried again on the next visit.
void TfrmVisszafizetendo::tamogatasListak()
{
    TryShowingError([&] {
        if (!EllFormasLoaded) {
            qEllForma->open();
            EllFormasLoaded = true;
        }
        if (!JogcimLoaded) {
            qJogcim->open();
            JogcimLoaded = true;
        }
        lucbEllForma->refreshList();
        lucbJogcim->refreshList();
    });
}

// Shifts the grid and its filter fields by the distance measured in FormCreate. SzukitoBalra uses
// the same distance and the same widgets, so the two undo each other.
void TfrmVisszafizetendo::SzukitoJobbra()
{
    RacsKitolas({plMasterGrid, dbgMaster, plMasterFilter, btnJobbra, btnBalra}, GridTabMove);
}

void TfrmVisszafizetendo::SzukitoBalra()
{
    RacsVisszahuzas({plMasterGrid, dbgMaster, plMasterFilter, btnJobbra, btnBalra}, GridTabMove);
}

// The report is given quMaster itself, so it prints the list as currently filtered. Controls are
// detached meanwhile, which keeps the screen from following any movement through the rows.
void TfrmVisszafizetendo::ListaNyomtatas()
{
    quMaster->disableControls();
    quDetail->disableControls();
    Previewqr_VisszaFiz_Lista(this, UserID(), quMaster);
    quMaster->enableControls();
    quDetail->enableControls();
}

// Works from the obligation's key instead of the open list; with no current obligation it does
// nothing.
void TfrmVisszafizetendo::UgyfelNyomtatas()
{
    const QVariant kulcs = mester("VisszafizetendoID");
    if (kulcs.isNull())
        return;
    quMaster->disableControls();
    quDetail->disableControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    Previewqr_VisszaFiz_TorlsztLista(this, UserID(), kulcs.toInt());
    quMaster->enableControls();
    quDetail->enableControls();
}

TfrmVisszafizetendo *ShowVisszafizetendoFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmVisszafizetendo>(pOwner, nUser, bOneWindow, 0);
}

// Opens the window modally with presets that start the new-obligation dialog by themselves. This
// works only with a valid kezdete, because VFizElore::van() tests that date; with an invalid one
// the window opens as a plain list. The return value is 0 in any case, so the caller can't tell
// from it whether something was saved.
int ShowVisszafizetendoDLGAutoInsert(QObject *pOwner, int nUser, int ugyfelID, int felvetelID, const QDate &kezdete,
                                     const QDate &hatarido, const QDate &datum, Currency osszeg)
{
    VFizElore elore;
    elore.UgyfelID = ugyfelID;
    elore.FelvetelID = felvetelID;
    elore.Kezdete = kezdete;
    elore.Hatarido = hatarido;
    elore.Datum = datum;
    elore.Osszeg = osszeg;
    FormPtr<TfrmVisszafizetendo> form(CreateForm<TfrmVisszafizetendo>(pOwner, nUser, 0, FormStyleModal, elore));
    form->ShowModal();
    return 0;
}
