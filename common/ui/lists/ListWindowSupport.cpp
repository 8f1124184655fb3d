/*
 * Helpers that list windows and their side lists call one by one: keeping control values in
 * settings, switching a list between all and active rows, moving focus, binding controls, checking
 * for duplicates, colouring rows and building small datasets. They work on the form, dataset or
 * grid passed in and keep no global state. What must outlast a call is stored on the object
 * itself, as the unfiltered SQL is on its dataset. Several run their database work through the
 * form's TryDatabase(), and a refused value leaves through Abort().
 */
#include "common/ui/lists/ListWindowSupport.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/lists/ListaMezo.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

// Saves or restores one control under its object name, so names must be unique within a section.
// Restoring goes into the bound field, not the control, and does nothing unless the record is
// being edited and the field is writable. A missing entry still writes its default: 0, empty text,
// false or today's date.
void SerializeControlState(SettingsKey &ri, const QString &section, QWidget *control, bool bRead)
{
    const QString name = control->objectName();
    // Reading writes into the control's field while its record is being edited.
    auto writable = [](Field *f) { return f && f->dataset()->isEditing() && !f->isReadOnly(); };
    if (auto *lookup = qobject_cast<DBLookupComboBox *>(control)) {
        if (!bRead)
            ri.writeInteger(section, name, lookup->keyValue().toInt());
        else if (writable(lookup->field()))
            lookup->field()->setValue(ri.readInteger(section, name, 0));
    } else if (auto *edit = qobject_cast<DBEdit *>(control)) {
        if (!bRead)
            ri.writeString(section, name, edit->field() ? edit->field()->asString() : edit->text());
        else if (writable(edit->field()))
            edit->field()->setAsString(ri.readString(section, name, QString()));
    } else if (auto *check = qobject_cast<DBCheckBox *>(control)) {
        if (!bRead)
            ri.writeBool(section, name, check->field() ? check->field()->asBoolean() : check->isChecked());
        else if (writable(check->field()))
            check->field()->setValue(ri.readBool(section, name, false));
    } else if (auto *picker = qobject_cast<DBDateTimePicker *>(control)) {
        if (!bRead)
            ri.writeDate(section, name, picker->shownDateTime().date());
        else if (writable(picker->field()))
            picker->field()->setValue(ri.readDate(section, name, QDate::currentDate()));
    }
    if (!bRead)
        ri.sync();
}

// Modes 2 and 3 show active rows only, other modes show all rows. The list ends up open in either
// case, even if it was closed before the call.
void SzuresAktivra(Dataset &q, int mode)
{
    static const char *const Unfiltered = "kvSzuresAktivraSql";
    const QVariant kept = q.property(Unfiltered);
    if (q.isActive())
        q.close();
    if (mode == 2 || mode == 3) {
        // A kept SQL means the query is already wrapped, so going from mode 2 to 3 does not wrap
        // it twice. The inner query must return a column named Aktiv. The line break before the
        // closing bracket keeps a trailing "--" comment from swallowing it.
        if (!kept.isValid()) {
            q.setProperty(Unfiltered, q.sql());
            q.setSql(QStringLiteral("SELECT * FROM (\n") + q.sql()
                     + QStringLiteral("\n) kvAktiv WHERE kvAktiv.Aktiv = 1"));
        }
    } else if (kept.isValid()) {
        // Brings back the SQL as it was when the filter went on; any SQL set in between is
        // replaced. Setting an invalid QVariant removes the property, which marks the list as
        // unfiltered again.
        q.setSql(kept.toString());
        q.setProperty(Unfiltered, QVariant());
    }
    q.open();
}

