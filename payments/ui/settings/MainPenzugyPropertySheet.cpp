/*
 * Edits payment settings that live in two stores. The database parameters come in through
 * FormCreate and go out through parameterekIrasa, while the values under the program's settings
 * key pass both ways through SerializeRegIniFile. The page set decides first whether any of this
 * applies, and a missing database connection skips only the database part. OK is handled in
 * FormCloseQuery, which lets the sheet close only after the parameters were accepted and written.
 * The organisation type stays outside that path: Alkalmaz writes it at once.
 */
#include "payments/ui/settings/MainPenzugyPropertySheet.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/administration/MainBase.h"
#include "payments/model/runs/PugyPekdes.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"
#include "ui_MainPenzugyPropertySheet.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {

// The right that shows page "Szervezet".
constexpr int SzervezetJog = 33;
// Seconds offered when CommandTimeOut_1 is missing. The windows that read this value have
// fallbacks of their own (60 in the transactions window), so this number reaches them only once OK
// has stored it.
constexpr int AlapTimeout = 30;
const QString &PEKDESCommandAlap = PugyRun::PekdesCommandAlap;
const QString &UtolsoParancsValue = PugyRun::PekdesLastRunValue;

// The pointer is tested before Connected() is called on it. Callers take false as "leave the
// database part out", not as an error, so the sheet can still be used for the settings under the
// program key.
bool kapcsolat()
{
    return DataModule1 && DataModule1->Connected();
}

} // namespace

TfrmMainPenzugyPropertySheet::TfrmMainPenzugyPropertySheet(QObject *AOwner, int PSType, int nUser)
    : TfrmPropertySheet(AOwner, PSType),
      m_nUser(nUser)
{
    setObjectName(QStringLiteral("frmMainPenzugyPropertySheet"));
    setWindowTitle(QStringLiteral("Pénzügy - Tulajdonságok"));

    // The form is built into the base's PageControl1, not into the sheet itself. The fields and
    // buttons wired below exist only after this call, so it has to stay ahead of the connects.
    Ui::TfrmMainPenzugyPropertySheet::setupUi(PageControl1);

    // The ids are kept in upper case as they are typed.
    for (QLineEdit *azonosito : {edUgyfelAzonosito, edTechnikaiAzonosito})
        connect(azonosito, &QLineEdit::textEdited, this, [azonosito](const QString &text) {
            // textEdited is sent for the user's typing and not for setText, so the correction
            // below does not call this handler again.
            const QString upper = text.toUpper();
            if (upper != text) {
                // setText moves the cursor to the end. Typing "x" in the middle of "ABCD" gives
                // "ABxCD" with the cursor at 3; without the saved position it would jump to 5 and
                // the next letter would land in the wrong place.
                const int at = azonosito->cursorPosition();
                azonosito->setText(upper);
                azonosito->setCursorPosition(at);
            }
        });
    BindTimeoutTrackBar(tbCommandTimeout, lbCommandTimeout);
    connect(btnAdatKuldesPath, &QToolButton::clicked, this, [this] { AdatKuldesPathValasztas(); });
    connect(btnPEKDESTemp, &QToolButton::clicked, this, [this] { PEKDESTempValasztas(); });
    connect(btnPEKDESPath, &QToolButton::clicked, this, [this] { PEKDESPathValasztas(); });
    connect(btnUtolsoParancs, &QPushButton::clicked, this, [this] { UtolsoParancs(); });
    connect(btnAlkalmaz, &QPushButton::clicked, this, [this] { Alkalmaz(); });
}

void TfrmMainPenzugyPropertySheet::FormCreate(QObject *Sender)
{
    TfrmPropertySheet::FormCreate(Sender);
    if (!penzugyLapok())
        return;
    // The pages are shown before the connection is tested, so the settings kept under the program
    // key can be edited without a database.
    for (QWidget *page : {TSPenzugy, TSPEK, TSOTP, TSPekdes, TSSpecialis})
        ShowPage(page);
    setMinimumWidth(510);
    // Only a narrow sheet is widened: a width of 480 becomes 510, one of 640 stays. The height is
    // set to 400 either way.
    resize(qMax(width(), 510), 400);
    if (!kapcsolat())
        return;
    TryShowingError([&] {
        const PenzugyPS::Parameterek p = PenzugyPS::Olvasas(DataModule1->adbOmnira());
        edAdatKuldesPath->setText(QDir::toNativeSeparators(p.adatKuldesPath));
        (p.kodTabla == PenzugyPS::KodTabla852 ? rbKodTabla852 : rbKodTablaWin1250)->setChecked(true);
        cbKellMasolat->setChecked(p.kellMasolat);
        cbBrowseForOutputFolder->setChecked(p.browseForOutputFolder);
        cbSelectAllTamogatas->setChecked(p.selectAllTamogatas);
        cbQtMind->setChecked(p.qtMind);
        edUgyfelAzonosito->setText(p.ugyfelAzonosito);
        edTechnikaiAzonosito->setText(p.technikaiAzonosito);
        edOrszagkod->setText(p.orszagkod);
        edJogcimkod->setText(p.jogcimkod);
    });
    // The right is looked up through DataModule1, so this has to stay behind the connection test
    // above; without a connection the page is not shown.
    if (DataModule1->IsActiveFunction(m_nUser, SzervezetJog))
        ShowPage(TSSzervezet);
}

