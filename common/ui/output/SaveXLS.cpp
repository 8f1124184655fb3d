/*
 * Exports a dataset's rows, either directly as an XML data set or through a dialog where the user
 * picks and orders the columns. The dialog's choice travels in two ways: common() writes it into
 * the tags of the dataset's own fields and collects the ticked names in SortFieldNames.
 * ActokExecute calls common() first and then the export for the file kind. Because the tags belong
 * to the caller's dataset, FormCreate saves them and FormClose puts them back.
 */
#include "common/ui/output/SaveXLS.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/XmlNevek.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/model/output/ExportWalk.h"
#include "common/ui/output/Exportdbf.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/XmlWriter.h"
#include "ui_SaveXLS.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

const QString kTabulator = QStringLiteral("Tabulátor");

// The separator combo takes "Tabulátor" or at most two typed characters.
class SeparatorValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the edit refuse the keystroke, so "Tabulátor" cannot be typed letter by
    // letter: "Tab" is already too long. An empty text passes, and Separator() supplies a default
    // for it.
    State validate(QString &input, int &) const override
    {
        if (input.size() <= 2 || input == kTabulator)
            return Acceptable;
        return Invalid;
    }
};

} // namespace

// Writes one Sor element per record under the root Adathalmaz and returns true only if the file
// was also closed successfully. A closed dataset is opened and stays open; the current record is
// put back at the end. The error pointer may be null.
bool WriteXMLDataSet(Dataset &dataset, const QString &fileName, QString *error)
{
    if (!dataset.isActive())
        dataset.open();
    const int bookmark = dataset.recNo();
    // Keeps bound controls from following the walk through the rows. It must be paired with
    // enableControls at the end, which is why the steps between them catch DatasetError instead of
    // returning early.
    dataset.disableControls();
    bool ok = false;
    // The first value that could not be looked up; the raw value is written in its place.
    QString lookupError;
    try {
        ExportWalk walk(dataset);
        Dataset &ds = walk.source();
        QList<const Field *> fields;
        QStringList names;
        for (const Field *f : ds.fields()) {
            if (FindFieldtag(f, 1, false))
                continue;
            fields << f;
            names << XmlWriter::elementName(ConvertFieldNameToXML(ConvertFieldToXML(f->displayLabel())));
        }
        // Two fields with the same element name write into one element; the later wins.
        QStringList elements;
        // slot maps each field to its place in elements. Labels giving the names A, B, A make
        // elements A, B and slot 0, 1, 0, so the third field overwrites the first one's value.
        QList<int> slot;
        for (const QString &n : names) {
            int at = int(elements.indexOf(n));
            if (at < 0) {
                at = int(elements.size());
                elements << n;
            }
            slot << at;
        }
        XmlWriter xml;
        if (xml.open(fileName, CodePage::ISO8859_2, error)) {
            xml.startElement(QStringLiteral("Adathalmaz"));
            QStringList values;
            for (bool more = walk.first(); more; more = walk.next()) {
                // Starting from a new list for each record keeps values from carrying over. Every
                // place gets filled, since each element name came from at least one field.
                values = QStringList(elements.size());
                for (int i = 0; i < fields.size(); ++i) {
                    const Field *f = fields.at(i);
                    QString text;
                    if (f->isNull()) {
                        // A null is written as this word and never goes through the lookup.
                        text = QStringLiteral("Üres");
                    } else {
                        QVariant v = f->value();
                        if (FieldHasLookup(f)) {
                            // The inner try keeps one failed lookup from ending the whole export.
                            // Only the first message is kept, so a lookup that fails on each
                            // record does not produce a message for each.
                            try {
                                bool found = false;
                                const QVariant r = FieldLookupResult(f, &found);
                                if (found)
                                    v = r;
                            } catch (const DatasetError &e) {
                                if (lookupError.isEmpty())
                                    lookupError = e.message();
                            }
                        }
                        text = XmlValueText(v);
                    }
                    values[slot.at(i)] = text;
                }
                xml.startElement(QStringLiteral("Sor"));
                for (int i = 0; i < elements.size(); ++i)
                    xml.textElement(elements.at(i), values.at(i));
                xml.endElement();
            }
            // Closing can still fail, so its result decides whether the export succeeded; if open
            // failed, ok simply stays false.
            ok = xml.close(error);
        }
    } catch (const DatasetError &e) {
        // Logged here; the caller shows the reason.
        ReportDatabaseError(e.message(), false);
        if (error)
            *error = e.message();
        ok = false;
    }
    // Reported once, and shown only beside a written file (a failure the caller shows).
    if (!lookupError.isEmpty())
        ReportDatabaseError(lookupError, ok);
    // Going back to the record has its own try, so a failure here is reported and enableControls
    // still runs. A negative bookmark means there was no record to return to.
    try {
        if (bookmark >= 0 && dataset.isActive() && dataset.recNo() != bookmark)
            dataset.moveTo(bookmark);
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message(), ok);
    }
    dataset.enableControls();
    return ok;
}

