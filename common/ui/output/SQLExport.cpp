/*
 * Lets the user choose how a dataset becomes an SQL script, then has a TSQLExported write it.
 * FormCreate fills two parallel lists from the dataset's fields, one for the fields to write and
 * one for the conditions of an UPDATE, and selects the initial statement form. Each change of form
 * goes to SQLExport1 first, whose format text is then shown for editing. Nothing else reaches the
 * exporter until ActOkExecute copies the choices over, runs it and closes with IDOK, or with
 * IDCANCEL if an exception stopped the run.
 */
#include "common/ui/output/SQLExport.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/base/Progress.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/ExportWalk.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/CodePage.h"
#include "ui_SQLExport.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

// ---------------------------------------------------------------------------------------

TfrmLogSaveSQL::TfrmLogSaveSQL(QObject *AOwner, Dataset *dataset, const QString &fileName, const QString &tableName,
                               int formatIndex, const QStringList &whereFields)
    : TfrmBase(AOwner, 0, FormStyleModal),
      m_dataset(dataset),
      m_fileName(fileName),
      m_tableName(tableName),
      m_formatIndex(formatIndex),
      m_whereFields(whereFields)
{
    Ui::TfrmLogSaveSQL::setupUi(this);
    SQLExport1 = new TSQLExported(this);
    SQLExport1->setObjectName(QStringLiteral("SQLExport1"));

    ActionList1->addAction(ActOk);
    ActionList1->addAction(ActCancel);
    connect(ActOk, &QAction::triggered, this, [this] { ActOkExecute(); });
    connect(ActCancel, &QAction::triggered, this, [this] {
        SetModalResult(IDCANCEL);
        Close();
    });
    connect(bOk, &QPushButton::clicked, ActOk, &QAction::trigger);
    connect(bCancel, &QPushButton::clicked, ActCancel, &QAction::trigger);
    // Escape is watched on the field list as well as on the window, because a focused list
    // receives the key itself.
    chlbField->installEventFilter(this);
    installEventFilter(this);
}

void TfrmLogSaveSQL::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    if (m_dataset) {
        for (const Field *f : m_dataset->fields()) {
            // A field excluded by its tag stays visible in both lists but is disabled, so the user
            // cannot tick it. An auto-increment field only starts unticked and can still be
            // chosen.
            const bool excluded = FindFieldtag(f, 1, false);
            auto *item = new QListWidgetItem(f->displayLabel(), chlbField);
            // The label is only for display; the field name kept in UserRole is what later steps
            // match on.
            item->setData(Qt::UserRole, f->fieldName());
            item->setCheckState(!excluded && !f->isAutoIncrement() ? Qt::Checked : Qt::Unchecked);
            auto *cond = new QListWidgetItem(f->displayLabel(), Chbkereses);
            cond->setData(Qt::UserRole, f->fieldName());
            cond->setCheckState(Qt::Unchecked);
            if (excluded) {
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
                cond->setFlags(cond->flags() & ~Qt::ItemIsEnabled);
            }
        }
    }
    connect(cbFormatum, &QComboBox::currentIndexChanged, this, [this] { cbFormatumChange(); });
    // An index outside 0 to 3 falls back to 0, so -1 and 4 both start with efInsert.
    const int index = m_formatIndex >= 0 && m_formatIndex < 4 ? m_formatIndex : 0;
    cbFormatum->setCurrentIndex(index);
    // setCurrentIndex signals only a real change, so this direct call is what sets the form when
    // the combo already stands at the index.
    cbFormatumChange();
    if (index == 3) {
        for (int i = 0; i < Chbkereses->count(); ++i) {
            QListWidgetItem *it = Chbkereses->item(i);
            if ((it->flags() & Qt::ItemIsEnabled) && m_whereFields.contains(it->data(Qt::UserRole).toString(), Qt::CaseInsensitive))
                it->setCheckState(Qt::Checked);
        }
    }
}

