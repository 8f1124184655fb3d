/*
 * Lets the user pair the columns of an XLS, CSV, DBF or LST file with the fields of a dataset,
 * then imports the rows over those pairs. FormCreate lists the data fields, and readSource then
 * lists the file's columns and fills the previews. Joining two items creates a link in chlbField
 * and disables both; ActokExecute starts from a fresh reader, and runImport gives the ticked links
 * to TImportRunner. An LST text is first cut into the table quLst by the positions in LstFields,
 * and both preview and import read that table. The state of the pairing lives in the data roles
 * and check marks of the list items.
 */
#include "common/ui/output/Import.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Progress.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/base/Wait.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/CsvReader.h"
#include "platform/files/DbfReader.h"
#include "platform/files/LstReader.h"
#include "ui_Import.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Item data of the three lists.
enum Role {
    rName = Qt::UserRole, // data field: FieldName; source: exportFieldName; link: FieldName
    rRequired, // data field: Required; source: excelcol; link: FieldDisplayName
    rUnderline, // both lists
    rExcelvan, // source: excelvan; link: exportFieldName
    rLinkCol, // link: excelcol
    rDisplay, // data field: FieldDisplayName
};

// Limits the preview alone; the import reads on to the end of the source.
constexpr int kPreviewRows = 1000;
// From this many rows on, runImport() opens a progress window beside the gauge.
constexpr qint64 kProgressWindowRows = 500;

// False for a null item, so callers can pass currentItem() untested.
bool enabled(const QListWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsEnabled);
}

void setItemEnabled(QListWidgetItem *item, bool on)
{
    item->setFlags(on ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

} // namespace

// The kind is stored in upper case, because the comparisons in the other methods are exact: "xls"
// and "XLS" must choose the same branch.
TfrmImportExcel::TfrmImportExcel(QObject *pOwner, int nUser, Dataset *pDataset, const QString &szFileName, bool bMaster,
                                 const QString &szFileKind)
    : TfrmBase(pOwner, nUser, 1),
      m_dataset(pDataset),
      m_fileName(szFileName),
      m_kind(szFileKind.toUpper()),
      m_master(bMaster)
{
    createDesign();
    // The limit of waiting lines follows what the memo can show. A memo without a limit reports 0,
    // hence the lower bound of 1.
    m_log.setPendingLimit(std::max(1, memofolymat->maximumBlockCount()));
}

TfrmImportExcel::~TfrmImportExcel() = default;

void TfrmImportExcel::createDesign()
{
    Ui::TfrmImportExcel::setupUi(this);

    // The tool bar's buttons carry the window's actions; their short cuts work in the window.
    const std::pair<QToolButton *, QAction *> barButtons[] = {{sbActok, Actok},
                                                              {sbActosszekapcsol, Actosszekapcsol},
                                                              {sbActdelete, Actdelete},
                                                              {sbActallselect, Actallselect},
                                                              {sbActalldselect, Actalldselect},
                                                              {sbFileSaveAslog, FileSaveAslog},
                                                              {sbActLStFilereload, ActLStFilereload},
                                                              {sbActSugo, ActSugo},
                                                              {sbActmegse, Actmegse}};
    for (const auto &[button, action] : barButtons) {
        addAction(action);
        button->setDefaultAction(action);
    }

    connect(Actok, &QAction::triggered, this, [this] { ActokExecute(); });
    connect(Actmegse, &QAction::triggered, this, [this] { isDialog() ? SetModalResult(IDCANCEL) : Close(); });
    connect(Actosszekapcsol, &QAction::triggered, this, [this] { ActosszekapcsolExecute(); });
    connect(Actdelete, &QAction::triggered, this, [this] { ActdeleteExecute(); });
    connect(Actallselect, &QAction::triggered, this, [this] { AllSelect(true); });
    connect(Actalldselect, &QAction::triggered, this, [this] { AllSelect(false); });
    connect(FileSaveAslog, &QAction::triggered, this, [this] { FileSaveAslogExecute(); });
    connect(ActLStFilereload, &QAction::triggered, this, [this] { Lstfilefeldolgozasa(); });

    // itemClicked comes from the mouse alone; eventFilter() calls the same handlers for the
    // keyboard.
    for (QListWidget *list : {ListBox_datmezo, ListBox_excelmezo, chlbField})
        list->installEventFilter(this);
    connect(ListBox_datmezo, &QListWidget::itemClicked, this, [this] { DatmezoClicked(); });
    connect(ListBox_excelmezo, &QListWidget::itemClicked, this, [this] { ExcelmezoClicked(); });
    connect(chlbField, &QListWidget::itemClicked, this, [this] { LinkClicked(); });
    connect(ListBox_datmezo, &QListWidget::itemSelectionChanged, this, [this] { UpdateLinkAction(); });
    connect(ListBox_excelmezo, &QListWidget::itemSelectionChanged, this, [this] { UpdateLinkAction(); });

    RichEdit_lst->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar1);
        StatusBar1->addWidget(StatusPanel[i]);
    }
    StatusPanel[0]->setText(QStringLiteral("Pozició:"));
    StatusPanel[1]->setText(QStringLiteral("Sor:oszlop"));

    chlbLSTField->installEventFilter(this);
    connect(chlbLSTField, &QListWidget::itemClicked, this, [this] { hideLstEditors(); });
    // Copies the tick into LstFields and underlines a ticked item. setFont() raises itemChanged
    // again, and the comparison of the underline ends that second round.
    connect(chlbLSTField, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int row = chlbLSTField->row(item);
        if (row >= 0 && row < LstFields.size()) {
            LstFields[row].Checked = item->checkState() == Qt::Checked;
            QFont f = item->font();
            if (f.underline() != LstFields[row].Checked) {
                f.setUnderline(LstFields[row].Checked);
                item->setFont(f);
            }
        }
    });
    // The four editors are children of the list's viewport, so the rectangle of an item can be
    // used for their position without conversion.
    for (QLineEdit **e : {&edLabel, &edLine, &edStart, &edLength}) {
        *e = new QLineEdit(chlbLSTField->viewport());
        (*e)->hide();
        (*e)->installEventFilter(this);
    }
    edLabel->setObjectName(QStringLiteral("edLabel"));
    edLine->setObjectName(QStringLiteral("edLine"));
    edStart->setObjectName(QStringLiteral("edStart"));
    edLength->setObjectName(QStringLiteral("edLength"));

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

