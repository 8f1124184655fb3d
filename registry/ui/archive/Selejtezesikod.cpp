/*
 * Maintains the disposal codes with their period in years, months and days, and exports them to a
 * file. The static Description supplies columns and new-row defaults to the base register, while
 * the constructor wires the month menu, the key filter on the period edits and the export action.
 * Scrolling and state changes both lead to vedelem, which locks the edits of rows whose Sajat flag
 * is false. Before a post, the code is checked for duplicates and the month and day for validity.
 * The export passes the chosen file name and filter number to the matching writer.
 */
#include "registry/ui/archive/Selejtezesikod.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/model/archive/SelejtkodService.h"
#include "registry/ui/lists/IktKeys.h"
#include "ui_Selejtezesikod.h"
#include "platform/ui/WaitCursor.h"

#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace selejtezesikod {

const QString Honap = QStringLiteral("honap");
const QString Cim = QStringLiteral("Frissítő script készítése.");

} // namespace selejtezesikod

// Built on the first call and shared by every window of this kind, so nothing specific to a user
// or window may go into it.
const RegisterDescription &TfrmSelejtezesikod::Description()
{
    // Makes a column that is hidden in the list but still carries a label; the period and flag
    // fields are edited through the form instead.
    const auto rejtett = [](const char *name, FieldKind kind, const char *label, bool required = false) {
        return RegisterColumn{.name = name,
                              .kind = kind,
                              .label = QString::fromUtf8(label),
                              .visible = false,
                              .required = required};
    };
    // In Insert_IKTkselejtido's parameter order: the update script writes them so.
    static const RegisterDescription s{
        .name = "frmSelejtezesikod",
        .caption = QStringLiteral("Selejtezési kódok karbantartása"),
        .table = QStringLiteral("IKTkselejtido"),
        .listSql = SelejtkodService::ListSql(),
        .columns = {{.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "kod", .size = 2, .label = QStringLiteral("Kód"), .required = true},
                    {.name = "Megnevezes", .size = 50, .label = QStringLiteral("Megnevezés"), .required = true},
                    rejtett("ev", FieldKind::Integer, "Év múlva:", true),
                    rejtett("honap", FieldKind::Integer, "Hónap", true),
                    rejtett("nap", FieldKind::Integer, "Nap", true),
                    rejtett("Aktiv", FieldKind::Boolean, "Aktív"),
                    rejtett("Sajat", FieldKind::Boolean, "Saját"),
                    rejtett("Visszavonas", FieldKind::Boolean, "visszavonás követően")},
        .sortColumn = 1,
        .newRow = {{"Sajat", true}, {"Aktiv", true}, {"ev", 0}, {"honap", 0}, {"nap", 0}, {"Visszavonas", false}},
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TfrmSelejtezesikod::TfrmSelejtezesikod(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegisterIkt(AOwner, nUser, nType, nFormStyle, Description())
{
    // Creates the edits, so it has to precede the filter installation below. The three edits
    // listed there must match the three tested in eventFilter.
    setupEditArea<Ui::TfrmSelejtezesikod>(*this);
    for (DBEdit *e : {DBE_ev, DBE_month, DBE_nap})
        e->installEventFilter(this);

    // The month menu: twelve radio items, then a separator.
    pmHonapok = new QMenu(this);
    pmHonapok->setObjectName(QStringLiteral("pmHonapok"));
    auto *honapok = new QActionGroup(pmHonapok);
    const QStringList nevek = SelejtkodService::HonapNevek();
    for (int i = 0; i < nevek.size(); ++i) {
        QAction *a = pmHonapok->addAction(nevek[i]);
        a->setCheckable(true);
        // List positions start at 0 but months at 1: the first name, i = 0, stands for month 1 and
        // the twelfth, i = 11, for month 12.
        a->setData(i + 1);
        honapok->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { HonapValasztas(i + 1); });
    }
    pmHonapok->addSeparator();

    ActionList1->addActions({ActHonapok, FileSavefrissitoscrp});
    btnHonapok->setDefaultAction(ActHonapok);
    connect(ActHonapok, &QAction::triggered, this, [this] { ActHonapokExecute(); });
    ActionList1->setOnUpdate(ActHonapok, [this](QAction *) { ActHonapokUpdate(); });

    popupMaster->addAction(FileSavefrissitoscrp);
    connect(FileSavefrissitoscrp, &QAction::triggered, this, [this] { FileSavefrissitoscrpExecute(); });
}

// The order of the filters is a contract: FileSavefrissitoscrpAccept switches on the position
// counted from 1, so XML is 1, CSV 2, XLS 3 and SQL 4. A filter inserted in between shifts the
// numbers there and the preset in FileSavefrissitoscrpExecute.
QString TfrmSelejtezesikod::FrissitoFilter()
{
    return DialogFilters(QStringLiteral("XML Dokumentum (*.xml)|*.xml|CSV pontosvesszővel tagolt (*.csv)|*.csv|"
                                        "Excel file (*.xls)|*.xls|SQL fájl (*.sql)|*.sql"));
}

// Hides the general export and import commands; the update script action, which the constructor
// adds to the list's popup menu, offers its own formats.
void TfrmSelejtezesikod::RegisterCreate()
{
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    FileSaveAsExport->setVisible(false);
    FileImport->setVisible(false);
    pageMaster->setCurrentWidget(TSAdatok);
}

void TfrmSelejtezesikod::FormCreate(QObject *Sender)
{
    TfrmRegisterIkt::FormCreate(Sender);
    vedelem();
}

// Sets the four edits read-only, with the button colour as background, when the current row has
// Sajat = false and is not being inserted. A null Sajat, an empty list or a closed dataset leaves
// them editable. New rows start with Sajat = true, so they remain editable after saving too.
void TfrmSelejtezesikod::vedelem()
{
    const bool beszuras = quMaster->state() == DatasetState::Insert;
    const Field *sajat = quMaster->isActive() ? quMaster->findField(QStringLiteral("Sajat")) : nullptr;
    const bool nemSajat = sajat && !quMaster->isEmpty() && !sajat->isNull() && !sajat->asBoolean();
    const bool zarolt = nemSajat && !beszuras;
    for (DBEdit *e : {DBE_Megnevezes, DBE_ev, DBE_month, DBE_nap}) {
        e->setReadOnly(zarolt);
        QPalette p = e->palette();
        p.setColor(QPalette::Base,
                   zarolt ? QApplication::palette().color(QPalette::Button)
                          : QApplication::palette().color(QPalette::Base));
        e->setPalette(p);
    }
}

void TfrmSelejtezesikod::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterAfterScroll(DataSet);
    // Outside browsing the lock is left to quMasterStateChange, which runs vedelem on every change
    // of state.
    if (DataSet.state() == DatasetState::Browse)
        vedelem();
}

void TfrmSelejtezesikod::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterStateChange(DataSet);
    vedelem();
}