// With display values "Van;Nincs", true gives "Van" and false gives "Nincs". Without a Boolean
// field or display values the answer is "Igen" or "Nem".
QString BooleanFilterText(const Field *field, bool bValue)
{
    if (field && field->kind() == FieldKind::Boolean && !field->displayValues().isEmpty()) {
        const QString values = field->displayValues();
        const int semi = values.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return bValue ? QString() : values;
        return bValue ? values.left(semi) : values.mid(semi + 1);
    }
    return bValue ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

void FocusFirstControl(QWidget *control, const QWidget *window, bool firstPage)
{
    if (!control || !control->isVisible())
        return;
    if (auto *pages = qobject_cast<QTabWidget *>(control)) {
        if (firstPage && pages->count() > 0)
            pages->setCurrentIndex(0);
        control = pages->currentWidget();
        if (!control)
            return;
    }
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // control, and widgets outside control are skipped. Tab bars and tab widgets are passed over
    // so that the focus lands on an input inside the page.
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (!control->isAncestorOf(w) || qobject_cast<QTabBar *>(w) || qobject_cast<QTabWidget *>(w))
            continue;
        // TabFocus is tested as a bit, so StrongFocus and WheelFocus controls qualify as well,
        // while click-only ones do not.
        if (w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Fills the detail's link fields from the master's current record, taking each SQL parameter name
// as the field name on both sides. Only null fields are filled, so a value already given stays. It
// does not start editing; that is up to the caller.
void CopyMasterLinkFields(Dataset &ds)
{
    Dataset *master = ds.masterSource() ? ds.masterSource()->dataset() : nullptr;
    if (!master || !master->isActive() || master->isEmpty())
        return;
    for (const QString &name : ds.paramNames()) {
        Field *own = ds.findField(name);
        Field *from = master->findField(name);
        if (own && from && own->isDataField() && !own->isReadOnly() && !own->isAutoIncrement() && own->isNull())
            own->setValue(from->value());
    }
}

// Binds each descendant of area that has a "dataField" property, and returns the object names of
// those that could not be bound; an empty list means all were.
QStringList BindDataFields(QWidget *area, DataSource *source)
{
    QStringList unbound;
    for (QWidget *w : area->findChildren<QWidget *>()) {
        const QVariant field = w->property("dataField");
        if (!field.isValid())
            continue;
        DataAwareControl *control = dataAwareControlOf(w);
        // The data-aware control found for w must be w's own, otherwise a different widget would
        // be bound to this field name.
        if (!control || control->controlWidget() != w || !control->bindField(source, field.toString()))
            unbound << w->objectName();
    }
    return unbound;
}

// Stops the caller through Abort() when the field's value is already in use; empty text is not
// checked. The lookup itself is the caller's taken function.
void RefuseDuplicate(TfrmBaseZimra &form, Field *field,
                     const std::function<bool(const QString &value, const QVariant &id)> &taken)
{
    if (field->asString().isEmpty())
        return;
    Dataset *ds = form.quMaster;
    const QString key = ds->keyFields().value(0, QStringLiteral("ID"));
    // A new record passes a null id. An existing one passes its key, so that taken can leave the
    // record itself out: saving record 12 with its name unchanged should not count as a duplicate.
    const QVariant id = ds->state() == DatasetState::Insert ? QVariant() : ds->fieldByName(key)->value();
    bool van = false;
    // A failed query also aborts; otherwise van would still be false and the value would pass as
    // free.
    if (!form.TryDatabase([&] { van = taken(field->asString(), id); }))
        Abort();
    if (van) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(field);
        Abort();
    }
}

// Closing first makes open() run the query again. A database error is handled by TryDatabase() and
// its result is not passed back to the caller.
void ListaUjraolvasas(TfrmBaseZimra &form, Dataset *list)
{
    form.TryDatabase([&] {
        list->close();
        list->open();
    });
}

int MezoValasztas(TfrmBaseZimra &form, Field *field)
{
    form.SetSelectedField(field);
    const int result = form.ShowModal();
    // The record is put into editing before GetSelectedField() runs, and a record already being
    // edited or inserted is left in its state. Cancelling changes nothing here.
    if (result == IDOK && field) {
        if (Dataset *ds = field->dataset(); ds && !ds->isEditing())
            ds->edit();
        form.GetSelectedField();
    }
    return result;
}

SorOpcioRacsDelegate::SorOpcioRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows, OpcioFv opcio)
    : ZimraGridDelegate(grid, form, boldRows),
      m_grid(grid),
      m_opcio(std::move(opcio))
{
}

// The function changes a copy of the option for the row, and the base delegate then paints with
// that copy. m_opcio must hold a function, as calling an empty one throws.
void SorOpcioRacsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    m_opcio(m_grid->datasetModel()->dataset(), index.row(), opt);
    ZimraGridDelegate::paint(painter, opt, index);
}

