/*
 * Lists the deductions paid out in a period and turns them into prints, spreadsheets and CSV
 * files. The filter panel is read through Szuro, which feeds both the grid and the commands. The
 * grid supplies little to the outputs: each one runs its own query through LevonasListaService,
 * with the order and columns it needs. Outputs follow one path: check the conditions, ask for a
 * file or collect the rows, work under a wait sign, then report. The extended print and the export
 * appear only when a database parameter turns them on.
 */
#include "payments/ui/deductions/LevonasLista.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/base/Wait.h"
#include "common/ui/controls/DateFromTo.h"
#include "payments/ui/deductions/LevonasListaRpt.h"
#include "platform/core/MessageBox.h"
#include "platform/files/XlsxWriter.h"
#include "platform/process/Process.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_LevonasLista.h"
#include "ui_LevonasListaGombok.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

namespace LL = LevonasListaService;

const QString TablazatSzurok = QStringLiteral("Excel (*.xlsx);;CSV (*.csv)");
const QString FizetveMezo = QStringLiteral("Fizetve");

} // namespace

Tfrm_LevonasLista::Tfrm_LevonasLista(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frm_LevonasLista"));
    setWindowTitle(QStringLiteral("Levonasok listázása"));

    // --- the list ---
    quMaster->setSql(LL::ListaSql(Dialect::of(TDataModule1::programConnection()), LL::Rendezes::Nincs));
    Dataset &m = *quMaster;
    const auto datum = [&m](const char *name, const char *felirat, const char *eredet) -> Field & {
        return ListaMezo(m, name, FieldKind::DateTime, felirat, eredet).setDisplayFormat(QStringLiteral("yyyy.mm.dd"));
    };
    ListaMezo(m, "UgyfelNev", FieldKind::String, "Név", "U.UgyfelNev", 50);
    datum("SzulIdo", "Szülidő", "U.SzulIdo");
    datum("UtalasDatum", "Utalás Dátuma", "PB.UtalasDatum");
    ListaMezo(m, "FogyasztoiSzam", FieldKind::String, "Fogyasztói szám", "PL.FogyasztoiSzam", 26);
    ListaMezo(m, "FizetoKod", FieldKind::String, "Fizető kód", "PL.FizetoKod", 26);
    ListaMezo(m, "LevonasJogcim", FieldKind::String, "Levonás jogcime", "L.LevonasJogcim", 50);
    ListaMezo(m, "Osszeg", FieldKind::Currency, "Összeg", "PB.Osszeg").setDisplayFormat(QStringLiteral("#,##0.##"));
    datum("EsedekesDatum", "Esedékes", "PB.EsedekesDatum");
    ListaMezo(m, "Fizetve", FieldKind::String, "Fizetve", "P.Fizetve", 1);
    // Changes the shown text only; the field still holds its one-character code.
    m.fieldByName(FizetveMezo)->setOnGetText([](const Field &, const QVariant &v) { return LL::FizetveSzoveg(v); });
    ListaMezo(m, "FelvUgyiratszam", FieldKind::String, "Ügyiratszám", "F.FelvUgyiratszam", 30);
    ListaMezo(m, "EllFormaTeljesNev", FieldKind::String, "Ellátás", "EF.EllFormaTeljesNev", 65);
    ListaMezo(m, "JogcimTeljesNev", FieldKind::String, "Jogcím", "J.Jogcim", 93);
    // Fields kept out of the grid at the start. They carry a caption and a source column like the
    // visible ones, except Normativa, which has no source column.
    const auto tovabbi = [&m](const char *name, FieldKind kind, const char *felirat, const char *eredet,
                              int size = 0) -> Field & {
        return ListaMezo(m, name, kind, felirat, eredet, size).setVisible(false);
    };
    tovabbi("AnyjaNeve", FieldKind::String, "AnyjaNeve", "U.AnyjaNeve", 50);
    datum("FolyositasDatum", "Folyósitás dátuma", "F.FolyositasDatum").setVisible(false);
    datum("MegszunesDatuma", "Megszünés dátuma", "F.MegszunesDatuma").setVisible(false);
    tovabbi("Jogcim", FieldKind::String, "Jogcim", "J.Jogcim", 80);
    tovabbi("CimzettUgyfelID", FieldKind::Integer, "CimzettUgyfelID", "PB.CimzettUgyfelID");
    tovabbi("CimzettJogiSzemelyID", FieldKind::Integer, "CimzettJogiSzemelyID", "PB.CimzettJogiSzemelyID");
    tovabbi("Kiegeszites", FieldKind::Integer, "Kiegeszités", "P.Kiegeszites");
    tovabbi("UtalasOsszeg", FieldKind::Currency, "Utalás összege", "P.UtalasOsszeg");
    tovabbi("Normativa", FieldKind::Currency, "Normativa", nullptr);
    tovabbi("Utca", FieldKind::String, "Utca", "CV.Utca", 50);
    tovabbi("Hazszam", FieldKind::String, "Házszám", "CV.Hazszam", 40);
    tovabbi("Telepules", FieldKind::String, "Település", "CV.Telepules", 50);
    tovabbi("IrSzam", FieldKind::String, "Irszám", "CV.IrSzam", 6);
    tovabbi("Telefon", FieldKind::String, "Telefon", "U.Telefon", 30);
    tovabbi("Mobil", FieldKind::String, "Mobil", "U.Mobil", 30);
    tovabbi("Azonosito3", FieldKind::String, "Azonositó 3", "PL.Azonosito3", 26);
    tovabbi("Azonosito4", FieldKind::String, "Azonositó 4", "PL.Azonosito4", 26);
    // Runs after the last field is added, so the hidden ones are locked too.
    for (Field *f : m.fields())
        f->setReadOnly(true);

    // --- the filter lists ---
    quJogcim = OldalLista(this, "quJogcim", LL::JogcimekSql());
    quJogiSzemely = OldalLista(this, "quJogiSzemely", LL::JogiSzemelyekSql());
    quEllForma = OldalLista(this, "quEllForma", LL::EllFormakSql());

    // --- the top panel ---
    auto *felso = new QWidget(plMasterTopGrid);
    Ui::Tfrm_LevonasLista::setupUi(felso);
    insertIntoBox(plMasterTopGrid, 0, felso);
    // These boxes have a list but no data field behind them: the choice lives in the box until
    // Szuro reads its key.
    const auto lista = [this](DBLookupComboBox *box, Dataset *ds, const char *kulcs, const char *nev) {
        box->setListSource(new DataSource(ds, this));
        box->setKeyField(QString::fromLatin1(kulcs));
        box->setListField(QString::fromLatin1(nev));
    };
    lista(lucbLevonasTipus, quJogcim, "LevonasJogcimID", "LevonasJogcim");
    lista(lucbJogiSzemely, quJogiSzemely, "JogiSzemelyID", "Nev");
    lista(lucbTamogatas, quEllForma, "EllFormaID", "EllFormaTeljesNev");
    connect(btnLekerdezes, &QPushButton::clicked, this, [this] { Lekerdezes(); });

    // --- the buttons ---
    auto *gombok = new QWidget(plMasterBottom);
    // A local object is enough: it holds just pointers, and the widgets belong to gombok. The
    // pointers needed later are copied to members before it goes.
    Ui::Tfrm_LevonasListaGombok g;
    g.setupUi(gombok);
    insertIntoBox(plMasterBottom, 0, gombok);
    btnNyomtatasiKep = g.btnNyomtatasiKep;
    btnExport = g.btnExport;
    btnBovitettNyomtatas = g.btnBovitettNyomtatas;
    btnSzolgaltatoiTablazat = g.btnSzolgaltatoiTablazat;
    btnCsvSzolgaltatoi = g.btnCsvSzolgaltatoi;
    cbDirekt = g.cbDirekt;

    ActionList1->addActions(
        {aNyomtatasiKep, A_export, aBovitettNyomtatas, A_SzolgaltatoiListaTablazat, aBovitettTablazat, aCSVSzolgT});
    connect(aNyomtatasiKep, &QAction::triggered, this, [this] { NyomtatasiKep(); });
    connect(A_export, &QAction::triggered, this, [this] { Export(); });
    connect(aBovitettNyomtatas, &QAction::triggered, this, [this] { BovitettNyomtatas(); });
    connect(A_SzolgaltatoiListaTablazat, &QAction::triggered, this, [this] { SzolgaltatoiTablazat(false); });
    connect(aBovitettTablazat, &QAction::triggered, this, [this] { SzolgaltatoiTablazat(true); });
    connect(aCSVSzolgT, &QAction::triggered, this, [this] { CsvSzolgaltatoiTablazat(); });
    // Five of the six actions have a button. The extended table, aBovitettTablazat, is reached
    // from the popup menu alone.
    const std::pair<QPushButton *, QAction *> kotesek[] = {{btnNyomtatasiKep, aNyomtatasiKep},
                                                           {btnExport, A_export},
                                                           {btnBovitettNyomtatas, aBovitettNyomtatas},
                                                           {btnSzolgaltatoiTablazat, A_SzolgaltatoiListaTablazat},
                                                           {btnCsvSzolgaltatoi, aCSVSzolgT}};
    for (const auto &[gomb, action] : kotesek) {
        QPushButton *b = gomb;
        QAction *a = action;
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // A plain push button doesn't follow an action by itself, so each change of the action is
        // copied to it by hand.
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
    }
    ActionList1->setOnUpdate(aNyomtatasiKep,
                             [this](QAction *a) { a->setEnabled(quMaster->isActive() && !quMaster->isEmpty()); });
    // The new entry goes before the first one, then a separator before what is now second: A, B
    // becomes T, A, B and then T, separator, A, B. In an empty menu value(0) is null, and
    // insertAction then appends.
    popupMaster->insertAction(popupMaster->actions().value(0), aBovitettTablazat);
    popupMaster->insertSeparator(popupMaster->actions().value(1));
}

