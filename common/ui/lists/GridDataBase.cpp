/*
 * Edits the detail rows of a master record in memory and writes them back as one set. KulcsMezok
 * defines the two key fields, Init opens the empty CDSDetail, Refresh copies the rows of a master
 * id from qRefresh into it, the buttons change them, and Save replaces that id's rows in
 * PostTable. DataChanged decides whether Save has work to do, and DisablePostHandler keeps loading
 * and sorting from counting as changes. Fields 0 and 1 are taken by position as the row key and
 * the master key, so their order must stay.
 */
#include "common/ui/lists/GridDataBase.h"
#include "common/model/lists/ListTables.h"
#include "ui_GridDataBase.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <QAction>
#include <algorithm>

namespace {

// Re-enables a dataset's controls on every way out.
struct ControlsOff {
    QList<Dataset *> sets;
    explicit ControlsOff(QList<Dataset *> s)
        : sets(std::move(s))
    {
        for (Dataset *d : sets)
            d->disableControls();
    }
    ~ControlsOff()
    {
        for (Dataset *d : sets)
            d->enableControls();
    }
};

bool takesPart(const Field *f)
{
    // Tag -1 keeps a field out of the saved columns. KulcsMezok gives it to the row key, which
    // exists only in memory.
    return f->isDataField() && f->tag() != -1;
}

} // namespace

TFrameGridDataBase::TFrameGridDataBase(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameGridDataBase"));
    createDesign();
}

void TFrameGridDataBase::createDesign()
{
    Ui::FrameGridDataBase::setupUi(this);
    CDSDetail = new Dataset(this);
    CDSDetail->setObjectName(QStringLiteral("CDSDetail"));
    DSDetail = new DataSource(CDSDetail, this);
    DSDetail->setObjectName(QStringLiteral("DSDetail"));
    // Typing in a control must not start an edit by itself; edits begin with the new and modify
    // actions, which also switch the buttons.
    DSDetail->setAutoEdit(false);
    qRefresh = new Dataset(this);
    qRefresh->setObjectName(QStringLiteral("qRefresh"));
    // The data module may not exist yet when the frame is built; Init then sets the connection
    // name.
    if (DataModule1)
        qRefresh->setConnectionName(TDataModule1::adbOmniraName);

    GFRDetail->setDataSource(DSDetail);
    btnNew1->setAction(aNew);
    btnModify1->setAction(aModify);
    btnPost1->setAction(aPost);
    btnCancel1->setAction(aCancel);
    BitBtn1->setAction(aDel);

    connect(aNew, &QAction::triggered, this, [this] {
        CDSDetail->append();
        setButtons(true);
    });
    connect(aModify, &QAction::triggered, this, [this] {
        if (CDSDetail->isEmpty())
            return;
        CDSDetail->edit();
        setButtons(true);
    });
    connect(aPost, &QAction::triggered, this, [this] {
        // Both failures return before the buttons are switched, so the record stays open for
        // correction. EAbort is passed over silently because CDSDetailBeforePost has already shown
        // its warning.
        try {
            CDSDetail->post();
        } catch (const EAbort &) {
            return;
        } catch (const DatasetError &e) {
            ShowErrorMessage(e.message());
            return;
        }
        setButtons(false);
    });
    connect(aCancel, &QAction::triggered, this, [this] {
        if (CDSDetail->isEditing())
            CDSDetail->cancel();
        setButtons(false);
    });
    connect(aDel, &QAction::triggered, this, [this] {
        if (CDSDetail->isEmpty() || CDSDetail->isEditing())
            return;
        if (ShowConfirmationMessage(QStringLiteral("Biztosan törli?"), MB_YESNO) != IDYES)
            return;
        CDSDetail->remove();
        // Tells Save that rows were removed on purpose, so that an emptied list is accepted there.
        VoltTorolt = true;
    });

    CDSDetail->beforePost = [this](Dataset &d) { CDSDetailBeforePost(d); };
    // Posts made while loading or sorting pass through here too and must not mark the data as
    // changed.
    CDSDetail->afterPost = [this](Dataset &) {
        if (!DisablePostHandler)
            DataChanged = true;
    };
    CDSDetail->afterDelete = [this](Dataset &) { DataChanged = true; };
    connect(DSDetail, &DataSource::stateChanged, this, [this] { DSDetailStateChange(); });
}

