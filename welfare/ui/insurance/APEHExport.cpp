/*
 * Lets the user check one month's clients in a grid and write them, with the office's data, to an
 * import file. ShowAPEHExportDlg connects a data module and lends it to the window; Megnyitas then
 * sets the month, gives qAPEH its SQL and fills the fields from database parameters and the ini
 * file. QueryParamFeltolt reloads the grid when the month changes. ExportClick checks the fields,
 * reads the clients again and passes them with Bejelento's copy of the fields to the APEH
 * functions that build and write the lines. Mentes saves the settings once closing is confirmed.
 */
#include "welfare/ui/insurance/APEHExport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ZimraIni.h"
#include "common/ui/base/Wait.h"
#include "welfare/model/insurance/APEHExportService.h"
#include "welfare/model/insurance/DataModuleDLL.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/IniFile.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_APEHExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

// The ini section shared by Megnyitas, which reads the export path and the remark, and Mentes,
// which writes them back.
const QString ApehSzekcio = QStringLiteral("APEH");

// Used while the ini file holds no export path; it lies in the user's own local data folder.
QString apehAlapFajl()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Apeh_Export.imp"));
}

} // namespace

// Builds the grid's fields and the connections but runs no query: qAPEH has no SQL until Megnyitas
// sets it. The window keeps dm as a plain pointer, so dm must outlive it.
TFrm_APEHExport::TFrm_APEHExport(QObject *AOwner, int nUser, TDataModule2 *dm)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_dm(dm)
{
    Ui::TFrm_APEHExport::setupUi(this);
    dtpHonap->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));

    qAPEH = new Dataset(this);
    qAPEH->setObjectName(QStringLiteral("qAPEH"));
    const struct {
        const char *nev;
        const char *cim;
        int szeles;
    } oszlopok[] = {{"ugyfelnev", "Ügyfél", 150},       {"LeanykoriNev", "Gyermekkori név", 113},
                    {"szulhely", "Szül.hely", 99},      {"SzulIdo", "Szül.idő", 69},
                    {"AnyjaNeve", "Anyja neve", 136},   {"IrSzam", "Irsz", 0},
                    {"TelepulesNev", "Település", 152}, {"UtcaNev", "Utca", 157},
                    {"Hazszam", "Hsz.", 52},            {"FelvEgyFoJov", "Egyfő. jöv.", 71},
                    {"FelvetelDatuma", "Felvétel dátuma", 85}, {"neme", "Neme", 64}};
    for (const auto &o : oszlopok) {
        Field &f = qAPEH->addField(QString::fromUtf8(o.nev)).setDisplayLabel(QString::fromUtf8(o.cim));
        // A width of 0 in the table above, as for IrSzam, leaves the field's own width untouched.
        if (o.szeles)
            f.setDisplayWidth(o.szeles);
    }
    qAPEH->fieldByName(QStringLiteral("FelvEgyFoJov"))->setDisplayFormat(QStringLiteral("#,### Ft;;0 Ft"));
    qAPEH->addField(QStringLiteral("vez_nev")).setDisplayLabel(QStringLiteral("Vezeték név")).setVisible(false);
    qAPEH->addField(QStringLiteral("uto_nev")).setDisplayLabel(QStringLiteral("Utó név")).setVisible(false);
    dsAPEH = new DataSource(qAPEH, this);
    DBGrid1->setDataSource(dsAPEH);
    // Empty or missing data on red.
    DBGrid1->setItemDelegate(
        new RowStyleDelegate(DBGrid1, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            // The rule gets the cell's value role instead of its display text, so the format of
            // the income column does not affect the test for zero.
            const Field *f = DBGrid1->columnField(index.column());
            if (f && PirosCella(f->fieldName(), index.data(DatasetModel::ValueRole)))
                option->backgroundBrush = QBrush(Qt::red);
        }));

    connect(btnExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(btnFajl, &QPushButton::clicked, this, [this] { FajlClick(); });
    connect(btnBezaras, &QPushButton::clicked, this, [this] { Close(); });
    // Changing the month reruns the query (once it is set up).
    connect(dtpHonap, &QDateEdit::dateChanged, this, [this] { QueryParamFeltolt(); });
    SetCloseOnEscape(true);
    ProgressBar1->setVisible(false);
}

