/*
 * Runs the group generation of payment items for one month from a modal dialog. The choosers
 * depend on each other downwards: the module decides the kinds and the kind decides the titles.
 * ComboFeltolt fills a box without signals, so OpenEllatas has to call OpenJogcim itself. Month,
 * kind, title and module together form the condition of both the count and the run. A run passes
 * the question, the deduction check, the event table and the routine, then ends in the log window
 * or a message.
 */
#include "welfare/ui/payments/Generalas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "common/ui/base/Wait.h"
#include "common/ui/controls/YMDate.h"
#include "welfare/ui/payments/GeneralasCombo.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/payments/LevonasEllenorzes.h"
#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "ui_Generalas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>


TfrmGeneralas::TfrmGeneralas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmGeneralas::setupUi(this);
    SetTag(12014);
    setFixedHeight(210);
    setMinimumWidth(520);
    YMDate1->SetCanFirstDay(true);

    sbtnJogcim->setDefaultAction(aJogcim);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(mEllatasSzama);

    // Without rows no window appears and false lets btnOkClick go on; with rows true stops the
    // run, however the user closes the window.
    LevonasEllenorzes = [](QObject *owner, const QDate &honap, int ellForma) {
        FormPtr<TfLevonasEllenorzes> f(CreateForm<TfLevonasEllenorzes>(owner, 0, honap, ellForma));
        if (f->isEmpty())
            return false;
        f->ShowModal();
        return true;
    };

    // Qt emits activated only for the user's own choice, so an index set in code does not arrive
    // here; SetModul repeats these two steps for that reason.
    connect(DLModul, &QComboBox::activated, this, [this] {
        OpenEllatas();
        RefreshCount();
    });
    connect(dbluEllatas, &QComboBox::currentIndexChanged, this, [this] {
        OpenJogcim();
        RefreshCount();
    });
    connect(dbluJogcim, &QComboBox::currentIndexChanged, this, [this] { RefreshCount(); });
    connect(YMDate1, &TYMDate::changed, this, [this] { RefreshCount(); });
    connect(mEllatasSzama, &QAction::toggled, this, [this] { RefreshCount(); });
    connect(aJogcim, &QAction::triggered, this, [this] { JogcimValasztas(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        SetModalResult(2);
        Close();
    });
}

void TfrmGeneralas::FormCreate(QObject *Sender)
{
    // Raised before the boxes and the date are set, so that their signals do not each start a
    // count; a single count follows at the end.
    m_bFeltolt = true;
    TfrmDBBase::FormCreate(Sender);
    m_nProgramTipus = DataModule1 ? DataModule1->GetDBAppType() : 14;
    const QList<Generalas::Modul> modulok = Generalas::Modulok(m_nProgramTipus);
    for (const Generalas::Modul &m : modulok)
        DLModul->addItem(m.NEV, m.ID);
    DLModul->setCurrentIndex(0);
    LModul->setVisible(modulok.size() > 1);
    DLModul->setVisible(modulok.size() > 1);
    YMDate1->SetCurrentDate(QDate::currentDate());
    OpenEllatas();
    if (SettingsKey *ri = RegIniFile()) {
        // The kind goes first because its change signal refills the titles and selects the first
        // one. With kind 3 and title 7 stored, choosing 3 loads its titles, and only then can 7 be
        // found.
        SetEllFormaID(ri->readInteger(GetRegSectionName(), QStringLiteral("dbluEllatas"), 0));
        SetJogcimID(ri->readInteger(GetRegSectionName(), QStringLiteral("dbluJogcim"), 0));
    }
    m_bFeltolt = false;
    RefreshCount();
}

void TfrmGeneralas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    // Just the two check boxes are read here; the kind and title need filled lists, so FormCreate
    // reads them after loading those.
    if (bRead) {
        mEllatasSzama->setChecked(riName.readBool(section, mEllatasSzama->objectName(), false));
        cbShowInfo->setChecked(riName.readBool(section, cbShowInfo->objectName(), true));
        return;
    }
    riName.writeInteger(section, QStringLiteral("dbluEllatas"), EllFormaID());
    riName.writeInteger(section, QStringLiteral("dbluJogcim"), JogcimID());
    riName.writeBool(section, mEllatasSzama->objectName(), mEllatasSzama->isChecked());
    riName.writeBool(section, cbShowInfo->objectName(), cbShowInfo->isChecked());
}

int TfrmGeneralas::Modul() const
{
    return DLModul->count() > 0 ? DLModul->currentData().toInt() : m_nProgramTipus;
}

int TfrmGeneralas::EllFormaID() const
{
    return Generalas::ComboErtek(dbluEllatas);
}

int TfrmGeneralas::JogcimID() const
{
    return Generalas::ComboErtek(dbluJogcim);
}

void TfrmGeneralas::SetEllFormaID(int id)
{
    Generalas::ComboValaszt(dbluEllatas, id);
}