void Tfrm_LevonasLista::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetMasterReadOnly();
    if (FileSaveMasterAs)
        FileSaveMasterAs->setVisible(true);
    plMasterClient->setVisible(false);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    dftIdoszak->SetMonth(QDate::currentDate().month());
    // Each list is opened under its own guard, so one that fails shows its error and the others
    // still open.
    for (Dataset *d : {quJogcim, quJogiSzemely, quEllForma}) {
        TryShowingError([&] { d->open(); });
    }
    // Szuro reads an empty box as 0 too, so the untouched third box gives the same number as these
    // two.
    lucbLevonasTipus->setKeyValue(0);
    lucbJogiSzemely->setKeyValue(0);
    // A missing parameter counts as 0, and only the value 1 turns the extra functions on.
    m_kiegeszites = GetIntDBParamOn(TDataModule1::programConnection(), QStringLiteral("LFT_Kieg_Van"), 0) == 1;
    A_export->setVisible(m_kiegeszites);
    aBovitettNyomtatas->setVisible(m_kiegeszites);
    // Set directly as well: an action signals a change only when its state really differs, so the
    // copying connection alone may not run.
    btnExport->setVisible(m_kiegeszites);
    btnBovitettNyomtatas->setVisible(m_kiegeszites);
    // Comes last, because it reads the period and the boxes filled above.
    RefreshMaster();
}

