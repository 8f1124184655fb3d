/*
 * Lists the records of the event table in a grid, lets the user narrow them with one text entry
 * per column, and writes the remaining rows to a text file or hands the query to an installed
 * export function. The constructor builds the query, grid and actions; FormCreate then opens the
 * query, fetches its records and creates the entries. Typing in an entry runs applyFilter, which
 * hides grid rows by RowListed, and the text output asks RowListed again, so both follow the same
 * entries. FormDestroy closes the query before the table under it is dropped.
 */
#include "common/ui/base/EventView.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/SaveFileDialog.h"
#include "platform/data/DatasetModel.h"
#include "platform/files/CsvWriter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_EventView.h"
#include "platform/ui/WaitCursor.h"
#include "common/model/base/NamedDataset.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

namespace {

// The column titles with the filter bar under them: one entry per column, beneath its title.
class SzuroFejlec : public QHeaderView {
public:
    explicit SzuroFejlec(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
        // The entries are in no layout, so a change in a column's width or order, or in the
        // header's own geometry, has to move them by hand.
        connect(this, &QHeaderView::sectionResized, this, [this] { placeEntries(); });
        connect(this, &QHeaderView::sectionMoved, this, [this] { placeEntries(); });
        connect(this, &QHeaderView::geometriesChanged, this, [this] { placeEntries(); });
    }

    void setEntries(const QList<QLineEdit *> &entries)
    {
        // The list is stored first because updateGeometries takes the height of the strip from it.
        m_entries = entries;
        updateGeometries();
    }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // The table sizes its header by this hint. With titles 24 high and entries 22 high it asks
        // for 46, leaving room for both.
        size.setHeight(size.height() + entryHeight());
        return size;
    }

    void placeEntries()
    {
        const int height = entryHeight();
        // The bottom margin is not part of the viewport, so the viewport's height is where the
        // entry strip begins. The entries are children of the header itself and are placed in its
        // coordinates.
        const int top = viewport()->height();
        for (int i = 0; i < m_entries.size(); ++i) {
            QLineEdit *entry = m_entries.at(i);
            // Entry i belongs to logical column i, wherever that column stands on the screen. An
            // entry without a visible column is hidden so that it does not cover a neighbour.
            if (i >= count() || isSectionHidden(i)) {
                entry->hide();
                continue;
            }
            entry->setGeometry(sectionViewportPosition(i), top, sectionSize(i), height);
            entry->show();
        }
    }

protected:
    void updateGeometries() override
    {
        // The margin has to be set before the entries are placed, since it shortens the viewport
        // whose height gives their top.
        setViewportMargins(0, 0, 0, entryHeight());
        QHeaderView::updateGeometries();
        placeEntries();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        // Scrolling moves the sections inside the viewport, while the entries sit outside it and
        // have to follow separately.
        QHeaderView::scrollContentsBy(dx, dy);
        placeEntries();
    }

private:
    // The first entry's height stands for them all. Without entries it is 0, and the header takes
    // no extra room.
    int entryHeight() const { return m_entries.isEmpty() ? 0 : m_entries.first()->sizeHint().height(); }

    QList<QLineEdit *> m_entries;
};

} // namespace