void TfrmGeneralas::SetJogcimID(int id)
{
    Generalas::ComboValaszt(dbluJogcim, id);
}

void TfrmGeneralas::SetModul(int id)
{
    Generalas::ComboValaszt(DLModul, id);
    OpenEllatas();
    RefreshCount();
}

void TfrmGeneralas::OpenEllatas()
{
    // The earlier value is put back rather than false: FormCreate calls this with the flag already
    // raised and still has the kind and title to restore.
    const bool feltolt = m_bFeltolt;
    m_bFeltolt = true;
    Generalas::ComboFeltolt(dbluEllatas, Generalas::Ellatasok(DataModule1->adbOmnira(), Modul()));
    OpenJogcim();
    m_bFeltolt = feltolt;
}

// The titles of the chosen kind, "<Minden tétel>" chosen.
void TfrmGeneralas::OpenJogcim()
{
    const int ellForma = EllFormaID();
    Generalas::ComboFeltolt(dbluJogcim, ellForma > 0 ? Generalas::Jogcimek(DataModule1->adbOmnira(), ellForma)
                                              : QList<Generalas::Elem>{{0, Generalas::MindenTetel()}});
    aJogcim->setEnabled(ellForma > 0);
}

void TfrmGeneralas::JogcimValasztas()
{
    QVariant ellForma = EllFormaID();
    QVariant jogcim = JogcimID();
    const bool ok = ShowJogcim2Dlg(this, UserID(), ellForma, jogcim) == IDOK;
    // The refill below selects the first row, so the key is kept beforehand. If title 7 was chosen
    // and the dialog is cancelled, 7 is kept, the refill moves to row 0 and SetJogcimID finds 7
    // again, or takes row 0 if that title is gone.
    const int valasztott = ok ? jogcim.toInt() : JogcimID();
    OpenJogcim();
    SetJogcimID(valasztott);
}

void TfrmGeneralas::RefreshCount()
{
    // Visibility is set before the early return so that unchecking the option hides the label; the
    // query runs only while the option is checked.
    stEllatasok->setVisible(mEllatasSzama->isChecked());
    if (m_bFeltolt || !mEllatasSzama->isChecked())
        return;
    const int n = Generalas::EllatasokSzama(DataModule1->adbOmnira(),
                                            {YMDate1->FirstDayDate(), EllFormaID(), JogcimID(), Modul()});
    stEllatasok->setText(QStringLiteral("Ellátások száma: %1").arg(n));
}

void TfrmGeneralas::btnOkClick()
{
    if (ShowConfirmationMessage(QStringLiteral("Az újra számolás választásával a ki nem fizetett ellátások összegei "
                                               "törlődnek!\rFolytatja?"))
        != IDYES)
        return;
    btnOk->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Every way out gives the button and the cursor back.
    const auto vissza = qScopeGuard([this] {
        StopWaiting();
        QApplication::restoreOverrideCursor();
        btnOk->setEnabled(true);
    });
    // Taken once, so the check and the run use the same month and kind.
    const Generalas::Feltetel f{YMDate1->FirstDayDate(), EllFormaID(), JogcimID(), Modul()};
    if (LevonasEllenorzes && LevonasEllenorzes(this, f.Honap, f.EllFormaID))
        return;
    QSqlDatabase db = DataModule1->adbOmnira();
    RoutineResult r;
    try {
        CreateEventTable(db);
        ShowWaitFrm(this, QStringLiteral("Összegek csoportos felvitele..."));
        r = Generalas::Futtatas(db, UserID(), f);
    } catch (const DatasetError &e) {
        // A thrown error joins the returned ones in a single result; code 0 is replaced so that a
        // failure does not carry a zero code.
        r.code = e.code() != 0 ? e.code() : DbError::Other;
        r.message = e.message();
    }
    // Takes the wait window down before a message or the log opens; the guard repeats the call for
    // exits that do not reach this line.
    StopWaiting();
    if (!r.ok()) {
        DropEventTable(db);
        // The engine's words go to the log, the user reads the program's.
        ReportDatabaseError(QStringLiteral("%1 (%2)").arg(r.message).arg(r.code), false);
        ShowErrorMessage(Generalas::HibaUzenet(r));
        return;
    }
    if (cbShowInfo->isChecked()) {
        ShowEventViewDlg(this, UserID(), QStringLiteral("Az utalás eredménye"));
    } else {
        // The event table is dropped here and after a failure, but not on the branch that opens
        // the log.
        DropEventTable(db);
        ShowInformationMessage(QStringLiteral("Az összegek csoportos felvitele megtörtént."));
    }
}

int ShowGeneralasDlg(QObject *pOwner, int nUser)
{
    FormPtr<TfrmGeneralas> form(CreateForm<TfrmGeneralas>(pOwner, nUser, 0, FormStyleModal));
    return form->ShowModal();
}