// Takes a fresh copy of the panel at each call. A command therefore works with the filters as they
// stand now, even if the grid still shows the result of earlier ones. An empty box becomes 0
// through toInt.
LevonasListaService::Szuro Tfrm_LevonasLista::Szuro() const
{
    LL::Szuro s;
    s.tol = dftIdoszak->GetStartDate();
    s.ig = dftIdoszak->GetEndDate();
    s.utalas = rbUtalas->isChecked();
    s.jogcim = lucbLevonasTipus->keyValue().toInt();
    s.jogiSzemely = lucbJogiSzemely->keyValue().toInt();
    s.ellForma = lucbTamogatas->keyValue().toInt();
    return s;
}

void Tfrm_LevonasLista::RefreshMaster()
{
    // The parameters must be in place before the base runs the query. The service names them
    // according to the connection's dialect.
    for (const auto &[nev, ertek] : LL::ListaParameterek(Dialect::of(quMaster->database()), Szuro()))
        quMaster->setParam(nev, ertek);
    TfrmBaseZimra::RefreshMaster();
    UpdateActions();
    // Set by hand too, so the button is right even when the action's state did not change and gave
    // no signal.
    btnNyomtatasiKep->setEnabled(aNyomtatasiKep->isEnabled());
}

void Tfrm_LevonasLista::Lekerdezes()
{
    {
        // The inner block ends the wait before the window is activated again below.
        ShowWaitFrm(this, QStringLiteral("Adatok lekérése..."));
        const WaitingScope varakozas;
        RefreshMaster();
    }
    // The wait window took the activation: the clerk goes on typing here.
    if (QWidget *ablak = window())
        ablak->activateWindow();
}

QString Tfrm_LevonasLista::hivatal() const
{
    return programIdentity().SelectedOffice.OfficeName;
}

