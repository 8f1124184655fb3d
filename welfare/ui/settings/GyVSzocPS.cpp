/*
 * Runs the settings sheet of the welfare programs: local settings, parameters kept in the
 * database, the register's interface service and the restoring of archived benefits. FormCreate
 * settles the administrator right and fills the municipality list before the base class goes on,
 * because reading the settings selects an entry in that list. SerializeRegIniFile then carries the
 * values both ways between the widgets and their two stores. The service commands share one
 * database list, loaded on first need, and Ping polls for its answer on a timer so that the sheet
 * stays usable. Database errors are shown to the user and end the step concerned, not the sheet.
 */
#include "welfare/ui/settings/GyVSzocPS.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/ui/settings/FrameHatszamMaskSettings.h"
#include "platform/data/Dataset.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"
#include "ui_GyVSzocPS.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

namespace {

// Serves both as the default for a missing FilterDelay setting and as the value a click on
// lbFilterDelayAlap puts back.
constexpr int GyvPSAlapKesleltetes = 1000;
constexpr int GyvPSAlapTimeout = 30;
// With the preset wait of 500 ms, 15 looks mean that the ping is given up after about 15 × 500 ms
// = 7.5 s, plus the time the queries take.
constexpr int GyvPSPingProbak = 15;
// Items of the register's database list keep their index in the list of databases.
constexpr int GyvPSIndexSzerep = Qt::UserRole;

} // namespace

TfrmGyVSzocPS::TfrmGyVSzocPS(QObject *AOwner, int PSType, int nUser)
    : TfrmPropertySheet(AOwner, PSType),
      m_nUser(nUser)
{
    setObjectName(QStringLiteral("frmGyVSzocPS"));
    setWindowTitle(QStringLiteral("Beállítások"));

    // The designed pages are built into the tab control inherited from the general sheet, so they
    // stand beside its own page.
    Ui::TfrmGyVSzocPS::setupUi(PageControl1);

    FrameHatszamMaskSettings = new TFrameHatszamMaskSettings(TSHatszam);
    TSHatszam->layout()->addWidget(FrameHatszamMaskSettings);

    ActionList1->addActions({aAdatbazisInfo});
    clbAdatbazisok->addAction(aAdatbazisInfo);
    lbPingVarakozas->setVisible(false);
    // A label has no clicked signal, so its mouse events are caught in eventFilter.
    lbFilterDelayAlap->installEventFilter(this);
    m_pingTimer = new QTimer(this);
    // Single shot, because pingLepes starts the next wait itself: a slow query cannot make looks
    // pile up, and the timer stands still once the last look is done.
    m_pingTimer->setSingleShot(true);

    connect(btnIratmintaPath, &QToolButton::clicked, this, [this] { iratmintaValasztas(); });
    connect(btnQueryLogs, &QPushButton::clicked, this, [this] { QueryLogsMegnyitas(); });
    BindTimeoutTrackBar(tbCommandTimeout, lbCommandTimeout);
    connect(aAdatbazisInfo, &QAction::triggered, this, [this] { AdatbazisInfo(); });
    connect(btnMind, &QPushButton::clicked, this, [this] { Mind(true); });
    connect(btnEgySe, &QPushButton::clicked, this, [this] { Mind(false); });
    connect(btnJREPath, &QToolButton::clicked, this, [this] { JREValasztas(); });
    connect(btnTelepites, &QPushButton::clicked, this, [this] { Telepites(); });
    connect(btnInditas, &QPushButton::clicked, this, [this] { Inditas(); });
    connect(btnLeallitas, &QPushButton::clicked, this, [this] { Parancs(GyVSzocPS::JobLeallit); });
    connect(btnUjrainditas, &QPushButton::clicked, this, [this] { Parancs(GyVSzocPS::JobUjraindit); });
    connect(btnPing, &QPushButton::clicked, this, [this] { Ping(); });
    connect(m_pingTimer, &QTimer::timeout, this, [this] { pingLepes(); });
    connect(btnVisszaallitas, &QPushButton::clicked, this, [this] { Visszaallitas(); });
    // The database list is loaded only when the register page is opened, so users who never go
    // there do not wait for it. Later visits return at once from AdatbazisokBetoltese.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TSPtell)
            AdatbazisokBetoltese();
    });
}