void TFrameGridDataBase::setButtons(bool editing)
{
    aNew->setEnabled(!editing);
    aModify->setEnabled(!editing);
    aDel->setEnabled(!editing);
    aPost->setEnabled(editing);
    aCancel->setEnabled(editing);
}

void TFrameGridDataBase::KulcsMezok(const QString &masterKey)
{
    if (CDSDetail->isActive())
        CDSDetail->close();
    CDSDetail->clearFields();
    // The row key comes first and the master key second. Loading, saving and the check before
    // posting rely on these positions, so further fields must be added after them.
    CDSDetail->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false).setTag(-1);
    CDSDetail->addField(masterKey, FieldKind::Integer).setVisible(false);
}

void TFrameGridDataBase::Init(QObject *AOwner, int User, Dataset *AMaster, const QString &APostTable,
                              const QString &AFrameCaption, const QString &ASortFieldName, bool ADescending)
{
    // 1.
    LastSavedID = 0;
    VoltTorolt = false;
    BeforeElemSzam = 0;
    if (CDSDetail->isActive())
        CDSDetail->close();
    // The in-memory dataset is created from the fields defined so far, so KulcsMezok and the
    // form's own fields have to come before Init.
    CDSDetail->createDataSet();
    setButtons(false);
    // 2.
    Owner = AOwner;
    UserID = User;
    // Init may run again with another master; without this the earlier one would go on switching
    // the buttons.
    QObject::disconnect(m_masterState);
    DSMaster = AMaster;
    if (AMaster)
        m_masterState = connect(AMaster, &Dataset::stateChanged, this, [this] { setEnabledButtonDetail(); });
    PostTable = APostTable;
    FrameCaption = AFrameCaption;
    SortFieldName = ASortFieldName;
    Descending = ADescending;
    DisablePostHandler = false;
    // With -1 here, needRefresh() answers true for every id other than -1 until something is
    // loaded or saved.
    LastLoadedID = -1;
    if (DataModule1 && qRefresh->connectionName().isEmpty())
        qRefresh->setConnectionName(TDataModule1::adbOmniraName);
    // No state change has been signalled yet, so both handlers are called once by hand to set the
    // starting state.
    DSDetailStateChange();
    setEnabledButtonDetail();
}

