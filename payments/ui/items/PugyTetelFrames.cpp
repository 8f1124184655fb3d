/*
 * Shows the rows that belong to one payment item and keeps them in step with the list that holds
 * the item. The shared base turns the owner's signals into an item ID, puts it into the
 * statement's parameter and reopens the query, while the two derived frames supply their columns
 * and their SQL. No item is queried until Open has run, because signals and OpenFor stop short
 * before that. The parameter doubles as the record of the item on show, which spares a query when
 * a signal brings the same item again.
 */
#include "payments/ui/items/PugyTetelFrames.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DatabaseErrorText.h"
#include "payments/model/items/PugyTetelReszletek.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"

TframePugyTetel::TframePugyTetel(QWidget *parent)
    : TframeSelect(parent)
{
}

void TframePugyTetel::Open(int nUserID)
{
    TframeSelect::Open(nUserID);
    // Set after the base has opened and before OpenFor, which would otherwise return without
    // reading.
    m_opened = true;
    OpenFor(ownerItem());
}

// Drops the connections to the former source first, so that it can no longer move the frame; null
// only detaches. Binding reads nothing by itself: the rows come with Open or with the source's
// next signal.
void TframePugyTetel::SetDataSource(DataSource *owner)
{
    if (m_owner)
        disconnect(m_owner, nullptr, this, nullptr);
    m_owner = owner;
    if (!m_owner)
        return;
    connect(m_owner, &DataSource::scrolled, this, &TframePugyTetel::ownerMoved);
    connect(m_owner, &DataSource::stateChanged, this, &TframePugyTetel::ownerMoved);
    // A change of a single field does not put the list on another item, so only the signal without
    // a field counts.
    connect(m_owner, &DataSource::dataChanged, this, [this](Field *field) {
        if (!field)
            ownerMoved();
    });
}

// An invalid value stands for "no item": no source, a closed or empty list, or a list without the
// ID field.
QVariant TframePugyTetel::ownerItem() const
{
    Dataset *ds = m_owner ? m_owner->dataset() : nullptr;
    if (!ds || !ds->isActive() || ds->isEmpty())
        return {};
    Field *f = ds->findField(PugyTetelReszletek::PugyIDParam);
    return f ? f->value() : QVariant();
}

void TframePugyTetel::ownerMoved()
{
    if (!m_opened)
        return;
    Dataset *ds = m_owner ? m_owner->dataset() : nullptr;
    // While the owner edits its record the frame keeps the item it shows.
    if (ds && ds->isEditing())
        return;
    const QVariant item = ownerItem();
    // The same item is skipped only while the query is open, so a frame whose statement failed
    // tries again on the next signal.
    if (qSelect->isActive() && item == PugyID())
        return;
    OpenFor(item);
}

bool TframePugyTetel::OpenFor(const QVariant &pugyID)
{
    qSelect->close();
    // No item becomes ID 0, which gives an empty list instead of a null parameter.
    qSelect->setParam(PugyTetelReszletek::PugyIDParam, pugyID.isNull() ? QVariant(0) : pugyID);
    // Before Open the frame has no connection: it reads the item once opened.
    if (!m_opened)
        return false;
    return ReQuery(Sql());
}

QVariant TframePugyTetel::PugyID() const
{
    return qSelect->param(PugyTetelReszletek::PugyIDParam);
}

// A DatasetError ends here as a false result, so OpenFor's callers, among them the signal
// handlers, need not catch it.
bool TframePugyTetel::openSql(const QString &sql)
{
    qSelect->close();
    qSelect->setSql(sql);
    try {
        qSelect->open();
    } catch (const DatasetError &e) {
        // The error can come when the dataset already counts as open; closing it keeps incomplete
        // rows off the screen.
        if (qSelect->isActive())
            qSelect->close();
        // One line in the log.
        ReportDatabaseError((e.message() + QStringLiteral(" SQl:") + sql).simplified(), false);
        // The log gets the raw message with the SQL, the user a text made from the error code.
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return false;
    }
    return qSelect->isActive();
}

TFrameLevonasok::TFrameLevonasok(QWidget *parent)
    : TframePugyTetel(parent)
{
    setObjectName(QStringLiteral("FrameLevonasok"));
    // In the order of the statement's columns: a title click sorts by the position.
    const auto add = [this](const char *name, FieldKind kind, const char *label, bool visible) -> Field & {
        return qSelect->addField(QString::fromLatin1(name), kind)
            .setDisplayLabel(QString::fromUtf8(label))
            .setVisible(visible);
    };
    add("CimzettNev", FieldKind::String, "Összeg felvételére jogosult", true);
    add("BontasJogcim", FieldKind::String, "Jogcím", true);
    add("Osszeg", FieldKind::Currency, "Összeg", true).setDisplayFormat(QStringLiteral("#,##0.##"));
    add("Penznem", FieldKind::String, "Pénznem", true);
    // The hidden columns are declared too, since leaving one out would shift the positions of
    // those after it.
    for (const char *rejtett : {"PugyBontasID", "PugyID", "BontasJogcimID", "PenznemID"})
        add(rejtett, FieldKind::Integer, rejtett, false);
    add("TovabbUtal", FieldKind::Unknown, "TovabbUtal", false);
    add("Megjegyzes", FieldKind::String, "Megjegyzés", false);
    for (const char *rejtett : {"CimzettUgyfelID", "CimzettJogiSzemelyID", "CimzettTelepulesID", "CimzettUtcaID"})
        add(rejtett, FieldKind::Integer, rejtett, false);
    add("CimzettHazszam", FieldKind::String, "CimzettHazszam", false);
    add("CimzettSzamlaszam", FieldKind::String, "CimzettSzamlaszam", false);
}

QString TFrameLevonasok::Sql() const
{
    return PugyTetelReszletek::LevonasokSql();
}

Tframekiegeszitesek::Tframekiegeszitesek(QWidget *parent)
    : TframePugyTetel(parent)
{
    setObjectName(QStringLiteral("framekiegeszitesek"));
    // In the order of the statement's columns.
    qSelect->addField(QStringLiteral("Kiegeszitesosszege"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Kiegészítés összege pénzben"))
        .setDisplayFormat(QStringLiteral("#,##0.##"));
    qSelect->addField(QStringLiteral("Penznem"), FieldKind::String).setDisplayLabel(QStringLiteral("Pénznem"));
    qSelect->addField(QStringLiteral("EsedekesDatum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Esedékes"))
        .setDisplayFormat(QStringLiteral("yyyy. MMM"))
        .setVisible(false);
    qSelect->addField(QStringLiteral("PugyID"), FieldKind::Integer).setVisible(false);
}

QString Tframekiegeszitesek::Sql() const
{
    return PugyTetelReszletek::KiegeszitesekSql();
}

// A null frame is skipped. The result is dropped because a failed statement has already been
// reported.
void OpenKiegeszitesek(Tframekiegeszitesek *frame, const QVariant &pugyID)
{
    if (frame)
        frame->OpenFor(pugyID);
}
