/*
 * Produces the monthly benefit statistics as an Excel file from a dialog. The chosen month goes
 * through numbered database steps that gather and sum the rows under this dialog's session token;
 * the result is saved as a cell list, and StartTabrino combines that list with the template into
 * the target file. The session's rows are removed before the outcome is judged, whether or not the
 * steps succeeded. Errors are gathered in one text and shown after the wait window has closed.
 */
#include "welfare/ui/statistics/LFTNorm.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/base/Wait.h"
#include "common/model/output/CellaLista.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/model/statistics/LFTNormService.h"
#include "welfare/ui/catalogue/LevonasJogcim.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "ui_LFTNorm.h"

#include <QFileInfo>

// An invalid db falls back to the program's connection. The session token ties the rows of the
// database steps to this dialog; when it cannot be had, construction fails with a DatasetError,
// which ShowLFTNormDlg catches.
TfLFTNorm::TfLFTNorm(QWidget *AOwner, int nUser, const QSqlDatabase &db)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TfLFTNorm>()),
      m_db(db.isValid() ? db : TDataModule1::programConnection()),
      m_user(nUser),
      m_session(newWindowHandle())
{
    ui->setupUi(this);
    btnBesorolas = ui->btnBesorolas;
    btnLevonasok = ui->btnLevonasok;
    ymHonap = ui->ymHonap;
    edExcel = ui->edExcel;
    btnExcelValaszt = ui->btnExcelValaszt;
    cbExcelMegnyitasa = ui->cbExcelMegnyitasa;
    btnKeszites = ui->btnKeszites;
    btnSugo = ui->btnSugo;
    btnBezaras = ui->btnBezaras;
    setObjectName(QStringLiteral("fLFTNorm"));
    ui->ymHonap->SetCanFirstDay(true);
    ui->ymHonap->SetCurrentDate(QDate::currentDate());
    // The target name is proposed once, from today's date. Choosing another month later does not
    // change it.
    SetCel(LFTNormService::AlapCel(QDate::currentDate()));
    connect(ui->btnBesorolas, &QPushButton::clicked, this, [this] {
        // The preset group is passed so that the catalogue dialog gets LFTNormBesorolasID; both
        // variables are dropped afterwards, as nothing here uses a selection.
        QVariant csoport = LFTNormBesorolasID;
        QVariant tetel;
        ShowBesorolasDlg(this, m_user, csoport, tetel);
    });
    connect(ui->btnLevonasok, &QPushButton::clicked, this, [this] { ShowLevonasJogcimDlg(this, m_user); });
    connect(ui->btnExcelValaszt, &QToolButton::clicked, this, &TfLFTNorm::valasztCel);
    connect(ui->btnKeszites, &QPushButton::clicked, this, &TfLFTNorm::ExcelKeszites);
    connect(ui->btnSugo, &QPushButton::clicked, this, &TfLFTNorm::Sugo);
    connect(ui->btnBezaras, &QPushButton::clicked, this, &QDialog::reject);
}

TfLFTNorm::~TfLFTNorm() = default;

QDate TfLFTNorm::Honap() const
{
    return ui->ymHonap->FirstDayDate();
}

void TfLFTNorm::SetHonap(const QDate &honap)
{
    ui->ymHonap->SetCurrentDate(honap);
}

QString TfLFTNorm::Cel() const
{
    return ui->edExcel->text();
}

void TfLFTNorm::SetCel(const QString &cel)
{
    ui->edExcel->setText(cel);
}

void TfLFTNorm::valasztCel()
{
    int szuro = 1;
    const QString cel = ChooseSaveFile(this, QString(), DialogFilters(QStringLiteral("Office 97/2003 excel file|*.xls")),
                                       &szuro, Cel());
    // An empty name means that the dialog was cancelled, and the target stays as it was.
    if (!cel.isEmpty())
        SetCel(cel);
}