void TfrmGyVSzocPS::FormCreate(QObject *Sender)
{
    // The right is asked once and kept for the life of the sheet; page enabling, the service
    // commands and the saving of the municipality go by it. Without a connection the question is
    // not asked and the right counts as missing.
    m_bAdmin = DataModule1 && DataModule1->Connected() && DataModule1->IsActiveFunction(m_nUser, GyVSzocPS::AdminJog);
    SajatKapcsolat = readProgramConnection();
    // The municipalities are listed before the settings are read into the list.
    telepulesekBetoltese();
    TfrmPropertySheet::FormCreate(Sender);
    // Every page shows whatever the mask; the general page first.
    for (QWidget *page : {TabSheet1, TSIratminta, TSHatszam, TSSpecialis, TSEgyeb, TSPtell, TSArchiv})
        ShowPage(page);
    // cbArchiv takes no part in the saved settings, so unlike the municipality list it can be
    // filled after the base class has run.
    archivBetoltese();
    resize(588, 400);
    PageControl1->setCurrentWidget(TabSheet1);
    // Disabling the pages is only the visible half of the rule: the commands behind them that
    // change something, such as Telepites, Parancs and Visszaallitas, are public and test m_bAdmin
    // themselves.
    for (QWidget *page : {TSSpecialis, TSPtell, TSArchiv})
        PageControl1->setTabEnabled(PageControl1->indexOf(page), m_bAdmin);
}

void TfrmGyVSzocPS::telepulesekBetoltese()
{
    cbOnkSzervezet->clear();
    // The blank first entry carries an empty code, which lets the user take back a chosen
    // municipality; saving it gives the same empty code as having no entry selected.
    cbOnkSzervezet->addItem(QString(), QString());
    // If the query fails the error is shown and the sheet still opens, with the entries added so
    // far.
    TryShowingError([&] {
        if (DataModule1 && DataModule1->Connected())
            for (const GyVSzocPS::Telepules &t : GyVSzocPS::Telepulesek(DataModule1->adbOmnira()))
                cbOnkSzervezet->addItem(t.nev, t.kod);
    });
}

void TfrmGyVSzocPS::archivBetoltese()
{
    cbArchiv->clear();
    TryShowingError([&] {
        if (DataModule1 && DataModule1->Connected())
            for (const GyVSzocPS::ArchivTamogatas &t :
                 GyVSzocPS::ArchivTamogatasok(DataModule1->adbOmnira(), programIdentity().ProgramType))
                cbArchiv->addItem(t.nev, t.id);
    });
    // Qt selects the first entry when an empty list gets its first item. The choice is cleared so
    // that Visszaallitas acts only on a benefit the user picked.
    cbArchiv->setCurrentIndex(-1);
}

