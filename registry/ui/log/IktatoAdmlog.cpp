/*
 * Lists the audit log in the base list window, marks certain rows, saves the shown columns to a
 * file and writes audit lines of its own. The constructor declares the statement, the fields and
 * the cell drawing; FormCreate then sets the order and the rights and reads the list. A delete
 * passes through two steps that share m_deleted: the text is built while the row still exists and
 * logged once it is gone. Saving goes through a separate in-memory copy, so the exporter does not
 * work on the live list.
 */
#include "registry/ui/log/IktatoAdmlog.h"
#include "common/ui/lists/ListWindowSupport.h"

#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListPane.h"
#include "registry/model/base/IktAdmlogService.h"
#include "registry/ui/lists/IktListExport.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_IktatoAdmlog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTabWidget>
#include <QToolTip>

namespace {

// Compared with EventTypeID in IsRowUnderlined; the two values below are the types under which
// this window writes its own audit lines.
constexpr int AlahuzottEsemeny = 12;
constexpr int TorlesEsemeny = 4;
constexpr int AblakEsemeny = 13;

} // namespace

TfrmIktatoAdmlog::TfrmIktatoAdmlog(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    SetTag(Jog);
    setWindowTitle(QStringLiteral("Eseménynapló karbantartása"));
    setMinimumSize(600, 352);
    quMaster->setSql(IktAdmlog::listSql());
    quMaster->setUpdateTable(QStringLiteral("AdmLog"), {QStringLiteral("LogID")});
    // The hidden fields here all carry tag -1, which SaveEsemenynaplo uses to leave them out. A
    // new hidden field needs the tag too, or it appears in the exported file. The aliases in the
    // origins must agree with those in listSql.
    quMaster->addField(QStringLiteral("LogID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("A.LogID"))
        .setVisible(false)
        .setTag(-1);
    quMaster->addField(QStringLiteral("UserID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Felhasználó"))
        .setOrigin(QStringLiteral("A.UserID"))
        .setVisible(false)
        .setTag(-1);
    quMaster->addField(QStringLiteral("TeljesNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Felhasználó"))
        .setOrigin(QStringLiteral("U.TeljesNev"));
    quMaster->addField(QStringLiteral("EventDate"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Dátum"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn:ss"))
        .setOrigin(QStringLiteral("A.EventDate"));
    // Hidden, but it has to stay in the list: the underlining and the audit text of a delete both
    // read it.
    quMaster->addField(QStringLiteral("EventTypeID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("EID"))
        .setOrigin(QStringLiteral("A.EventTypeID"))
        .setVisible(false)
        .setTag(-1);
    quMaster->addField(QStringLiteral("EventTypeName"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Esemény"))
        .setOrigin(QStringLiteral("T.EventTypeName"));
    quMaster->addField(QStringLiteral("EventStr"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Leírás"))
        .setOrigin(QStringLiteral("A.EventStr"));
    quMaster->addField(QStringLiteral("PrgName"), FieldKind::String, 100)
        .setOrigin(QStringLiteral("M.PrgName"))
        .setVisible(false)
        .setTag(-1);
    SetMasterColumnWidth(QStringLiteral("TeljesNev"), 112);
    SetMasterColumnWidth(QStringLiteral("EventDate"), 135);
    SetMasterColumnWidth(QStringLiteral("EventTypeName"), 113);
    SetMasterColumnWidth(QStringLiteral("EventStr"), 255);
    // Only the current row: the list's key.
    quMasterDelete->setSql(IktAdmlog::deleteSql());

    // The Designer form is laid out on a page of its own, not on the window, and becomes a tab of
    // the base window's page control.
    auto *page = new QWidget(pageMaster);
    Ui::TfrmIktatoAdmlog::setupUi(page);
    pageMaster->addTab(page, QStringLiteral("Leírás"));
    plMasterClient->setVisible(true);
    DBMemo1->setDataSource(dsMaster);
    DBMemo1->setDataField(QStringLiteral("EventStr"));
    // setupUi has created the action for the page; from here the window owns it.
    FileSaveTabla->setParent(this);
    FileSaveTabla->setStatusTip(QStringLiteral("Tábla mentés"));
    ActionList1->addAction(FileSaveTabla);
    // A QAction answers its shortcut only through a widget it has been added to, so it goes to the
    // window as well as to the list of actions.
    addAction(FileSaveTabla);
    FileSaveMasterAs->setToolTip(QStringLiteral("Esemény napló mentése"));
    connect(FileSaveTabla, &QAction::triggered, this, [this] { FileSaveTablaExecute(); });
    if (popupMaster)
        popupMaster->addAction(FileSaveTabla);

    // The list's cells as every list draws them; rows of event type 12 underlined.
    dbgMaster->setItemDelegate(
        new SorOpcioRacsDelegate(dbgMaster, this, true, [this](const Dataset *, int row, QStyleOptionViewItem &opt) {
            if (IsRowUnderlined(row))
                opt.font.setUnderline(true);
        }));
    // In a scroll area the tool-tip events arrive at the viewport, so the filter is installed
    // there and not on the grid.
    dbgMaster->viewport()->installEventFilter(this);
}

void TfrmIktatoAdmlog::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Descending by the second shown column, EventDate. The order and the rights are set before
    // RefreshMaster, so the first read already follows them.
    SetMasterSort(-2);
    SetColumnsAutoSort(true);
    SetCanDelete(true);
    SetCanInsert(false);
    SetCanModify(false);
    SetsaveMasterTablename(QStringLiteral("Esemenynaplo"));
    RefreshMaster();
    if (DataModule1)
        DataModule1->SaveLog(UserID(), AblakEsemeny, QStringLiteral("A %1 programba belépett.").arg(windowTitle()));
}

QString TfrmIktatoAdmlog::SaveFilters()
{
    return IktExportDialogFilters();
}

// Returns true only when the file has been written. An entry that maps to no export kind ends the
// call before the list is touched.
bool TfrmIktatoAdmlog::SaveEsemenynaplo(const QString &fileName, int filterIndex)
{
    const IktExportKind kind = IktExportKindOfFilter(filterIndex);
    if (kind == IktExportKind::None)
        return false;
    // The exports leave out the hidden fields (tag -1): they write a copy of the list without them.
    Dataset copy;
    copy.setObjectName(QStringLiteral("Esemenynaplo"));
    // Keeps the source fields that were copied, so that the row loop fills exactly the fields
    // declared in the copy.
    QList<const Field *> fields;
    for (const Field *f : quMaster->fields())
        if (f->tag() != -1 && f->isDataField()) {
            copy.addField(f->fieldName(), f->kind(), f->size())
                .setDisplayLabel(f->displayLabel())
                .setDisplayFormat(f->displayFormat());
            fields << f;
        }
    copy.createDataSet();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The loop moves the list's own cursor. The row is remembered and the controls are
        // disabled so that the grid does not follow each step; both ways out must restore the row,
        // the controls and the mouse cursor.
        const int row = quMaster->recNo();
        quMaster->disableControls();
        try {
            for (quMaster->first(); !quMaster->eof(); quMaster->next()) {
                copy.append();
                for (const Field *f : fields)
                    copy.fieldByName(f->fieldName())->setValue(f->value());
                copy.post();
            }
        } catch (const DatasetError &e) {
            // The list and the cursor are restored before the error is handled, so a message
            // appears over a working window.
            quMaster->moveTo(row);
            quMaster->enableControls();
            QApplication::restoreOverrideCursor();
            HandleDatabaseErrors(e.code(), e.message());
            return false;
        }
        quMaster->moveTo(row);
        quMaster->enableControls();
        QApplication::restoreOverrideCursor();
    }
    // After the loop the copy stands on its last row; the export starts from the first.
    copy.first();
    // A save that fails writes no audit line.
    if (!SaveIktDataset(this, UserID(), copy, fileName, kind, saveMasterTablename(), 0, {}, IktFieldChoice::AllFields))
        return false;
    if (DataModule1)
        DataModule1->SaveLog(UserID(), AblakEsemeny,
                             QStringLiteral("A %1 fájlba mentett az eseményeket.").arg(fileName));
    return true;
}

void TfrmIktatoAdmlog::FileSaveTablaExecute()
{
    // The chooser receives the address of the index and can change it to the chosen entry; 1 is
    // the preset. An empty file name means that nothing is saved. When SaveFileChooser is set, it
    // takes the place of the built-in dialog.
    int index = 1;
    const QString title = FileSaveTabla->toolTip();
    const QString file = SaveFileChooser ? SaveFileChooser(this, title, SaveFilters(), &index)
                                         : ChooseIktExportFile(this, title, QString(), &index);
    if (!file.isEmpty())
        SaveEsemenynaplo(file, index);
}

// Reads the given row with valueAt and leaves the cursor alone, which the delegate needs while
// painting. A null event type converts to 0 and is not underlined.
bool TfrmIktatoAdmlog::IsRowUnderlined(int row) const
{
    if (!quMaster->isActive())
        return false;
    const Field *f = quMaster->findField(QStringLiteral("EventTypeID"));
    return f && f->valueAt(row).toInt() == AlahuzottEsemeny;
}

// The values have to be read here, because the row is gone by the time MasterAfterDelete runs.
// Clearing first means that an empty list leaves no text from an earlier delete.
void TfrmIktatoAdmlog::quMasterBeforeDelete(Dataset &ds)
{
    m_deleted.clear();
    if (ds.isActive() && !ds.isEmpty()) {
        const QDateTime when = ds.fieldByName(QStringLiteral("EventDate"))->asDateTime();
        // The four values go into a single arg call, which replaces all places in one pass; with
        // chained calls a "%2" inside the event name or text would be taken for a place to fill.
        m_deleted = QStringLiteral("Eseménynapló sor törölve: %1, %2 (%3), %4")
                        .arg(when.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")),
                             ds.fieldByName(QStringLiteral("EventTypeName"))->value().toString(),
                             ds.fieldByName(QStringLiteral("EventTypeID"))->value().toString(),
                             ds.fieldByName(QStringLiteral("EventStr"))->value().toString());
    }
    TfrmBaseZimra::quMasterBeforeDelete(ds);
}

void TfrmIktatoAdmlog::MasterAfterDelete()
{
    if (DataModule1 && !m_deleted.isEmpty())
        DataModule1->SaveLog(UserID(), TorlesEsemeny, m_deleted);
    // Cleared after use, so one delete is logged once.
    m_deleted.clear();
}

// Answers tool-tip requests over the cells itself and returns true, so that no other hint is
// shown; over an empty area it hides the last one. Other events go on to the base class.
bool TfrmIktatoAdmlog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && dbgMaster && watched == dbgMaster->viewport()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = dbgMaster->indexAt(help->pos());
        if (!index.isValid()) {
            QToolTip::hideText();
            return true;
        }
        const Field *f = dbgMaster->columnField(index.column());
        const QString text = index.data(Qt::DisplayRole).toString();
        // The hint is rich text, so label and content are escaped; otherwise a "<" in an event
        // text would be read as the start of a tag.
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<b>%1</b><br/>%2")
                               .arg((f ? f->displayLabel() : QString()).toHtmlEscaped(), text.toHtmlEscaped()),
                           dbgMaster->viewport());
        return true;
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

TfrmIktatoAdmlog *ShowIktatoAdmlogFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmIktatoAdmlog>(pOwner, nUser, bOneFrm);
}
