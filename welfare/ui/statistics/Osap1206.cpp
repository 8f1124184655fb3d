/*
 * Runs the 1206 statistics from one window: the user ticks tables, answers up to two questions
 * about gaps in the classifications, and the computation fills the results that the export dialog
 * then shows. OsapService does the work on the program's connection; the window holds the
 * selection, the progress display and the record of the last run in m_futas. A table's number is
 * its row in the list plus one, and the code here relies on that. The two main buttons go through
 * their actions, so switching an action off blocks the pop-up and the button alike.
 */
#include "welfare/ui/statistics/Osap1206.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/Progress.h"
#include "common/ui/output/ConfirmationMemoDLG.h"
#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/ui/statistics/StatExport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "ui_Osap1206.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

const QString osap1206Kerdes = QStringLiteral("Folytatja a feldolgozást ezekkel a beállításokkal?");

} // namespace

TfrmOsap1206::TfrmOsap1206(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmOsap1206::setupUi(this);
    lblBesorolas->setText(QStringLiteral("A statisztika helyes elkészítéséhez bizonyos adatok besorolása szükséges. "
                                         "\r\nEzt a következő gombokra kattintva teheti meg:"));
    // The rows follow the order of Osap::TablaNevek, and Tablak and SetTabla derive table numbers
    // from row positions. Sorting the list or inserting a row would make the run compute other
    // tables than those ticked.
    for (const QString &nev : Osap::TablaNevek()) {
        auto *item = new QListWidgetItem(nev, clbTablak);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The chooser's pop-up.
    const auto menu = [this](const QString &text, auto slot) {
        auto *a = new QAction(text, this);
        clbTablak->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    menu(QStringLiteral("Mind"), &TfrmOsap1206::Mind);
    menu(QStringLiteral("Egyik se"), &TfrmOsap1206::EgyikSe);
    menu(QStringLiteral("Inverz"), &TfrmOsap1206::Inverz);
    // These two actions are kept as members because engedelyez switches them and Lekerdezes
    // triggers the second one itself.
    aLekerdezes = menu(QStringLiteral("Statisztika lekérdezése"), &TfrmOsap1206::Lekerdezes);
    aMegjelenites = menu(QStringLiteral("Megjelenítés/Export"), &TfrmOsap1206::Megjelenites);

    connect(btnMind, &QPushButton::clicked, this, &TfrmOsap1206::Mind);
    connect(btnEgyikSe, &QPushButton::clicked, this, &TfrmOsap1206::EgyikSe);
    connect(btnInverz, &QPushButton::clicked, this, &TfrmOsap1206::Inverz);
    connect(btnLekerdezes, &QPushButton::clicked, aLekerdezes, &QAction::trigger);
    connect(btnMegjelenites, &QPushButton::clicked, aMegjelenites, &QAction::trigger);
    connect(btnJogcimBesorolas, &QPushButton::clicked, this, &TfrmOsap1206::JogcimBesorolas);
    connect(btnDolgozoBesorolas, &QPushButton::clicked, this, &TfrmOsap1206::DolgozoBesorolas);
    connect(btnNyomtatas, &QPushButton::clicked, this, &TfrmOsap1206::Nyomtatas);
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
}

// Turns rows into table numbers: with rows 0 and 3 ticked the result is 1, 4. With nothing ticked
// the list is empty.
QList<int> TfrmOsap1206::Tablak() const
{
    QList<int> out;
    for (int i = 0; i < clbTablak->count(); ++i)
        if (clbTablak->item(i)->checkState() == Qt::Checked)
            out << i + 1;
    return out;
}

// A number outside the list finds no item and is ignored; table 1 is row 0.
void TfrmOsap1206::SetTabla(int tabla, bool checked)
{
    if (QListWidgetItem *item = clbTablak->item(tabla - 1))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmOsap1206::Mind()
{
    for (int i = 1; i <= clbTablak->count(); ++i)
        SetTabla(i, true);
}

void TfrmOsap1206::EgyikSe()
{
    for (int i = 1; i <= clbTablak->count(); ++i)
        SetTabla(i, false);
}

void TfrmOsap1206::Inverz()
{
    // Each row's state is read just before that same row is written, so the rows do not influence
    // one another.
    for (int i = 0; i < clbTablak->count(); ++i)
        SetTabla(i + 1, clbTablak->item(i)->checkState() != Qt::Checked);
}

void TfrmOsap1206::engedelyez(bool on)
{
    aLekerdezes->setEnabled(on);
    aMegjelenites->setEnabled(on);
    btnLekerdezes->setEnabled(on);
    btnMegjelenites->setEnabled(on);
    plBottom->setEnabled(on);
}

// The run has three stages: the questions, the computation with the controls off, and the report
// with the display dialog. A refusal or a database error in the first stage returns before the
// controls, the cursor or m_futas are touched.
void TfrmOsap1206::Lekerdezes()
{
    const OsapService service(TDataModule1::programConnection());
    try {
        // Each question appears only when the service returns a non-empty text, and any answer
        // other than IDYES ends the method.
        const QString jogcimek = service.BesorolatlanJogcimek();
        if (!jogcimek.isEmpty()
            && ConfirmationMemoDLG::show(this, osap1206Kerdes,
                                         QStringLiteral("Az alábbi ellátásokra már van rögzítés, de nem történt meg ezek "
                                                        "statisztikai besorolása:")
                                             + QStringLiteral("\r\n\r\n") + jogcimek + QStringLiteral("\r\n\r\n"))
                != IDYES)
            return;
        const QString csoportok = service.UresBesorolasok();
        if (!csoportok.isEmpty()
            && ConfirmationMemoDLG::show(this, osap1206Kerdes,
                                         QStringLiteral("A következő statisztikai besorolás(ok)hoz nem tartoznak jogcímek:")
                                             + QStringLiteral("\r\n\r\n") + csoportok)
                != IDYES)
            return;
        // Only once both answers allow the run: a stopped one keeps the classifications.
        service.AutomatikusBesorolasTorles();
        // Stored values are cleared only on request, and only after both questions have let the
        // run go on.
        if (cbTorles->isChecked())
            service.ErtekekTorlese();
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return;
    }

    // Everything that could start a second run or open the display is off until the computation
    // returns.
    engedelyez(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The guarded pointer turns null if the progress window is destroyed during the run. The
    // callback then does nothing, and the delete below is harmless.
    QPointer<TfrmProgress> progress =
        ShowProgressFrm(this, QStringLiteral("Az KSH 1206 statisztika készítése folyamatban..."), 0);
    // Emptied first, because the assignment below does not happen when Szamitas throws; otherwise
    // UtolsoFutas would still report the previous run.
    m_futas = OsapFutas();
    QString hiba;
    try {
        m_futas = service.Szamitas(Tablak(), [&progress](int max, int pos) {
            if (!progress)
                return;
            progress->SetMax(max);
            progress->SetPosition(pos);
        });
    } catch (const DatasetError &e) {
        // The text is only stored here, so that the progress window and the busy cursor are gone
        // before the message box opens.
        hiba = e.message();
    }
    delete progress.data();
    QApplication::restoreOverrideCursor();
    engedelyez(true);
    if (!hiba.isEmpty())
        ShowErrorMessage(QStringLiteral("A statisztika elkészítése nem sikerült, a hiba oka: ") + hiba);
    // Lists the tables that stopped, for example "2., 5." for the numbers 2 and 5.
    if (!m_futas.Megszakadt.isEmpty()) {
        QStringList tablak;
        for (int t : m_futas.Megszakadt)
            tablak << QStringLiteral("%1.").arg(t);
        ShowInformationMessage(QStringLiteral("A következő táblák számítása nem fejeződött be: ")
                               + tablak.join(QStringLiteral(", ")));
    }
    // A disabled action ignores trigger(), so this works only because engedelyez(true) has already
    // run.
    aMegjelenites->trigger();
}

void TfrmOsap1206::Megjelenites()
{
    ShowStatExportDlg(this, UserID());
}

void TfrmOsap1206::JogcimBesorolas()
{
    // The classification dialog needs two variables for its selection; the values are not used
    // afterwards.
    QVariant csoport;
    QVariant tetel;
    ShowBesorolasDlg(this, UserID(), csoport, tetel);
}

void TfrmOsap1206::DolgozoBesorolas()
{
    ShowDolgozoKshDlg(this, UserID());
}

void TfrmOsap1206::Nyomtatas()
{
    PrintBesorolas(this, UserID());
}

TfrmOsap1206 *ShowOsap1206Frm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmOsap1206>(pOwner, nUser, bOneFrm);
}

// Opens the staff register modally with OK hidden and the two statistical columns shown. The
// identifier name is set before AfterConstruction, and the column changes come before
// RefreshMaster.
int ShowDolgozoKshDlg(QObject *pOwner, int nUser)
{
    auto *created = new TfrmDolgozo(pOwner, nUser, 1, FormStyleModal);
    created->SetTableIDName(QStringLiteral("DolgozoID"));
    created->AfterConstruction();
    FormPtr<TfrmDolgozo> form(created);
    // Nothing to choose: OK stays hidden whatever the register's state shows it for.
    QAction *ok = form->actOK;
    ok->setVisible(false);
    // Hiding the action emits changed again, but the nested call finds it invisible and stops
    // there, so the handler does not loop.
    QObject::connect(ok, &QAction::changed, form.get(), [ok] {
        if (ok->isVisible())
            ok->setVisible(false);
    });
    form->actMegsem->setText(QStringLiteral("Bezárás"));
    if (form->btnMegsem)
        form->btnMegsem->setText(QStringLiteral("Bezárás"));
    // A column that the master query does not have is skipped.
    for (const char *nev : {"KshMunkakorSTR", "KshVegzettsegeSTR"})
        if (Field *f = form->quMaster->fieldByName(QString::fromLatin1(nev)))
            f->setVisible(true);
    form->RefreshMaster();
    return form->ShowModal();
}
