/*
 * Drives a modal window that reports entitlement rows under a year and a report number, delegating
 * the database rules to OEPJelentesService and the file writing to OEPExportService. Elokeszit()
 * must run before the window is shown: it loads the settings, then picks the year and number that
 * JelentesMutat() turns into the list. LekerdezesExecute() starts a run and remembers its result
 * in uj, uj_ev and uj_Jsz; while uj is true that report is pending and has to be finalised or
 * discarded, by button, after an export, before the next run or on closing. The page, the list
 * content and the pending state together decide which buttons are visible. Settings live in two
 * places, the "OEP" section of the ini file and the database parameters, and are written back on
 * export and on closing.
 */
#include "welfare/ui/insurance/OEPJelentes.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ZimraIni.h"
#include "common/ui/base/Progress.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/Exportdbf.h"
#include "common/model/output/IniCreate.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "database/Routines.h"
#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/ui/insurance/Igazolasok.h"
#include "welfare/ui/insurance/OEPEllenorzesFrame.h"
#include "welfare/ui/insurance/OEPKereses.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageBoxButtons.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"
#include "platform/process/Process.h"
#include "platform/files/IniFile.h"
#include "platform/ui/DBGrid.h"
#include "ui_OEPJelentes.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Szekcio = QStringLiteral("OEP");
// Used only while the ini file has no "IgazolasCim" entry; the edited title is saved there
// afterwards.
const QString AlapIgazolasCim = QStringLiteral("Igazolás egészségügyi szolgáltatásra való jogosultságról");

// The office parameters: the parameter, the key of "zimra.ini" that gives its default.
struct Parameter {
    const char *nev;
    const char *kulcs;
};

// BeallitasokBetolt() loops over this table, but BeallitasokMent() has its own list of the same
// names. A new parameter needs an entry in both, plus a line that copies the loaded value into its
// box.
const Parameter Parameterek[] = {
    {"INT_ADOSZAM", "Adószám"},     {"INT_Telephely_azonosito", "Telephely_azonosito"},
    {"INT_CEG_NEV", "Ceg_Nev"},     {"INT_IRSZ", "Sz_Irsz"},
    {"INT_UTCAKozT", "Sz_Utca"},    {"INT_HAZSZAM", "Sz_Haz"},
    {"INT_EMELET", "Sz_Emelet"},    {"INT_AJTO", "Sz_ajto"},
    {"INT_EPULET", "Sz_epulet"},    {"INT_LEPCSOHAZ", "Sz_Lh"},
    {"INT_Telefon", "Telefon"},     {"INT_Fax", "Fax"},
    {"INT_Email", "Email"},         {"INT_Megye", "Megye"},
    {"INT_Ceg_indul", "Ceg_indul"}, {"INT_TB_Kifizhely", "TB_Kifizhely"},
    {"INT_Takisz", "Takisz"},       {"INT_Ugyvezeto", "Ugyvezeto"},
};

// The literals passed here hold accented letters, such as "Adószám", so they are decoded as UTF-8
// explicitly.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Ends with a slash, the same form the folder button writes into edCelKonyvtar.
QString programMappa()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
}

} // namespace