TfrmEventView::TfrmEventView(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmEventView::setupUi(this);
    ConnectModalButtons();
    SetCloseOnEscape(true);

    const QSqlDatabase db = TDataModule1::programConnection();
    quEsemeny = NewNamedDataset(this, TDataModule1::adbOmniraName, "quEsemeny");
    // Events with the same Datum come in ID order. Both parts are filled in by one arg call, so a
    // percent mark followed by a digit inside the inserted texts is not taken for a placeholder.
    quEsemeny->setSql(QStringLiteral("SELECT ID, Datum, Esemeny, nType, GETEsemenyNTYPEneve(nType) AS nTypes FROM %1 "
                                     "WHERE %2 ORDER BY Datum, ID")
                          .arg(EsemenyTablaNev(), LathatoEsemenyFeltetel(db)));
    quEsemeny->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false);
    quEsemeny->addField(QStringLiteral("Datum"), FieldKind::DateTime).setDisplayLabel(QStringLiteral("Dátum"));
    quEsemeny->addField(QStringLiteral("Esemeny"), FieldKind::String, 255)
        .setDisplayLabel(QStringLiteral("Esemény"))
        .setDisplayWidth(70);
    // Not shown, but it has to stay in the query: RowFont looks it up by this name.
    quEsemeny->addField(QStringLiteral("nType"), FieldKind::Integer).setVisible(false);
    quEsemeny->addField(QStringLiteral("nTypes"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Esemény típusa"));
    dsEsemeny = new DataSource(quEsemeny, this);
    // FormCreate casts the grid's header back to SzuroFejlec without a check, so this grid must
    // keep this header.
    auto *fejlec = new SzuroFejlec(dbgEsemeny);
    dbgEsemeny->setHorizontalHeader(fejlec);
    dbgEsemeny->setDataSource(dsEsemeny);
    dbgEsemeny->setWordWrap(true);
    // Each row in its type's font (TfrmEventView::RowFont).
    dbgEsemeny->setItemDelegate(
        new RowStyleDelegate(dbgEsemeny, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            option->font = RowFont(index.row(), option->font);
        }));
    connect(dbgEsemeny->horizontalScrollBar(), &QScrollBar::valueChanged, fejlec, [fejlec] { fejlec->placeEntries(); });

    // "Információk mentése...": the base window's save action.
    FileSaveAs1->setText(QStringLiteral("Információk mentése..."));
    // The position of a filter is also the kind passed to InformaciokMentese: 1 is tabs, 2 is
    // semicolons. Reordering the filters changes what gets written.
    FileSaveAs1Dialog.Filter = DialogFilters(
        QStringLiteral("Szöveg (*.txt)|*.txt|Pontosvesszővel tagolt (*.csv)|*.csv"));
    FileSaveAs1Dialog.FilterIndex = 1;
    connect(btnMentes, &QPushButton::clicked, FileSaveAs1, &QAction::trigger);

    pmEsemeny = new QMenu(dbgEsemeny);
    pmEsemeny->setObjectName(QStringLiteral("pmEsemeny"));
    aNemPtrExport = pmEsemeny->addAction(QStringLiteral("Információk mentése...(Nem PTR exportálás)"));
    aNemPtrExport->setObjectName(QStringLiteral("aNemPtrExport"));
    dbgEsemeny->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, hence the mapping through the
    // viewport and not the grid.
    connect(dbgEsemeny, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmEsemeny->popup(dbgEsemeny->viewport()->mapToGlobal(pos)); });
    connect(aNemPtrExport, &QAction::triggered, this, [this] {
        // The save dialog is not to be hidden behind the window.
        SetStayOnTop(false);
        // Handed on as the export kind, so the filters below must keep the order XML, ADT, CSV,
        // XLS for kinds 1 to 4.
        int index = 1;
        const QString chosen = ChooseSaveFile(
            this, aNemPtrExport->text(),
            DialogFilters(QStringLiteral("XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl (*.adt)|*.adt|"
                                         "CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls")),
            &index, windowTitle());
        if (!chosen.isEmpty())
            NemPtrExportalas(chosen, index);
    });
}

void TfrmEventView::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    quEsemeny->open();
    // recordCount bounds the loops of applyFilter and InformaciokMentese, so the records are
    // fetched before either can run.
    quEsemeny->fetchAll();
    dbgEsemeny->setColumnWidth(1, 502);
    dbgEsemeny->setColumnWidth(2, 200);
    QList<QLineEdit *> entries;
    // One entry is made per model column, so an index into m_filters is also a model column;
    // RowListed, FilterEdit and the header rely on this.
    for (int c = 0; c < dbgEsemeny->datasetModel()->columnCount(); ++c) {
        auto *entry = new QLineEdit(dbgEsemeny->horizontalHeader());
        entry->setObjectName(QStringLiteral("edSzuro%1").arg(c));
        entry->setClearButtonEnabled(true);
        connect(entry, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        entries << entry;
    }
    m_filters = entries;
    static_cast<SzuroFejlec *>(dbgEsemeny->horizontalHeader())->setEntries(entries);
}

void TfrmEventView::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
    // The query reads the table dropped on the next line, so it is closed first.
    quEsemeny->close();
    DropEventTable(TDataModule1::programConnection());
}

void TfrmEventView::showEvent(QShowEvent *event)
{
    TfrmDBBase::showEvent(event);
    // Applied again because the flag may have been set before showing, as ShowEventViewDlg does,
    // when window() was not yet the frame that carries the view.
    SetStayOnTop(m_bStayOnTop);
}