TfrmSaveEXCEL::TfrmSaveEXCEL(QObject *AOwner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                             const QString &fileKind, bool bSort)
    : TfrmBase(AOwner, nUserID, FormStyleModal),
      m_dataset(dataset),
      m_fileName(fileName),
      m_fileKind(fileKind),
      m_bMaster(bMaster),
      m_bSort(bSort),
      m_nUserID(nUserID)
{
    Ui::TfrmSaveEXCEL::setupUi(this);

    for (QAction *a : {Actok, Actmegse, Actallselect, Actalldselect, Actinvert, ActSugo, aMoveUp, aMoveDown})
        ActionList1->addAction(a);
    connect(Actok, &QAction::triggered, this, [this] { ActokExecute(); });
    connect(Actmegse, &QAction::triggered, this, [this] {
        SetModalResult(IDCANCEL);
        Close();
    });
    connect(Actallselect, &QAction::triggered, this, [this] { setAllChecked(1); });
    connect(Actalldselect, &QAction::triggered, this, [this] { setAllChecked(0); });
    connect(Actinvert, &QAction::triggered, this, [this] { setAllChecked(2); });
    connect(aMoveUp, &QAction::triggered, this, [this] { moveItem(-1); });
    connect(aMoveDown, &QAction::triggered, this, [this] { moveItem(1); });
    connect(bSugo, &QPushButton::clicked, ActSugo, &QAction::trigger);
    connect(bOk, &QPushButton::clicked, Actok, &QAction::trigger);
    connect(bMegse, &QPushButton::clicked, Actmegse, &QAction::trigger);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(Actallselect);
    PopupMenu1->addAction(Actalldselect);
    PopupMenu1->addAction(Actinvert);
    connect(chlbField, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(chlbField->viewport()->mapToGlobal(p)); });

    bUp->setDefaultAction(aMoveUp);
    bDown->setDefaultAction(aMoveDown);
    ComboBoxvalaszt->addItems({kTabulator, QStringLiteral(";"), QStringLiteral(",")});
    // The combo box is the validator's parent and so deletes it.
    ComboBoxvalaszt->setValidator(new SeparatorValidator(ComboBoxvalaszt));
    // The kind "CSV pontosvesszővel tagolt" starts with its semicolon.
    ComboBoxvalaszt->setEditText(QStringLiteral(";"));
    chlbField->installEventFilter(this);
    ComboBoxvalaszt->installEventFilter(this);
}

void TfrmSaveEXCEL::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    if (m_dataset) {
        for (const Field *f : m_dataset->fields()) {
            // Saved before the continue below, so that m_tags has an entry for every field and its
            // index matches the field's index in FormClose.
            m_tags << f->tag();
            const bool excluded = FindFieldtag(f, 1, false);
            // Without m_bMaster an excluded field is not offered at all; with it the field is
            // listed but starts unticked.
            if (!m_bMaster && excluded)
                continue;
            auto *item = new QListWidgetItem(f->displayLabel(), chlbField);
            item->setData(Qt::UserRole, f->fieldName());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
            // Without the drop flag on the items, a dragged row lands between two others instead
            // of on top of one and replacing it.
            item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
            // A column the list hides (a key, an internal column, one the user hid) is offered
            // unticked.
            const bool checked = (m_bMaster ? (!f->isAutoIncrement() && !excluded) : true) && f->isVisible();
            // An auto-increment field that is visible starts ticked without m_bMaster and unticked
            // with it.
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // moveItem does nothing without a current row, so one is selected from the start.
    if (chlbField->count() > 0)
        chlbField->setCurrentRow(0);
    plcsvtabulator->setVisible(m_fileKind.toUpper() == QLatin1String("CSV"));
}

// Undoes the tags common() set, whether the dialog was confirmed or cancelled. Both bounds are
// checked in case the number of fields has changed since FormCreate.
void TfrmSaveEXCEL::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    if (m_dataset)
        for (int i = 0; i < m_dataset->fieldCount() && i < m_tags.size(); ++i)
            m_dataset->field(i)->setTag(m_tags.at(i));
}