// Runs after the base class's own checks. A duplicate code is refused first, then the month and
// day are judged together; if they fail, the message is shown and Abort stops the save.
void TfrmSelejtezesikod::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterBeforePost(DataSet);
    RefuseDuplicate(*this, quMaster->fieldByName(QStringLiteral("kod")),
                    [this](const QString &kod, const QVariant &id) {
                        return SelejtkodService(quMaster->database()).VanKod(kod, id);
                    });
    const int honap = int(quMaster->fieldByName(selejtezesikod::Honap)->asInteger());
    const int nap = int(quMaster->fieldByName(QStringLiteral("nap"))->asInteger());
    if (!SelejtkodService::HonapNapRendben(honap, nap)) {
        ShowErrorMessage(SelejtkodService::HibasHonapNap);
        Abort();
    }
}

bool TfrmSelejtezesikod::eventFilter(QObject *watched, QEvent *event)
{
    // The period edits take at most two digits; Enter and other characters are swallowed.
    if (event->type() == QEvent::KeyPress && (watched == DBE_ev || watched == DBE_month || watched == DBE_nap)) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (IktSwallowedKey(*k, IktDigitOrControl))
            return true;
        // A typed character is dropped once the edit holds two: with "1" a further 2 gives "12",
        // and a 3 after that is ignored. Backspace is exempt, otherwise a full edit could not be
        // shortened with it.
        if (IktTypedCharacter(*k) && static_cast<DBEdit *>(watched)->text().size() >= 2
            && k->key() != Qt::Key_Backspace)
            return true;
    }
    return TfrmRegisterIkt::eventFilter(watched, event);
}

// The month menu is usable only while the row is edited or inserted and vedelem has not locked the
// month edit.
void TfrmSelejtezesikod::ActHonapokUpdate()
{
    const bool szerkesztes = quMaster->state() == DatasetState::Edit || quMaster->state() == DatasetState::Insert;
    ActHonapok->setEnabled(szerkesztes && !DBE_month->isReadOnly());
}

void TfrmSelejtezesikod::ActHonapokExecute()
{
    // Refreshed here because the enabled state may date from before the last change of row or
    // state.
    ActHonapokUpdate();
    if (!ActHonapok->isEnabled())
        return;
    pmHonapok->popup(btnHonapok->mapToGlobal(QPoint(btnHonapok->width(), 0)));
}

void TfrmSelejtezesikod::HonapValasztas(int honap)
{
    // Tested again because popup() returns at once: the edit may have been saved or cancelled
    // while the menu was open, and the field may only be set in these two states.
    if (quMaster->state() != DatasetState::Edit && quMaster->state() != DatasetState::Insert)
        return;
    quMaster->fieldByName(selejtezesikod::Honap)->setValue(honap);
}

void TfrmSelejtezesikod::FileSavefrissitoscrpExecute()
{
    // Preselects the SQL script, the fourth filter. The dialog gets the variable's address, so
    // afterwards it holds the filter the user chose. An empty file name means nothing is written.
    int index = 4;
    QString fileName = ChooseSaveFile(this, selejtezesikod::Cim, FrissitoFilter(), &index);
    if (!fileName.isEmpty())
        FileSavefrissitoscrpAccept(fileName, index);
}

// Writes the current dataset in the format of the filter number, which follows the order in
// FrissitoFilter. CSV and XLS share one writer and differ only in the extension passed; any other
// number writes nothing.
void TfrmSelejtezesikod::FileSavefrissitoscrpAccept(const QString &fileName, int filterIndex)
{
    WaitCursor homokora;
    switch (filterIndex) {
    case 1: ShowSaveXMLDlg(this, UserID(), quMaster, fileName, true, QStringLiteral("xml"), false); break;
    case 2: ShowSaveXLSDlg(this, UserID(), quMaster, fileName, true, QStringLiteral("csv"), false); break;
    case 3: ShowSaveXLSDlg(this, UserID(), quMaster, fileName, true, QStringLiteral("xls"), false); break;
    // A failure in writing the script arrives as an exception and is turned into a message here,
    // so it does not escape into the event loop.
    case 4: try { SelejtkodService::FrissitoScript(*quMaster, fileName);
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
        break;
    default: break;
    }
}

TfrmSelejtezesikod *ShowSelejtezesikodFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSelejtezesikod>(pOwner, nUser, bOneFrm);
}