void TFrameGridDataBase::Refresh(const QVariant &id)
{
    // 1.
    VoltTorolt = false;
    // 2.
    if (LastSavedID.toString() != QLatin1String("0") && LastSavedID == id && id.toString().isEmpty()) {
        // Reached only for an id with empty text that equals the one just saved. The rows in
        // memory are kept, and resetting the mark makes this hold for one call only.
        LastSavedID = QStringLiteral("0");
        return;
    }
    LastSavedID = QStringLiteral("0");
    // 3.
    struct Loading {
        // Refers to DisablePostHandler itself, which is true for the rest of Refresh and goes back
        // to false on every way out, including Abort().
        bool &flag;
        explicit Loading(bool &f)
            : flag(f)
        {
            flag = true;
        }
        ~Loading() { flag = false; }
    } loading(DisablePostHandler);
    DataChanged = false;
    if (CDSDetail->isEditing())
        CDSDetail->cancel();
    {
        // The inner block ends this guard before the buttons are reset below, so the controls are
        // live again by then.
        ControlsOff off({CDSDetail, qRefresh});
        CDSDetail->emptyDataSet();
        // 4.
        qRefresh->close();
        qRefresh->setParam(QStringLiteral("id"), id);
        qRefresh->open();
        // Save compares this count with an empty list to notice rows that vanished without a
        // deletion.
        BeforeElemSzam = qRefresh->recordCount();
        // 5.
        for (qRefresh->first(); !qRefresh->eof(); qRefresh->next()) {
            CDSDetail->append();
            // Column 0 of the query is not copied. The row key stays null and CDSDetailBeforePost
            // numbers it at the post.
            for (int i = 1; i < qRefresh->fieldCount(); ++i) {
                Field *source = qRefresh->field(i);
                if (source->tag() == -1)
                    continue;
                Field *target = CDSDetail->findField(source->fieldName());
                if (!target) {
                    // The half-filled row and the open query are cleaned up before Abort() leaves
                    // by an exception.
                    CDSDetail->cancel();
                    qRefresh->close();
                    ShowErrorMessage(QStringLiteral("Nem található a mező az \"CDSDetail\" adatforrásban:")
                                     + source->fieldName());
                    Abort();
                }
                target->setValue(source->value());
            }
            // The master key is set to the requested id, whatever the query returned in that
            // column.
            if (CDSDetail->fieldCount() > 1)
                CDSDetail->field(1)->setValue(id);
            CDSDetail->post();
        }
        // 6.
        qRefresh->close();
        applySort();
        CDSDetail->first();
    }
    // A disabled action ignores trigger(), so this matters only when the buttons were still in
    // their editing state.
    if (DSMaster && DSMaster->state() == DatasetState::Browse)
        aCancel->trigger();
    LastLoadedID = id;
}

void TFrameGridDataBase::applySort()
{
    if (SortFieldName.isEmpty() || !CDSDetail->isActive())
        return;
    // One field, or several separated by ";" (compared in that order).
    QList<int> sortFields;
    // Names that match no field are skipped, and blanks around them are dropped, so "Name; Date"
    // sorts by both.
    for (const QString &name : SortFieldName.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (Field *f = CDSDetail->findField(name.trimmed()))
            sortFields << f->index();
    if (sortFields.isEmpty())
        return;
    const int count = CDSDetail->recordCount();
    QList<QVariantList> rows;
    rows.reserve(count);
    const QList<Field *> fields = CDSDetail->fields();
    for (int r = 0; r < count; ++r) {
        QVariantList values;
        // Fields that are not data fields get an empty place, so that positions in the row stay
        // equal to the field indexes used for sorting.
        for (Field *f : fields)
            values << (f->isDataField() ? f->valueAt(r) : QVariant());
        rows << values;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        for (const int s : sortFields) {
            const QVariant &x = a[s];
            const QVariant &y = b[s];
            if (x.isNull() && y.isNull())
                continue;
            // Empty values come first in ascending order and last in descending order: 3, empty, 1
            // becomes empty, 1, 3 or 3, 1, empty. Rows equal in each sort field keep their loaded
            // order.
            if (x.isNull() || y.isNull())
                return Descending ? (!x.isNull() && y.isNull()) : (x.isNull() && !y.isNull());
            const QPartialOrdering order = QVariant::compare(x, y);
            if (order == QPartialOrdering::Equivalent)
                continue;
            return Descending ? order == QPartialOrdering::Greater : order == QPartialOrdering::Less;
        }
        return false;
    });
    const bool loading = DisablePostHandler;
    DisablePostHandler = true;
    // Emptying and refilling the dataset is no change by the user, so both flags are put back to
    // their earlier values at the end.
    const bool changed = DataChanged;
    CDSDetail->emptyDataSet();
    for (const QVariantList &values : rows) {
        CDSDetail->append();
        // The row key is written back with the rest, so each row keeps its number through the
        // sort.
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i]->isDataField())
                fields[i]->setValue(values[i]);
        CDSDetail->post();
    }
    DataChanged = changed;
    DisablePostHandler = loading;
}