// Carries the settings in both directions, so a new value needs its line in the reading and in the
// writing half, with the same name. Without page set bit 2 only the base part runs: the fields
// were not filled then, and writing them would overwrite the stored values.
void TfrmMainPenzugyPropertySheet::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmPropertySheet::SerializeRegIniFile(riName, bRead);
    if (!penzugyLapok())
        return;
    const QString &s = ProgramSettingsSection;
    if (bRead) {
        edPEKDESPath->setText(riName.readString(s, QStringLiteral("PEKDESPath")));
        edPEKDESTemp->setText(riName.readString(s, QStringLiteral("PEKDESTemp")));
        edPEKDESCommand->setText(riName.readString(s, QStringLiteral("PEKDESCommand"), PEKDESCommandAlap));
        edPEKDESExtension->setText(riName.readString(s, QStringLiteral("PEKDESExtension"), QStringLiteral(".TXT")));
        cbPEKDESWaitFor->setChecked(riName.readBool(s, QStringLiteral("PEKDESWaitFor"), true));
        tbCommandTimeout->setValue(riName.readInteger(s, QStringLiteral("CommandTimeOut_1"), AlapTimeout));
        cbTAMOGATASSZOCKiegerszites->setChecked(riName.readBool(s, QStringLiteral("TAMOGATASSZOCKiegerszites"), false));
        // The one value here that comes from the database. Type 1 selects the second entry;
        // another type, or no connection, selects the first. It is missing from the writing half
        // because Alkalmaz stores it.
        cbDBTipus->setCurrentIndex(kapcsolat() && PenzugyPS::SzervezetTipus(DataModule1->adbOmnira()) == 1 ? 1 : 0);
        return;
    }
    riName.writeString(s, QStringLiteral("PEKDESPath"), edPEKDESPath->text());
    riName.writeString(s, QStringLiteral("PEKDESTemp"), edPEKDESTemp->text());
    riName.writeString(s, QStringLiteral("PEKDESCommand"), edPEKDESCommand->text());
    riName.writeString(s, QStringLiteral("PEKDESExtension"), edPEKDESExtension->text());
    riName.writeBool(s, QStringLiteral("PEKDESWaitFor"), cbPEKDESWaitFor->isChecked());
    riName.writeInteger(s, QStringLiteral("CommandTimeOut_1"), tbCommandTimeout->value());
    // The same number under a second name. The reading half looks only at CommandTimeOut_1, so the
    // two must be written together to stay equal.
    riName.writeInteger(s, QStringLiteral("COMMANDTIMEOUT"), tbCommandTimeout->value());
    riName.writeBool(s, QStringLiteral("TAMOGATASSZOCKiegerszites"), cbTAMOGATASSZOCKiegerszites->isChecked());
}

// The conditions run from left to right, so parameterekIrasa, which writes to the database, is
// reached only when the base agrees to close, the answer is OK and the payment pages are in use.
// Cancel therefore never writes.
void TfrmMainPenzugyPropertySheet::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    TfrmPropertySheet::FormCloseQuery(Sender, CanClose);
    if (CanClose && ModalResult() == IDOK && penzugyLapok() && !parameterekIrasa()) {
        CanClose = false;
        // The sheet stays open, so the OK is withdrawn as well. Left at IDOK, the result could
        // make a later close query look like another OK.
        SetModalResult(0);
    }
}

