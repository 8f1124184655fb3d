/*
 * Serves data windows with field checks, duplicate searches, record copying and stamping, code
 * list translation, table creation and the storing of field values and connection texts. A failed
 * check shows its message and then moves the focus through one handler shared by the whole
 * program. The range checks rest on a single variant comparison, which may answer that two values
 * cannot be compared; such a limit does not refuse the value. Functions that run SQL themselves
 * use the connection of the dataset they are given and throw when it is closed or the statement
 * fails.
 */
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/FieldCheckTexts.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Dialect.h"
#include "platform/data/IntegerValue.h"
#include "platform/data/PasswordStore.h"
#include "platform/files/CodePage.h"
#include "platform/files/CsvWriter.h"

#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {

// A local static is built at first use, so the handler can be set from any start-up code
// regardless of initialisation order.
FieldFocusHandler &focusHandler()
{
    static FieldFocusHandler handler;
    return handler;
}

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Memo || kind == FieldKind::Guid;
}

// Only text kinds can be empty without being null. A number 0 counts as filled, and so does a text
// of spaces.
bool isEmptyValue(const Field *f)
{
    if (f->isNull())
        return true;
    return isTextKind(f->kind()) && f->value().toString().isEmpty();
}

QStringList labels(const QList<Field *> &fields)
{
    QStringList out;
    for (const Field *f : fields)
        out << f->displayLabel();
    return out;
}

void focusFirst(const QList<Field *> &fields)
{
    if (!fields.isEmpty())
        FocusField(fields.first());
}

// Booleans count as integers here, so true compares equal to 1.
bool isIntegral(const QVariant &v)
{
    return isIntegerValue(v) || v.typeId() == QMetaType::Bool;
}