// The data fields have to be listed before readSource(), which compares the file's column names
// with them and, for DBF, links the equal ones at once.
void TfrmImportExcel::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    OpenRegIniFile(true);
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."), QStringLiteral("MS Sans Serif"));
    try {
        Waiting(QStringLiteral("Adatmezők beolvasása  ...."));
        if (m_dataset) {
            for (Field *f : m_dataset->fields()) {
                // Flag 16 keeps a field out of the import list, so it can't be linked.
                if (FindFieldtag(f, 16, false))
                    continue;
                auto *item = new QListWidgetItem(f->displayLabel());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setData(rName, f->fieldName());
                item->setData(rDisplay, f->displayLabel());
                // A field counts as required when the dataset says so or its Tag carries flag 8;
                // drawItem() shows it in red and runImport() insists on it.
                item->setData(rRequired, f->isRequired() || FindFieldtag(f, 8, false));
                ListBox_datmezo->addItem(item);
                drawItem(item);
            }
        }
        readSource();
    } catch (const std::exception &e) {
        // The wait window goes first, so that it doesn't stand beside the error box.
        StopWaiting();
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    PageControl1->setCurrentWidget(tsBeallitasok);
    PageChanged();
    StopWaiting();
}

// Just the LST import has field positions to keep. They are written before the base class's
// FormDestroy, and skipped when there is no settings file.
void TfrmImportExcel::FormDestroy(QObject *Sender)
{
    if (m_kind == QLatin1String("LST") && RegIniFile())
        WriteLstFieldSettings(*RegIniFile(), GetRegSectionName(), LstFields);
    TfrmBase::FormDestroy(Sender);
}

void TfrmImportExcel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBase::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    const QColor color = colorFromTColor(
        riName.readInteger(ProgramSettingsSection, QStringLiteral("MasterGridColor"), 14745342));
    for (QTableView *g : {DBGridExcel, DBGridCsv, DBGridLst}) {
        QPalette p = g->palette();
        p.setColor(QPalette::Base, color);
        g->setPalette(p);
    }
}

// Each call builds a new reader, so the import doesn't depend on where the preview stopped. On
// failure the result is null and error holds the reason. The LST reader works on quLst instead of
// the file, so that table has to be filled beforehand.
std::unique_ptr<TableReader> TfrmImportExcel::openSource(QString *error)
{
    if (m_kind == QLatin1String("XLS"))
        return openSpreadsheetReader(m_fileName, error);
    if (m_kind == QLatin1String("CSV")) {
        auto r = std::make_unique<CsvReader>(';');
        if (r->open(m_fileName))
            return r;
        *error = r->errorString();
        return nullptr;
    }
    if (m_kind == QLatin1String("DBF")) {
        auto r = std::make_unique<DbfReader>();
        if (r->open(m_fileName))
            return r;
        *error = r->errorString();
        return nullptr;
    }
    if (m_kind == QLatin1String("LST"))
        return std::make_unique<TLstTableReader>(quLst);
    *error = QStringLiteral("Ismeretlen fájltípus: %1").arg(m_kind);
    return nullptr;
}