QVariant TFrameGridDataBase::bindValue(const Field *f, const QVariant &id, bool key) const
{
    const Dialect &d = Dialect::of(qRefresh->database());
    // The key comes from the id passed in, not from the field. " 12 " is bound as the number 12,
    // while "A12" stays text.
    if (key) {
        bool ok = false;
        const qint64 n = id.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(id.toString());
    }
    const QVariant v = f->value();
    if (v.isNull() || !v.isValid())
        return QVariant();
    // Dates and money go through the dialect of the connected database; a Boolean is bound as 1 or
    // 0.
    switch (f->kind()) {
    case FieldKind::Date: return d.dateToSql(f->asDate());
    case FieldKind::DateTime: return d.dateTimeToSql(f->asDateTime());
    case FieldKind::Currency: return d.currencyToSql(f->asCurrency());
    case FieldKind::Float: return f->asFloat();
    case FieldKind::Integer:
    case FieldKind::LargeInt: return f->asLargeInt();
    case FieldKind::Boolean: return f->asBoolean() ? 1 : 0;
    default: return f->asString();
    }
}

int TFrameGridDataBase::rowsPerInsert(int columns)
{
    return ListTables::rowsPerInsert(columns);
}

bool TFrameGridDataBase::Save(const QVariant &id)
{
    // 1.
    if (!DataChanged)
        return true;
    // An open record blocks the save: IsPostable warns and returns false, so the user has to post
    // or cancel it first.
    if (CDSDetail->isEditing())
        return IsPostable(true);
    // 2.
    if (!VoltTorolt && BeforeElemSzam > 0 && CDSDetail->isEmpty()) {
        // Rows were loaded, none are left and no deletion was noted, so writing now would remove
        // the stored rows by mistake. With five rows loaded and an empty list, nothing is written
        // and the result is false.
        ShowErrorMessage(QStringLiteral("Nem sikerült a 2H/3H adatok mentése"));
        VoltTorolt = false;
        return false;
    }
    // 3.
    VoltTorolt = false;
    // The loop over the rows moves the cursor, so the current row key is kept and looked up again
    // after success and failure alike.
    const QVariant current = !CDSDetail->isEmpty() ? CDSDetail->field(0)->value() : QVariant();
    ControlsOff off({CDSDetail});
    // 4.
    if (PostTable.trimmed().isEmpty()) {
        ShowErrorMessage(QStringLiteral("Nincs megadva a PostTable."));
        Abort();
    }
    // 5.
    QList<Field *> columns;
    for (int i = 1; i < CDSDetail->fieldCount(); ++i)
        if (takesPart(CDSDetail->field(i)))
            columns << CDSDetail->field(i);
    QStringList names;
    for (Field *f : columns)
        names << f->fieldName();
    const QString keyColumn = CDSDetail->field(1)->fieldName();
    const bool hasRows = !CDSDetail->isEmpty();

    QList<QVariantList> rows;
    if (hasRows) {
        const int count = CDSDetail->recordCount();
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            // bindValue reads the current record, so the cursor has to stand on the row being
            // collected.
            CDSDetail->moveTo(r);
            QVariantList row;
            // The first column, when it is the master key, takes the id given to Save instead of
            // the value in the row. Rows entered before the master had its id are thus stored
            // under the right one.
            for (int c = 0; c < columns.size(); ++c)
                row << bindValue(columns[c], id, c == 0 && columns[c] == CDSDetail->field(1));
            rows << row;
        }
    }
    // This also runs with no rows at all, which is how the deletion of the last row reaches the
    // table.
    const ListTables::Result saved = ListTables(qRefresh->connectionName())
                                         .replaceKeyRows(PostTable, keyColumn, bindValue(CDSDetail->field(1), id, true),
                                                         names, rows);
    const QString failure = saved.error;
    const QString insertSql = saved.lastInsert;
    if (!failure.isEmpty()) {
        // 9.
        QString message = QStringLiteral("Nem sikerült a '") + FrameCaption
            + QStringLiteral("' adatainak mentése.\rRészletek:\r") + failure;
        if (hasRows)
            message += QLatin1Char('\r') + insertSql;
        ShowErrorMessage(message);
        if (!current.isNull())
            CDSDetail->locate(CDSDetail->field(0)->fieldName(), current);
        // DataChanged stays true here, so the next Save does not return at once as if there were
        // nothing to write.
        return false;
    }
    // 8.
    LastSavedID = id;
    if (!current.isNull())
        CDSDetail->locate(CDSDetail->field(0)->fieldName(), current);
    DataChanged = false;
    // After this needRefresh() is false for the saved id, since the rows in memory are already its
    // rows.
    LastLoadedID = id;
    return true;
}

