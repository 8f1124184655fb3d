/*
 * Paints the cells of the list grids and supplies the free functions that the lists use to follow
 * a chooser's key, to find a record again, to put filter conditions together as text and to
 * prepare filter cells and labels. The functions keep nothing between calls; what one has to
 * remember is stored on the widget it was given. Paint reads the dataset by row number, so drawing
 * never moves the current record. Of the functions that take a dataset, LocateChooserKey() moves
 * it and the others only read it.
 */
#include "common/ui/lists/ListPane.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

// ---------------------------------------------------------------------------
// Grid cells, choosers, relocation and filter conditions

ZimraGridDelegate::ZimraGridDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows)
    : QStyledItemDelegate(grid),
      m_grid(grid),
      m_form(form),
      m_boldRows(boldRows)
{
}

// Works on a copy of the option: the colours and fonts set here reach the base class, which draws
// every cell that is not Boolean. The base fills the option from the model again, so a font or
// text colour the model itself supplies would win over these.
void ZimraGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    Dataset *ds = m_grid->datasetModel()->dataset();
    Field *field = m_grid->columnField(index.column());
    if (ds && m_form && m_form->InactiveGridCellsColorize()) {
        const Field *aktiv = ds->findField(QStringLiteral("Aktiv"));
        if (aktiv && aktiv->kind() == FieldKind::Boolean) {
            // The flag comes from the row being painted, not from the current record. A Null
            // leaves the normal colour; only a stored false turns the text silver.
            const QVariant v = aktiv->valueAt(index.row());
            if (!v.isNull() && !v.toBool())
                opt.palette.setColor(QPalette::Text, QColor(192, 192, 192));
        }
        const Field *teves = ds->findField(QStringLiteral("Tevesiktatas"));
        if (teves && teves->kind() == FieldKind::Boolean) {
            const QVariant v = teves->valueAt(index.row());
            if (!v.isNull() && v.toBool())
                opt.font.setStrikeOut(true);
        }
    }
    if (m_boldRows && m_form->IsMasterRowBold(index.row()))
        opt.font.setBold(true);
    if (field && field->kind() == FieldKind::Boolean) {
        const QVariant v = index.data(DatasetModel::ValueRole);
        // With the text emptied, the style still draws the cell's background and selection, and
        // the box goes on top. A Null returns after this step and so leaves a blank cell.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (v.isNull() || !v.isValid())
            return;
        QStyleOptionButton check;
        const int size = 14;
        // Centres a square of 14 pixels: with the cell's centre at x = 50 the box starts at 43.
        check.rect = QRect(opt.rect.center().x() - size / 2, opt.rect.center().y() - size / 2, size, size);
        check.state = QStyle::State_Enabled | (v.toBool() ? QStyle::State_On : QStyle::State_Off);
        check.features = QStyleOptionButton::Flat;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, opt.widget);
        return;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

QVariant ChooserKeyValue(const Dataset &ds, const QString &keyField)
{
    if (!ds.isActive() || keyField.isEmpty())
        return QVariant();
    Field *f = ds.findField(keyField);
    return f ? f->value() : QVariant();
}

void LocateChooserKey(Dataset &ds, const QString &keyField, const QVariant &value)
{
    if (!ds.isActive())
        return;
    // No key to look for is not a miss: the list goes to its first record, while an unknown key
    // field further down leaves the position alone.
    if (value.isNull() || !value.isValid()) {
        ds.first();
        return;
    }
    if (keyField.isEmpty() || !ds.findField(keyField))
        return;
    // The looser search runs only after the exact one has failed. Neither result is passed on, so
    // the caller cannot tell a miss from a hit.
    if (!ds.locate(keyField, value))
        ds.locate(keyField, value, Dataset::CaseInsensitive | Dataset::PartialKey);
}

Field *FirstAutoIncField(const Dataset &ds)
{
    for (Field *f : ds.fields())
        if (f->isDataField() && f->isAutoIncrement())
            return f;
    return nullptr;
}

void RecordLocator(const Dataset &ds, QStringList &fields, QVariantList &values)
{
    QStringList names = ds.keyFields();
    // Without update keys the record is described by its own contents. A row with Nev = "Kis", Db
    // = 0 and an empty Megj yields the single field Nev; a row with nothing filled yields two
    // empty lists.
    if (names.isEmpty()) {
        for (Field *f : ds.fields()) {
            if (!f->isDataField() || f->isNull())
                continue;
            const QVariant v = f->value();
            if ((v.typeId() == QMetaType::QString && v.toString().isEmpty())
                || (f->kind() == FieldKind::Integer && v.toLongLong() == 0))
                continue;
            names << f->fieldName();
        }
    }
    values.clear();
    for (const QString &n : names)
        if (Field *f = ds.findField(n))
            values << f->value();
    fields = names;
}

// "A=1" and "B=2" give "A=1 AND B=2". No brackets are added, so a condition that contains OR has
// to bring its own, as the result of FormatFilterOrigins() does.
void AndString(QString &BaseString, const QString &andstring)
{
    BaseString = BaseString.isEmpty() ? andstring : BaseString + QStringLiteral(" AND ") + andstring;
}