// The read half returns early and the write half follows it. Each key is spelled out in both
// halves, so a new setting needs the same name and type in both, and its default in the read half.
void TfrmGyVSzocPS::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmPropertySheet::SerializeRegIniFile(riName, bRead);
    const QString &s = ProgramSettingsSection;
    const bool db = DataModule1 && DataModule1->Connected();
    if (bRead) {
        edIratmintaPath->setText(riName.readString(s, QStringLiteral("IratmintaPath"),
                                                   QDir(MainProgramFolder()).filePath(QStringLiteral("Iratminta"))));
        cbKulsoSzovegszerkeszto->setChecked(riName.readBool(s, QStringLiteral("KulsoSzovegszerkeszto"), false));
        seFilterDelay->setValue(riName.readInteger(s, QStringLiteral("FilterDelay"), GyvPSAlapKesleltetes));
        cbSaveMasterSQL->setChecked(riName.readBool(s, QStringLiteral("SaveMasterSQL"), false));
        tbCommandTimeout->setValue(riName.readInteger(s, QStringLiteral("COMMANDTIMEOUT"), GyvPSAlapTimeout));
        cbChb_kerelem->setChecked(riName.readBool(s, QStringLiteral("Chb_kerelem"), false));
        cbAutomatikusfelulvizsgalatdatum->setChecked(
            riName.readBool(s, QStringLiteral("Automatikusfelulvizsgalatdatum"), true));
        cbTAMOGATASSZOCKiegerszites->setChecked(riName.readBool(s, QStringLiteral("TAMOGATASSZOCKiegerszites"), false));
        cbLFTCalc2Txt->setChecked(riName.readBool(s, QStringLiteral("LFTCalc2Txt"), true));
        edJREPath->setText(riName.readString(s, QStringLiteral("eJREPath"), QString()));
        // The mask starts from the default, so the field is filled even when there is no
        // connection or the query below fails. Both parameters are read in one step: if the second
        // read fails, the mask already read is kept.
        QString mask = GyVSzocPS::AlapMask;
        m_onkSzervezet.clear();
        TryShowingError([&] {
            if (db) {
                mask = GyVSzocPS::HatarozatszamMask(DataModule1->adbOmnira());
                m_onkSzervezet = GyVSzocPS::OnkSzervezet(DataModule1->adbOmnira());
            }
        });
        FrameHatszamMaskSettings->cbMask->setEditText(mask);
        // The search goes by the stored code, not the displayed name. An empty code, or one that
        // is not in the list, gives -1 and leaves nothing selected.
        const int onk = m_onkSzervezet.isEmpty() ? -1 : cbOnkSzervezet->findData(m_onkSzervezet);
        cbOnkSzervezet->setCurrentIndex(onk);
        return;
    }
    riName.writeString(s, QStringLiteral("IratmintaPath"), edIratmintaPath->text());
    riName.writeBool(s, QStringLiteral("KulsoSzovegszerkeszto"), cbKulsoSzovegszerkeszto->isChecked());
    riName.writeInteger(s, QStringLiteral("FilterDelay"), seFilterDelay->value());
    riName.writeBool(s, QStringLiteral("SaveMasterSQL"), cbSaveMasterSQL->isChecked());
    riName.writeInteger(s, QStringLiteral("COMMANDTIMEOUT"), tbCommandTimeout->value());
    riName.writeBool(s, QStringLiteral("Chb_kerelem"), cbChb_kerelem->isChecked());
    riName.writeBool(s, QStringLiteral("Automatikusfelulvizsgalatdatum"),
                     cbAutomatikusfelulvizsgalatdatum->isChecked());
    riName.writeBool(s, QStringLiteral("TAMOGATASSZOCKiegerszites"), cbTAMOGATASSZOCKiegerszites->isChecked());
    riName.writeBool(s, QStringLiteral("LFTCalc2Txt"), cbLFTCalc2Txt->isChecked());
    riName.writeString(s, QStringLiteral("eJREPath"), edJREPath->text());
    // The local settings above are stored even without a connection; the mask and the municipality
    // live in the database and are then left as they were.
    if (!db)
        return;
    // The municipality is the code of the chosen entry; empty when none is chosen.
    const QString onk = cbOnkSzervezet->currentIndex() >= 0 ? cbOnkSzervezet->currentData().toString() : QString();
    // The mask is handed over for every user, while m_bAdmin decides whether the municipality goes
    // with it.
    TryShowingError([&] {
        GyVSzocPS::ParameterekIrasa(DataModule1->adbOmnira(), FrameHatszamMaskSettings->Mask(), m_bAdmin, onk);
    });
}

bool TfrmGyVSzocPS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbFilterDelayAlap && event->type() == QEvent::MouseButtonRelease) {
        seFilterDelay->setValue(GyvPSAlapKesleltetes);
        // The release is consumed here and does not reach the label.
        return true;
    }
    return TfrmPropertySheet::eventFilter(watched, event);
}

void TfrmGyVSzocPS::iratmintaValasztas()
{
    const QString mappa = QFileDialog::getExistingDirectory(this, QStringLiteral("Iratminta könyvtár"),
                                                            edIratmintaPath->text());
    // Cancelling the dialog gives an empty string, and the path entered before is kept.
    if (!mappa.isEmpty())
        edIratmintaPath->setText(QDir::toNativeSeparators(mappa));
}