// Field names are compared without regard to case. Fields named in neither test, such as szulhely
// or Hazszam, are not marked even when empty.
bool TFrm_APEHExport::PirosCella(const QString &mezo, const QVariant &ertek)
{
    static const QStringList szovegek{QStringLiteral("LeanykoriNev"), QStringLiteral("SzulIdo"),
                                      QStringLiteral("AnyjaNeve"),    QStringLiteral("IrSzam"),
                                      QStringLiteral("TelepulesNev"), QStringLiteral("UtcaNev")};
    if (szovegek.contains(mezo, Qt::CaseInsensitive))
        return ertek.isNull() || ertek.toString().isEmpty();
    // The income is cut to a whole number before the test, so 0.75 becomes 0 and is red while
    // 28500 is not. Text that is not a number converts to 0 and is red too.
    if (mezo.compare(QLatin1String("FelvEgyFoJov"), Qt::CaseInsensitive) == 0)
        return ertek.isNull() || ertek.toString().isEmpty() || qint64(ertek.toDouble()) == 0;
    return false;
}

// Must run once before ShowModal. The order matters: the month is set first, then the connection
// and the SQL, and the query comes after both.
void TFrm_APEHExport::Megnyitas()
{
    PageControl1->setCurrentWidget(tsFeltetelek);
    // This may fire dateChanged, but QueryParamFeltolt returns at once because the SQL is still
    // empty. A day missing from the previous month is pulled back to its last day, so the 31st can
    // become the 30th.
    dtpHonap->setDate(QDate::currentDate().addMonths(-1));
    const IniFile ini = ReadZimraIni();
    QString hiba;
    // ShowAPEHExportDlg hands over a connected module, so the connection is made here just for
    // other callers. On failure the SQL stays empty, and later month changes run no query.
    if (!m_dm->Connected() && !m_dm->Connect(DataModule1 ? DataModule1->ConnectionString() : QString(), &hiba)) {
        ShowErrorMessage(hiba);
        return;
    }
    qAPEH->setConnectionName(m_dm->ADOConnection1Name());
    qAPEH->setSql(APEH::UgyfelSql(m_dm->ADOConnection1()));
    // Called explicitly because the date was set before the SQL existed; from here on the signal
    // of the month field is enough.
    QueryParamFeltolt();

    const auto param = [this](const char *nev, const QString &alap = QString()) {
        return m_dm->GetDBParams(QString::fromLatin1(nev), alap);
    };
    // One guard covers the whole block: an error is shown once and the fields after the failing
    // one keep what they had.
    TryShowingError([&] {
        edCegNev->setText(param("INT_CEG_NEV", QStringLiteral("Polgármesteri Hivatal")));
        // Mentes stores the tax number as bare digits, so it has to be brought back to the form
        // the field shows.
        edAdoszam->setText(APEH::AdoszamMaszk(param("INT_ADOSZAM")));
        edIrsz->setText(param("INT_IRSZ"));
        edTelepules->setText(param("INT_TELEPULES"));
        edUtca->setText(param("INT_UTCA"));
        edKozteruletJellege->setText(param("INT_KOZTERULET_JELLEGE"));
        edHazszam->setText(param("INT_HAZSZAM"));
        edEpulet->setText(param("INT_EPULET"));
        edLepcsohaz->setText(param("INT_LEPCSOHAZ"));
        edEmelet->setText(param("INT_EMELET"));
        edAjto->setText(param("INT_AJTO"));
        edHelyseg->setText(param("INT_HELYSEG_ALAIRAS"));
    });
    edExportFajl->setText(ini.readString(ApehSzekcio, QStringLiteral("ExportDefPath"), apehAlapFajl()));
    edMegjegyzes->setText(ini.readString(ApehSzekcio, QStringLiteral("Megjegyzes")));
    ProgressBar1->setVisible(false);
    ProgressBar1->reset();
    dtpDatum->setDate(QDate::currentDate());
}

// Reloads the grid for the month in dtpHonap. It can be called at any time, since without SQL it
// does nothing.
void TFrm_APEHExport::QueryParamFeltolt()
{
    if (qAPEH->sql().isEmpty())
        return;
    const Dialect &d = Dialect::of(m_dm->ADOConnection1());
    // Any day of the month will do here, as Honap turns it into the two bounds of the range.
    const auto [tol, ig] = APEH::Honap(dtpHonap->date());
    qAPEH->close();
    qAPEH->setParam(QStringLiteral("tol1"), d.dateTimeToSql(tol));
    qAPEH->setParam(QStringLiteral("ig1"), d.dateTimeToSql(ig));
    // The same range is bound a second time under other names, so both pairs must change together
    // or the query would mix two months.
    qAPEH->setParam(QStringLiteral("tol2"), d.dateTimeToSql(tol));
    qAPEH->setParam(QStringLiteral("ig2"), d.dateTimeToSql(ig));
    ShowWaitFrm(this, QStringLiteral("Kérem várjon..."));
    try {
        qAPEH->open();
        // Loads the remaining rows while the wait window is up, so an error in a late row is
        // caught here as well.
        qAPEH->fetchAll();
    } catch (const DatasetError &e) {
        // The wait window has to go before the message appears, and this early return would
        // otherwise leave it open.
        StopWaiting();
        ShowErrorMessage(e.message());
        Allapot();
        return;
    }
    StopWaiting();
    Allapot();
}