// Builds the parts the designer form lacks (error frame, list fields, actions, popup menu) and
// wires the signals. No data is read here; that is left to Elokeszit().
TFrm_OEPJelentes::TFrm_OEPJelentes(QObject *AOwner, int nUser, TDataModule2 *dm)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_dm(dm)
{
    Ui::TFrm_OEPJelentes::setupUi(this);

    // The frame is a child of the error page, which frees it; the back pointer set below must
    // therefore not be used to delete anything.
    FrameOEPEllenorzes1 = new TFrameOEPEllenorzesFrame(tsHibalista);
    tsHibalista->layout()->addWidget(FrameOEPEllenorzes1);
    FrameOEPEllenorzes1->Frm_OEPJelentes = this;

    // Digits only.
    auto *szamok = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The pattern also accepts an empty box, so handlers still have to check for empty text. It
    // filters typing only: setText() from code bypasses it.
    for (QLineEdit *e : {edAdoszam, edTelephely, edIrsz, edEvszam, edUjSzam})
        e->setValidator(szamok);

    // The fields are declared before any query runs, so the captions, widths and hidden columns
    // are in place when JelentesMutat() first opens the list.
    quLista = NewNamedDataset(this, TDataModule1::adbOmniraName, "quLista");
    const struct {
        const char *nev;
        const char *cim;
        // Zero means no width of its own: the loop below then leaves the field's display width
        // untouched.
        int szeles;
    } oszlopok[] = {{"Ev", "Év", 0},
                    {"Jel_Szam", "Jel. Sz.", 40},
                    {"Jel_Tet", "Jel Tét", 0},
                    {"Javitas", "Javítás", 0},
                    {"Taj", "Taj szám", 80},
                    {"Vez_nev", "Vezetéknév", 120},
                    {"Uto_nev", "Keresztnév", 120},
                    {"szul_dat", "szül Idő", 0},
                    {"Szul_hely", "Szül hely", 0},
                    {"AnyjaNeve", "Anyja neve", 0},
                    {"Szuletesi_Nev", "Születési név", 0},
                    {"O_Kod", "Orsz.Kód", 0},
                    {"Jogcim", "Jogcím", 0},
                    {"Kezdet", "Kezdet", 60},
                    {"Vege", "Vége", 60}};
    for (const auto &o : oszlopok) {
        Field &f = quLista->addField(u8(o.nev)).setDisplayLabel(u8(o.cim));
        if (o.szeles)
            f.setDisplayWidth(o.szeles);
    }
    quLista->addField(QStringLiteral("Fix"), FieldKind::Boolean).setDisplayLabel(QStringLiteral("Véglegesítve"));
    // Hidden from the grid but still readable from the current row; kivalasztottKulcs() depends on
    // "OEP_JelentesID" being here.
    for (const char *rejtett :
         {"OEP_JelentesID", "Adoszam", "P_Kod", "Jel_Tip", "Szun_Kezd", "Szun_Veg", "Pakezd", "jogosultsag_id", "neme"})
        quLista->addField(u8(rejtett)).setVisible(false);
    dsLista = new DataSource(quLista, this);
    dsLista->setObjectName(QStringLiteral("dsLista"));
    DBGrid1->setDataSource(dsLista);

    // Creates an action owned by the form, so it is freed with it, and gives it an object name by
    // which it can be found.
    const auto action = [this](const char *name, const QString &text, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(u8(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    aVeglegesites = action("aVeglegesites", QStringLiteral("Véglegesítés"), [this] { VeglegesitesExecute(); });
    aKivetel = action("aKivetel", QStringLiteral("Kivétel ebből a jelentésből"), [this] { KivetelExecute(); });
    aVeglegesTorles = action("aVeglegesTorles", QStringLiteral("Végleges törlés a jelentettek közül"),
                             [this] { VeglegesTorlesExecute(); });
    aUtolsoTorles = action("aUtolsoTorles", QStringLiteral("Utolsó jelentés törlése"),
                           [this] { UtolsoTorlesExecute(); });
    aIgazolas = action("aIgazolas", QStringLiteral("Igazolólap Iratmintával"), [this] { IgazolasExecute(false); });
    aOsszesIgazolas = action("aOsszesIgazolas", QStringLiteral("Összes igazolólap iratmintával"),
                             [this] { IgazolasExecute(true); });
    aKiadottIgazolasok = action("aKiadottIgazolasok", QStringLiteral("Kiadott Igazolólapok"),
                                [this] { KiadottIgazolasokExecute(); });
    aKereses = action("aKereses", QStringLiteral("Keresés/Listázás"), [this] { KeresesExecute(); });
    aListaExport = action("aListaExport", QStringLiteral("Export"), [this] { ListaExportExecute(); });
    // Both export actions carry the same caption and differ only in the layout flag. btnExport
    // picks between them by the state of cbUjOEP.
    aExport = action("aExport", QStringLiteral("Export"), [this] { ExportExecute(false); });
    aExportUj = action("aExportUj", QStringLiteral("Export"), [this] { ExportExecute(true); });
    pmLista = new QMenu(this);
    pmLista->setObjectName(QStringLiteral("pmLista"));
    pmLista->addActions({aKivetel, aVeglegesTorles, aUtolsoTorles});
    pmLista->addSeparator();
    pmLista->addActions({aIgazolas, aOsszesIgazolas, aKiadottIgazolasok});
    pmLista->addSeparator();
    pmLista->addActions({aKereses, aListaExport});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, hence the mapping through viewport() and not
    // through the grid itself, which would be off by the header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmLista->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    connect(btnLekerdezes, &QPushButton::clicked, this, [this] { LekerdezesExecute(); });
    connect(btnKereses, &QPushButton::clicked, aKereses, &QAction::trigger);
    connect(btnVeglegesites, &QPushButton::clicked, aVeglegesites, &QAction::trigger);
    // Keeps the button in step with the action, so the other methods only need to show or hide
    // aVeglegesites.
    connect(aVeglegesites, &QAction::changed, this,
            [this] { btnVeglegesites->setVisible(aVeglegesites->isVisible()); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnModositas, &QPushButton::clicked, this, [this] { ModositasClick(); });
    connect(btnIratminta, &QPushButton::clicked, this, [this] { IratmintaClick(); });
    connect(btnCelKonyvtar, &QPushButton::clicked, this, [this] {
        // A cancelled dialog returns an empty string, and the folder already in the box is kept.
        const QString d = QFileDialog::getExistingDirectory(this, QString(), edCelKonyvtar->text());
        if (!d.isEmpty())
            edCelKonyvtar->setText(QDir(d).absolutePath() + u'/');
    });
    connect(btnJelentoProgram, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), edJelentoProgram->text());
        if (!f.isEmpty())
            edJelentoProgram->setText(f);
    });
    // valueChanged fires only when the number really differs. Code that sets the box to a number
    // it may already hold has to call JelentesMutat() itself, as Elokeszit() and
    // LekerdezesExecute() do.
    connect(seJelSzam, &QSpinBox::valueChanged, this, [this] { JelentesMutat(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { LapSzabalyok(); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (QAction *a = cbUjOEP->isChecked() ? aExportUj : aExport)
            a->trigger();
    });
    connect(cbUjOEP, &QCheckBox::toggled, this, [this] { Setnewoep(); });
    btnExport->setVisible(false);
    aVeglegesites->setVisible(false);
    btnVeglegesites->setVisible(false);
}

QString TFrm_OEPJelentes::ZimraIniFileName()
{
    // The leading :: selects the free function; without it the name would resolve to this member
    // and recurse without end.
    return ::ZimraIniFileName();
}

QString TFrm_OEPJelentes::ProgramZimraIniFileName()
{
    return ::ProgramZimraIniFileName();
}

OEPJelentesService TFrm_OEPJelentes::service() const
{
    // A new service object is returned for each call, all of them over the connection of
    // DataModule1, so nothing should be kept in it between two calls.
    return OEPJelentesService(DataModule1->adbOmnira());
}

void TFrm_OEPJelentes::lapLathato(QWidget *lap, bool lathato)
{
    // Hiding a tab keeps the page and its index, so it can be shown again without being
    // reinserted.
    PageControl1->setTabVisible(PageControl1->indexOf(lap), lathato);
}

// The order matters: the settings are loaded first because the file name shown with the list uses
// the county and tax number boxes, and the year is set before the number because JelentesMutat()
// reads both.
void TFrm_OEPJelentes::Elokeszit()
{
    edJelTip->setText(QStringLiteral("09"));
    edKeszDatum->setText(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    edCegVege->setText(QString(10, u' '));
    // No run has happened in this window yet, so closing it will not ask about finalising.
    uj = false;
    BeallitasokBetolt();
    lapLathato(tsHibalista, false);
    // Hidden only for the moment: JelentesMutat(), reached below, shows the list page again once
    // the query opens.
    lapLathato(tsLista, false);
    PageControl1->setCurrentWidget(tsBeallitasok);
    // Shown: the next report of this year.
    edEvszam->setText(QString::number(OEPJelentesService::most().date().year()));
    // With a highest number of 7 the box goes to 8. If it already holds 8, setValue() would emit
    // nothing and the list would stay unread, so it is loaded directly.
    const int kovetkezo = service().MaxJelSzam() + 1;
    if (seJelSzam->value() == kovetkezo)
        JelentesMutat();
    else
        seJelSzam->setValue(kovetkezo);
    aListaExport->setVisible(true);
    m_slLista.clear();
    LapSzabalyok();
}

// Fills the boxes from the ini file and then from the database parameters. For the latter, the ini
// value is handed to GetDBParams() as the default.
void TFrm_OEPJelentes::BeallitasokBetolt()
{
    const IniFile ini = ReadZimraIni();
    edCelKonyvtar->setText(ini.readString(Szekcio, QStringLiteral("CelKonyvtar"), programMappa()));
    edJelentoProgram->setText(ini.readString(Szekcio, QStringLiteral("JelentoProgram")));
    cbJelentIndit->setChecked(ini.readInteger(Szekcio, QStringLiteral("JelentIndit"), 0) != 0);
    edIratminta->setText(ini.readString(Szekcio, QStringLiteral("OEP_IratmintaIgazolas")));
    edIgazolasCim->setText(ini.readString(Szekcio, QStringLiteral("IgazolasCim"), AlapIgazolasCim));
    // Rebuilds a multi-line text from a line count and numbered keys: a count of 2 in
    // "IgazolasfelsoSor" reads "Igazolasfelso0" and "Igazolasfelso1". A missing count gives -1,
    // the loop does not run and the text is empty.
    const auto sorok = [&](const QString &db, const QString &elo) {
        QStringList out;
        const int n = ini.readInteger(Szekcio, db, -1);
        for (int i = 0; i < n; ++i)
            out << ini.readString(Szekcio, elo + QString::number(i));
        return out.join(u'\n');
    };
    memoFelso->setPlainText(sorok(QStringLiteral("IgazolasfelsoSor"), QStringLiteral("Igazolasfelso")));
    memoAlso->setPlainText(sorok(QStringLiteral("IgazolasalsoSor"), QStringLiteral("Igazolasalso")));

    QHash<QString, QString> ertek;
    for (const Parameter &p : Parameterek) {
        // These two parameters drive check boxes, so their default is "0" and not an empty text.
        const bool jelolo = QByteArray(p.nev) == "INT_TB_Kifizhely" || QByteArray(p.nev) == "INT_Takisz";
        const QString alap = ini.readString(Szekcio, u8(p.kulcs), jelolo ? QStringLiteral("0") : QString());
        ertek.insert(u8(p.nev), m_dm->GetDBParams(u8(p.nev), alap));
    }
    // The value is cleaned and cut to 11 characters here because setText() is not held back by the
    // digits-only validator.
    edAdoszam->setText(OEPJelentesService::CsakSzam(ertek.value(QStringLiteral("INT_ADOSZAM"))).left(11));
    edTelephely->setText(ertek.value(QStringLiteral("INT_Telephely_azonosito")));
    edCegNev->setText(ertek.value(QStringLiteral("INT_CEG_NEV")));
    edIrsz->setText(ertek.value(QStringLiteral("INT_IRSZ")));
    edUtca->setText(ertek.value(QStringLiteral("INT_UTCAKozT")));
    edHazszam->setText(ertek.value(QStringLiteral("INT_HAZSZAM")));
    edEmelet->setText(ertek.value(QStringLiteral("INT_EMELET")));
    edAjto->setText(ertek.value(QStringLiteral("INT_AJTO")));
    edEpulet->setText(ertek.value(QStringLiteral("INT_EPULET")));
    edLH->setText(ertek.value(QStringLiteral("INT_LEPCSOHAZ")));
    edTelefon->setText(ertek.value(QStringLiteral("INT_Telefon")));
    edFax->setText(ertek.value(QStringLiteral("INT_Fax")));
    edEmail->setText(ertek.value(QStringLiteral("INT_Email")));
    edMegye->setText(ertek.value(QStringLiteral("INT_Megye")));
    edCegIndul->setText(ertek.value(QStringLiteral("INT_Ceg_indul")));
    // Only the exact text "1" ticks the box; an empty or different value leaves it clear.
    cbTBKifizhely->setChecked(ertek.value(QStringLiteral("INT_TB_Kifizhely")) == QStringLiteral("1"));
    cbTakisz->setChecked(ertek.value(QStringLiteral("INT_Takisz")) == QStringLiteral("1"));
    edUgyvezeto->setText(ertek.value(QStringLiteral("INT_Ugyvezeto")));
}

// Writes the ini file first, then the database parameters. A failed ini save is reported but does
// not stop the second half.
void TFrm_OEPJelentes::BeallitasokMent()
{
    IniFile ini = ReadZimraIni();
    ini.writeString(Szekcio, QStringLiteral("CelKonyvtar"), edCelKonyvtar->text());
    ini.writeString(Szekcio, QStringLiteral("JelentoProgram"), edJelentoProgram->text());
    ini.writeString(Szekcio, QStringLiteral("OEP_IratmintaIgazolas"), edIratminta->text());
    ini.writeBool(Szekcio, QStringLiteral("JelentIndit"), cbJelentIndit->isChecked());
    ini.writeString(Szekcio, QStringLiteral("IgazolasCim"), edIgazolasCim->text());
    const auto sorok = [&](QPlainTextEdit *memo, const QString &db, const QString &elo) {
        const QString szoveg = memo->toPlainText();
        // Splitting an empty text would give one empty line, so that case is made an empty list by
        // hand and stored with the count -1, which the loader reads back as no lines.
        const QStringList lines = szoveg.isEmpty() ? QStringList() : szoveg.split(u'\n');
        ini.writeInteger(Szekcio, db, lines.isEmpty() ? -1 : int(lines.size()));
        // Keys beyond the new count are not removed here. After a text shrinks from 3 lines to 2,
        // a leftover line "2" does no harm because the loader stops at the count.
        for (int i = 0; i < lines.size(); ++i)
            ini.writeString(Szekcio, elo + QString::number(i), lines.at(i));
    };
    sorok(memoFelso, QStringLiteral("IgazolasfelsoSor"), QStringLiteral("Igazolasfelso"));
    sorok(memoAlso, QStringLiteral("IgazolasalsoSor"), QStringLiteral("Igazolasalso"));
    // The user's data folder may not exist yet, and the save does not get a chance to succeed
    // without it.
    QDir().mkpath(QFileInfo(ZimraIniFileName()).absolutePath());
    // The file is saved with read and write permission for its owner only.
    if (!ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        ShowErrorMessage(QStringLiteral("A beállítások nem menthetők: ") + ZimraIniFileName());

    // The names must match those in Parameterek, or a saved value would not be found at the next
    // load.
    const QList<std::pair<const char *, QString>> ertekek{
        {"INT_CEG_NEV", edCegNev->text()},
        {"INT_IRSZ", edIrsz->text()},
        {"INT_UTCAKozT", edUtca->text()},
        {"INT_HAZSZAM", edHazszam->text()},
        {"INT_EPULET", edEpulet->text()},
        {"INT_LEPCSOHAZ", edLH->text()},
        {"INT_EMELET", edEmelet->text()},
        {"INT_AJTO", edAjto->text()},
        {"INT_ADOSZAM", OEPJelentesService::CsakSzam(edAdoszam->text())},
        {"INT_Telephely_azonosito", edTelephely->text()},
        {"INT_Telefon", edTelefon->text()},
        {"INT_Fax", edFax->text()},
        {"INT_Email", edEmail->text()},
        {"INT_Megye", edMegye->text()},
        {"INT_Ceg_indul", edCegIndul->text()},
        {"INT_TB_Kifizhely", cbTBKifizhely->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {"INT_Takisz", cbTakisz->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {"INT_Ugyvezeto", edUgyvezeto->text()}};
    // One guard surrounds the whole loop: the first parameter that throws ends it, and the ones
    // after it in the list are not written.
    TryShowingError([&] {
        for (const auto &[nev, ertek] : ertekek)
            m_dm->SetDBParams(u8(nev), ertek);
    });
}

// Loads the report named by the year and number boxes and brings everything derived from it up to
// date: the item count, the file name, the empty notice and the export buttons.
void TFrm_OEPJelentes::JelentesMutat()
{
    quLista->close();
    quLista->setSql(OEPJelentesService::listaSql());
    quLista->setParam(QStringLiteral("jel_szam"), seJelSzam->value());
    quLista->setParam(QStringLiteral("ev"), edEvszam->text());
    // On failure the list stays closed and the count, file name and buttons keep their earlier
    // state.
    if (!TryShowingError([&] { quLista->open(); }))
        return;
    const int n = quLista->recordCount();
    // Not only for display: Fejlec() takes the item count for the header line from this box.
    edTetelSzam->setText(QString::number(n));
    fajlNevMutat();
    // A side effect callers must reckon with: the list page becomes visible here, so whoever wants
    // it hidden has to hide it after this call.
    lapLathato(tsLista, true);
    // Exactly one of the two is shown, the notice for an empty report or the grid.
    pnlUres->setVisible(n == 0);
    DBGrid1->setVisible(n > 0);
    // The export follows the rows of the list shown.
    const bool exportalhato = PageControl1->currentWidget() == tsLista && n > 0;
    aExport->setVisible(exportalhato);
    aExportUj->setVisible(exportalhato);
    btnExport->setVisible(exportalhato);
}

void TFrm_OEPJelentes::Setnewoep()
{
    // The button triggers the ticked layout's action; it stays hidden until the page rules show it.
    btnExport->setVisible(false);
}

// Sets the buttons that depend on the current page. It runs at each page change and is also called
// directly, because setting the page that is already current emits no signal.
void TFrm_OEPJelentes::LapSzabalyok()
{
    // Must come first, since it hides btnExport; the end of this method shows it again if the list
    // can be exported.
    Setnewoep();
    QWidget *lap = PageControl1->currentWidget();
    if (lap == tsLista) {
        // Asked anew each time so that the caption names the report that is last now; with 12 it
        // ends in "(12.jelentés)", with none the number is left out.
        const int max = service().MaxJelSzam();
        aUtolsoTorles->setText(max > 0 ? QStringLiteral("Utolsó jelentés törlése (%1.jelentés)").arg(max)
                                       : QStringLiteral("Utolsó jelentés törlése"));
    }
    // The same condition as in JelentesMutat(): list page in front, query open, at least one row.
    // Keep the two alike.
    const bool exportalhato = lap == tsLista && quLista->isActive() && !quLista->isEmpty();
    aExport->setVisible(exportalhato);
    aExportUj->setVisible(exportalhato);
    btnExport->setVisible(exportalhato);
    btnLekerdezes->setVisible(lap == tsBeallitasok);
}

void TFrm_OEPJelentes::listaFrissit()
{
    // Rereads the rows without going through JelentesMutat(), so the file name left by an export
    // in the new layout stays in its box.
    TryShowingError([&] { quLista->refresh(); });
}

void TFrm_OEPJelentes::fajlNevMutat()
{
    // The first argument is fixed to false, so this preview shows the name of one layout only.
    // ExportExecute() replaces it with the name really used.
    edFajlNev->setText(OEPExportService::FajlNev(false, edJelTip->text(), edMegye->text(), edAdoszam->text(),
                                                 seJelSzam->value(), OEPJelentesService::most().date()));
}

// Takes the values as they stand in the boxes, including edits not saved yet, and checks none of
// them.
OEPFejlec TFrm_OEPJelentes::Fejlec() const
{
    OEPFejlec f;
    f.jelTip = edJelTip->text();
    f.jelSzam = QString::number(seJelSzam->value());
    f.tetelSzam = edTetelSzam->text();
    f.keszDatum = edKeszDatum->text();
    f.cegNev = edCegNev->text();
    f.irsz = edIrsz->text();
    f.utca = edUtca->text();
    f.hazszam = edHazszam->text();
    f.emelet = edEmelet->text();
    f.ajto = edAjto->text();
    f.epulet = edEpulet->text();
    f.lepcsohaz = edLH->text();
    f.telefon = edTelefon->text();
    f.fax = edFax->text();
    f.email = edEmail->text();
    f.megye = edMegye->text();
    f.cegIndul = edCegIndul->text();
    f.cegVege = edCegVege->text();
    f.tbKifizhely = cbTBKifizhely->isChecked();
    f.takisz = cbTakisz->isChecked();
    f.ugyvezeto = edUgyvezeto->text();
    f.adoszam = edAdoszam->text();
    return f;
}

// Checks the tax number, saves the settings, writes the file, then offers to finalise the report
// and finally starts the reporting program if that is switched on. A failed check or export ends
// the sequence at that point.
void TFrm_OEPJelentes::ExportExecute(bool ujProgram)
{
    const QString adoszam = edAdoszam->text();
    // A blank number is handled apart from other errors because only the new layout moves to the
    // settings page for it; the other one just warns.
    if (adoszam.trimmed().isEmpty()) {
        ShowWarningMessage(OEPExportService::AdoszamHiba(adoszam, ujProgram));
        if (ujProgram) {
            PageControl1->setCurrentWidget(tsBeallitasok);
            edAdoszam->setFocus();
        }
        return;
    }
    // An empty result means the number is acceptable for the chosen layout; otherwise the text is
    // shown as it is.
    if (const QString hiba = OEPExportService::AdoszamHiba(adoszam, ujProgram); !hiba.isEmpty()) {
        ShowWarningMessage(hiba);
        PageControl1->setCurrentWidget(tsBeallitasok);
        edAdoszam->setFocus();
        return;
    }
    if (!quLista->isActive() || quLista->isEmpty() || seJelSzam->text().isEmpty())
        return;
    // Year and number are taken once, so the export, the question and the finalising all concern
    // the same report.
    const QString ev = edEvszam->text();
    const int jelSzam = seJelSzam->value();
    bool fix = false;
    // Read before the export, because it decides whether the question about finalising is asked
    // afterwards.
    if (!TryShowingError([&] { fix = service().Vegleges(ev, jelSzam); }))
        return;
    BeallitasokMent();
    const QString nev = OEPExportService::FajlNev(ujProgram, edJelTip->text(), edMegye->text(), adoszam, jelSzam,
                                                  OEPJelentesService::most().date());
    edFajlNev->setText(nev);
    // With an empty folder box the file goes beside the program; filePath() adds a separator only
    // where one is missing.
    const QString fajl = QDir(edCelKonyvtar->text().isEmpty() ? programMappa() : edCelKonyvtar->text()).filePath(nev);
    {
        // The guarded pointer turns null if the window is destroyed during the export, which is
        // why both the callback and the clean-up test it first.
        QPointer<TfrmProgress> progress = ShowProgressFrm(this, QStringLiteral("Export fájl készítése"),
                                                          quLista->recordCount());
        // Closes the progress window on success and on the early return after an error alike. The
        // enclosing block ends before the success message, so the window is gone by then.
        const auto bezar = qScopeGuard([&progress] {
            if (progress) {
                progress->close();
                delete progress.data();
            }
        });
        try {
            OEPExportService(DataModule1->adbOmnira()).Export(ev, jelSzam, Fejlec(), fajl, [&progress](int n) {
                if (progress)
                    progress->SetPosition(n);
            });
        } catch (const DatasetError &e) {
            ShowErrorMessage(e.message());
            listaFrissit();
            return;
        }
    }
    listaFrissit();
    ShowMessageBox(QStringLiteral("Az export sikeresen lefutott"), QStringLiteral("Üzenet"), MB_ICONASTERISK, MB_OK);
    if (!fix) {
        // The exported report is the one the question names and finalises.
        if (ShowMessageBox(QStringLiteral("Véglegesíti a(z): ") + QString::number(jelSzam)
                               + QStringLiteral(". számú jelentést?"),
                           QStringLiteral("Véglegesítés"), MB_ICONQUESTION, MB_YESNOCANCEL)
            == IDYES) {
            TryShowingError([&] {
                service().Veglegesites(ev, jelSzam);
                // If the exported report is also the pending one of this window, the pending state
                // ends here. Otherwise closing would ask about it again, and the next run would
                // try to discard it. A failed finalising throws before this point and leaves the
                // state alone.
                if (uj && uj_ev == ev && uj_Jsz == QString::number(jelSzam)) {
                    uj = false;
                    aVeglegesites->setVisible(false);
                }
            });
            listaFrissit();
        }
    }
    const QString program = edJelentoProgram->text();
    // Reached whether or not the report was finalised. The program starts on its own, with its own
    // folder as working directory, and a path that is not an existing file is skipped silently.
    if (cbJelentIndit->isChecked() && !program.isEmpty() && QFileInfo(program).isFile())
        startDetached(program, {}, QFileInfo(program).absolutePath());
}

// Runs the comparison, takes over its result as the pending report and shows either the list or
// the error page.
void TFrm_OEPJelentes::LekerdezesExecute()
{
    aVeglegesites->setVisible(false);
    // A pending report from an earlier run is discarded without a question before the new one is
    // made.
    if (uj)
        elvet();
    // Override cursors stack, so each way out has to restore this one; the error path does so
    // before its message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FrameOEPEllenorzes1->Clear();
    OEPFuttatas f;
    try {
        f = service().Lekerdezes(cbTajEllenorzes->isChecked());
    } catch (const DatasetError &e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e.message());
        return;
    }
    lapLathato(tsBeallitasok, true);
    lapLathato(tsLista, true);
    lapLathato(tsHibalista, false);
    for (const TTAJUgyfelElem &e : std::as_const(f.tajHibak))
        FrameOEPEllenorzes1->AddTAJLista(e.nev, e.tajszam, e.ugyfelid);
    for (const TTAJUgyfelElem &e : std::as_const(f.allampHibak))
        FrameOEPEllenorzes1->AddAllampLista(e.nev, e.ugyfelid);
    // These three identify the pending report for finalising, discarding, renumbering and
    // deleting, independently of what the number box shows later.
    uj = f.uj;
    uj_ev = f.ev;
    uj_Jsz = QString::number(f.jelSzam);
    // Set before the number, since changing the number reloads the list at once with the year
    // found in this box.
    edEvszam->setText(f.ev);
    // With a highest number of 8, a run that created a report shows 8, and one that created none
    // shows 9, the next free number.
    const int szam = service().MaxJelSzam() + (uj ? 0 : 1);
    if (seJelSzam->value() == szam)
        JelentesMutat();
    else
        seJelSzam->setValue(szam);
    QApplication::restoreOverrideCursor();
    // The list page is hidden only now because JelentesMutat() above has just made it visible.
    // This branch returns early, so the finalise action stays hidden as set at the start.
    if (f.hibas) {
        // The error page instead of the list until the errors are corrected.
        lapLathato(tsLista, false);
        lapLathato(tsHibalista, true);
        PageControl1->setCurrentWidget(tsHibalista);
        LapSzabalyok();
        return;
    }
    // Finalising is offered only for a new report that has at least one row.
    aVeglegesites->setVisible(quLista->recordCount() > 0 && uj);
    PageControl1->setCurrentWidget(tsLista);
    LapSzabalyok();
    pnlUres->setText(QStringLiteral("Nincs jelenteni való tétel."));
}

// Throws on failure, and the callers catch it. The pending state is cleared only after the service
// call succeeds, so a failed attempt can be repeated.
void TFrm_OEPJelentes::veglegesit()
{
    service().Veglegesites(uj_ev, uj_Jsz.toInt());
    uj = false;
    aVeglegesites->setVisible(false);
}

// The counterpart of veglegesit(): it drops the pending report and likewise keeps uj set if the
// service throws. It leaves the finalise action alone, as its callers either hid it already or are
// closing the window.
void TFrm_OEPJelentes::elvet()
{
    service().Elvetes(uj_ev, uj_Jsz.toInt());
    uj = false;
}

void TFrm_OEPJelentes::VeglegesitesExecute()
{
    // Names the pending report, which need not be the one shown if the number box was changed
    // since the run.
    if (ShowMessageBox(QStringLiteral("Véglegesíti a(z): ") + uj_Jsz + QStringLiteral(". számú jelentést?"),
                       QStringLiteral("Véglegesítés"), MB_ICONQUESTION, MB_YESNOCANCEL)
        != IDYES)
        return;
    TryShowingError([&] { veglegesit(); });
    // Reloads the list so that the "Fix" column shows the new state.
    JelentesMutat();
}

// Saves the settings on each attempt to close, even if the base class or the user then keeps the
// window open. With a pending report, Yes finalises, No discards and Cancel stays; an error in
// either step also keeps the window open, so the report is not left undecided.
void TFrm_OEPJelentes::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
    BeallitasokMent();
    if (!CanClose || !uj)
        return;
    const int valasz = ShowMessageBox(QStringLiteral("Véglegesíti a(z): ") + uj_Jsz
                                          + QStringLiteral(". számú jelentést?"),
                                      QStringLiteral("Véglegesítés"), MB_ICONQUESTION, MB_YESNOCANCEL);
    try {
        if (valasz == IDYES)
            veglegesit();
        else if (valasz == IDNO)
            elvet();
        else
            CanClose = false;
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        CanClose = false;
    }
}

void TFrm_OEPJelentes::FormDestroy(QObject *Sender)
{
    // The query is closed before the base class begins its own teardown.
    quLista->close();
    TfrmDBBase::FormDestroy(Sender);
}

// Gives the shown report another number. The service first names any obstacle, then the user
// confirms, twice if the report is already finalised.
void TFrm_OEPJelentes::ModositasClick()
{
    if (edUjSzam->text().isEmpty())
        return;
    // Text too large for an int becomes 0 here, so ModositasHiba() also receives that value to
    // judge.
    const int ujSzam = edUjSzam->text().toInt();
    const int regi = seJelSzam->value();
    const QString ev = edEvszam->text();
    try {
        const QString hiba = service().ModositasHiba(ev, ujSzam, regi);
        if (!hiba.isEmpty()) {
            ShowMessageBox(hiba, QStringLiteral("Hiba"), MB_ICONEXCLAMATION, MB_OK);
            return;
        }
        const bool fix = service().Vegleges(ev, regi);
        if (ShowMessageBox(QStringLiteral("Valóban módosítani akarja a jelentés számát?"),
                           QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
            == IDYES) {
            // For a report that is not finalised the second question is skipped by the short
            // circuit.
            const bool mehet = !fix
                || ShowMessageBox(QStringLiteral("A a(z)%1. számú jelentés véglegesítve lett, ennek ellenére módosítja "
                                                 "a(z): %2. számú jelentésre ?")
                                      .arg(regi)
                                      .arg(ujSzam),
                                  QStringLiteral("Módosítás megerősítés"), MB_ICONQUESTION, MB_YESNOCANCEL)
                    == IDYES;
            if (mehet) {
                service().Modositas(ev, regi, ujSzam);
                // The report of this run moves with its number.
                if (uj && uj_ev == ev && uj_Jsz == QString::number(regi))
                    uj_Jsz = QString::number(ujSzam);
            }
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
    // Setting an unchanged value emits no signal, so in that case the list is loaded directly.
    if (seJelSzam->value() == ujSzam)
        JelentesMutat();
    else
        seJelSzam->setValue(ujSzam);
}

// Key of the current list row, or 0 if the field is not there. Callers make sure that the list is
// open and not empty.
qint64 TFrm_OEPJelentes::kivalasztottKulcs() const
{
    Field *f = quLista->findField(QStringLiteral("OEP_JelentesID"));
    return f ? f->value().toLongLong() : 0;
}

void TFrm_OEPJelentes::KivetelExecute()
{
    if (ShowMessageBox(QStringLiteral("Biztosan hogy, törölni szeretné ezt a tételt ebből a jelentésből?"),
                       QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
            != IDYES
        || !quLista->isActive() || quLista->isEmpty())
        return;
    TryShowingError([&] { service().Kivetel(kivalasztottKulcs(), seJelSzam->value(), edEvszam->text()); });
    // A full reload, because the item count and the export buttons may change with the removed
    // row.
    JelentesMutat();
}

void TFrm_OEPJelentes::VeglegesTorlesExecute()
{
    // Checked before the question, so an empty list does not ask for anything.
    if (!quLista->isActive() || quLista->isEmpty())
        return;
    if (ShowMessageBox(QStringLiteral("Biztosan hogy, véglegesen törölni szeretné ezt a tételt a jelentés listából?"),
                       QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    TryShowingError([&] { service().VeglegesTorles(kivalasztottKulcs(), seJelSzam->value(), edEvszam->text()); });
    JelentesMutat();
}

// Works on the last report as the service gives it, with its own year, not on the one shown. A
// finalised report needs a second Yes. The guard covers both the lookup and the deletion.
void TFrm_OEPJelentes::UtolsoTorlesExecute()
{
    TryShowingError([&] {
        const OEPUtolsoJelentes u = service().UtolsoJelentes();
        const QString j = QString::number(u.jelSzam);
        if (ShowMessageBox(QStringLiteral("Törli a(z): ") + j + QStringLiteral(". számú jelentést?"),
                           QStringLiteral("Törlés"), MB_ICONQUESTION, MB_YESNOCANCEL)
                == IDYES
            && (!u.fix
                || ShowMessageBox(
                       QStringLiteral("A a(z)") + j
                           + QStringLiteral(". számú jelentés véglegesítve lett, ennek ellenére törli a(z): ") + j
                           + QStringLiteral(". számú jelentést?"),
                       QStringLiteral("Törlés megerősítés"), MB_ICONQUESTION, MB_YESNOCANCEL)
                    == IDYES)) {
            service().JelentesTorles(u.ev, u.jelSzam);
            // If the deleted report was the pending one, closing must no longer offer to finalise
            // or discard it.
            if (uj && uj_ev == u.ev && uj_Jsz == j)
                uj = false;
        }
    });
    PageControl1->setCurrentWidget(tsBeallitasok);
    LapSzabalyok();
    JelentesMutat();
}

void TFrm_OEPJelentes::ListaExportExecute()
{
    int szuro = 1;
    // The filter index counts from 1, so 1 is the Excel entry.
    QString nev = ChooseSaveFile(this, QStringLiteral("OEP jelentés exportálása"),
                                 QStringLiteral("Excel (*.xls);;text (*.csv *.txt);;Mind (*.*)"), &szuro);
    if (nev.isEmpty())
        return;
    // Only a name typed without an extension is completed: "lista" becomes "lista.xls" with the
    // first filter and "lista.csv" with the others.
    if (QFileInfo(nev).suffix().isEmpty())
        nev += szuro == 1 ? QStringLiteral(".xls") : QStringLiteral(".csv");
    // The extension decides the format, not the filter: "lista.XLS" goes to Excel, while
    // "lista.txt" is written as text separated by semicolons.
    if (QFileInfo(nev).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        Exportdbf::Export_Excel(this, *quLista, nev, QStringLiteral("OEP jelentés exportálása"));
    else
        Exportdbf::Export_csv(this, *quLista, nev, u';');
}

// Collects the rows, hands them to the word processor as variables, records today's date for each
// and opens the template. A single certificate takes the current list row, a full run the report
// in the number and year boxes.
void TFrm_OEPJelentes::IgazolasExecute(bool osszes)
{
    OEPJelentesService s = service();
    RowSet sorok;
    if (!TryShowingError([&] {
            if (osszes)
                sorok = s.IgazolasSorok(seJelSzam->value(), edEvszam->text());
            else if (quLista->isActive() && !quLista->isEmpty())
                sorok = s.IgazolasSorok(kivalasztottKulcs());
        }))
        return;
    // Values common to all certificates of this run, taken from the boxes; the row values follow
    // as details numbered from 1.
    m_slLista = {QStringLiteral("&OEP_Keszitesdatuma=") + edKeszDatum->text(),
                 QStringLiteral("&OEP_int_nev=") + edCegNev->text(), QStringLiteral("&OEP_int_irsz=") + edIrsz->text(),
                 QStringLiteral("&OEP_int_utca=") + edUtca->text(),
                 QStringLiteral("&OEP_int_hazszam=") + edHazszam->text()};
    ClearIniFile();
    {
        // The batch lives in its own block, so it is finished before the word processor is started
        // below.
        IniCreateBatch batch;
        AddMaster(m_slLista);
        const int kulcs = sorok.columnIndex(QStringLiteral("oep_jelentesID"));
        if (!TryShowingError([&] {
                // One transaction covers all rows: if recording fails at the third of five, none
                // of the five is kept, and the method returns before the batch is committed.
                runInTransaction(DataModule1->adbOmnira(), [&] {
                    for (int i = 0; i < sorok.size(); ++i) {
                        AddDetail(i + 1, QStringLiteral("&IGAZOLASOK"), OEPIgazolasValtozok(sorok, i));
                        s.IgazolasRogzit(sorok.value(i, kulcs).toLongLong(), QDate::currentDate());
                    }
                });
            }))
            return;
        // The records are already committed at this point; a failure here only stops the word
        // processor from starting.
        if (!batch.commit()) {
            ShowErrorMessage(QStringLiteral("A szövegszerkesztő változófájlja nem írható."));
            return;
        }
    }
    TSzSzClass sz(ProgramSzovegSzerkKornyezet(), 0, 0, true);
    sz.SetModulID(14);
    sz.SetFileName(edIratminta->text());
    sz.Run(false);
}

void TFrm_OEPJelentes::KiadottIgazolasokExecute()
{
    if (!quLista->isActive() || quLista->isEmpty())
        return;
    QStringList napok;
    if (!TryShowingError([&] { napok = service().Igazolasok(kivalasztottKulcs()); }))
        return;
    ShowIgazolasokDlg(this, napok);
}

void TFrm_OEPJelentes::KeresesExecute()
{
    ShowOEPKeresesDlg(this, UserID());
}

void TFrm_OEPJelentes::IratmintaClick()
{
    const QString mappa = IratmintaFolder();
    // A replacement function, if set, takes the place of the file dialog; both report a cancelled
    // choice as an empty string, which keeps the old template.
    const QString f = IratmintaValasztas
        ? IratmintaValasztas(this, mappa)
        : QFileDialog::getOpenFileName(this, QString(), mappa, QStringLiteral("Iratminta (*.rtf)"));
    if (!f.isEmpty())
        edIratminta->setText(f);
}

int ShowOEPJelentesDlg(QObject *pOwner, int nUser, TDataModule2 *dm)
{
    // The smart pointer frees the window when this function returns, so the result of ShowModal()
    // is all that remains to the caller.
    FormPtr<TFrm_OEPJelentes> form(CreateForm<TFrm_OEPJelentes>(pOwner, nUser, dm));
    form->Elokeszit();
    return form->ShowModal();
}