void TfrmGyVSzocPS::QueryLogsMegnyitas()
{
    // The folder is found from the place of the error log: for a log at /var/app/error.log it is
    // /var/app/Temp/QueryLogs. It is created first, so there is a folder to open even before any
    // query log was written.
    const QString mappa = QDir(QFileInfo(ErrorLogFileName()).absolutePath()).filePath(QStringLiteral("Temp/QueryLogs"));
    QDir().mkpath(mappa);
    if (!openUrl(QUrl::fromLocalFile(mappa)))
        ShowWarningMessage(QStringLiteral("Nincs program, amely megnyitná a mappát:\r")
                           + QDir::toNativeSeparators(mappa));
}

// ---------------------------------------------------------------------------
// The register page

void TfrmGyVSzocPS::AdatbazisokBetoltese()
{
    // Opening the page, Telepites and Parancs all come through here. Loading a second time would
    // rebuild the rows, lose the user's ticks and repeat the message about the cut list.
    if (m_bAdatbazisokBetoltve)
        return;
    m_bAdatbazisokBetoltve = true;
    const QString sajat = GyVSzocPS::Katalogus(SajatKapcsolat);
    const GyVSzocPS::AdatbazisLista lista = GyVSzocPS::Adatbazisok(programIdentity().Offices,
                                                                   readSuiteConnectionStrings(), sajat);
    m_adatbazisok = lista.elemek;
    clbAdatbazisok->clear();
    for (int i = 0; i < m_adatbazisok.size(); ++i) {
        auto *item = new QListWidgetItem(m_adatbazisok[i].nev, clbAdatbazisok);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only the program's own database starts out ticked; the others are for the user to add.
        item->setCheckState(m_adatbazisok[i].sajat ? Qt::Checked : Qt::Unchecked);
        // The row carries its index in m_adatbazisok, and every lookup goes through this number
        // instead of the row's position or text, so two databases with the same name stay apart.
        item->setData(GyvPSIndexSzerep, i);
    }
    if (lista.levagva)
        ShowInformationMessage(QStringLiteral("Csak az első 100 adatbázis jelenik meg."));
}

void TfrmGyVSzocPS::AdatbazisInfo()
{
    QListWidgetItem *item = clbAdatbazisok->currentItem();
    // In Qt the current row and the selected row are separate things: a row can be current without
    // being selected, so both are tested.
    if (!item || !item->isSelected()) {
        ShowInformationMessage(QStringLiteral("Nincs kijelölt sor."));
        return;
    }
    ShowInformationMessage(GyVSzocPS::AdatbazisInfo(m_adatbazisok.value(item->data(GyvPSIndexSzerep).toInt())));
}

void TfrmGyVSzocPS::Mind(bool bejelol)
{
    for (int i = 0; i < clbAdatbazisok->count(); ++i)
        clbAdatbazisok->item(i)->setCheckState(bejelol ? Qt::Checked : Qt::Unchecked);
}

// Collects the catalogue names of the ticked rows in list order. Only Telepites goes by the ticks;
// Parancs addresses the whole list.
QStringList TfrmGyVSzocPS::bejeloltKatalogusok() const
{
    QStringList out;
    for (int i = 0; i < clbAdatbazisok->count(); ++i) {
        const QListWidgetItem *item = clbAdatbazisok->item(i);
        if (item->checkState() == Qt::Checked)
            out << m_adatbazisok.value(item->data(GyvPSIndexSzerep).toInt()).katalogus;
    }
    return out;
}

void TfrmGyVSzocPS::JREValasztas()
{
    if (!m_bAdmin)
        return;
    QString kezdet;
    // The first folder that exists wins: on a machine without default-java but with /usr/lib/jvm
    // the dialog opens in the latter. If none exists the start folder stays empty and Qt chooses
    // one.
    for (const char *mappa : {"/usr/lib/jvm/default-java/bin", "/usr/lib/jvm", "/usr/bin"}) {
        if (QFileInfo(QString::fromLatin1(mappa)).isDir()) {
            kezdet = QString::fromLatin1(mappa);
            break;
        }
    }
    const QString fajl = QFileDialog::getOpenFileName(this, QString(), kezdet, QStringLiteral("Java futtatás (java)"));
    // The folder is kept, not the program, and with a closing slash: picking
    // /usr/lib/jvm/x/bin/java stores /usr/lib/jvm/x/bin/.
    if (!fajl.isEmpty())
        edJREPath->setText(QFileInfo(fajl).absolutePath() + u'/');
}