void TFrameGridDataBase::New()
{
    if (CDSDetail->isEditing())
        CDSDetail->cancel();
    CDSDetail->emptyDataSet();
    // With a count of 0, the check for vanished rows in Save cannot stop a new master that has no
    // rows.
    BeforeElemSzam = 0;
    VoltTorolt = false;
    DataChanged = false;
    setButtons(false);
}

bool TFrameGridDataBase::needRefresh(int id) const
{
    // The id is stored as it was passed, possibly as text, so the texts are compared too and a
    // stored "12" counts as 12.
    return LastLoadedID != QVariant(id) && LastLoadedID.toString() != QString::number(id);
}

int TFrameGridDataBase::GetLastLoadedIDGet() const
{
    return LastLoadedID.toInt();
}

bool TFrameGridDataBase::IsPostable(bool verbose)
{
    if (!CDSDetail->isEditing())
        return true;
    if (verbose)
        ShowWarningMessage(QStringLiteral("Nem mentette le a '") + FrameCaption + QStringLiteral("' fül adatait."));
    return false;
}

void TFrameGridDataBase::setEnabledButtonDetail()
{
    // The row buttons work only while the master record is being edited. Without a master the
    // panel keeps its state.
    if (DSMaster)
        pnlBtn->setEnabled(DSMaster->isEditing());
}

void TFrameGridDataBase::CDSDetailBeforePost(Dataset &)
{
    // The in-memory row key.
    if (CDSDetail->fieldCount() > 0 && CDSDetail->field(0)->isNull()) {
        // The new key is one above the highest in use: 1, 2 and 5 give 6, and an empty list gives
        // 1.
        qint64 next = 0;
        const int count = CDSDetail->recordCount();
        for (int r = 0; r < count; ++r)
            next = std::max(next, CDSDetail->field(0)->valueAt(r).toLongLong());
        CDSDetail->field(0)->setValue(next + 1);
    }
    // Rows being loaded or sorted get their key above but skip the check of required fields, so
    // stored rows with gaps can still be shown.
    if (DisablePostHandler)
        return;
    // Starts after the row key and the master key, which the user does not fill in.
    for (int i = 2; i < CDSDetail->fieldCount(); ++i) {
        Field *f = CDSDetail->field(i);
        if (!f->isRequired())
            continue;
        // An empty text counts as missing, while 0 or false is a proper value.
        if (!f->isNull() && !(f->kind() == FieldKind::String && f->asString().isEmpty()))
            continue;
        // The focus goes to the first control on the edit panel that shows the field; a field
        // without one still gets the warning below.
        for (DataAwareControl *c : dataAwareControls()) {
            QWidget *w = c->controlWidget();
            if (w && c->isFieldControl() && c->showsField(f) && pnlControls->isAncestorOf(w)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        ShowWarningMessage(QStringLiteral("A mező kitöltése kötelező: ") + f->displayLabel());
        // Leaving by an exception stops the post, and the record stays in edit with its values.
        Abort();
    }
}

void TFrameGridDataBase::DSDetailStateChange()
{
    const bool editing = CDSDetail->isEditing();
    // Controls and grid take turns: during an edit the grid is off, so the user cannot move to
    // another row with a record still open.
    pnlControls->setEnabled(editing);
    GFRDetail->setEnabled(!editing);
}