// how is 0 to untick everything, 1 to tick everything and 2 to invert. Disabled state is not
// looked at.
void TfrmSaveEXCEL::setAllChecked(int how)
{
    for (int i = 0; i < chlbField->count(); ++i) {
        QListWidgetItem *it = chlbField->item(i);
        const bool on = how == 2 ? it->checkState() != Qt::Checked : how == 1;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmSaveEXCEL::moveItem(int delta)
{
    const int row = chlbField->currentRow();
    const int to = row + delta;
    // With three rows, moving row 0 up gives -1 and moving row 2 down gives 3; both are ignored.
    if (row < 0 || to < 0 || to >= chlbField->count())
        return;
    // takeItem hands the item over and insertItem gives it back to the list, with its tick and
    // field name intact. The target index holds after the removal: in A, B, C, moving A down
    // leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem *it = chlbField->takeItem(row);
    chlbField->insertItem(to, it);
    chlbField->setCurrentRow(to);
}

// Carries the ticks into the dataset: tag 0 for a chosen field, -1 for one left out.
// SortFieldNames receives the chosen names in the order of the list, including the user's moves.
// Fields that were not offered keep their tags. It clears the names first, so it can run again.
void TfrmSaveEXCEL::common()
{
    SortFieldNames.clear();
    if (!m_dataset)
        return;
    for (int i = 0; i < chlbField->count(); ++i) {
        const QListWidgetItem *it = chlbField->item(i);
        Field *f = m_dataset->findField(it->data(Qt::UserRole).toString());
        if (!f)
            continue;
        if (it->checkState() == Qt::Checked) {
            f->setTag(0);
            SortFieldNames << f->fieldName();
        } else {
            f->setTag(-1);
        }
    }
}

// An empty text means a semicolon, and of two typed characters only the first counts, so ",;"
// separates with a comma.
QChar TfrmSaveEXCEL::Separator() const
{
    const QString text = ComboBoxvalaszt->currentText();
    if (text == kTabulator)
        return QLatin1Char('\t');
    if (text.isEmpty())
        return QLatin1Char(';');
    return text.at(0);
}

int TfrmSaveEXCEL::SaveToXLSFile()
{
    // The only export that is handed SortFieldNames, and with it the column order set in the list;
    // the others receive just the dataset with its tags.
    return Exportdbf::Export_Excel(this, *m_dataset, m_fileName, QStringLiteral("Adat Exportálás Excelbe"),
                                   SortFieldNames);
}

int TfrmSaveEXCEL::SaveToCSVFile()
{
    return Exportdbf::Export_csv(this, *m_dataset, m_fileName, Separator());
}

int TfrmSaveEXCEL::SaveToDBFFile()
{
    return Exportdbf::Export_dbf(this, *m_dataset, m_fileName);
}

int TfrmSaveEXCEL::SaveToXMLFile()
{
    ShowWaitFrm(this, m_fileName + QStringLiteral(" exportálás..."), QStringLiteral("MS Sans Serif"));
    const bool ok = WriteXMLDataSet(*m_dataset, m_fileName);
    StopWaiting();
    return ok ? EXPORT_OK : EXPORT_FILE_ERROR;
}

void TfrmSaveEXCEL::ActokExecute()
{
    // Has to run before any export, since the tags and SortFieldNames still hold their earlier
    // state until then.
    common();
    const QString kind = m_fileKind.toUpper();
    if (m_dataset) {
        // The kind is compared in upper case, so "xlsx" works too. An unknown kind writes nothing
        // and leaves m_lastResult as it was.
        if (kind == QLatin1String("XLS") || kind == QLatin1String("XLSX"))
            m_lastResult = SaveToXLSFile();
        else if (kind == QLatin1String("CSV"))
            m_lastResult = SaveToCSVFile();
        else if (kind == QLatin1String("XML"))
            m_lastResult = SaveToXMLFile();
        else if (kind == QLatin1String("DBF"))
            m_lastResult = SaveToDBFFile();
    }
    // IDOK tells that the user confirmed; how the export itself ended is kept in m_lastResult.
    SetModalResult(IDOK);
    Close();
}

bool TfrmSaveEXCEL::eventFilter(QObject *watched, QEvent *event)
{
    // Escape closes the dialog from the list and the separator box, the two widgets this filter is
    // installed on.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && (watched == chlbField || watched == ComboBoxvalaszt)) {
        if (isDialog())
            SetModalResult(IDCANCEL);
        Close();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

int ShowSaveXLSDlg(QObject *owner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                   const QString &fileKind, bool bSort)
{
    FormPtr<TfrmSaveEXCEL> form(CreateForm<TfrmSaveEXCEL>(owner, nUserID, dataset, fileName, bMaster, fileKind, bSort));
    return form->ShowModal();
}

int ShowSaveXMLDlg(QObject *owner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                   const QString &fileKind, bool bSort)
{
    // The same dialog serves XML: the format follows from fileKind alone, so the caller has to
    // pass "XML" to get it.
    return ShowSaveXLSDlg(owner, nUserID, dataset, fileName, bMaster, fileKind, bSort);
}