bool IsValidRelationString(const QString &s)
{
    // The two-character operators must stand before the one-character ones: otherwise "<=5" would
    // match "<" first and leave "=5", which is no number.
    static const QStringList operators = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("=")};
    QString rest = s.trimmed();
    if (rest.isEmpty())
        return false;
    for (const QString &op : operators) {
        if (rest.startsWith(op)) {
            rest = rest.mid(op.size()).trimmed();
            // One operator at most is taken off; whatever follows it goes to FilterNumber() whole,
            // so ">>5" is judged as ">5".
            break;
        }
    }
    return FilterNumber(rest).has_value();
}

// With a condition that appends "=1", "a.X" becomes "a.X=1 " and "a.X OR b.X" becomes "(a.X=1 OR
// b.X=1) ". The brackets keep the alternatives together when more is joined by AND. The callback
// runs once per alternative, so any side effect it has, such as binding a value, is repeated as
// often.
QString FormatFilterOrigins(const QString &Origin, const std::function<QString(const QString &)> &condition)
{
    static const QRegularExpression orSplit(QStringLiteral(" OR "), QRegularExpression::CaseInsensitiveOption);
    if (!Origin.contains(QStringLiteral(" OR "), Qt::CaseInsensitive))
        return condition(Origin) + QLatin1Char(' ');
    const QStringList pieces = Origin.split(orSplit);
    QString out = QStringLiteral("(") + condition(pieces.first());
    for (int i = 1; i < pieces.size(); ++i)
        out += QStringLiteral(" OR ") + condition(pieces[i]);
    return out + QStringLiteral(") ");
}

QString FitLabelCaption(QLabel *lbl, int MaxWidth, const QString &MarkerString)
{
    // The first call keeps the whole caption in a property and later calls start from it, so a
    // shortened label can grow again. A new text set on the label afterwards is ignored as long as
    // the property holds the old one.
    const QString caption = lbl->property("FullCaption").isValid() ? lbl->property("FullCaption").toString()
                                                                   : lbl->text();
    lbl->setProperty("FullCaption", caption);
    const QFontMetrics fm(lbl->font());
    const int width = MaxWidth > 0 ? MaxWidth : lbl->width();
    const QString marker = MarkerString.isEmpty() ? QString() : QLatin1Char(' ') + MarkerString;
    QString shown;
    // Not even the dots and the marker fit: the first letter and the marker are shown, whatever
    // their width.
    if (fm.horizontalAdvance(QStringLiteral("...") + marker) > width) {
        shown = caption.left(1) + marker;
    } else if (fm.horizontalAdvance(caption + marker) > width) {
        QString cut = caption;
        // Drops one character at a time from the end. The branch above has made sure that the dots
        // and marker alone fit, so the loop ends at an empty text at the latest.
        while (!cut.isEmpty() && fm.horizontalAdvance(cut + QStringLiteral("...") + marker) > width)
            cut.chop(1);
        shown = cut + QStringLiteral("...") + marker;
    } else {
        shown = MarkerString.isEmpty() ? caption : caption + QLatin1Char(' ') + MarkerString;
    }
    // The part before the question mark only picks which comparison applies. The hint is set when
    // letters were cut: "Név" shown as "Név *" gets none.
    if (shown != caption && !MarkerString.isEmpty() ? shown != caption + QLatin1Char(' ') + MarkerString
                                                    : shown != caption)
        lbl->setToolTip(caption);
    lbl->setText(shown);
    return shown;
}

void SetFilterCellReadOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    // NoFocus rules out focus by mouse click as well as by the Tab key.
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    edit->setPalette(p);
}

void FillLookupCombo(QComboBox *cb, Field *NField)
{
    cb->clear();
    cb->addItem(QStringLiteral(" "));
    Dataset *lookup = NField ? NField->lookupDataset() : nullptr;
    if (!lookup)
        return;
    // A lookup dataset that was closed is opened for the reading and closed again; one already
    // open stays open, and reading by row number leaves its position alone.
    const bool wasOpen = lookup->isActive();
    try {
        if (!wasOpen)
            lookup->open();
        // Of a compound key such as "A;B" only the first field counts.
        Field *key = lookup->findField(NField->lookupKeyFields().section(QLatin1Char(';'), 0, 0));
        Field *result = lookup->findField(NField->lookupResultField());
        if (key && result) {
            for (int row = 0; row < lookup->recordCount(); ++row) {
                const QVariant k = key->valueAt(row);
                const QString text = result->displayTextAt(row);
                // An integer key travels as the item's data, a text key is left out and only the
                // displayed text is added. Keys of other kinds add no items, so the box keeps just
                // its blank first one.
                if (key->kind() == FieldKind::Integer || key->kind() == FieldKind::LargeInt)
                    cb->addItem(text, k);
                else if (key->kind() == FieldKind::String)
                    cb->addItem(text);
            }
        }
        if (!wasOpen)
            lookup->close();
    } catch (const DatasetError &e) {
        ReportDatabaseError(e.message());
    }
    cb->setMaxVisibleItems(10);
    cb->setCurrentIndex(0);
}