// The column number, counted from 0, is kept under rRequired; a link copies it to rLinkCol, and
// runImport() passes it on as excelcol.
void TfrmImportExcel::addSourceItem(const QString &name, int col, bool excelvan, bool enabledItem)
{
    auto *item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(rName, name);
    item->setData(rRequired, col);
    item->setData(rExcelvan, excelvan);
    setItemEnabled(item, enabledItem);
    // The item must be in its list before drawItem(), which decides by the owning list what to
    // draw.
    ListBox_excelmezo->addItem(item);
    drawItem(item);
}

void TfrmImportExcel::fillPreview(QTableView *grid, TableReader &reader)
{
    auto *model = new QStandardItemModel(grid);
    model->setHorizontalHeaderLabels(reader.columnNames());
    QVariantList row;
    for (int r = 0; r < kPreviewRows && reader.next(row); ++r) {
        QList<QStandardItem *> items;
        for (const QVariant &v : std::as_const(row))
            items << new QStandardItem(tableValueText(v));
        model->appendRow(items);
    }
    // Puts the reader back to its start after the preview has used up to 1000 rows.
    reader.rewind();
    // A view does not own its model, so the old one is disposed of here; deleteLater() keeps it
    // alive until the new one is set.
    if (QAbstractItemModel *old = grid->model())
        old->deleteLater();
    grid->setModel(model);
}

// Opens the source, lists its columns and shows the pages that belong to its kind. For LST the
// table is built first, because the reader opened afterwards takes its columns from it.
void TfrmImportExcel::readSource()
{
    static const QHash<QString, QString> steps = {
        {QStringLiteral("XLS"), QStringLiteral("Excel mezők beolvasása  ....")},
        {QStringLiteral("CSV"), QStringLiteral("CSV file mezőinek beolvasása  ....")},
        {QStringLiteral("LST"), QStringLiteral("LST file feldolgozása  ....")},
        {QStringLiteral("DBF"), QStringLiteral("DBF file feldolgozása  ....")},
    };
    Waiting(steps.value(m_kind));
    // All source pages are hidden first, and the matching ones come back after the source has been
    // opened.
    for (QWidget *w : {tsExcel, tsCsv, tsLst, tsLstMezok, tsLstAdatok, tsDbase})
        PageControl1->setTabVisible(PageControl1->indexOf(w), false);

    if (m_kind == QLatin1String("LST")) {
        QStringList lines;
        QString error;
        CreateLstTable(quLst);
        // The defaults come first and the saved settings are read over them; the items are built
        // last, from the result.
        LstFields = DefaultLstFields(quLst);
        if (RegIniFile())
            ReadLstFieldSettings(*RegIniFile(), GetRegSectionName(), LstFields, quLst);
        refreshLstItems();
        // After a failed read the memo stays empty and the processing below still runs, giving the
        // LST preview its header.
        if (!readLstFile(m_fileName, lines, &error)) {
            StopWaiting();
            ShowErrorMessage(QStringLiteral("A fájl nem olvasható: %1\n%2").arg(m_fileName, error));
        } else {
            RichEdit_lst->setPlainText(lines.join(QLatin1Char('\n')));
        }
        Lstfilefeldolgozasa();
    }

    QString error;
    std::unique_ptr<TableReader> reader = openSource(&error);
    if (!reader) {
        StopWaiting();
        ShowErrorMessage(QStringLiteral("A fájl nem olvasható: %1\n%2").arg(m_fileName, error));
        return;
    }
    const QStringList columns = reader->columnNames();
    for (int col = 0; col < columns.size(); ++col) {
        const QString &name = columns.at(col);
        bool excelvan = true;
        bool enabledItem = true;
        if (m_kind == QLatin1String("XLS") || m_kind == QLatin1String("CSV")) {
            excelvan = false;
            // For XLS and CSV the column name is compared with the display labels. A column
            // without a match is struck out but stays enabled, so it can be linked by hand.
            for (int i = 0; i < ListBox_datmezo->count(); ++i)
                excelvan = excelvan || ListBox_datmezo->item(i)->text().compare(name, Qt::CaseInsensitive) == 0;
        } else if (m_kind == QLatin1String("DBF")) {
            // For DBF the comparison goes by FieldName, and a column without a match is disabled,
            // so it can't be linked.
            excelvan = Searchfield(name) >= 0;
            enabledItem = excelvan;
        }
        addSourceItem(name, col, excelvan, enabledItem);
    }

    if (m_kind == QLatin1String("XLS")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsExcel), true);
        fillPreview(DBGridExcel, *reader);
    } else if (m_kind == QLatin1String("CSV")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsCsv), true);
        fillPreview(DBGridCsv, *reader);
    } else if (m_kind == QLatin1String("LST")) {
        for (QWidget *w : {tsLst, tsLstMezok, tsLstAdatok})
            PageControl1->setTabVisible(PageControl1->indexOf(w), true);
    } else if (m_kind == QLatin1String("DBF")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsDbase), true);
        fillPreview(DBGridDbase, *reader);
        // Columns named like a data field are linked at once.
        for (int i = 0; i < ListBox_excelmezo->count(); ++i) {
            QListWidgetItem *source = ListBox_excelmezo->item(i);
            const int f = Searchfield(source->data(rName).toString());
            if (f < 0)
                continue;
            QListWidgetItem *fieldItem = ListBox_datmezo->item(f);
            // ActosszekapcsolExecute() works on the current items, so both have to be made current
            // first. When a second column matches a field already linked, that field is disabled,
            // the action goes off and no second link arises.
            ListBox_excelmezo->setCurrentItem(source);
            ListBox_datmezo->setCurrentItem(fieldItem);
            source->setCheckState(Qt::Checked);
            fieldItem->setCheckState(Qt::Checked);
            UpdateLinkAction();
            if (Actosszekapcsol->isEnabled())
                ActosszekapcsolExecute();
        }
    }
}

