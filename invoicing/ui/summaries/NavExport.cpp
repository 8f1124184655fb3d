/*
 * Lets the user pick a period and a target XML file, shows the first and last invoice number of
 * that period, and runs an outside exporter on them. Date changes reach FrissitTartomany through a
 * single-shot timer; it fills the two number edits, which Exportalas later reads back, so the
 * edits must match the dates at that moment. The exporter gets its input in a parameter file that
 * is removed after the run. Success is judged by the XML file being there, not by an exit code.
 */
#include "invoicing/ui/summaries/NavExport.h"

#include "ui_NavExport.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/ui/base/ProgramWait.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/base/Wait.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "platform/process/Process.h"

#include <QEventLoop>
#include <QFile>

using namespace NavExportService;

namespace {

// Milliseconds without a further date change before the range is queried, so stepping through
// several dates costs one query.
constexpr int FrissitesKesleltetes = 500;
// Milliseconds the event loop runs between the exporter's end and the look for the XML file.
constexpr int ExportUtaniVarakozas = 300;

} // namespace

TFrmNavExport::TFrmNavExport(QObject *AOwner, int nUser, const QString &caption)
    : TfrmBase(AOwner, nUser, FormStyleModal)
{
    Ui::TFrmNavExport::setupUi(this);
    SetBorderStyle(bsDialog);
    setWindowTitle(caption);

    const int ev = SzlaContext::Today().year();
    dtpKezdo->setDate(QDate(ev, 1, 1));
    dtpZaro->setDate(QDate(ev, 12, 31));
    edXml->setText(AlapXmlFajl());

    tmrFrissites = new QTimer(this);
    tmrFrissites->setObjectName(QStringLiteral("tmrFrissites"));
    tmrFrissites->setSingleShot(true);
    tmrFrissites->setInterval(FrissitesKesleltetes);
    connect(tmrFrissites, &QTimer::timeout, this, &TFrmNavExport::FrissitTartomany);
    // Starting a running timer restarts it, so the delay counts from the last change of either
    // date.
    connect(dtpKezdo, &QDateEdit::dateChanged, tmrFrissites, qOverload<>(&QTimer::start));
    connect(dtpZaro, &QDateEdit::dateChanged, tmrFrissites, qOverload<>(&QTimer::start));
    connect(btnXml, &QPushButton::clicked, this, &TFrmNavExport::valasztXml);
    connect(btnExport, &QPushButton::clicked, this, &TFrmNavExport::Exportalas);
    // The dates were set before the signals were connected and started no timer, so the first
    // range is read here.
    FrissitTartomany();
}

void TFrmNavExport::FrissitTartomany()
{
    // Exportalas can call this while the timer still runs; without the stop the same query would
    // run again.
    tmrFrissites->stop();
    Tartomany t;
    try {
        t = SzamlaTartomany(DataModule1->adbOmnira(), dtpKezdo->date(), dtpZaro->date());
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
    // After a failed query t is still as constructed, so the numbers of the earlier period do not
    // stay beside the new dates.
    edKezdoSzamla->setText(t.kezdo);
    edZaroSzamla->setText(t.zaro);
    emit tartomanyFrissult();
}

void TFrmNavExport::valasztXml()
{
    int filter = 1;
    const QString fajl = ChooseSaveFile(this, QString(), QStringLiteral("XML fájl (*.xml)"), &filter, edXml->text());
    if (!fajl.isEmpty())
        edXml->setText(fajl);
}

void TFrmNavExport::Exportalas()
{
    // A pending refresh first, so the file holds the numbers of the dates shown.
    if (tmrFrissites->isActive())
        FrissitTartomany();
    const QString xml = edXml->text();
    const QString sikertelen = QStringLiteral("Az exportálás sikertelen!");
    // A file of an earlier run is never taken for this run's.
    if (QFile::exists(xml) && !QFile::remove(xml)) {
        ShowErrorMessage(sikertelen);
        return;
    }
    const QString parameterek
        = PrivatFajl(ParameterFajl(DataModule1->ConnectionString(), dtpKezdo->date(), dtpZaro->date(),
                                   {edKezdoSzamla->text(), edZaroSzamla->text()}, xml));
    if (parameterek.isEmpty()) {
        ShowErrorMessage(sikertelen);
        return;
    }
    bool megszakitva = false;
    WinExecAndWaitDlg(this, FinteskProgram(), {parameterek}, SW_HIDE, QStringLiteral("Exportálás..."), &megszakitva);
    // The parameter file holds the connection string, so it goes whether the run was finished or
    // stopped.
    QFile::remove(parameterek);
    StopWaiting();
    QEventLoop varakozas;
    QTimer::singleShot(ExportUtaniVarakozas, &varakozas, &QEventLoop::quit);
    varakozas.exec();
    // A stopped exporter may have left half a file.
    if (megszakitva)
        QFile::remove(xml);
    if (!megszakitva && QFile::exists(xml)) {
        ShowInformationMessage(QStringLiteral("Az exportálás kész!"));
        // Only a finished export closes the dialog; after a failure it stays open with its
        // entries.
        SetModalResult(IDOK);
        return;
    }
    ShowErrorMessage(sikertelen);
}

int ShowNavExport(QObject *AOwner, int nUser, const QString &caption)
{
    FormPtr<TFrmNavExport> form(CreateForm<TFrmNavExport>(AOwner, nUser, caption));
    return form->ShowModal();
}