void TfrmEventView::SetStayOnTop(bool on)
{
    m_bStayOnTop = on;
    // The window that carries the view (its modal frame while shown modally). Its flags change
    // without hiding it, which would end a modal run.
    QWidget *carrier = window();
    carrier->overrideWindowFlags(on ? carrier->windowFlags() | Qt::WindowStaysOnTopHint
                                    : carrier->windowFlags() & ~Qt::WindowStaysOnTopHint);
    // overrideWindowFlags changes only the flags the widget stores, so a native window that
    // already exists is told separately. Before it is created there is no handle.
    if (QWindow *handle = carrier->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

bool TfrmEventView::StaysOnTop() const
{
    return window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QFont TfrmEventView::RowFont(int row, const QFont &base) const
{
    QFont font = base;
    const Field *f = quEsemeny->findField(QStringLiteral("nType"));
    // A missing nType field counts as 0, which is neither bold nor italic. Both attributes are set
    // outright, so a bold base font turns plain for such a row.
    const int kind = f ? f->valueAt(row).toInt() : 0;
    font.setBold(kind == 1);
    font.setItalic(kind == 2);
    return font;
}

QLineEdit *TfrmEventView::FilterEdit(int column) const
{
    // Gives null for a column without an entry, and for every column until FormCreate has filled
    // the list.
    return m_filters.value(column);
}

bool TfrmEventView::RowListed(int row) const
{
    const DatasetModel *model = dbgEsemeny->datasetModel();
    // Each filled entry must be found somewhere in its column's displayed text, ignoring case.
    // With "12" in column 0 and "AB" in column 1, a row showing "2012" and "cabin" is listed; if
    // either fails, the row is not.
    for (int c = 0; c < m_filters.size(); ++c) {
        const QString text = m_filters.at(c)->text();
        if (text.isEmpty())
            continue;
        const Field *f = model->fieldAt(c);
        if (f && !f->displayTextAt(row).contains(text, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void TfrmEventView::applyFilter()
{
    const int rows = quEsemeny->recordCount();
    // Rows are hidden in the grid only. The query keeps its records, so grid row r stays record r.
    for (int r = 0; r < rows; ++r)
        dbgEsemeny->setRowHidden(r, !RowListed(r));
}

void TfrmEventView::FileSaveAs1Accept(const QString &fileName)
{
    TryShowingError([&] { InformaciokMentese(fileName, FileSaveAs1Dialog.FilterIndex); });
}

void TfrmEventView::InformaciokMentese(const QString &fileName, int kind)
{
    // Any kind other than 2 gives tabs.
    const QChar separator = kind == 2 ? QLatin1Char(';') : QLatin1Char('\t');
    const DatasetModel *model = dbgEsemeny->datasetModel();
    QList<const Field *> columns;
    QStringList header;
    // Titles and values come from this one list of fields, so they stay aligned. The order is the
    // model's, even if a column is moved on the screen.
    for (int c = 0; c < model->columnCount(); ++c)
        if (const Field *f = model->fieldAt(c); f && !dbgEsemeny->isColumnHidden(c)) {
            columns << f;
            header << f->displayLabel();
        }
    const auto failed = [&](const QString &reason) {
        return DatasetError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(fileName, reason));
    };
    CsvWriter csv;
    QString error;
    if (!csv.open(fileName, separator, CodePage::CP1250, &error))
        throw failed(error);
    csv.writeRow(header);
    csv.writeRow({});
    const int rows = quEsemeny->recordCount();
    QStringList line;
    for (int r = 0; r < rows; ++r) {
        if (!RowListed(r))
            continue;
        line.clear();
        for (const Field *f : std::as_const(columns))
            line << f->displayTextAt(r);
        csv.writeRow(line);
    }
    // An error that shows only on closing is raised like one on opening.
    if (!csv.close(&error))
        throw failed(error);
    // Checked once the file is closed and complete, so a loss gives a warning and not a failure.
    if (csv.loss().any())
        ShowWarningMessage(csv.loss().message());
}

void TfrmEventView::NemPtrExportalas(const QString &fileName, int kind)
{
    SetStayOnTop(false);
    // Calling an empty std::function would throw, so the lack of an installed export is reported
    // first.
    if (!EventViewExport) {
        ShowErrorMessage(QStringLiteral("Az exportálás ebben a programban nem érhető el."));
        return;
    }
    const WaitCursor varakozas;
    EventViewExport(*this, *quEsemeny, fileName, kind);
}

int ShowEventViewDlg(QObject *pOwner, int nUser, const QString &caption)
{
    FormPtr<TfrmEventView> form(CreateForm<TfrmEventView>(pOwner, nUser, 0, FormStyleSystemMenu));
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    // Has to precede ShowModal, which returns only when the window is closed.
    form->SetStayOnTop(true);
    return form->ShowModal();
}