bool TfrmGyVSzocPS::helyiSzerver()
{
    // The test looks at the program's own stored connection. It guards Telepites and Inditas,
    // which write files and start a process on this machine.
    if (GyVSzocPS::HelyiKapcsolat(SajatKapcsolat))
        return true;
    ShowWarningMessage(QStringLiteral("Ez a szolgáltatás csak az SQL kiszolgáló számtógépén indítható."));
    return false;
}

void TfrmGyVSzocPS::Telepites()
{
    if (!m_bAdmin || !DataModule1 || !helyiSzerver())
        return;
    // The ticks are needed below, and the method can be called before the register page was ever
    // opened.
    AdatbazisokBetoltese();
    const QString mappa = GyVSzocPS::PtellMappa();
    QString sablon;
    QString hiba;
    // The template is read before anything is written, so a missing one ends the set-up with the
    // database and the service's files as they were.
    if (!GyVSzocPS::SablonOlvasas(mappa, &sablon, &hiba)) {
        ShowErrorMessage(hiba);
        return;
    }
    const GyVSzocPS::Szolgaltatas sz = GyVSzocPS::SzolgaltatasAdatai(ReadStoredConnectionText(SajatKapcsolat));
    if (!TryShowingError(
            [&] { GyVSzocPS::SoapRequestIras(DataModule1->adbOmnira(), sz.katalogus, bejeloltKatalogusok()); }))
        return;
    // The order matters: the scripts are written only when the configuration was, and the first
    // failure leaves its text in hiba.
    if (!GyVSzocPS::ConfigIras(mappa, GyVSzocPS::ConfigSzoveg(sablon, sz), &hiba)
        || !GyVSzocPS::SzkriptekIrasa(mappa, edJREPath->text(), &hiba)) {
        ShowErrorMessage(hiba);
        return;
    }
    // A failed automatic start does not undo the set-up, since the service can still be started by
    // hand. The user gets a warning with the support number from the suite settings, then the
    // closing message as well.
    if (!GyVSzocPS::AutostartIras(mappa, &hiba)) {
        const QString telefon = SettingsKey::suite().readString(SuiteSettingsSection,
                                                                QStringLiteral("TamogatasTelefon"));
        ShowWarningMessage(
            QStringLiteral("Nem sikerült beállítani az automatikus indítást.\rA kézi beállításához kérje "
                           "munkatársunk segítségét. Tel:")
            + telefon);
    }
    ShowInformationMessage(
        QStringLiteral("A szolgáltatás telepítve.\rÁllítsa be a PTell felhasználói jogosultságokat a "
                       "\"Adminisztráció/Felhasználó\" \rablakban, majd indítsa el a szolgáltatást"));
}

void TfrmGyVSzocPS::Inditas()
{
    if (!m_bAdmin || !helyiSzerver())
        return;
    const QString mappa = GyVSzocPS::PtellMappa();
    // The start script is looked for first, so that its absence is reported with the full path
    // instead of the general message below.
    if (!QFileInfo(QDir(mappa).filePath(QStringLiteral("runptell.sh"))).isFile()) {
        ShowErrorMessage(QStringLiteral("Nem található: ")
                         + QDir::toNativeSeparators(QDir(mappa).filePath(QStringLiteral("runptell.sh"))));
        return;
    }
    if (!GyVSzocPS::Inditas(mappa)) {
        ShowErrorMessage(QStringLiteral("A szolgáltatás nem indítható."));
        return;
    }
    ShowInformationMessage(QStringLiteral("A szolgáltatás hamarosan elindul"));
}