// Has to follow each reload, since the export button depends on whether the query gave rows.
void TFrm_APEHExport::Allapot()
{
    btnExport->setEnabled(qAPEH->isActive() && !qAPEH->isEmpty());
}

// Copies the fields as they stand, without trimming or checking. ExportClick tests the required
// ones before it calls this.
APEHBejelento TFrm_APEHExport::Bejelento() const
{
    APEHBejelento b;
    b.cegNev = edCegNev->text();
    b.adoszam = edAdoszam->text();
    b.irsz = edIrsz->text();
    b.telepules = edTelepules->text();
    b.utca = edUtca->text();
    b.kozteruletJellege = edKozteruletJellege->text();
    b.hazszam = edHazszam->text();
    b.epulet = edEpulet->text();
    b.lepcsohaz = edLepcsohaz->text();
    b.emelet = edEmelet->text();
    b.ajto = edAjto->text();
    b.helyseg = edHelyseg->text();
    b.datum = dtpDatum->date();
    b.megjegyzes = edMegjegyzes->text();
    b.szuletesiNevPotlas = cbSzuletesiNev->isChecked();
    return b;
}

// Tells whether box is filled: its text must differ from tiltott and have at least minHossz
// characters. For the postal code, with "0" and 4, both "0" and "101" fail while "1011" passes.
// Spaces count as characters. On failure it warns and puts the cursor in the field.
bool TFrm_APEHExport::CheckRequiredFields(QLineEdit *box, const QString &label, const QString &tiltott, int minHossz)
{
    const QString s = box->text();
    if (s != tiltott && s.size() >= minHossz)
        return true;
    ShowMessageBox(QStringLiteral("A(z) \"") + label + QStringLiteral("\" mező nincs kitöltve!"),
                   QStringLiteral("Figyelmeztetés"), MB_ICONEXCLAMATION, MB_OK);
    // The field lies on this page, and it could not take the focus while another page is in front.
    PageControl1->setCurrentWidget(tsFeltetelek);
    box->setFocus();
    return false;
}