void Tfrm_LevonasLista::NyomtatasiKep()
{
    // The stored state may be older than the list, so it is refreshed before it is trusted to stop
    // the command.
    UpdateActions();
    if (!aNyomtatasiKep->isEnabled())
        return;
    const LL::Szuro s = Szuro();
    RowSet sorok;
    {
        const WaitCursor homokora;
        // Keeps the command from starting twice while the query runs. Both ways out call
        // UpdateActions, which sets the state by the list again.
        aNyomtatasiKep->setEnabled(false);
        try {
            // Runs its own query, ordered by title, so the print does not depend on how the grid
            // is sorted.
            sorok = LL::Lista(quMaster->database(), s, LL::Rendezes::Jogcim);
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
            ShowErrorMessage(QStringLiteral("Hiba, Az  adatlekérdezés összeállítása nem sikerült."));
            UpdateActions();
            return;
        }
    }
    // The rows are moved into the preview and must not be used here afterwards. The wait cursor
    // has already gone with its block.
    PreviewLevonasosLista(this, std::move(sorok), s.tol, s.ig);
    UpdateActions();
}

void Tfrm_LevonasLista::BovitettNyomtatas()
{
    const LL::Szuro s = Szuro();
    SzolgaltatoParameterek p;
    RowSet sorok;
    try {
        // The provider's address belongs to the chosen deduction title. It shares one guard with
        // the rows, so a failure of either stops the print with the same message.
        p.szolgaltato = LL::SzolgaltatoCim(quMaster->database(), s.jogcim);
        sorok = LL::SzolgaltatoiLista(quMaster->database(), s);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        ShowErrorMessage(QStringLiteral("Hiba, Az  adatlekérdezés összeállítása nem sikerült."));
        return;
    }
    const Field *ellatas = quMaster->findField(QStringLiteral("EllFormaTeljesNev"));
    // The support's name comes from the grid's current row, not from the filter; it stays blank
    // when the list is closed or empty, or lacks the field.
    p.tamogatas = quMaster->isActive() && !quMaster->isEmpty() && ellatas ? ellatas->asString() : QString();
    p.idoszak = LL::Idoszak(s.tol);
    // Compared with the text shown in the box, so a change of that entry in the form must be made
    // here too.
    p.child = cbFormatum->currentText() == QStringLiteral("A4 fekvő bővített");
    PreviewListaSzolgaltatoSzerint(this, std::move(sorok), p);
}

bool Tfrm_LevonasLista::tablazatMehet(int ikon)
{
    // The service answers with the reason for refusal, and an empty text means go on. The icon is
    // the caller's choice, as the commands differ in it.
    const QString uzenet = LL::TablazatElofeltetel(Szuro());
    if (uzenet.isEmpty())
        return true;
    ShowMessageBox(uzenet, LL::HibaCim, ikon, MB_OK);
    return false;
}

// Returns the chosen path, or an empty text when the clerk cancels. szuro works both ways: it
// brings in the preselected filter and takes out the chosen one, and stays unchanged on
// cancelling.
QString Tfrm_LevonasLista::mentesHelye(const QString &szurok, const QString &mappa, const QString &nev, int *szuro)
{
    SaveFileDialog dlg(this, QString(), szurok, *szuro, nev);
    dlg.setDirectory(mappa);
    dlg.selectFile(nev);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    *szuro = dlg.chosenFilterIndex();
    return dlg.chosenFile();
}

void Tfrm_LevonasLista::SzolgaltatoiTablazat(bool bovitett)
{
    if (!tablazatMehet(bovitett ? MB_ICONHAND : MB_ICONEXCLAMATION))
        return;
    const QSqlDatabase db = quMaster->database();
    const QString nev = LL::JavasoltNev(lucbJogiSzemely->displayText(), QDate::currentDate());
    int szuro = 1;
    QString fajl = mentesHelye(TablazatSzurok, LL::KimenetMappa(db), nev, &szuro);
    if (fajl.isEmpty())
        return;
    // The ending of the chosen name decides the format, not the filter, and it is read before
    // XlsxFileName gets the name. Case doesn't matter: "lista.CSV" is written as CSV.
    const bool csv = fajl.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    fajl = XlsxFileName(fajl);
    LL::Tablazat t;
    QString hiba;
    bool ok = false;
    {
        // Reading and writing each have their own block, so the wait cursor is gone before an
        // error message opens.
        const WaitCursor homokora;
        ok = LL::OlvasTablazat(db, Szuro(), bovitett, hivatal(), &t, &hiba);
    }
    if (!ok) {
        SoundMessageDlg2(hiba, mkError, MB_OK);
        return;
    }
    {
        const WaitCursor homokora;
        // The CSV needs no template and ignores cbDirekt; the workbook is built on the template
        // file and is handed the checkbox's state.
        if (csv) {
            ok = LL::IrTablazatCsv(fajl, t, &hiba);
        } else {
            ShowWaitFrm(this, QStringLiteral("Adat Exportálás Excelbe"));
            const WaitingScope varakozas;
            ok = LL::IrXlsx(fajl, LL::SablonFajl(LL::KeretSablon), t, cbDirekt->isChecked(), &hiba);
        }
    }
    if (!ok)
        ShowErrorMessage(hiba);
}