// The command is written into the databases for the service to pick up, so unlike Inditas it needs
// no local server. It goes to every listed database, ticked or not.
void TfrmGyVSzocPS::Parancs(int job)
{
    if (!m_bAdmin)
        return;
    // Without this a call made before the register page was opened would find an empty list and
    // write nothing.
    AdatbazisokBetoltese();
    const QStringList hibak = GyVSzocPS::JobIras(m_adatbazisok, job);
    if (!hibak.isEmpty())
        ShowErrorMessage(QStringLiteral("Az alábbi adatbázisokba nem sikerült a parancsot beírni:\r")
                         + hibak.join(QLatin1Char('\r')));
    ShowInformationMessage(job == GyVSzocPS::JobLeallit ? QStringLiteral("A szolgáltatás hamarosan leáll")
                                                        : QStringLiteral("A szolgáltatás hamarosan újraindul"));
}

void TfrmGyVSzocPS::Ping()
{
    // While a ping is waiting, a further call is ignored; it would otherwise reset the count and
    // restart the wait.
    if (!m_bAdmin || !DataModule1 || PingFut())
        return;
    // If the question cannot be written there is nothing to wait for, so the timer is not started
    // and the button stays enabled.
    if (!TryShowingError([&] { GyVSzocPS::PingKerdes(DataModule1->adbOmnira()); }))
        return;
    m_pingProbak = 0;
    lbPingVarakozas->setVisible(true);
    btnPing->setEnabled(false);
    m_pingTimer->start(m_pingIdokoz);
}

bool TfrmGyVSzocPS::PingFut() const
{
    return m_pingTimer->isActive();
}

// One look for the answer. An invalid time means that none has come yet; a database error ends the
// waiting at once, without using up the remaining looks.
void TfrmGyVSzocPS::pingLepes()
{
    QDateTime valasz;
    bool hiba = false;
    try {
        valasz = GyVSzocPS::PingValasz(DataModule1->adbOmnira());
    } catch (const DatasetError &e) {
        hiba = true;
        ShowErrorMessage(e.message());
    }
    ++m_pingProbak;
    // The count is raised before the test, so the first look counts as 1 and the fifteenth fails
    // 15 < 15: no further wait is started and the timeout is reported.
    if (!hiba && !valasz.isValid() && m_pingProbak < GyvPSPingProbak) {
        m_pingTimer->start(m_pingIdokoz);
        return;
    }
    // An answer, an error and the last look all arrive here, so the button is given back in each
    // case. After an error the message has already been shown.
    lbPingVarakozas->setVisible(false);
    btnPing->setEnabled(true);
    if (hiba)
        return;
    if (valasz.isValid())
        ShowInformationMessage(QStringLiteral("A Ptell interfész szerver program válasza: ")
                               + valasz.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")));
    else
        ShowWarningMessage(QStringLiteral("A Ptell interfész szerver program nem válaszol."));
}

// ---------------------------------------------------------------------------
// The archive page

void TfrmGyVSzocPS::Visszaallitas()
{
    if (!m_bAdmin || !DataModule1)
        return;
    // No selection gives -1, and data that is not a number converts to 0; the test below turns
    // both away before the database is touched.
    const int id = cbArchiv->currentIndex() >= 0 ? cbArchiv->currentData().toInt() : -1;
    if (id <= 0) {
        ShowWarningMessage(QStringLiteral("Nincs kiválaszott támogatás."));
        return;
    }
    if (!TryShowingError(
            [&] { GyVSzocPS::Visszaallitas(DataModule1->adbOmnira(), id, programIdentity().ProgramType); }))
        return;
    ShowInformationMessage(QStringLiteral("A támogatást visszaállítottuk az archívumból."));
    // The list is read again after the restore, which also clears the selection, so a second click
    // does not repeat the restore with the old choice.
    archivBetoltese();
}

int ShowGyVSzocPS(QWidget *owner, int mask)
{
    return ShowGyVSzocPS(owner, mask, 0);
}

int ShowGyVSzocPS(QWidget *owner, int mask, int nUser)
{
    FormPtr<TfrmGyVSzocPS> sheet(CreateForm<TfrmGyVSzocPS>(owner, mask, nUser));
    // The modal result is taken before FormPtr frees the sheet.
    return sheet->ShowModal();
}
