/*
 * Turns the contents of a grid into text, either as a CSV file of all records or as a message
 * about the current one. Both functions first pass through checkedView, which yields the
 * DatasetModel behind the view, and then walk the model's columns, skipping those without a field.
 * The export does not test for hidden columns; only ShowDetailValue does.
 */
#include "common/ui/base/GridFunc.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetModel.h"
#include "platform/files/CodePage.h"
#include "platform/files/CsvWriter.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QTreeView>

namespace {

QAbstractItemView *checkedView(QAbstractItemView *view, DatasetModel **model)
{
    *model = view ? qobject_cast<DatasetModel *>(view->model()) : nullptr;
    // A null view, a model of another class and a model without a dataset all end here, so callers
    // can use model->dataset() without a test.
    if (!*model || !(*model)->dataset())
        throw DatasetError(QStringLiteral("A táblázat nem adathalmazt mutat."));
    return view;
}

// QAbstractItemView itself has no isColumnHidden, hence the casts; in any other kind of view each
// column counts as visible.
bool columnHidden(const QAbstractItemView *view, int column)
{
    if (auto *table = qobject_cast<const QTableView *>(view))
        return table->isColumnHidden(column);
    if (auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->isColumnHidden(column);
    return false;
}

} // namespace


void SaveGridAsCSV(const QString &szFileName, QAbstractItemView *Grid, QChar chDelimited, bool bCaption)
{
    DatasetModel *model = nullptr;
    checkedView(Grid, &model);
    Dataset *ds = model->dataset();
    QList<Field *> fields;
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c))
            fields << f;

    const auto failed = [&](const QString &reason) {
        return DatasetError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(szFileName, reason));
    };
    // Declared outside the try block so that the warning can wait until the controls are enabled
    // again.
    CodePageLoss loss;
    // Each way out must call enableControls once: the catch block does it before rethrowing, the
    // normal path after the block.
    ds->disableControls();
    try {
        CsvWriter csv;
        QString error;
        if (!csv.open(szFileName, chDelimited, CodePage::CP1250, &error))
            throw failed(error);
        if (bCaption) {
            QStringList header;
            for (const Field *f : std::as_const(fields))
                header << f->displayLabel();
            csv.writeRow(header);
        }
        const int rows = ds->recordCount();
        QStringList line;
        for (int r = 0; r < rows; ++r) {
            line.clear();
            for (const Field *f : std::as_const(fields))
                line << f->displayTextAt(r);
            csv.writeRow(line);
        }
        // A failure on closing counts as a failed export, just like one on opening.
        if (!csv.close(&error))
            throw failed(error);
        loss = csv.loss();
    } catch (...) {
        ds->enableControls();
        throw;
    }
    ds->enableControls();
    if (loss.any())
        ShowWarningMessage(loss.message());
}

void ShowDetailValue(QAbstractItemView *dbGrid, bool bHide)
{
    DatasetModel *model = nullptr;
    checkedView(dbGrid, &model);
    QStringList entries;
    for (int c = 0; c < model->columnCount(); ++c) {
        Field *f = model->fieldAt(c);
        if (!f || (!bHide && columnHidden(dbGrid, c)))
            continue;
        // Labels A and B with texts 1 and 2 give "A: 1,\rB: 2".
        entries << f->displayLabel() + QStringLiteral(": ") + f->displayText();
    }
    ShowInformationMessage(entries.join(QStringLiteral(",\r")));
}