bool isCurrency(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

bool isNumber(const QVariant &v)
{
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isCurrency(v);
}

bool isDateKind(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plain date becomes midnight of that day, so it equals a date-time of 00:00 on the same day and
// lies before any later time.
QDateTime toDateTime(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Accepts a decimal comma and spaces between digits: "1 234,5" becomes "1234.5" and gives 1234.5.
// "1.234,5" becomes "1.234.5", which is no number, and gives nullopt.
std::optional<double> textNumber(const QVariant &v)
{
    QString t = v.toString().trimmed();
    t.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Needs only operator< of the type, and gives exactly -1, 0 or 1.
template <typename T>
int cmp(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Variant comparison: numbers (money exactly), dates and texts; a text against a number is
// read as a number. nullopt when the two cannot be compared.
std::optional<int> compareValues(const QVariant &a, const QVariant &b)
{
    if (isNumber(a) && isNumber(b)) {
        // As soon as one side is money the other is turned into money too, so the comparison runs
        // on the raw values and not on doubles with their rounding.
        if (isCurrency(a) || isCurrency(b)) {
            auto money = [](const QVariant &v) {
                if (isCurrency(v))
                    return v.value<Currency>();
                return isIntegral(v) ? Currency::fromInt(v.toLongLong()) : Currency::fromDouble(v.toDouble());
            };
            return cmp(money(a).raw(), money(b).raw());
        }
        // Whole numbers are compared as 64-bit integers, because doubles cannot tell neighbours
        // above 2^53 apart.
        if (isIntegral(a) && isIntegral(b))
            return cmp(a.toLongLong(), b.toLongLong());
        return cmp(a.toDouble(), b.toDouble());
    }
    if (isDateKind(a) && isDateKind(b))
        return cmp(toDateTime(a), toDateTime(b));
    // Plain code order, letter case included and without Hungarian collation: "Z" comes before
    // "a". The outer cmp reduces the result of compare to -1, 0 or 1.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return cmp(a.toString().compare(b.toString()), 0);
    // The text is replaced by a double and the function calls itself once more, now with two
    // numbers: "10" against 9 gives 1, where a text comparison would put "10" first. A text that
    // is no number falls through to nullopt.
    if (a.typeId() == QMetaType::QString && isNumber(b)) {
        const auto n = textNumber(a);
        if (n)
            return compareValues(QVariant(*n), b);
    }
    if (isNumber(a) && b.typeId() == QMetaType::QString) {
        const auto n = textNumber(b);
        if (n)
            return compareValues(a, QVariant(*n));
    }
    // Reached when at least one side is a date and the pair was not settled above. The other side
    // is converted to a date; a failed conversion means the two cannot be compared and does not
    // reach the caller as an exception.
    if (isDateKind(a) || isDateKind(b)) {
        QVariant da = a, db = b;
        try {
            if (!isDateKind(a))
                da = normalizeToDate(a);
            if (!isDateKind(b))
                db = normalizeToDate(b);
        } catch (const EConvertError &) {
            return std::nullopt;
        }
        if (isDateKind(da) && isDateKind(db))
            return cmp(toDateTime(da), toDateTime(db));
    }
    return std::nullopt;
}

// A value as the messages show it: decimal comma, dates "yyyy.MM.dd".
QString valueText(const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    if (isCurrency(v)) {
        QString s = v.value<Currency>().toPlainString(4, QLatin1Char(','));
        // The test for the comma ends the trimming at the whole part: "12,5000" becomes "12,5" and
        // "100,0000" becomes "100", not "1".
        while (s.contains(QLatin1Char(',')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char(','))))
            s.chop(1);
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding, so the sum of 0.1 and 0.2 shows as "0,3".
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of midnight is taken as a date without time and left out of the text.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy.MM.dd"))
                                        : dt.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

// Takes the field label as %1, so texts appended to it number their own places from %2. Fill all
// places in one arg call; in chained calls a label containing "%2" would swallow the next value.
const QString kInvalid = QStringLiteral("A(z) \"%1\" mező tartalma érvénytelen!\r\r");

QString connectionOf(const Dataset *ds)
{
    return ds ? ds->connectionName() : QString();
}

// The bound value of a field for a comparison, or nullopt when its kind adds no condition.
std::optional<QVariant> conditionValue(const Field *f, const Dialect &d)
{
    const QVariant v = f->value();
    switch (f->kind()) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::Float:
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid: return v;
    // Money, dates and times are bound in the form the database dialect stores, so that equality
    // can match the column.
    case FieldKind::Currency: return d.currencyToSql(v.value<Currency>());
    case FieldKind::Date: return d.dateToSql(v.toDate());
    case FieldKind::DateTime: return d.dateTimeToSql(v.toDateTime());
    case FieldKind::Time: return QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    default: return std::nullopt;
    }
}

} // namespace

void ReportDatabaseError(const QString &message, bool show)
{
    // Logged whether or not the message is shown, and before the dialog is called.
    AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(message)));
    if (show)
        SoundMessageDlg2(message, mkError, MB_OK);
}

// Hands back the former handler so that a caller can put it back later. It is moved out before the
// new one is stored, or it would be lost.
FieldFocusHandler setFieldFocusHandler(FieldFocusHandler handler)
{
    FieldFocusHandler previous = std::move(focusHandler());
    focusHandler() = std::move(handler);
    return previous;
}

void FocusField(Field *field)
{
    if (field && focusHandler())
        focusHandler()(field);
}

// ---------------------------------------------------------------------------
// Field checks

bool IsEmptyField(Field *fValue)
{
    // True means the field is empty and the user has been told, the reverse of the IsValid checks.
    // A missing field gives false.
    if (!fValue || !isEmptyValue(fValue))
        return false;
    ShowWarningMessage(EmptyFieldText(fValue->displayLabel()));
    FocusField(fValue);
    return true;
}

bool IsEmptyFields(Dataset *DataSet)
{
    if (!DataSet)
        return false;
    // Stops at the first empty required field, so the user gets one message at a time.
    for (Field *f : DataSet->fields())
        if (f->isRequired() && IsEmptyField(f))
            return true;
    return false;
}

int EmptyFieldCount(const QList<Field *> &faValues)
{
    int n = 0;
    for (const Field *f : faValues)
        if (isEmptyValue(f))
            ++n;
    return n;
}

bool IsFillAllOrNull(const QList<Field *> &faValues)
{
    const int empty = EmptyFieldCount(faValues);
    // Of three fields, none or all three may be empty; one or two empty are refused. An empty list
    // passes. The focus then goes to the first field of the list, which need not be an empty one.
    if (empty == 0 || empty == faValues.size())
        return true;
    ShowErrorMessage(FillAllOrNullText(labels(faValues)));
    focusFirst(faValues);
    return false;
}

bool IsFillJustOneField(const QList<Field *> &faValues)
{
    // An empty list gives 0 and is refused. The count goes on to the message, which tells too many
    // filled fields from none.
    const int filled = int(faValues.size()) - EmptyFieldCount(faValues);
    if (filled == 1)
        return true;
    ShowErrorMessage(FillJustOneFieldText(labels(faValues), filled));
    focusFirst(faValues);
    return false;
}

QString EmptyFieldText(const QString &label)
{
    return QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(label);
}

QString FillAllOrNullText(const QStringList &labels)
{
    return QStringLiteral("A(z) \"%1\" mezők közül mindet vagy egyet sem kötelező kitölteni!")
        .arg(labels.join(QStringLiteral(", ")));
}

QString ValidMinText(const QString &label, const QVariant &minValue)
{
    return (kInvalid + QStringLiteral("Az érték nem lehet kisebb, mint %2.")).arg(label, valueText(minValue));
}

// The counterpart of the field check for a bare value: here the type of the variant, not the kind
// of a field, decides whether an empty text counts as empty.
bool IsEmptyValue(const QVariant &v)
{
    return VarIsNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

std::optional<int> CompareFieldValues(const QVariant &a, const QVariant &b)
{
    return compareValues(a, b);
}

// Copies the values out, so rules can be checked on the list without the dataset, and later edits
// do not show in it.
QList<RecordField> RecordFields(const Dataset &ds)
{
    QList<RecordField> out;
    for (const Field *f : ds.fields())
        out << RecordField{f->fieldName(), f->displayLabel(), f->value(), f->asString(), f->isRequired()};
    return out;
}

// The pointer leads into the caller's list. It is valid only while that list lives unchanged, so
// do not pass a temporary. nullptr means that nothing required is empty.
const RecordField *FirstEmptyRequired(const QList<RecordField> &fields)
{
    for (const RecordField &f : fields)
        if (f.required && IsEmptyValue(f.value))
            return &f;
    return nullptr;
}

QString FillJustOneFieldText(const QStringList &labels, int filled)
{
    return (filled > 1 ? QStringLiteral("A(z) \"%1\" mezők közül csak egyet lehet kitölteni!")
                       : QStringLiteral("A(z) \"%1\" mezők közül egyet kötelező kitölteni!"))
        .arg(labels.join(QStringLiteral(", ")));
}

bool IsValidRange(Field *fValue, const QVariant &vRange1, const QVariant &vRange2)
{
    // A null value passes; whether a field must be filled in is a question for the empty-field
    // checks.
    if (!fValue || fValue->isNull())
        return true;
    const QVariant v = fValue->value();
    const auto low = compareValues(v, vRange1);
    const auto high = compareValues(v, vRange2);
    // Both ends belong to the range. A limit that cannot be compared does not restrict: a number
    // checked against an invalid QVariant as vRange2 has no upper limit.
    if ((!low || *low >= 0) && (!high || *high <= 0))
        return true;
    ShowErrorMessage((kInvalid + QStringLiteral("Érvényes tartomány: %2-%3-ig."))
                         .arg(fValue->displayLabel(), valueText(vRange1), valueText(vRange2)));
    FocusField(fValue);
    return false;
}

bool IsValidMin(Field *fValue, const QVariant &vMinValue, bool bEqual)
{
    if (!fValue || fValue->isNull())
        return true;
    const auto c = compareValues(fValue->value(), vMinValue);
    // With bEqual the minimum itself is refused too: against a minimum of 0, the value 0 passes
    // without bEqual and fails with it.
    if (!c || (bEqual ? *c > 0 : *c >= 0))
        return true;
    ShowErrorMessage(ValidMinText(fValue->displayLabel(), vMinValue));
    FocusField(fValue);
    return false;
}

bool IsValidMin(Field *fValue, const Field &fMinValue)
{
    // A null on either side passes, since there is then no pair to compare.
    if (!fValue || fValue->isNull() || fMinValue.isNull())
        return true;
    const auto c = compareValues(fValue->value(), fMinValue.value());
    if (!c || *c >= 0)
        return true;
    ShowErrorMessage(ValidMinFieldText(fValue->displayLabel(), fMinValue.displayLabel(), fMinValue.asString()));
    FocusField(fValue);
    return false;
}

QString ValidMinFieldText(const QString &label, const QString &minLabel, const QString &minText)
{
    return (kInvalid + QStringLiteral("Az érték nem lehet kisebb, mint a(z) \"%2\" mező értéke.\r(Érték: %3.)"))
        .arg(label, minLabel, minText);
}

bool IsValidMax(Field *fValue, const QVariant &vMaxValue)
{
    if (!fValue || fValue->isNull())
        return true;
    const auto c = compareValues(fValue->value(), vMaxValue);
    if (!c || *c <= 0)
        return true;
    ShowErrorMessage((kInvalid + QStringLiteral("Az érték nem lehet nagyobb, mint %2."))
                         .arg(fValue->displayLabel(), valueText(vMaxValue)));
    FocusField(fValue);
    return false;
}

bool IsValidSize(Field *fValue, int nSize)
{
    if (!fValue || fValue->isNull())
        return true;
    // Counts the characters of the field's text form, so a number is measured by its digits. A
    // length equal to nSize passes.
    if (fValue->asString().size() >= nSize)
        return true;
    ShowErrorMessage(QStringLiteral("A(z) \"%1\" mező hossza nem lehet kevesebb mint: %2.")
                         .arg(fValue->displayLabel(), QString::number(nSize)));
    FocusField(fValue);
    return false;
}

bool HasDuplicateValue(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR)
{
    // Below 1 covers both no match (0) and an empty field list (-1), so neither is reported as a
    // duplicate.
    if (GetFieldCount(szTableName, faSelect, fUnSelect, bOR) < 1)
        return false;
    ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
    focusFirst(faSelect);
    return true;
}

bool HasDuplicateValueNoMessage(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect,
                                bool bOR)
{
    if (GetFieldCount(szTableName, faSelect, fUnSelect, bOR) < 1)
        return false;
    focusFirst(faSelect);
    return true;
}

// Counts the rows that match the fields' current values, joined by OR or AND, leaving out rows
// that hold fUnSelect's value, such as the key of the record being edited. Gives -1 without a
// query when there is nothing to compare.
int GetFieldCount(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR)
{
    if (faSelect.isEmpty())
        return -1;
    // The first field's dataset chooses the connection for the whole query, so the fields should
    // belong to datasets on the same one.
    const QString connection = connectionOf(faSelect.first()->dataset());
    // The false keeps Qt from opening a closed connection here; that case is raised as an error
    // below.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const Dialect &d = Dialect::of(db);

    QString where;
    QVariantList binds;
    for (const Field *f : faSelect) {
        QString condition;
        // A null needs its own form, since "= NULL" is never true in SQL. It adds no bound value.
        if (f->isNull()) {
            condition = QStringLiteral("(%1 IS NULL)").arg(f->fieldName());
        } else if (const auto v = conditionValue(f, d)) {
            condition = QStringLiteral("(%1 = ?)").arg(f->fieldName());
            binds << *v;
        }
        // A field whose kind cannot be bound is left out, and no stray OR or AND is written for
        // it.
        if (condition.isEmpty())
            continue;
        if (!where.isEmpty())
            where += bOR ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        where += condition;
    }
    // The brackets hold an OR chain together: (A = ? OR B = ?) AND (ID <> ?). Without them the
    // exclusion would apply to the last condition only.
    if (!where.isEmpty())
        where = QLatin1Char('(') + where + QLatin1Char(')');
    // A null fUnSelect, as for a record without a key yet, excludes nothing.
    if (fUnSelect && !fUnSelect->isNull()) {
        if (const auto v = conditionValue(fUnSelect, d)) {
            if (!where.isEmpty())
                where += QStringLiteral(" AND ");
            where += QStringLiteral("(%1 <> ?)").arg(fUnSelect->fieldName());
            binds << *v;
        }
    }
    QString sql = QStringLiteral("SELECT COUNT(*) AS ELEM\nFROM ") + szTableName;
    if (!where.isEmpty())
        sql += QStringLiteral("\nWHERE ") + where;

    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Nincs kapcsolat az adatbázissal."));
    suspendPendingReads(connection);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        // Values are bound by position, so binds must be filled in the order of the question
        // marks: the compared fields first, the excluded value last.
        for (const QVariant &v : std::as_const(binds))
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        throw DatabaseError(d, q.lastError());
    return q.next() ? q.value(0).toInt() : 0;
}

// ---------------------------------------------------------------------------
// Record and field values

bool CopyFields(Dataset *fsSource, Dataset *fsDest)
{
    if (!fsSource || !fsDest)
        return true;
    // Fields are paired by name, and the destination decides what can be written. Its
    // auto-increment field is left alone, so the copy does not take over the source's number. The
    // caller puts the destination into editing and posts it.
    for (const Field *source : fsSource->fields()) {
        Field *dest = fsDest->findField(source->fieldName());
        if (!dest || !dest->isDataField() || dest->isReadOnly() || dest->kind() == FieldKind::Unknown
            || dest->isAutoIncrement())
            continue;
        dest->setValue(source->value());
    }
    return true;
}

void PostAdminData(Dataset *DataSet, int nUserId)
{
    // Stamps only a record that is being edited; otherwise nothing happens and nothing is raised.
    // A missing or read-only column is skipped, so tables with just one of the two columns work
    // too.
    if (!DataSet || !DataSet->isEditing())
        return;
    Field *user = DataSet->findField(QStringLiteral("RogzitoID"));
    if (user && !user->isReadOnly())
        user->setValue(nUserId);
    PostAdminRogzitesDatuma(DataSet, nUserId);
}

void PostAdminRogzitesDatuma(Dataset *DataSet, int nUserId)
{
    Q_UNUSED(nUserId);
    if (!DataSet || !DataSet->isEditing())
        return;
    Field *date = DataSet->findField(QStringLiteral("RogzitesDatuma"));
    if (date && !date->isReadOnly()) {
        QDateTime now = QDateTime::currentDateTime();
        // Cuts the milliseconds off: 10:15:30.123 is stored as 10:15:30.
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        date->setValue(now);
    }
}

QString GetRecordNumStr(Dataset *DataSet)
{
    // The text is empty while a record is being edited or the dataset is closed.
    if (!DataSet || DataSet->state() != DatasetState::Browse)
        return {};
    return QStringLiteral("Rekordok száma: %1.").arg(DataSet->recordCount());
}

QVariant CheckFieldValue(Dataset *ds, const QVariant &vValue, const QString &szField)
{
    if (!ds || !ds->isActive())
        return {};
    // Without a field name the dataset's first field is searched.
    QString name = szField;
    if (name.isEmpty()) {
        if (ds->fieldCount() == 0)
            return {};
        name = ds->field(0)->fieldName();
    }
    // The search uses locate, so it can move the dataset to the record found. The result is the
    // value passed in, not the one stored, and an invalid QVariant when there is no match.
    return ds->locate(name, vValue) ? vValue : QVariant();
}

// ---------------------------------------------------------------------------
// Code lists

void FieldSetText(const QString &szText, const QStringList &ssItems, const QString &chValues, QVariant &Value)
{
    // Texts and codes pair up by position, and the shorter list sets the limit. With items "Igen",
    // "Nem" and codes "IN", the text "Nem" gives "N"; an unknown text gives an invalid value.
    const qsizetype n = std::min(ssItems.size(), chValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (ssItems.at(i) == szText) {
            Value = QString(chValues.at(i));
            return;
        }
    }
    Value = QVariant();
}

void FieldGetText(const Field *fdField, const QStringList &ssItems, const QString &chValues, QString &Text)
{
    Text.clear();
    if (!fdField || fdField->isNull())
        return;
    const QString value = fdField->asString();
    // Each code is one character, so a longer field value matches nothing and Text stays empty.
    const qsizetype n = std::min(ssItems.size(), chValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (value == QString(chValues.at(i))) {
            Text = ssItems.at(i);
            return;
        }
    }
}

// The same pairing by position with whole numbers as codes. If a text occurs twice, the first one
// wins.
void FieldSetTextFromInt(const QString &szText, const QStringList &ssItems, const QList<int> &nValues, QVariant &Value)
{
    const qsizetype n = std::min(ssItems.size(), nValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (ssItems.at(i) == szText) {
            Value = nValues.at(i);
            return;
        }
    }
    Value = QVariant();
}

void FieldGetTextFromInt(const Field *fdField, const QStringList &ssItems, const QList<int> &nValues, QString &Text)
{
    Text.clear();
    if (!fdField || fdField->isNull())
        return;
    // Read as 64 bits, so a large value is not cut down to an int that happens to match a code.
    const qint64 value = fdField->asLargeInt();
    const qsizetype n = std::min(ssItems.size(), nValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (nValues.at(i) == value) {
            Text = ssItems.at(i);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Datasets and tables

void RefreshDataSet(Dataset *DataSet, bool bReadOnly)
{
    Q_UNUSED(bReadOnly);
    if (!DataSet)
        return;
    const QStringList keys = DataSet->keyFields();
    // Key values and row are taken before the dataset closes, as they describe the open record. A
    // dataset that was closed or had no current row is just opened.
    const bool wasOpen = DataSet->isActive() && DataSet->recNo() >= 0;
    const int row = DataSet->recNo();
    const QVariant keyValues = wasOpen && !keys.isEmpty() ? DataSet->fieldValues(keys.join(QLatin1Char(';')))
                                                          : QVariant();
    DataSet->close();
    DataSet->open();
    if (!wasOpen)
        return;
    // The key finds the same record even if rows were added or removed before it. The row number
    // is the fallback for datasets without key fields, where it may land on another record.
    if (!keys.isEmpty())
        DataSet->locate(keys.join(QLatin1Char(';')), keyValues);
    else
        DataSet->moveTo(row);
}

QString GetCreateTableStr(Dataset *dsTable)
{
    if (!dsTable || dsTable->updateTable().isEmpty())
        return {};
    return GetCreateTableStr(dsTable, dsTable->updateTable());
}

QString GetCreateTableStr(Dataset *dsTable, const QString &szTableName)
{
    if (!dsTable || szTableName.trimmed().isEmpty())
        return {};
    const Dialect &d = Dialect::of(connectionOf(dsTable));
    QStringList columns;
    for (const Field *f : dsTable->fields()) {
        // Fields that are not columns of the data have no place in the table.
        if (!f->isDataField())
            continue;
        QString column = f->fieldName();
        if (f->isAutoIncrement()) {
            // The dialect supplies the whole key definition here, so no separate column type is
            // looked up.
            column += QLatin1Char(' ') + d.autoIncrementKey();
        } else if (f->kind() != FieldKind::Unknown) {
            const QString type = d.columnType(f->kind(), f->size());
            // When the dialect knows no type for the kind, the column is written with its name
            // alone.
            if (!type.isEmpty())
                column += QLatin1Char(' ') + type;
        }
        if (f->isRequired())
            column += QStringLiteral(" NOT NULL");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(szTableName, columns.join(QStringLiteral(", ")));
}

void CreateTable(Dataset *dsTable)
{
    const QString sql = GetCreateTableStr(dsTable);
    // No dataset or no update table means there is nothing to create, and this is not an error.
    if (sql.isEmpty())
        return;
    const QString connection = connectionOf(dsTable);
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Nincs kapcsolat az adatbázissal."));
    suspendPendingReads(connection);
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DatabaseError(Dialect::of(db), q.lastError());
}

QVariant SerializeField(SettingsKey &riName, const QString &szRegSectionName, Field *fdField, const QVariant &vDefValue,
                        bool bRead)
{
    if (!fdField)
        return vDefValue;
    // Entries are named after the display label, so changing a label loses touch with the value
    // stored under the old one. A second entry with "Null" at the end records whether the field
    // was null.
    const QString name = fdField->displayLabel();
    const QString nullName = name + QStringLiteral("Null");
    const FieldKind kind = fdField->kind();
    if (!bRead) {
        if (!fdField->isNull()) {
            switch (kind) {
            case FieldKind::String:
            case FieldKind::Memo: riName.writeString(szRegSectionName, name, fdField->asString()); break;
            case FieldKind::Integer: riName.writeInteger(szRegSectionName, name, fdField->asInteger()); break;
            case FieldKind::Boolean: riName.writeBool(szRegSectionName, name, fdField->asBoolean()); break;
            case FieldKind::Float:
            case FieldKind::Currency: riName.writeFloat(szRegSectionName, name, fdField->asFloat()); break;
            case FieldKind::Date: riName.writeDate(szRegSectionName, name, fdField->asDate()); break;
            case FieldKind::DateTime:
            case FieldKind::Time: riName.writeDateTime(szRegSectionName, name, fdField->asDateTime()); break;
            default: break;
            }
        }
        // Written on every save, also for a null field. The value entry of an earlier save may
        // then remain, but this flag keeps it from being read.
        riName.writeBool(szRegSectionName, nullName, fdField->isNull());
        return {};
    }
    // No flag means the field was not saved yet, and the default applies. A flag set to true means
    // it was saved as null, so the result is null and not the default.
    if (!riName.valueExists(szRegSectionName, nullName))
        return vDefValue;
    if (riName.readBool(szRegSectionName, nullName, true))
        return {};
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        return riName.readString(szRegSectionName, name, VarIsNull(vDefValue) ? QString() : vDefValue.toString());
    case FieldKind::Integer: {
        bool ok = false;
        // The default is parsed from its text form; one that is no whole number, such as "abc",
        // counts as 0.
        const int def = vDefValue.toString().trimmed().toInt(&ok);
        return riName.readInteger(szRegSectionName, name, ok ? def : 0);
    }
    case FieldKind::Boolean: return riName.readBool(szRegSectionName, name, vDefValue.toBool());
    case FieldKind::Float: return riName.readFloat(szRegSectionName, name, vDefValue.toDouble());
    case FieldKind::Currency:
        // Money is stored as a plain float, so it is turned back into Currency to give the field
        // its own type.
        return QVariant::fromValue(
            Currency::fromDouble(riName.readFloat(szRegSectionName, name, vDefValue.toDouble())));
    case FieldKind::Date: return riName.readDate(szRegSectionName, name, vDefValue.toDate());
    case FieldKind::DateTime: return riName.readDateTime(szRegSectionName, name, toDateTime(vDefValue));
    // A time is stored as a full date-time entry, and only its time part is handed back.
    case FieldKind::Time: return riName.readDateTime(szRegSectionName, name, toDateTime(vDefValue)).time();
    default: return vDefValue;
    }
}

QString CodeConnectionText(const QString &szText, const QString &szParam, bool bRead, const QString &szDefValue)
{
    const QString separator = QStringLiteral(";");
    // With a default value nothing is coded: reading adds the parameter with that value and saving
    // takes it out again, so it does not reach the stored text.
    if (!szDefValue.isEmpty()) {
        return bRead ? AddParamFromStr(szText, szParam, szDefValue, separator)
                     : DelParamFromStr(szText, szParam, separator);
    }
    const QString value = GetParamFromStr(szText, szParam, separator);
    // Without a default the value is replaced in place, decoded on reading and coded on saving, so
    // the two directions must be used in pairs.
    return ReplaceParamFromStr(szText, szParam, bRead ? DecodeTextNew(value) : CodeTextNew(value), separator);
}

bool StoredConnectionText(const QString &szText, QString &szStored, QString *error)
{
    const QString PasswordParam = QStringLiteral("Password");
    const QString clear = CodeConnectionText(szText, PasswordParam, true, QString());
    bool moved = false;
    szStored = moveConnectionPasswordOut(hasConnectionPassword(szText) ? clear : szText, &moved, error);
    // If the password could not be moved out, it stays in the text in coded form. szStored is
    // therefore filled on both outcomes, and the return value only tells which form it has.
    if (!moved)
        szStored = CodeConnectionText(clear, PasswordParam, false, QString());
    return moved;
}

QString ReadStoredConnectionText(const QString &szStored)
{
    // The two branches mirror the two stored forms: a password inside the text is decoded there,
    // and a text without one gets it from the password store.
    if (hasConnectionPassword(szStored))
        return CodeConnectionText(szStored, QStringLiteral("Password"), true, QString());
    return connectionWithStoredPassword(szStored);
}

// ---------------------------------------------------------------------------
// SQL literals

QString DateTimeToSQL(const QDateTime &dtValue)
{
    // Fractions of a second are dropped, and an invalid date-time gives an empty text. The quotes
    // are left to the caller.
    return dtValue.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateToSQL(const QDate &dtValue)
{
    return dtValue.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FloatToSQL(double dValue)
{
    // The shortest text that reads back as the same double, with a decimal point in every locale:
    // 0.1 gives "0.1", not a long run of digits.
    return QString::number(dValue, 'g', QLocale::FloatingPointShortest);
}