// Returns the row in ListBox_datmezo of the field with this FieldName, regardless of case, or -1.
// With several matches the last one counts.
int TfrmImportExcel::Searchfield(const QString &name) const
{
    int found = -1;
    const QString upper = name.toUpper();
    for (int i = 0; i < ListBox_datmezo->count(); ++i)
        if (ListBox_datmezo->item(i)->data(rName).toString().toUpper() == upper)
            found = i;
    return found;
}

// Shows the item's state in its font: underlined while linked, struck out for a source column
// without a matching data field, red for a required data field. Call it again after changing one
// of these roles.
void TfrmImportExcel::drawItem(QListWidgetItem *item)
{
    QFont f = item->font();
    f.setUnderline(item->data(rUnderline).toBool());
    if (item->listWidget() == ListBox_excelmezo)
        f.setStrikeOut(!item->data(rExcelvan).toBool());
    item->setFont(f);
    if (item->listWidget() == ListBox_datmezo && item->data(rRequired).toBool())
        item->setForeground(Qt::red);
}

void TfrmImportExcel::UpdateLinkAction()
{
    // An item can stay current after its selection is gone, so both are asked. enabled() comes
    // first and shields the later calls from a null item.
    Actosszekapcsol->setEnabled(enabled(ListBox_datmezo->currentItem()) && enabled(ListBox_excelmezo->currentItem())
                                && ListBox_datmezo->currentItem()->isSelected()
                                && ListBox_excelmezo->currentItem()->isSelected());
}

// Builds a link from the current data field and the current source column. The link carries copies
// of their names and of the column number, so runImport() needs nothing more from the two lists to
// build its links.
void TfrmImportExcel::ActosszekapcsolExecute()
{
    QListWidgetItem *fieldItem = ListBox_datmezo->currentItem();
    QListWidgetItem *source = ListBox_excelmezo->currentItem();
    if (!enabled(fieldItem) || !enabled(source))
        return;
    auto *link = new QListWidgetItem(fieldItem->data(rDisplay).toString() + QStringLiteral(" <- ") + source->text());
    link->setData(rName, fieldItem->data(rName));
    link->setData(rRequired, fieldItem->data(rDisplay));
    link->setData(rExcelvan, source->data(rName));
    link->setData(rLinkCol, source->data(rRequired));
    link->setFlags(link->flags() | Qt::ItemIsUserCheckable);
    link->setCheckState(Qt::Checked);
    chlbField->addItem(link);
    chlbField->setCurrentItem(link);
    for (QListWidgetItem *item : {source, fieldItem}) {
        // The tick on the data field is also what runImport() checks for required fields.
        item->setCheckState(Qt::Checked);
        item->setData(rUnderline, true);
        // Disabled items can't be linked again; ActdeleteExecute() enables them when the link is
        // removed.
        setItemEnabled(item, false);
        drawItem(item);
    }
    const bool any = chlbField->count() > 0;
    for (QAction *a : {Actdelete, Actok, Actallselect, Actalldselect})
        a->setEnabled(any);
    UpdateLinkAction();
}

