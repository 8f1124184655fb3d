/*
 * Shows where the 1206 results should go and produces them in three forms: a filled spreadsheet,
 * an XML file and a preview. StatExportService reads the cells and keeps the data supplier's
 * identification, while the dialog's edit fields hold the current values between loading and
 * saving. The constructor fills them from defaults, then from the database, then from the suite
 * settings, and that order decides which value wins. Closing by any route passes through done,
 * which saves once before the dialog ends.
 */
#include "welfare/ui/statistics/StatExport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/base/UserIds.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/CellaLista.h"
#include "welfare/ui/statistics/StatReport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "ui_StatExport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// The section for both reading in the constructor and writing in mentes; the two must agree or
// stored targets are not found again.
const QString statExportSzakasz = QStringLiteral("Settings");

// A file written whole or not at all; the file system's message on failure.
bool statExportIr(const QString &fileName, const QByteArray &bytes, QString *hiba)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed open or
    // write leaves an existing file as it was.
    QSaveFile f(fileName);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    *hiba = fileName + QStringLiteral(": ") + f.errorString();
    return false;
}

} // namespace

// Without a valid connection the program's own is used. The handlers that rewrite a path are
// connected at chosen points between the loading steps, so moving a step can overwrite a stored
// target.
TfrmStat_Export::TfrmStat_Export(QWidget *AOwner, int nUser, const QSqlDatabase &db)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfrmStat_Export>()),
      m_db(db.isValid() ? db : TDataModule1::programConnection()),
      m_user(nUser)
{
    ui->setupUi(this);
    cbExcelVerzio = ui->cbExcelVerzio;
    edExcelPath = ui->edExcelPath;
    btnExcelPath = ui->btnExcelPath;
    edElektraPath = ui->edElektraPath;
    btnElektraPath = ui->btnElektraPath;
    gbKSH = ui->gbKSH;
    edKSHBizSzam = ui->edKSHBizSzam;
    edKSHAdatSzolg = ui->edKSHAdatSzolg;
    edKSHASzolgNeve = ui->edKSHASzolgNeve;
    edKSHASzolgIrsz = ui->edKSHASzolgIrsz;
    edKSHASzolgTelepules = ui->edKSHASzolgTelepules;
    edKSHASzolgKozter = ui->edKSHASzolgKozter;
    btnTeszt = ui->btnTeszt;
    btnElektra = ui->btnElektra;
    btnExcel = ui->btnExcel;
    btnEredmeny = ui->btnEredmeny;
    btnBezar = ui->btnBezar;

    // The test button is shown to the service user alone.
    btnTeszt->setVisible(m_user == ServiceUserID);
    cbExcelVerzio->setCurrentIndex(0);
    // The default target lies in the temporary folder; a stored path replaces it further down.
    SetExcelCel(GetWindowsTempDir() + StatExport::STATMINTA + QStringLiteral("_kitoltott.xlsx"));
    // A new document number puts the XML file back into the documents folder.
    connect(edKSHBizSzam, &QLineEdit::textChanged, this, [this](const QString &biz) {
        edElektraPath->setText(getDocumentPath() + StatExport::XmlNev(biz));
    });
    // A database error is shown and the dialog still opens, with the supplier's fields as they
    // were.
    TryShowingError([&] { SetAdatszolgaltato(StatExportService(m_db).Betolt(programIdentity().SelectedOffice)); });
    // Set explicitly, since textChanged is not emitted when the loaded number equals the text
    // already there, such as an empty one.
    edElektraPath->setText(getDocumentPath() + StatExport::XmlNev(edKSHBizSzam->text()));
    const SettingsKey suite = SettingsKey::suite();
    if (suite.valueExists(statExportSzakasz, StatExport::KSH1206ExcelPath))
        SetExcelCel(suite.readString(statExportSzakasz, StatExport::KSH1206ExcelPath));
    // Must come after the document number is loaded, because a change of that number resets this
    // path to the documents folder.
    if (suite.valueExists(statExportSzakasz, StatExport::KSH1206ElektraPath))
        edElektraPath->setText(suite.readString(statExportSzakasz, StatExport::KSH1206ElektraPath));
    if (suite.valueExists(statExportSzakasz, StatExport::KSH1206ExcelTech)) {
        // The path is put back after the index is set, so a stored file name keeps its extension.
        // The index is limited to the two versions: a stored 5 becomes 1, a stored -3 becomes 0.
        const QString cel = ExcelCel();
        cbExcelVerzio->setCurrentIndex(qBound(0, suite.readInteger(statExportSzakasz, StatExport::KSH1206ExcelTech, 0), 1));
        SetExcelCel(cel);
    }
    // Connected last, so that only later changes of the version rewrite the extension of the
    // target.
    connect(cbExcelVerzio, &QComboBox::currentIndexChanged, this,
            [this](int verzio) { SetExcelCel(StatExport::ExcelKiterjesztes(ExcelCel(), verzio)); });
    connect(btnExcelPath, &QToolButton::clicked, this, &TfrmStat_Export::valasztExcel);
    connect(btnElektraPath, &QToolButton::clicked, this, &TfrmStat_Export::valasztElektra);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmStat_Export::ExcelMegnyitas);
    connect(btnElektra, &QPushButton::clicked, this, &TfrmStat_Export::ElektraExport);
    connect(btnEredmeny, &QPushButton::clicked, this, &TfrmStat_Export::EredmenyMegtekintes);
    connect(btnTeszt, &QPushButton::clicked, this, &TfrmStat_Export::Teszt);
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
TfrmStat_Export::~TfrmStat_Export() = default;