SorSzinRacsDelegate::SorSzinRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, SzinFv szin)
    : ZimraGridDelegate(grid, form, false),
      m_grid(grid),
      m_szin(std::move(szin))
{
}

void SorSzinRacsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // Filled in before the colour function runs, so the function sees the cell's final option and
    // its changes are not overwritten.
    initStyleOption(&opt, index);
    Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
    // Row colours apply only while browsing; in other states the cell is drawn with the plain
    // option.
    if (ds && ds->state() == DatasetState::Browse) {
        // Reads a field of the painted row by its index, without moving the dataset's current
        // record. An unknown name gives an invalid value. It captures locals by reference, so
        // m_szin must not keep it after returning.
        const Mezo mezo = [&](const char *name) {
            const Field *f = ds->findField(QString::fromLatin1(name));
            return f ? f->valueAt(index.row()) : QVariant();
        };
        const RacsSorSzin szin = m_szin(mezo, opt);
        // A row the function gives no colour at all keeps the grid's own drawing.
        if (!szin.szoveg.isValid() && !szin.hatter.isValid()) {
            ZimraGridDelegate::paint(painter, option, index);
            return;
        }
        // A selected cell turns its text colour into the highlight: red text becomes white on red,
        // so the row's meaning stays visible.
        if (opt.state & QStyle::State_Selected) {
            // A cell given only a background is selected as the grid selects.
            if (szin.szoveg.isValid()) {
                opt.palette.setColor(QPalette::Highlight, szin.szoveg);
                opt.palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
            }
        } else {
            if (szin.szoveg.isValid())
                opt.palette.setColor(QPalette::Text, szin.szoveg);
            if (szin.hatter.isValid())
                opt.backgroundBrush = szin.hatter;
        }
    }
    // Draws opt directly, as it is already initialised and coloured; the base delegate's paint()
    // is not used on this path.
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

// The dataset is returned closed and belongs to parent; the caller opens it.
Dataset *OldalLista(QObject *parent, const char *name, const QString &sql)
{
    auto *ds = new Dataset(parent);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(TDataModule1::adbOmniraName);
    ds->setSql(sql);
    return ds;
}

Dataset *FixOldalLista(QObject *parent, const char *name, FieldKind kulcs, const QList<QPair<QVariant, QString>> &sorok)
{
    auto *ds = new Dataset(parent);
    ds->setObjectName(QString::fromLatin1(name));
    // A text key is one character long. The fields must be added before createDataSet(), and in
    // the order in which the rows below give their values.
    ds->addField(QStringLiteral("ID"), kulcs, kulcs == FieldKind::String ? 1 : 0);
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 60);
    ds->createDataSet();
    for (const auto &[id, nev] : sorok)
        TDataModule1::InsClientDataSet(*ds, {id, nev});
    return ds;
}

Field &ListaMezo(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet, int meret)
{
    return ListaMezoKeszit(ds, mezo, fajta, felirat, eredet, meret);
}

// The width function gets n, the position among printed columns, not the grid index: with column 1
// of 0 to 2 hidden, columns 0 and 2 get n = 0 and 1. Columns without a field are left out and not
// counted either.
TPrintFieldList NyomtatottOszlopok(const TfrmBaseZimra &form, const std::function<int(int n, int szelesseg)> &szelesseg)
{
    TPrintFieldList mezok;
    int n = 0;
    for (int c = 0; c < form.dbgMaster->model()->columnCount(); ++c) {
        if (form.dbgMaster->isColumnHidden(c))
            continue;
        Field *f = form.MasterColumnField(c);
        if (!f)
            continue;
        mezok.append({f->fieldName(), szelesseg(n, form.dbgMaster->columnWidth(c))});
        ++n;
    }
    return mezok;
}