// Removes the current link and frees both of its ends, which are found by the names stored in the
// link, since it keeps no pointers to them.
void TfrmImportExcel::ActdeleteExecute()
{
    QListWidgetItem *link = chlbField->currentItem();
    if (!link)
        return;
    // In a link rExcelvan holds the source column's name and rRequired the data field's display
    // name.
    const QString source = link->data(rExcelvan).toString();
    const QString display = link->data(rRequired).toString();
    for (int i = 0; i < ListBox_excelmezo->count(); ++i) {
        QListWidgetItem *item = ListBox_excelmezo->item(i);
        if (item->data(rName).toString() == source) {
            setItemEnabled(item, true);
            item->setCheckState(Qt::Unchecked);
            item->setData(rUnderline, false);
            drawItem(item);
        }
    }
    for (int i = 0; i < ListBox_datmezo->count(); ++i) {
        QListWidgetItem *item = ListBox_datmezo->item(i);
        if (item->data(rDisplay).toString() == display) {
            setItemEnabled(item, true);
            item->setCheckState(Qt::Unchecked);
            item->setData(rUnderline, false);
            drawItem(item);
        }
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete chlbField->takeItem(chlbField->row(link));
    const bool any = chlbField->count() > 0;
    for (QAction *a : {Actdelete, Actok, Actallselect, Actalldselect})
        a->setEnabled(any);
    UpdateLinkAction();
}

// Changes the ticks alone: an unticked link stays in the list with its two ends disabled, but
// runImport() leaves it out.
void TfrmImportExcel::AllSelect(bool on)
{
    for (int i = 0; i < chlbField->count(); ++i)
        chlbField->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Moves the column list to the column with the same text as the field. Without one the current
// column stays, so differently named items can be paired by ticking one and then the other. The
// link is made once both are ticked.
void TfrmImportExcel::DatmezoClicked()
{
    QListWidgetItem *fieldItem = ListBox_datmezo->currentItem();
    if (!fieldItem)
        return;
    const QList<QListWidgetItem *> found = ListBox_excelmezo->findItems(fieldItem->text(), Qt::MatchExactly);
    if (!found.isEmpty())
        ListBox_excelmezo->setCurrentItem(found.first());
    UpdateLinkAction();
    QListWidgetItem *source = ListBox_excelmezo->currentItem();
    if (source && fieldItem->checkState() == Qt::Checked && source->checkState() == Qt::Checked
        && Actosszekapcsol->isEnabled())
        ActosszekapcsolExecute();
}

// The opposite direction of DatmezoClicked(), but it searches by FieldName instead of the shown
// text.
void TfrmImportExcel::ExcelmezoClicked()
{
    QListWidgetItem *source = ListBox_excelmezo->currentItem();
    if (!source)
        return;
    const int f = Searchfield(source->data(rName).toString());
    if (f >= 0) {
        ListBox_datmezo->setCurrentRow(f);
        // The tick is carried over to the matching field, so ticking a column named like a free
        // field links the two in one step.
        if (source->checkState() == Qt::Checked)
            ListBox_datmezo->item(f)->setCheckState(Qt::Checked);
    }
    UpdateLinkAction();
    QListWidgetItem *fieldItem = ListBox_datmezo->currentItem();
    if (fieldItem && fieldItem->checkState() == Qt::Checked && source->checkState() == Qt::Checked
        && Actosszekapcsol->isEnabled())
        ActosszekapcsolExecute();
}

// Selects both ends of the link in their lists; as these are disabled while linked, the link
// action goes off.
void TfrmImportExcel::LinkClicked()
{
    QListWidgetItem *link = chlbField->currentItem();
    if (!link)
        return;
    const QList<QListWidgetItem *> sources = ListBox_excelmezo->findItems(link->data(rExcelvan).toString(),
                                                                          Qt::MatchExactly);
    if (!sources.isEmpty())
        ListBox_excelmezo->setCurrentItem(sources.first());
    for (int i = 0; i < ListBox_datmezo->count(); ++i)
        if (ListBox_datmezo->item(i)->data(rName) == link->data(rName))
            ListBox_datmezo->setCurrentRow(i);
    UpdateLinkAction();
}

// The link actions belong to the settings page and the log's save action to the work page; on the
// settings page it appears once there is a log. Other pages leave the actions as they were.
void TfrmImportExcel::PageChanged()
{
    QWidget *page = PageControl1->currentWidget();
    if (page == tsBeallitasok) {
        for (QAction *a : {Actok, Actallselect, Actalldselect, Actdelete})
            a->setVisible(true);
        FileSaveAslog->setVisible(!m_log.isEmpty());
    } else if (page == tsMunkafolyamat) {
        for (QAction *a : {Actok, Actallselect, Actalldselect, Actdelete})
            a->setVisible(false);
        FileSaveAslog->setVisible(true);
    }
}

void TfrmImportExcel::ActokExecute()
{
    // A second start is ignored while an import is running.
    if (m_running)
        return;
    if (m_kind == QLatin1String("XLS"))
        ImportADOxlsDataset();
    else if (m_kind == QLatin1String("CSV"))
        ImportADOcsvDataset();
    else if (m_kind == QLatin1String("LST"))
        ImportADOLSTDataset();
    else if (m_kind == QLatin1String("DBF"))
        ImportADODBFDataset();
}

void TfrmImportExcel::ImportADOxlsDataset()
{
    QString error;
    std::unique_ptr<TableReader> reader = openSource(&error);
    if (!reader) {
        ShowErrorMessage(QStringLiteral("A fájl nem olvasható: %1\n%2").arg(m_fileName, error));
        return;
    }
    for (QWidget *w : {tsCsv, tsLst, tsLstMezok, tsLstAdatok, tsDbase})
        PageControl1->setTabVisible(PageControl1->indexOf(w), false);
    PageControl1->setTabVisible(PageControl1->indexOf(tsExcel), true);
    runImport(*reader);
}

void TfrmImportExcel::ImportADOcsvDataset()
{
    QString error;
    std::unique_ptr<TableReader> reader = openSource(&error);
    if (!reader) {
        ShowErrorMessage(QStringLiteral("A fájl nem olvasható: %1\n%2").arg(m_fileName, error));
        return;
    }
    runImport(*reader);
}

// Reads quLst as it was last cut; changes made to the text or the positions since then count after
// a reload.
void TfrmImportExcel::ImportADOLSTDataset()
{
    TLstTableReader reader(quLst);
    runImport(reader);
}

void TfrmImportExcel::ImportADODBFDataset()
{
    // openSource() chooses the reader by m_kind, so the CSV path serves DBF as well.
    ImportADOcsvDataset();
}

// Checks the required fields, collects the ticked links and runs TImportRunner over the source,
// with callbacks that move the gauge and the progress window and show the log. It returns at once
// when the form has no dataset.
void TfrmImportExcel::runImport(TableReader &source)
{
    if (!m_dataset)
        return;
    PageControl1->setCurrentWidget(tsMunkafolyamat);
    FileSaveAslog->setVisible(true);
    // Checked before the log is cleared, so a refused start keeps the log of the previous import.
    // The user is taken back to the settings page.
    for (int i = 0; i < ListBox_datmezo->count(); ++i) {
        QListWidgetItem *item = ListBox_datmezo->item(i);
        if (item->checkState() != Qt::Checked && item->data(rRequired).toBool()) {
            ShowErrorMessage(QStringLiteral("%1 nevű mező értéke kötelező !").arg(item->data(rDisplay).toString()));
            PageControl1->setCurrentWidget(tsBeallitasok);
            return;
        }
    }
    memofolymat->clear();
    m_log.clear();

    QList<TImportLink> links;
    for (int i = 0; i < chlbField->count(); ++i) {
        QListWidgetItem *item = chlbField->item(i);
        // Unticked links are left out; the others go to the runner in list order.
        if (item->checkState() != Qt::Checked)
            continue;
        TImportLink link;
        link.FieldName = item->data(rName).toString();
        link.FieldDisplayName = item->data(rRequired).toString();
        link.exportFieldName = item->data(rExcelvan).toString();
        link.excelcol = item->data(rLinkCol).toInt();
        links << link;
    }

    m_running = true;
    TImportRunner runner(*m_dataset, source, links);
    runner.SetAddressLookup(m_lookup);
    // The callbacks hold this local variable by reference, which works because Run() is called
    // before the method returns. As a QPointer it turns null if the window is destroyed meanwhile.
    QPointer<TfrmProgress> progress;
    runner.SetLog(&m_log);
    runner.OnStart = [this, &progress](qint64 maximum) {
        // The gauge counts in int and the runner in qint64, so the maximum is held between 0 and
        // INT_MAX.
        Gauge1->setRange(0, int(std::max<qint64>(0, std::min<qint64>(maximum, INT_MAX))));
        Gauge1->setValue(0);
        if (maximum >= kProgressWindowRows)
            progress = ShowProgressFrm(this, QStringLiteral("Adatok importálása fájlból"),
                                       int(std::min<qint64>(maximum, INT_MAX)));
    };
    runner.OnProgress = [this, &progress](qint64 position) {
        Gauge1->setValue(int(std::min<qint64>(position, Gauge1->maximum())));
        if (progress)
            progress->SetPosition(int(std::min<qint64>(position, INT_MAX)));
        flushLog();
    };
    runner.OnRequiredEmpty = [this](const QString &name) {
        ShowErrorMessage(QStringLiteral("%1 nevű mező értéke kötelező !").arg(name));
        PageControl1->setCurrentWidget(tsBeallitasok);
    };
    QString error;
    const bool ok = runner.Run(&error);
    if (progress)
        progress->close();
    // Brings in the lines logged after the last progress call.
    flushLog();
    m_running = false;
    if (!ok)
        ShowErrorMessage(QStringLiteral("Az importálás megszakadt, egyetlen sor sem került be.\n%1").arg(error));
    else
        ShowInformationMessage(QStringLiteral("Adatok importálás befejeződött !"));
}

void TfrmImportExcel::flushLog()
{
    // Only the tail is shown; the whole log stays in the log file.
    const QStringList lines = m_log.takePending();
    // Appending an empty text would still add a blank line to the memo.
    if (!lines.isEmpty())
        memofolymat->appendPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TfrmImportExcel::LogLines() const
{
    return m_log.lines();
}

bool TfrmImportExcel::SaveLog(const QString &fileName) const
{
    return m_log.saveTo(fileName);
}

void TfrmImportExcel::FileSaveAslogExecute()
{
    int kind = 1;
    const QString fileName = ChooseSaveFile(this, FileSaveAslog->text(), QStringLiteral("Szöveg file (*.log)"), &kind);
    // An empty name means that the save dialog was cancelled.
    if (fileName.isEmpty())
        return;
    if (!SaveLog(fileName))
        ShowErrorMessage(QStringLiteral("A fájl nem írható: %1").arg(fileName));
}

// Cuts the text in RichEdit_lst into quLst by the positions in LstFields and rebuilds the preview
// from the table. It runs at opening and again from the reload action, so edits of the text or the
// positions take effect then.
void TfrmImportExcel::Lstfilefeldolgozasa()
{
    if (m_kind != QLatin1String("LST"))
        return;
    // split() makes one empty line of an empty text, so that case is turned into no lines at all.
    const QStringList lines = RichEdit_lst->toPlainText().isEmpty()
        ? QStringList()
        : RichEdit_lst->toPlainText().split(QLatin1Char('\n'));
    ::Lstfilefeldolgozasa(lines, LstFields, quLst);
    auto *model = new QStandardItemModel(DBGridLst);
    QStringList header;
    for (int i = 0; i < quLst.fieldCount(); ++i)
        header << quLst.field(i)->displayLabel();
    model->setHorizontalHeaderLabels(header);
    // moveTo() fails behind the last record, which ends the loop; all records are shown, without
    // the limit of fillPreview().
    for (int r = 0; quLst.moveTo(r); ++r) {
        QList<QStandardItem *> items;
        for (int i = 0; i < quLst.fieldCount(); ++i)
            items << new QStandardItem(quLst.field(i)->asString());
        model->appendRow(items);
    }
    quLst.first();
    if (QAbstractItemModel *old = DBGridLst->model())
        old->deleteLater();
    DBGridLst->setModel(model);
}

void TfrmImportExcel::refreshLstItems()
{
    // The item stands in the list as soon as it is constructed, so setFlags() would raise
    // itemChanged, and the handler would write the still missing tick into LstFields before it is
    // read here.
    QSignalBlocker block(chlbLSTField);
    chlbLSTField->clear();
    for (const TLSTField &f : std::as_const(LstFields)) {
        auto *item = new QListWidgetItem(LstFieldItemText(f), chlbLSTField);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(f.Checked ? Qt::Checked : Qt::Unchecked);
        QFont font = item->font();
        font.setUnderline(f.Checked);
        item->setFont(font);
    }
}

// Lays the four editors side by side over the item, each a quarter of its width: an item 400 wide
// gives editors at 0, 100, 200 and 300 from its left edge. m_lstEditRow remembers the row they
// belong to.
void TfrmImportExcel::openLstEditors(int row)
{
    if (row < 0 || row >= LstFields.size())
        return;
    m_lstEditRow = row;
    const TLSTField &f = LstFields.at(row);
    const QRect r = chlbLSTField->visualItemRect(chlbLSTField->item(row));
    const int w = r.width() / 4;
    const QFont font = chlbLSTField->item(row)->font();
    edLabel->setText(f.Displayname);
    edLine->setText(QString::number(f.PosLine));
    edStart->setText(QString::number(f.PosStartcolumn));
    edLength->setText(QString::number(f.PosEndcolumn));
    int x = r.left();
    for (QLineEdit *e : {edLabel, edLine, edStart, edLength}) {
        e->setFont(font);
        e->setGeometry(x, r.top(), w, r.height() + 6);
        x += w;
        e->show();
    }
    edLabel->setFocus();
}

void TfrmImportExcel::leaveLstEditor(QLineEdit *edit)
{
    if (!edit->isVisible())
        return;
    if (chlbLSTField->currentRow() == m_lstEditRow && m_lstEditRow >= 0 && m_lstEditRow < LstFields.size()) {
        TLSTField &f = LstFields[m_lstEditRow];
        if (edit == edLabel) {
            f.Displayname = edit->text();
            // The new label also goes to the field of quLst, from which the preview takes its
            // header at the next processing.
            if (Field *field = quLst.findField(f.FieldName))
                field->setDisplayLabel(f.Displayname);
        } else {
            bool ok = false;
            const int n = edit->text().trimmed().toInt(&ok);
            // Text that isn't a whole number leaves the stored position as it was. The editor is
            // hidden before the message, because the box takes the focus and a visible editor
            // would be processed again by the FocusOut event.
            if (!ok) {
                edit->hide();
                ShowErrorMessage(QStringLiteral("'%1' nem érvényes egész szám.").arg(edit->text()));
            } else if (edit == edLine) {
                f.PosLine = n;
            } else if (edit == edStart) {
                f.PosStartcolumn = n;
            } else {
                f.PosEndcolumn = n;
            }
        }
    }
    edit->hide();
    if (m_lstEditRow >= 0 && m_lstEditRow < chlbLSTField->count())
        chlbLSTField->item(m_lstEditRow)
            ->setText(LstFieldItemText(edLabel->text(), edLine->text(), edStart->text(), edLength->text()));
}

void TfrmImportExcel::hideLstEditors()
{
    for (QLineEdit *e : {edLabel, edLine, edStart, edLength})
        e->hide();
}

// Qt counts lines and positions from 0 and the panel from 1, so the start of the text reads "1:1".
void TfrmImportExcel::updateCaretPanel()
{
    const QTextCursor c = RichEdit_lst->textCursor();
    StatusPanel[2]->setText(QStringLiteral("%1:%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

// Handles the keyboard for the lists and the LST editors. A result of true ends the event here;
// other events go on to the base class, except key presses in an editor, which the editor handles
// itself.
bool TfrmImportExcel::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool lstEdit = edit && (edit == edLabel || edit == edLine || edit == edStart || edit == edLength);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (lstEdit) {
            // Escape in an editor brings back the stored value and is used up, so it doesn't close
            // the window as it does in the lists.
            if (key->key() == Qt::Key_Escape && m_lstEditRow >= 0 && m_lstEditRow < LstFields.size()) {
                const TLSTField &f = LstFields.at(m_lstEditRow);
                edit->setText(edit == edLabel       ? f.Displayname
                                  : edit == edLine  ? QString::number(f.PosLine)
                                  : edit == edStart ? QString::number(f.PosStartcolumn)
                                                    : QString::number(f.PosEndcolumn));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                leaveLstEditor(edit);
                chlbLSTField->setFocus();
                return true;
            }
            return false;
        }
        if (watched == chlbLSTField) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                openLstEditors(chlbLSTField->currentRow());
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                isDialog() ? SetModalResult(IDCANCEL) : Close();
                return true;
            }
            // With the editors open and the focus on the list, a typed key is sent on to the label
            // editor as a copy, so the first character isn't lost. Tab keeps its usual meaning.
            if (key->key() != Qt::Key_Tab && edLabel->isVisible()) {
                edLabel->setFocus();
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QApplication::sendEvent(edLabel, &copy);
                return true;
            }
        }
        if ((watched == ListBox_datmezo || watched == ListBox_excelmezo || watched == chlbField)
            && key->key() == Qt::Key_Escape) {
            isDialog() ? SetModalResult(IDCANCEL) : Close();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Key release is used because by then the list has already moved or ticked its item, so
        // the click handlers see the new state.
        if (watched == RichEdit_lst)
            updateCaretPanel();
        else if (watched == ListBox_datmezo)
            DatmezoClicked();
        else if (watched == ListBox_excelmezo)
            ExcelmezoClicked();
        else if (watched == chlbField)
            LinkClicked();
    } else if (event->type() == QEvent::FocusOut && lstEdit) {
        // Leaving an editor stores its value; the event still goes on to the base class below.
        leaveLstEditor(edit);
    }
    return TfrmBase::eventFilter(watched, event);
}

// Runs the import window as a modal dialog and returns its modal result, IDCANCEL when left by the
// cancel action or Escape. The form lives until this function returns.
int ShowImportXLSDlg(QObject *pOwner, int nUser, Dataset *pDataset, const QString &szFileName, bool bMaster,
                     const QString &szFileKind)
{
    FormPtr<TfrmImportExcel> form(
        CreateForm<TfrmImportExcel>(pOwner, nUser, pDataset, szFileName, bMaster, szFileKind));
    return form->ShowModal();
}