// Collects the fields, checks the ids and only then writes, so a refused id leaves the database as
// it was. Without a connection it returns true, because false would keep the sheet from closing
// with OK.
bool TfrmMainPenzugyPropertySheet::parameterekIrasa()
{
    if (!kapcsolat())
        return true;
    PenzugyPS::Parameterek p;
    p.adatKuldesPath = edAdatKuldesPath->text();
    p.kodTabla = rbKodTabla852->isChecked() ? PenzugyPS::KodTabla852 : PenzugyPS::KodTablaWin1250;
    p.kellMasolat = cbKellMasolat->isChecked();
    p.browseForOutputFolder = cbBrowseForOutputFolder->isChecked();
    p.selectAllTamogatas = cbSelectAllTamogatas->isChecked();
    p.qtMind = cbQtMind->isChecked();
    // The ids are passed through Azonosito before they are checked, so the checks judge exactly
    // the text that is stored.
    p.ugyfelAzonosito = PenzugyPS::Azonosito(edUgyfelAzonosito->text());
    p.technikaiAzonosito = PenzugyPS::Azonosito(edTechnikaiAzonosito->text());
    p.orszagkod = edOrszagkod->text();
    p.jogcimkod = edJogcimkod->text();
    // A refused id: its message, its page and the focus on it.
    const std::pair<QStringList, QLineEdit *> azonositok[] = {
        {PenzugyPS::UgyfelAzonositoProblemak(p.ugyfelAzonosito), edUgyfelAzonosito},
        {PenzugyPS::TechnikaiAzonositoProblemak(p.technikaiAzonosito), edTechnikaiAzonosito},
    };
    // Stops at the first refused id and shows only its first problem. With both ids wrong the
    // clerk is taken to TSPEK, and the other one is reported on TSOTP at the next OK.
    for (const auto &[problemak, mezo] : azonositok)
        if (!problemak.isEmpty()) {
            ShowErrorMessage(problemak.first());
            PageControl1->setCurrentWidget(mezo == edUgyfelAzonosito ? TSPEK : TSOTP);
            mezo->setFocus();
            return false;
        }
    // A failed write counts as a refusal: the sheet stays open with the typed values still in the
    // fields.
    if (!TryShowingError([&] { PenzugyPS::Iras(DataModule1->adbOmnira(), p); }))
        return false;
    return true;
}

void TfrmMainPenzugyPropertySheet::AdatKuldesPathValasztas()
{
    const QString mappa = QFileDialog::getExistingDirectory(this, QStringLiteral("Pénzügy - állományok"),
                                                            edAdatKuldesPath->text());
    // An empty answer means the chooser was cancelled, and the field keeps its text. A chosen
    // folder only fills the field; it is stored with OK.
    if (!mappa.isEmpty())
        edAdatKuldesPath->setText(QDir::toNativeSeparators(mappa));
}

void TfrmMainPenzugyPropertySheet::PEKDESTempValasztas()
{
    const QString mappa = QFileDialog::getExistingDirectory(this, QStringLiteral("PEKDES munkakönyvtár"),
                                                            edPEKDESTemp->text());
    if (!mappa.isEmpty())
        edPEKDESTemp->setText(QDir::toNativeSeparators(mappa));
}

void TfrmMainPenzugyPropertySheet::PEKDESPathValasztas()
{
    // The dialog starts in the field's folder (the folder of the program it names) on "pekdes.exe".
    const QFileInfo mezo(edPEKDESPath->text());
    // An empty field gives no folder, so the suggested name is relative to the current directory.
    // An existing folder "C:\tools" is used itself, and "C:\tools\pekdes.exe" gives "C:/tools". A
    // path that is not an existing folder is treated as a file name, so its parent is used.
    const QString kezdo = edPEKDESPath->text().isEmpty() ? QString()
        : mezo.isDir()                                   ? mezo.filePath()
                                                         : mezo.absolutePath();
    const QString fajl = QFileDialog::getOpenFileName(this, QStringLiteral("Titkosító program"),
                                                      QDir(kezdo).filePath(QStringLiteral("pekdes.exe")));
    if (!fajl.isEmpty())
        edPEKDESPath->setText(QDir::toNativeSeparators(fajl));
}

void TfrmMainPenzugyPropertySheet::UtolsoParancs()
{
    const SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // The existence of the value is tested, not its text, so a stored empty command line is not
    // reported as "never run".
    if (!key.valueExists(ProgramSettingsSection, UtolsoParancsValue)) {
        ShowInformationMessage(QStringLiteral("Még nem volt a titkosító program futtatva."));
        return;
    }
    ShowInformationMessage(key.readString(ProgramSettingsSection, UtolsoParancsValue));
}

void TfrmMainPenzugyPropertySheet::Alkalmaz()
{
    if (!kapcsolat())
        return;
    if (ShowConfirmationMessage(
            QStringLiteral("A szervezet típusának módosítása minden munkaállomásra érvényes. Folytatja?"))
        != IDYES)
        return;
    // A failed write leaves before the refresh below, so the program keeps its present type and
    // caption, and the button stays enabled for another try.
    if (!TryShowingError([&] {
            PenzugyPS::SzervezetTipusIras(DataModule1->adbOmnira(), programIdentity().ProgramType, m_nUser,
                                          cbDBTipus->currentIndex());
        }))
        return;
    DataModule1->initDBTipus();
    // The cast gives null when there is no main window or it is of another class; the caption is
    // then left alone.
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
        main->calcCaption();
    btnAlkalmaz->setEnabled(false);
}

int ShowMainPenzugyPropertySheet(QWidget *owner, int pageSet, int nUser)
{
    FormPtr<TfrmMainPenzugyPropertySheet> sheet(CreateForm<TfrmMainPenzugyPropertySheet>(owner, pageSet, nUser));
    return sheet->ShowModal();
}