void Tfrm_LevonasLista::CsvSzolgaltatoiTablazat()
{
    if (!tablazatMehet(MB_ICONEXCLAMATION))
        return;
    QStringList fej;
    // The header template is read before a file name is asked for, so the clerk doesn't choose a
    // place in vain when it can't be opened.
    if (!LL::OlvasCsvSablon(LL::SablonFajl(LL::CsvSablon), &fej)) {
        ShowErrorMessage(QStringLiteral("Hiba, Nem lehet megnyitni a sablon fájlt: ")
                         + QDir(MainProgramFolder()).filePath(LL::CsvSablon));
        return;
    }
    const QSqlDatabase db = quMaster->database();
    int szuro = 1;
    const QString fajl = mentesHelye(QStringLiteral("Comma-Separated Values (.csv) (*.csv)"), LL::KimenetMappa(db),
                                     LL::CsvJavasoltNev(QDateTime::currentDateTime()), &szuro);
    if (fajl.isEmpty())
        return;
    LL::Tablazat t;
    QString hiba;
    bool ok = false;
    {
        ShowWaitFrm(this, QStringLiteral("Táblázat készítése..."));
        const WaitingScope varakozas;
        // The file is written only if the rows were read; hiba holds the message of whichever step
        // failed. The plain, not the extended, table is used.
        ok = LL::OlvasTablazat(db, Szuro(), false, hivatal(), &t, &hiba)
            && LL::IrSorok(fajl, LL::CsvSorok(fej, t), &hiba);
    }
    if (!ok) {
        ShowErrorMessage(hiba);
        return;
    }
    ShowInformationMessage(LL::MentesKesz(fajl));
}

void Tfrm_LevonasLista::Export()
{
    const QSqlDatabase db = quMaster->database();
    const LL::Szuro s = Szuro();
    int szuro = 1;
    const QString fajl = mentesHelye(QStringLiteral("Excel (*.xlsx)"), LL::KimenetMappa(db), LL::ExportNev(s.tol), &szuro);
    if (fajl.isEmpty())
        return;
    QString hiba;
    bool ok = false;
    {
        ShowWaitFrm(this, QStringLiteral("Exportalas"));
        const WaitingScope varakozas;
        try {
            // The rows are fetched while the arguments are worked out, so a failed query throws
            // before IrExport starts on the file.
            ok = LL::IrExport(XlsxFileName(fajl), s.tol, Dialect::of(db), LL::Lista(db, s, LL::Rendezes::Nev), &hiba);
        } catch (const DatasetError &e) {
            ErrorSaveFile(e.message());
            // The wait is still on inside the handler, so it is ended by hand before the message
            // opens.
            StopWaiting();
            ShowErrorMessage(QStringLiteral("Hiba, Az  adatlekérdezés összeállítása nem sikerült."));
            return;
        }
    }
    if (!ok) {
        // The exact cause goes to the error file, while the clerk sees one fixed message for any
        // failed write.
        ErrorSaveFile(hiba);
        ShowErrorMessage(LL::ExportFoglalt);
        return;
    }
    // The name goes through XlsxFileName just as for the writing, so the file opened is the one
    // just made.
    if (ShowConfirmationMessage(LL::ExportKesz, MB_YESNO) == IDYES)
        openUrl(QUrl::fromLocalFile(XlsxFileName(fajl)));
}

Tfrm_LevonasLista *ShowLevonasListaFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<Tfrm_LevonasLista>(pOwner, nUser, bOneWindow, 0);
}