bool TfLFTNorm::ExcelKeszites()
{
    const QString sablon = LFTNormService::SablonPath();
    // Checked before the queries, so a missing template is reported at once and no session rows
    // are written.
    if (!QFileInfo::exists(sablon)) {
        ShowErrorMessage(QStringLiteral("Nem található: ") + sablon);
        return false;
    }
    const LFTNormService service(m_db);
    const QDate honap = Honap();
    const QString lista = CellaListaFolder() + QStringLiteral("lftlista.txt");
    QString hiba;
    // Each step builds on the one before: step 1 gathers the entitlements of the month, step 2
    // sums them, and CellaLista reads the result by session alone. A failed save throws nothing;
    // it leaves its text in hiba, prefixed with the file name.
    try {
        ShowWaitFrm(this, QStringLiteral("Jogosultságok lekérdezése..."));
        service.Lepes(1, honap, m_session);
        Waiting(QStringLiteral("Jogosultságok összesítése..."));
        service.Lepes(2, honap, m_session);
        const TCellaLista cellak = service.CellaLista(m_session);
        if (!cellak.Save(lista, CellaListaKodolas::Utf8, &hiba))
            hiba = lista + QStringLiteral(": ") + hiba;
    } catch (const DatasetError &e) {
        hiba = e.message();
    }
    // The session's rows go also when the run stopped.
    try {
        // A separate try, so that an error while clearing does not replace the one that stopped
        // the run. If clearing is the only thing that failed, its error still ends the run below.
        // The date is a fixed one, not the chosen month.
        service.Lepes(3, QDate(1900, 1, 1), m_session);
    } catch (const DatasetError &e) {
        if (hiba.isEmpty())
            hiba = e.message();
    }
    // The wait window is closed on success and failure alike, before a message box or StartTabrino
    // follows.
    StopWaiting();
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        return false;
    }
    if (!StartTabrino(lista, Cel(), sablon, true, &hiba)) {
        ShowErrorMessage(hiba);
        return false;
    }
    // Opening the finished file is an extra: its outcome is not looked at, and the method returns
    // true once the file was made.
    if (ui->cbExcelMegnyitasa->isChecked())
        ShellOpenFile(Cel());
    return true;
}

QString TfLFTNorm::SugoSzoveg()
{
    const QStringList sorok{
        QStringLiteral("  A listázás összeg bontások alapján történik, tehát a"),
        QStringLiteral("  listázás előtt célszerű lefuttatni az"),
        QStringLiteral("  Összegek felvitelét hogy megfelelő"),
        QStringLiteral("  listát kapjunk. Ha vannak olyan tételek amelyek"),
        QStringLiteral("  nem összeg bontással kerültek felvitelre,"),
        QStringLiteral("  azok a Listázás ablakban"),
        QStringLiteral("  lekérdezhetőek jogcímenként és összeg határonként is."),
        QStringLiteral("  A listázáshoz szükséges a listázandó ellátás,"),
        QStringLiteral("  és a bontás típusok"),
        QStringLiteral("  beállítása amelyet az ablakban található felső 2 gomb"),
        QStringLiteral("  segítségével tehet meg."),
        QString(),
    };
    // The empty last element makes the text end with a line break.
    return sorok.join(QStringLiteral("\r\n"));
}

void TfLFTNorm::Sugo()
{
    ShowInformationMessage(SugoSzoveg());
}

int ShowLFTNormDlg(QObject *pOwner, int nUser)
{
    std::unique_ptr<TfLFTNorm> dlg;
    try {
        // An owner that is null or not a widget casts to null, and the dialog then opens without a
        // parent.
        dlg = std::make_unique<TfLFTNorm>(qobject_cast<QWidget *>(pOwner), nUser);
    } catch (const DatasetError &e) { // no session token
        ShowErrorMessage(e.message());
        return IDCANCEL;
    }
    // Making a list does not close the dialog, so several months can be run in one sitting; the
    // close button ends it through reject, which gives IDCANCEL.
    return dlg->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