void TfrmLogSaveSQL::cbFormatumChange()
{
    // The position in this array is the combo index, and FormCreate relies on 3 being efUpdate, so
    // the order must stay in step with both.
    static const TSQLExportedFormat forms[] = {efInsert, efNameValue, efValue, efUpdate};
    // An empty selection reports -1, which the clamp turns into 0.
    const int index = std::clamp(cbFormatum->currentIndex(), 0, 3);
    pnlFeltetel->setVisible(false);
    SQLExport1->SetExportFormat(forms[index]);
    if (forms[index] == efUpdate)
        pnlFeltetel->setVisible(true);
    // Read after SetExportFormat so that it belongs to the new form. Switching forms therefore
    // replaces whatever the user had typed here.
    eFormatText->setPlainText(SQLExport1->FormatText);
}

void TfrmLogSaveSQL::ActOkExecute()
{
    const int count = m_dataset ? m_dataset->recordCount() : 0;
    QPointer<TfrmProgress> progress = ShowProgressFrm(this, QStringLiteral("Adatok mentése..."), count, 0);
    // The callback stays in SQLExport1 after this method returns, so it holds a QPointer that
    // turns null if the progress window is destroyed. Only every hundredth position moves the bar:
    // 250 rows update it at 100 and 200.
    SQLExport1->OnProgress = [progress](QObject *, int position) {
        if (progress && (position % 100 == 0))
            progress->SetPosition(position);
    };
    try {
        SQLExport1->SetDataSet(m_dataset);
        SQLExport1->FileName = m_fileName;
        SQLExport1->WriteGo = cbGo->isChecked();
        // The edit shows line breaks as LF; the script's are CR LF.
        QString format = eFormatText->toPlainText();
        // Existing CR LF pairs are reduced to LF first; otherwise the second replacement would
        // turn them into CR CR LF.
        format.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        SQLExport1->FormatText = format;
        SQLExport1->SetTableName(m_tableName);
        SQLExport1->Whereandor = QStringLiteral("and");
        for (int i = 0; i < chlbField->count(); ++i) {
            const QListWidgetItem *it = chlbField->item(i);
            if (it->checkState() != Qt::Checked) {
                const QString name = it->data(Qt::UserRole).toString();
                // Fields is only thinned out here, never added to: every unticked name is removed,
                // ignoring case.
                SQLExport1->Fields.removeIf(
                    [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
            }
        }
        // The condition list is built by appending, so it has to start empty.
        SQLExport1->Wherefields.clear();
        for (int i = 0; i < Chbkereses->count(); ++i) {
            const QListWidgetItem *it = Chbkereses->item(i);
            if (it->checkState() == Qt::Checked)
                SQLExport1->Wherefields << it->data(Qt::UserRole).toString();
        }
        SQLExport1->SaveToSQLFile(true);
    } catch (const std::exception &e) {
        // The progress window is closed before the message appears, on this path as on the
        // successful one.
        if (progress)
            progress->close();
        const auto *de = dynamic_cast<const DatasetError *>(&e);
        ShowErrorMessage(de ? de->message() : QString::fromUtf8(e.what()));
        SetModalResult(IDCANCEL);
        Close();
        return;
    }
    if (progress)
        progress->close();
    // A loss noted during the export is only a warning: the script is already written and the
    // result stays IDOK.
    if (SQLExport1->Loss.any())
        ShowWarningMessage(SQLExport1->Loss.message());
    SetModalResult(IDOK);
    Close();
}

bool TfrmLogSaveSQL::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key, so the base class does not handle the same Escape again.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (isDialog()) {
            SetModalResult(IDCANCEL);
        }
        Close();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

int ShowLogIDSaveSQLDlg(QObject *owner, Dataset *dataset, const QString &fileName, const QString &tableName,
                        int formatIndex)
{
    return ShowLogIDSaveSQLDlg(owner, dataset, fileName, tableName, formatIndex, QStringList());
}

int ShowLogIDSaveSQLDlg(QObject *owner, Dataset *dataset, const QString &fileName, const QString &tableName,
                        int formatIndex, const QStringList &whereFields)
{
    // IDOK is set only by a run that ended without an exception; a cancelled and a failed export
    // both give IDCANCEL.
    FormPtr<TfrmLogSaveSQL> form(
        CreateForm<TfrmLogSaveSQL>(owner, dataset, fileName, tableName, formatIndex, whereFields));
    return form->ShowModal();
}
