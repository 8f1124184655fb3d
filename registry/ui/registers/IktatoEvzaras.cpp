/*
 * Shows the closed years as a list and closes a further year on a page that is hidden until it is
 * asked for. ActlezarasinditasaExecute opens that page and proposes a year, actLezarExecute closes
 * the chosen one through the service, and AcMegseExecute leaves without closing. Both exits go
 * through zarasOldal, which keeps the page and the list's own actions opposite to each other. The
 * year always comes from cbEv through KivalasztottEv, so an audit line must be written before
 * lezarhatoEvek clears the choice. A closing ends by reading both the combo and the list again.
 */
#include "registry/ui/registers/IktatoEvzaras.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/controls/DatePickers.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/ui/ActionList.h"
#include "registry/model/registers/IktatoEvzarasService.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "ui_IktatoEvzaras.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

TfrmIktatoEvzaras::TfrmIktatoEvzaras(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle),
      Ma(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmIktatoEvzaras"));
    setWindowTitle(QStringLiteral("Évzárás"));
    SetTag(EvzarasJog);
    resize(470, 313);
    quMaster->setSql(IktatoEvzarasService::ListSql());
    quMaster->setKeyFields({QStringLiteral("IktEvzarID")});
    quMaster->addField(QStringLiteral("IktLezartEv"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Lezárt év"))
        .setOrigin(QStringLiteral("IktLezartEv"));
    quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Zárás dátuma"))
        .setOrigin(QStringLiteral("RogzitesDatuma"));
    quMaster->addField(QStringLiteral("IktEvzarID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("IktEvzarID"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("RogzitoID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("RogzitoID"))
        .setVisible(false);
    quMasterDelete->setSql(IktatoEvzarasService::DeleteSql());

    // The designed controls must exist before the actions are attached to btnLezar and btnMegse
    // below.
    Ui::TfrmIktatoEvzaras::setupUi(pageMaster);

    ActionList1->addActions({actLezar, AcMegse, Actlezarasinditasa, Actnyomtatvany});
    actLezar->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
    AcMegse->setIcon(QIcon::fromTheme(QStringLiteral("dialog-cancel")));
    Actnyomtatvany->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    btnLezar->setDefaultAction(actLezar);
    btnMegse->setDefaultAction(AcMegse);
    popupMaster->addAction(Actnyomtatvany);
    btnLezarasinditasa = new QToolButton(plMasterBottom);
    btnLezarasinditasa->setObjectName(QStringLiteral("btnLezarasinditasa"));
    btnLezarasinditasa->setDefaultAction(Actlezarasinditasa);
    btnNyomtatvany = new QToolButton(plMasterBottom);
    btnNyomtatvany->setObjectName(QStringLiteral("btnNyomtatvany"));
    btnNyomtatvany->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnNyomtatvany->setDefaultAction(Actnyomtatvany);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        // Both buttons go in at index 0, so the one inserted last, btnLezarasinditasa, stands
        // first and btnNyomtatvany second.
        box->insertWidget(0, btnNyomtatvany);
        box->insertWidget(0, btnLezarasinditasa);
    }
    connect(Actlezarasinditasa, &QAction::triggered, this, [this] { ActlezarasinditasaExecute(); });
    connect(actLezar, &QAction::triggered, this, [this] { actLezarExecute(); });
    connect(AcMegse, &QAction::triggered, this, [this] { AcMegseExecute(); });
    // isVisibleTo asks whether the page is shown within this window, so the answer holds even
    // while the window itself is not on screen.
    ActionList1->setOnUpdate(actLezar, [this](QAction *a) {
        a->setEnabled(LezarasJog && TSEvzaras->isVisibleTo(this) && KivalasztottEv() > 0);
    });
    connect(Actnyomtatvany, &QAction::triggered, this, [this] { ActnyomtatvanyExecute(); });
    // The printed form shows once the registry's merge writer is registered; it needs a closed year.
    ActionList1->setOnUpdate(Actnyomtatvany, [this](QAction *a) {
        a->setVisible(bool(iktNyomtatvanyok().WriteWPFileIktDM));
        // With the closing page open the enabled state is left alone; otherwise this update would
        // undo the disabling done by zarasOldal.
        if (!TSEvzaras->isVisibleTo(this))
            a->setEnabled(quMaster->isActive() && !quMaster->isEmpty());
    });
    Actnyomtatvany->setVisible(bool(iktNyomtatvanyok().WriteWPFileIktDM));
}

TfrmIktatoEvzaras::~TfrmIktatoEvzaras() = default;

// Creates the service at the first call, from quMaster's database, and returns the same object
// afterwards.
IktatoEvzarasService &TfrmIktatoEvzaras::service()
{
    if (!m_service)
        m_service = std::make_unique<IktatoEvzarasService>(quMaster->database(), programIdentity().ProgramType);
    return *m_service;
}

void TfrmIktatoEvzaras::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    LezarasJog = DataModule1 && DataModule1->IsActiveFunction(UserID(), EvzarasJog);
    // MegnyitasJoga starts from LezarasJog, which is false when DataModule1 is null, so the
    // pointer is not used in that case.
    MegnyitasJoga = LezarasJog && DataModule1->IsActiveFunction(UserID(), MegnyitasJog);
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(MegnyitasJoga);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    plMasterFilter->setVisible(false);
    actMasterFilterPanelShow->setVisible(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The page is hidden first, then the combo is filled, and the list is read last.
    zarasOldal(false);
    lezarhatoEvek();
    RefreshMaster();
}

// The editor setting is taken over on reading; when the window's settings are written, this method
// adds nothing to the base class's work.
void TfrmIktatoEvzaras::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimraIkt::SerializeRegIniFile(riName, bRead);
    if (bRead)
        KulsoSzovegszerkeszto = riName.readBool(ProgramSettingsSection, QStringLiteral("KulsoSzovegszerkeszto"), false);
}

void TfrmIktatoEvzaras::lezarhatoEvek()
{
    // Refilling would otherwise send index changes for a half-built list.
    const QSignalBlocker blocker(cbEv);
    cbEv->clear();
    TryDatabase([&] {
        for (int ev : service().LezarhatoEvek())
            cbEv->addItem(QString::number(ev), ev);
    });
    // No year stands chosen after a refill: KivalasztottEv gives 0 and actLezar stays disabled
    // until the user or the proposal picks one.
    cbEv->setCurrentIndex(-1);
}

int TfrmIktatoEvzaras::KivalasztottEv() const
{
    return cbEv->currentIndex() >= 0 ? cbEv->currentData().toInt() : 0;
}

// Switches between list and closing page. UpdateActions comes last because the update handlers
// look at the page's visibility set here.
void TfrmIktatoEvzaras::zarasOldal(bool lathato)
{
    plMasterClient->setVisible(lathato);
    TSEvzaras->setVisible(lathato);
    if (lathato)
        pageMaster->setCurrentWidget(TSEvzaras);
    Actlezarasinditasa->setEnabled(!lathato);
    Actnyomtatvany->setEnabled(!lathato);
    UpdateActions();
}

// Writes the audit line of a button with the year chosen at that moment, or an empty year text
// when there is none. It has its own TryDatabase, apart from the database work of the button.
void TfrmIktatoEvzaras::gombEsemeny(const QString &gomb)
{
    const int ev = KivalasztottEv();
    TryDatabase([&] {
        service().Naplo(
            UserID(), IktatoEvzarasService::GombSzoveg(windowTitle(), ev > 0 ? QString::number(ev) : QString(), gomb));
    });
}

void TfrmIktatoEvzaras::ActlezarasinditasaExecute()
{
    zarasOldal(true);
    zarasdatuma->SetValue(Ma);
    std::optional<int> utolso;
    TryDatabase([&] { utolso = service().UtolsoLezartEv(); });
    if (utolso) {
        const int javasolt = *utolso + 1;
        // With 2022 as the last closed year and today in 2025, the question offers 2023; Yes
        // selects 2023, any other answer 2024. Without a closed year nothing is asked and cbEv
        // keeps its state.
        const int ev = ShowConfirmationMessage(QStringLiteral("A %1 év zárása következik! Folytatja?").arg(javasolt))
                == IDYES
            ? javasolt
            : Ma.year() - 1;
        // findData gives -1 for a year that is not in the list, which leaves the combo without a
        // choice.
        cbEv->setCurrentIndex(cbEv->findData(ev));
    }
    UpdateActions();
    // Logged last, so that the line carries the year just proposed.
    gombEsemeny(Actlezarasinditasa->text());
}

void TfrmIktatoEvzaras::actLezarExecute()
{
    const int ev = KivalasztottEv();
    if (!LezarasJog || ev <= 0)
        return;
    // With today in 2025, 2025 and later are refused and 2024 goes on.
    if (ev >= Ma.year()) {
        ShowErrorMessage(QStringLiteral("Az aktuális évet nem lehet lezárni!"));
        return;
    }
    // Must precede the refill below, which would empty the year in the audit line.
    gombEsemeny(actLezar->text());
    // An emptied date box falls back to today's date.
    const QDate datum = zarasdatuma->IsNull() ? Ma : zarasdatuma->date();
    TryDatabase([&] {
        const IktatoEvzarasService &s = service();
        s.EvLezarasa(ev, UserID(), datum, windowTitle());
        // Asked after the year's own closing, so a No skips just the books. An exception from
        // EvLezarasa leaves the block before this question.
        if (ShowConfirmationMessage(QStringLiteral("A %1 évben lévő összes iktatókönyveket lezárja !").arg(ev))
            == IDYES)
            s.KonyvekLezarasa(ev, UserID(), windowTitle());
    });
    zarasOldal(false);
    lezarhatoEvek();
    RefreshMaster();
}

void TfrmIktatoEvzaras::AcMegseExecute()
{
    gombEsemeny(AcMegse->text());
    zarasOldal(false);
}

void TfrmIktatoEvzaras::ActnyomtatvanyExecute()
{
    const auto &iro = iktNyomtatvanyok().WriteWPFileIktDM;
    // Checked here too, because the action's enabled state may date from an earlier update.
    if (!iro || !quMaster->isActive() || quMaster->isEmpty())
        return;
    constexpr int EvzarasCsoport = 4;
    // Keeps the action from being started again while the chooser is open.
    Actnyomtatvany->setEnabled(false);
    const QVariant iratminta = IratmintaValasztas(this, UserID(), EvzarasCsoport, IratmintaValaszto);
    // Without a chosen template nothing is merged or opened, yet the button's audit line is still
    // written. The merge data of the current row's year is written before the editor starts.
    if (!iratminta.isNull()) {
        iro(this, UserID(), EvzarasCsoport, quMaster->fieldByName(QStringLiteral("IktLezartEv"))->asString(),
            QStringLiteral(" "));
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), KulsoSzovegszerkeszto);
    }
    Actnyomtatvany->setEnabled(true);
    gombEsemeny(Actnyomtatvany->text());
}

TfrmIktatoEvzaras *ShowIktatoEvzarasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIktatoEvzaras>(pOwner, nUser, bOneFrm);
}