StatExport::Adatszolgaltato TfrmStat_Export::Adatszolgaltato() const
{
    // The values are matched to the structure's members by position, so the order here must follow
    // its declaration.
    return {edKSHBizSzam->text(),    edKSHAdatSzolg->text(),       edKSHASzolgNeve->text(),
            edKSHASzolgIrsz->text(), edKSHASzolgTelepules->text(), edKSHASzolgKozter->text()};
}

void TfrmStat_Export::SetAdatszolgaltato(const StatExport::Adatszolgaltato &a)
{
    // When this text changes, the handler from the constructor also resets the XML path, so a
    // chosen folder has to be set after this call.
    edKSHBizSzam->setText(a.KSHBizSzam);
    edKSHAdatSzolg->setText(a.KSHAdatSzolg);
    edKSHASzolgNeve->setText(a.KSHASzolgNeve);
    edKSHASzolgIrsz->setText(a.KSHASzolgIrsz);
    edKSHASzolgTelepules->setText(a.KSHASzolgTelepules);
    edKSHASzolgKozter->setText(a.KSHASzolgKozter);
}

QString TfrmStat_Export::ExcelCel() const
{
    return edExcelPath->text();
}

void TfrmStat_Export::SetExcelCel(const QString &cel)
{
    edExcelPath->setText(cel);
}

QString TfrmStat_Export::ElektraCel() const
{
    return edElektraPath->text();
}

void TfrmStat_Export::SetElektraMappa(const QString &path)
{
    // From "D:/ki/sajat.xml" only "D:/ki" is kept; the file name is rebuilt from the document
    // number.
    edElektraPath->setText(QFileInfo(path).absolutePath() + u'/' + StatExport::XmlNev(edKSHBizSzam->text()));
}

int TfrmStat_Export::ExcelVerzio() const
{
    return cbExcelVerzio->currentIndex();
}

void TfrmStat_Export::SetExcelVerzio(int verzio)
{
    // A real change of index also changes the extension of the Excel target through the connected
    // handler.
    cbExcelVerzio->setCurrentIndex(verzio);
}

void TfrmStat_Export::valasztExcel()
{
    int szuro = 1;
    // Index 1 offers the older .xls format, any other index .xlsx.
    const QString filter = ExcelVerzio() == 1 ? QStringLiteral("Office 97/2003 excel file|*.xls")
                                              : QStringLiteral("Office 2007/2010 excel file|*.xlsx");
    const QString cel = ChooseSaveFile(this, QString(), DialogFilters(filter), &szuro, ExcelCel());
    if (!cel.isEmpty())
        SetExcelCel(cel);
}

void TfrmStat_Export::valasztElektra()
{
    int szuro = 1;
    const QString cel = ChooseSaveFile(this, QString(), DialogFilters(QStringLiteral("XML|*.xml")), &szuro, ElektraCel());
    // The name typed in the dialog is dropped by SetElektraMappa; an empty answer means cancelled
    // and keeps the old path.
    if (!cel.isEmpty())
        SetElektraMappa(cel);
}

// Writes the cell list, then starts the filler on it with the template of the chosen version. Each
// step runs only while hiba is empty, so the first failure is the one shown and the dialog stays
// open.
bool TfrmStat_Export::ExcelMegnyitas()
{
    // The filler must be there before anything is written for it.
    const QString program = TabrinoProgramPath();
    // Either test is enough: the first also finds a bare program name on the search path, the
    // second accepts a direct path.
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable()) {
        ShowErrorMessage(TabrinoNemIndithato(program));
        return false;
    }
    const QString lista = CellaListaFolder() + QStringLiteral("out.txt");
    QString hiba;
    try {
        const TCellaLista cellak = StatExportService(m_db).CellaLista();
        if (!cellak.Save(lista, CellaListaKodolas::CP1250, &hiba))
            hiba = lista + QStringLiteral(": ") + hiba;
    } catch (const DatasetError &e) {
        hiba = e.message();
    }
    if (hiba.isEmpty())
        StartTabrino(lista, ExcelCel(), StatExport::ExcelSablon(ExcelVerzio()), false, &hiba);
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        return false;
    }
    // Closing through accept also saves the targets and the supplier's data.
    accept();
    return true;
}