// The checks stop at the first failure, so the user sees one warning at a time. Nothing is written
// until the fields, the grid and the second read have all passed.
void TFrm_APEHExport::ExportClick()
{
    if (!CheckRequiredFields(edCegNev, QStringLiteral("bejelentő neve"), QString(), 1)
        || !CheckRequiredFields(edIrsz, QStringLiteral("irányítószám"), QStringLiteral("0"), 4)
        || !CheckRequiredFields(edTelepules, QStringLiteral("település"), QString(), 1)
        || !CheckRequiredFields(edUtca, QStringLiteral("közterület neve"), QString(), 1)
        || !CheckRequiredFields(edKozteruletJellege, QStringLiteral("közterület jellege"), QString(), 1)
        || !CheckRequiredFields(edHazszam, QStringLiteral("házszám"), QString(), 1))
        return;
    // Every position of the tax number filled.
    if (QString(edAdoszam->text()).remove(u'-').size() != 11 || edAdoszam->displayText().contains(u'_')) {
        // Reached when the number without hyphens is not 11 characters long or the field still
        // shows a blank position. For example, 12345678-1-42 leaves 8 + 1 + 2 = 11 characters and
        // passes.
        ShowMessageBox(QStringLiteral("A(z) \"adószám\" mező nincs kitöltve!"), QStringLiteral("Figyelmeztetés"),
                       MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    if (!CheckRequiredFields(edHelyseg, QStringLiteral("helység"), QString(), 1))
        return;
    // A query that failed to open ends here too, not just a month without clients.
    if (!qAPEH->isActive() || qAPEH->isEmpty()) {
        ShowMessageBox(QStringLiteral("Nincs exportálandó tétel!"), QStringLiteral("Információ"), MB_ICONASTERISK,
                       MB_OK);
        return;
    }
    QList<APEHUgyfel> ugyfelek;
    if (!TryShowingError([&] {
            // The rows the grid shows, read again on the module's connection.
            ugyfelek = APEH::Ugyfelek(m_dm->ADOConnection1(), dtpHonap->date());
        }))
        return;
    // The bar counts clients: its maximum is their number, and Sorok reports its progress through
    // the callback below.
    ProgressBar1->setMaximum(int(ugyfelek.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // The lines are complete in memory before the target file is touched.
    const QStringList sorok = APEH::Sorok(Bejelento(), ugyfelek, [this](int n) { ProgressBar1->setValue(n); });
    const QString fajl = edExportFajl->text();
    // The result is not tested, because a folder that could not be made shows up as a failed write
    // just below.
    QDir().mkpath(QFileInfo(fajl).absolutePath());
    if (!APEH::Iras(fajl, sorok)) {
        ProgressBar1->setVisible(false);
        ProgressBar1->reset();
        ShowErrorMessage(QStringLiteral("A fájl nem írható: ") + fajl);
        return;
    }
    // The bar is hidden after the message, so it stays in view until the user has acknowledged it.
    ShowMessageBox(QStringLiteral("Az exportálás elkészült!"), QStringLiteral("Információ"), MB_ICONASTERISK, MB_OK);
    ProgressBar1->setVisible(false);
    ProgressBar1->reset();
}

// Only changes the path in the field; the file itself is written by ExportClick.
void TFrm_APEHExport::FajlClick()
{
    const QString nev = FajlValasztas ? FajlValasztas(this, edExportFajl->text())
                                      : QFileDialog::getSaveFileName(this, QString(), edExportFajl->text(),
                                                                     QStringLiteral("ABEV Import file (*.imp)"));
    if (nev.isEmpty())
        return;
    // The extension is added just when there is none: "lista" becomes "lista.imp", while
    // "lista.txt" is kept.
    edExportFajl->setText(QFileInfo(nev).suffix().isEmpty() ? nev + QStringLiteral(".imp") : nev);
}

// Saves the path and the remark to the ini file and the office's data to the database. The month,
// the date and the birth name box are not kept, so they start afresh at the next opening.
void TFrm_APEHExport::Mentes()
{
    // The settings are read again, so the two values are put into the file's present content and
    // not into a copy from the opening.
    IniFile ini = ReadZimraIni();
    ini.writeString(ApehSzekcio, QStringLiteral("ExportDefPath"), edExportFajl->text());
    ini.writeString(ApehSzekcio, QStringLiteral("Megjegyzes"), edMegjegyzes->text());
    QDir().mkpath(QFileInfo(TFrm_OEPJelentes::ZimraIniFileName()).absolutePath());
    // The file is saved readable and writable for its owner. A failure is reported, but the
    // database parameters below are still written.
    if (!ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        ShowErrorMessage(QStringLiteral("A beállítások nem menthetők: ") + TFrm_OEPJelentes::ZimraIniFileName());
    // The names must match those read in Megnyitas. The tax number is reduced to digits, so
    // 12345678-1-42 is stored as 12345678142.
    const QList<std::pair<const char *, QString>> ertekek{
        {"INT_CEG_NEV", edCegNev->text()},
        {"INT_IRSZ", edIrsz->text()},
        {"INT_TELEPULES", edTelepules->text()},
        {"INT_UTCA", edUtca->text()},
        {"INT_KOZTERULET_JELLEGE", edKozteruletJellege->text()},
        {"INT_HAZSZAM", edHazszam->text()},
        {"INT_EPULET", edEpulet->text()},
        {"INT_LEPCSOHAZ", edLepcsohaz->text()},
        {"INT_EMELET", edEmelet->text()},
        {"INT_AJTO", edAjto->text()},
        {"INT_ADOSZAM", QString(edAdoszam->text()).remove(QRegularExpression(QStringLiteral("[^0-9]")))},
        {"INT_HELYSEG_ALAIRAS", edHelyseg->text()}};
    // An error ends the loop, so the values after the failing one are not written.
    TryShowingError([&] {
        for (const auto &[nev, ertek] : ertekek)
            m_dm->SetDBParams(QString::fromLatin1(nev), ertek);
    });
}

// The base class may refuse first, and then the user is not asked. Answering no keeps the window
// open and saves nothing.
void TFrm_APEHExport::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    if (ShowMessageBox(QStringLiteral("Biztosan kilép?"), QStringLiteral("Megerősítés"), MB_ICONQUESTION, MB_YESNO)
        != IDYES) {
        CanClose = false;
        return;
    }
    Mentes();
}

// The dataset is closed while the module it reads through is still connected.
void TFrm_APEHExport::FormDestroy(QObject *Sender)
{
    qAPEH->close();
    TfrmDBBase::FormDestroy(Sender);
}

// Returns the window's modal result, or IDCANCEL when the connection fails and no window is shown.
int ShowAPEHExportDlg(QObject *pOwner, int nUser)
{
    TDataModule2 dm(TDataModule1::adbOmniraName);
    QString hiba;
    if (!dm.Connect(DataModule1 ? DataModule1->ConnectionString() : QString(), &hiba)) {
        ShowErrorMessage(hiba);
        return IDCANCEL;
    }
    int eredmeny = IDCANCEL;
    {
        // The inner block destroys the form before Disconnect, because the form and its dataset
        // still use dm while they are being closed.
        FormPtr<TFrm_APEHExport> form(CreateForm<TFrm_APEHExport>(pOwner, nUser, &dm));
        form->Megnyitas();
        eredmeny = form->ShowModal();
    }
    dm.Disconnect();
    return eredmeny;
}