// Checks the input in order of cost: required fields first, then the settlement's code and the
// cells from the database, then the files. Any failure shows its message and returns false before
// the target is written.
bool TfrmStat_Export::ElektraExport()
{
    const StatExport::Adatszolgaltato a = Adatszolgaltato();
    if (a.KSHBizSzam.trimmed().isEmpty()) {
        ShowWarningMessage(QStringLiteral("Nem töltötte ki a bizonylatszámot!"));
        return false;
    }
    if (a.KSHAdatSzolg.trimmed().isEmpty()) {
        ShowWarningMessage(QStringLiteral("Nem töltötte ki az adatszolgáltató törzsszámot!"));
        return false;
    }
    const StatExportService service(m_db);
    QString ksh4;
    QList<StatExport::Cella> cellak;
    // The cells are read only once the settlement has a code; an empty code is reported separately
    // below, as a matter of input and not a database error.
    if (!TryShowingError([&] {
            ksh4 = service.GetKsh4(a.KSHASzolgTelepules);
            if (!ksh4.isEmpty())
                cellak = service.Cellak();
        }))
        return false;
    if (ksh4.isEmpty()) {
        ShowWarningMessage(QStringLiteral("Nem sikerült azonosítani a település KSH kódját, kérem ellenőrizze a "
                                          "Település kitöltését!"));
        return false;
    }
    const QString sablon = StatExport::ElektraSablon();
    const QString cel = ElektraCel().trimmed();
    // Both paths are cleaned and lower-cased before comparing, so "C:/a/../Minta.xml" and
    // "c:/minta.xml" count as the same file and the template is not overwritten.
    if (QDir::cleanPath(cel).toLower() == QDir::cleanPath(sablon).toLower()) {
        ShowWarningMessage(QStringLiteral("Nem lehet rámenteni a minta fájlra, kérem válasszon másik könyvtárat!"));
        return false;
    }
    QFile f(sablon);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorMessage(sablon + QStringLiteral(": ") + f.errorString());
        return false;
    }
    const QByteArray xml = StatExport::Elektra(f.readAll(), a, ksh4, cellak);
    QString hiba;
    if (!statExportIr(cel, xml, &hiba)) {
        ShowErrorMessage(hiba);
        return false;
    }
    ShowInformationMessage(QStringLiteral("A mentés kész.\r\n Helye: ") + cel);
    return true;
}

void TfrmStat_Export::EredmenyMegtekintes()
{
    QList<StatExport::ReportSor> sorok;
    // On a database error the list stays empty, and the preview opens without lines after the
    // message.
    TryShowingError([&] { sorok = StatExport::ReportSorok(StatExportService(m_db).Cellak()); });
    TStatReportfrm report(this, sorok);
    report.exec();
}

void TfrmStat_Export::Teszt()
{
    TryShowingError([&] { ShowInformationMessage(StatExportService(m_db).GetKsh4(QStringLiteral("Abaliget"))); });
}

void TfrmStat_Export::mentes()
{
    if (m_mentve)
        return;
    // Set before the work, so a second call of done neither writes again nor repeats an error
    // message.
    m_mentve = true;
    // A failure here is shown but does not stop the settings below from being written.
    TryShowingError([&] { StatExportService(m_db).Ment(Adatszolgaltato()); });
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(statExportSzakasz, StatExport::KSH1206ExcelPath, ExcelCel());
    suite.writeString(statExportSzakasz, StatExport::KSH1206ElektraPath, ElektraCel());
    suite.writeInteger(statExportSzakasz, StatExport::KSH1206ExcelTech, ExcelVerzio());
    suite.sync(); // a registry failure is ignored
}

// accept, reject and the window's close button all end here, which makes it the one place for
// saving. The fields are read before the base class closes the dialog.
void TfrmStat_Export::done(int r)
{
    mentes();
    QDialog::done(r);
}

int ShowStatExportDlg(QObject *pOwner, int nUser)
{
    // An owner that is not a widget gives a null parent, and the dialog opens without one.
    TfrmStat_Export dlg(qobject_cast<QWidget *>(pOwner), nUser);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
