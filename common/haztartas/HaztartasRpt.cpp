/*
 * Reads the rows of two household reports and lays them out in bands grouped by HaztartasID. The
 * household sheet loads its own rows in FormCreate and looks up the address while a group header
 * is about to print; the member list gets finished rows, address included, through its
 * constructor. In both, the labels read the current row of the Sorok cursor by column name, so the
 * names in the row sets and in the labels have to agree. The rows of a household must follow one
 * another to print under one header.
 */
#include "common/haztartas/HaztartasRpt.h"

#include "common/base/DataModule.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QHash>

namespace {

const QString Arial = QStringLiteral("Arial");

// Gives the date as text without its time part, for instance 5 March 1980 as "1980.03.05". A null
// or invalid value gives empty text. The dialect does the conversion because the raw value's form
// depends on the database.
QString datumSzoveg(const QSqlDatabase &db, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return Dialect::of(db).dateTimeFromSql(value).date().toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

// The inner joins drop a household that has no active member, while the left join on SzeRokoniAg
// keeps members without a role.
RowSet HaztartasRpt::lapSorok(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // For a member without a role the CASE condition is null rather than true, so the ELSE branch
    // supplies SzerepkorEgyeb, just as it does for "egyéb". Ordering by HaztartasID first keeps a
    // household's rows together for the group header, and UgyfelID last settles the order of
    // clients with the same name and birth date.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT H.HaztartasID, U.UgyfelNev, U.szulido, U.anyjaneve,"
                       " CASE WHEN R.isInHaztartas = 1 AND NOT (%1) THEN R.MEGNEVEZES ELSE T.SzerepkorEgyeb END"
                       " AS Szerepkor"
                       " FROM SzeHaztartas H"
                       " JOIN SzeTag T ON T.HaztartasID = H.HaztartasID"
                       " JOIN SzeUgyfel U ON U.UgyfelID = T.TagID AND U.aktiv = 1"
                       " LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID"
                       " ORDER BY H.HaztartasID, U.UgyfelNev, U.szulido, U.UgyfelID")
            .arg(d.likeCI(QStringLiteral("R.MEGNEVEZES"), d.quote(QStringLiteral("egyéb")))));
    RowSet rows = RowSet::fromQuery(q);
    // Index 2 is szulido in the SELECT above, so a change in the column order has to be followed
    // here. The text replaces the date after the database has sorted on the real value.
    for (QVariantList &row : rows.rows)
        row[2] = datumSzoveg(db, row[2]);
    return rows;
}

// Looks through the primary addresses of the household's members and takes the one with the lowest
// CimID, so repeated prints choose the same address as long as the data is unchanged. An address
// without a matching settlement is passed over, but one without a street still counts.
QString HaztartasRpt::haztartasCim(const QSqlDatabase &db, const QVariant &haztartasId)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(
        db,
        d.limit(QStringLiteral("SELECT CT.TelepulesNev, coalesce(S.UtcaNev, S.KozteruletNev), C.Hazszam,"
                               " C.Helyrajziszam"
                               " FROM SzeTag T"
                               " JOIN SzeUgyfelCim C ON C.UgyfelID = T.TagID AND C.Elsodleges = 1"
                               " JOIN CimTelepules CT ON CT.TelepulesID = C.TelepulesID"
                               " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
                               " WHERE T.HaztartasID = ? ORDER BY C.CimID"),
                1),
        {haztartasId});
    if (!q.next())
        return {};
    // The parts are appended in reading order, and a null part reads as empty text and is skipped.
    // "Pécs", "Fő utca" and "12" give "Pécs Fő utca 12"; without a street the result is "Pécs 12".
    QString cim = q.value(0).toString();
    if (!q.value(1).toString().isEmpty())
        cim += QLatin1Char(' ') + q.value(1).toString();
    if (!q.value(2).toString().isEmpty())
        cim += QLatin1Char(' ') + q.value(2).toString();
    if (!q.value(3).toString().isEmpty())
        cim += QStringLiteral("hrsz.: ") + q.value(3).toString();
    return cim;
}

// Works in two steps: the register's statement is run again in a Dataset of its own, leaving the
// window's list where it stands, and the details that list lacks are then read by TagID and merged
// in row by row.
RowSet HaztartasRpt::tagListaSorok(const Dataset &lista)
{
    // The register's statement with the same parameter values, so the rows are those the
    // window lists, in its order.
    Dataset q;
    q.setConnectionName(lista.connectionName());
    q.setSql(lista.sql());
    for (const Param &p : lista.params())
        q.setParam(p.name, p.value);
    q.open();
    // The whole list has to be fetched before the row count is taken, since n bounds both loops
    // below.
    q.fetchAll();
    const QSqlDatabase db = q.database();
    const int n = q.fetchedRowCount();
    // A column the statement does not return gives a null field. It is not an error: the report
    // column is then left empty, and without TagID the lookup of mother's name and role does not
    // take place.
    const Field *haztartas = q.findField(QStringLiteral("HaztartasID"));
    const Field *tag = q.findField(QStringLiteral("TagID"));
    const Field *nev = q.findField(QStringLiteral("TagNeve"));
    const Field *szulido = q.findField(QStringLiteral("szulido"));
    const Field *cim = q.findField(QStringLiteral("Cim"));

    // Mother's name and role of the listed members, read once by key.
    QHash<int, QPair<QString, QString>> tagAdatok;
    QList<int> tagok;
    for (int row = 0; tag && row < n; ++row)
        tagok << tag->valueAt(row).toInt();
    // Splitting the ids limits the number of bound markers in one statement. With 1000 members the
    // loop runs three statements of 400, 400 and 200 ids, as mid() shortens the last part. An
    // empty list runs none.
    constexpr int chunk = 400;
    for (int from = 0; from < tagok.size(); from += chunk) {
        const QList<int> part = tagok.mid(from, chunk);
        QStringList marks;
        QVariantList binds;
        for (int id : part) {
            marks << QStringLiteral("?");
            binds << id;
        }
        QSqlQuery r = runStatement(db,
                                   QStringLiteral("SELECT T.TagID, U.anyjaneve, R.MEGNEVEZES FROM SzeTag T"
                                                  " LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.TagID"
                                                  " LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID"
                                                  " WHERE T.TagID IN (%1)")
                                       .arg(marks.join(QLatin1Char(','))),
                                   binds);
        while (r.next())
            tagAdatok.insert(r.value(0).toInt(), {r.value(1).toString(), r.value(2).toString()});
    }

    RowSet out;
    // The band labels of TfrmHaztartasokRpt look their values up by these names, and the values
    // appended below must keep the same order.
    out.columns = {QStringLiteral("HaztartasID"), QStringLiteral("cim"),       QStringLiteral("UgyfelNev"),
                   QStringLiteral("SzulIdo"),     QStringLiteral("AnyjaNeve"), QStringLiteral("RokoniAg")};
    for (int row = 0; row < n; ++row) {
        // An id that the lookup did not find yields a pair of empty texts, so the member is still
        // printed.
        const auto adat = tag ? tagAdatok.value(tag->valueAt(row).toInt()) : QPair<QString, QString>();
        out.rows << QVariantList{haztartas ? haztartas->valueAt(row) : QVariant(),
                                 cim ? cim->valueAt(row).toString() : QString(),
                                 nev ? nev->valueAt(row).toString() : QString(),
                                 szulido ? datumSzoveg(db, szulido->valueAt(row)) : QString(),
                                 adat.first,
                                 adat.second};
    }
    return out;
}

// ---------------------------------------------------------------------------------------

TQRHaztartasRep::TQRHaztartasRep(QObject *AOwner)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("QRHaztartasRep"));
    // The cursor is attached while it is still empty; FormCreate fills it before the preview
    // starts.
    QuickRep1->setCursor(&Sorok);
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    // The left edges 104, 278, 362 and 536 and their widths are repeated in the detail band's list
    // below; move a caption and its field together.
    const QList<std::pair<QString, QRectF>> fejlec = {
        {QStringLiteral("Háztartás száma"), QRectF(0, 2, 100, 16)},
        {QStringLiteral("Név"), QRectF(104, 2, 170, 16)},
        {QStringLiteral("Születési idő"), QRectF(278, 2, 80, 16)},
        {QStringLiteral("Anyja neve"), QRectF(362, 2, 170, 16)},
        {QStringLiteral("Szerepkör"), QRectF(536, 2, 182, 16)},
    };
    for (const auto &[caption, rect] : fejlec)
        ColumnHeaderBand1->addLabel(rect, caption).setFont(bold);
    ColumnHeaderBand1->addLabel(QRectF(104, 18, 400, 16), QStringLiteral("Háztartás címe")).setFont(bold);
    // The band needs two lines: the address caption starts at 18 and is 16 high, so it ends at 34,
    // beyond the 20 the band was created with.
    ColumnHeaderBand1->height = 36;

    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->topRule = true;
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("HaztartasID")); };
    // The address is looked up once for the header about to print and kept in m_cim, from which
    // the label below takes it. Passing false to QSqlDatabase::database means a closed connection
    // is not opened here, so it has to be open already.
    GroupHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_cim = HaztartasRpt::haztartasCim(QSqlDatabase::database(TDataModule1::adbOmniraName, false),
                                           Sorok.value(QStringLiteral("HaztartasID")));
    };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 100, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HaztartasID")); })
        .setFont(bold);
    GroupHeaderBand1->addLabel(QRectF(104, 2, 614, 16), [this](const ReportContext &) { return m_cim; }).setFont(bold);

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 18);
    DetailBand1->name = QStringLiteral("DetailBand1");
    const QList<std::pair<QString, QRectF>> mezok = {
        {QStringLiteral("UgyfelNev"), QRectF(104, 1, 170, 16)},
        {QStringLiteral("szulido"), QRectF(278, 1, 80, 16)},
        {QStringLiteral("anyjaneve"), QRectF(362, 1, 170, 16)},
        {QStringLiteral("Szerepkor"), QRectF(536, 1, 182, 16)},
    };
    for (const auto &[field, rect] : mezok) {
        // The label's function runs long after this loop has ended, so it captures its own copy of
        // the field name. A plain variable is used because a structured binding cannot be captured
        // before C++20.
        const QString f = field;
        DetailBand1->addLabel(rect, [this, f](const ReportContext &) { return Sorok.text(f); }).setFont(plain);
    }
}

void TQRHaztartasRep::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->title = QStringLiteral("Háztartások");
    // Loads the sheet's rows into the cursor attached in the constructor. The connection must
    // already be open, as database() is told not to open it.
    Sorok.setRows(HaztartasRpt::lapSorok(QSqlDatabase::database(TDataModule1::adbOmniraName, false)));
}

TfrmHaztartasokRpt::TfrmHaztartasokRpt(QObject *AOwner, RowSet sorok)
    : TqrBaseRep(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("frmHaztartasokRpt"));
    QuickRep1->setCursor(&Sorok);
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->addLabel(QRectF(0, 2, 110, 16), QStringLiteral("Háztartás száma")).setFont(bold);
    ColumnHeaderBand1->addLabel(QRectF(114, 2, 600, 16), QStringLiteral("Háztartás címe")).setFont(bold);

    // The header holds two lines: number and address from 2 to 18, then the member captions from
    // 20 to 36. The captions therefore repeat with the household instead of standing once in the
    // column header.
    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 38);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->color = QColor(Qt::lightGray);
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("HaztartasID")); };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 110, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("HaztartasID")); })
        .setFont(bold);
    // The address comes with the row, as tagListaSorok copied it from the register's list, so no
    // query runs while this report prints.
    GroupHeaderBand1
        ->addLabel(QRectF(114, 2, 600, 16), [this](const ReportContext &) { return Sorok.text(QStringLiteral("cim")); })
        .setFont(bold);
    const QList<std::pair<QString, QRectF>> oszlopok = {
        {QStringLiteral("Név"), QRectF(20, 20, 220, 16)},
        {QStringLiteral("Szülidő"), QRectF(244, 20, 90, 16)},
        {QStringLiteral("Anyjaneve"), QRectF(338, 20, 220, 16)},
        {QStringLiteral("Rokoni ág"), QRectF(562, 20, 156, 16)},
    };
    for (const auto &[caption, rect] : oszlopok)
        GroupHeaderBand1->addLabel(rect, caption).setFont(bold);

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 18);
    DetailBand1->name = QStringLiteral("DetailBand1");
    // The rectangles follow the captions in the group header, with left edges at 20, 244, 338 and
    // 562; a change on one side needs the same change on the other.
    const QList<std::pair<QString, QRectF>> mezok = {
        {QStringLiteral("UgyfelNev"), QRectF(20, 1, 220, 16)},
        {QStringLiteral("SzulIdo"), QRectF(244, 1, 90, 16)},
        {QStringLiteral("AnyjaNeve"), QRectF(338, 1, 220, 16)},
        {QStringLiteral("RokoniAg"), QRectF(562, 1, 156, 16)},
    };
    for (const auto &[field, rect] : mezok) {
        const QString f = field;
        DetailBand1->addLabel(rect, [this, f](const ReportContext &) { return Sorok.text(f); }).setFont(plain);
    }
}

void TfrmHaztartasokRpt::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->title = QStringLiteral("Háztartások tagjai");
}

bool PreviewHaztartasRep(QObject *AOwner)
{
    FormPtr<TQRHaztartasRep> report(CreateForm<TQRHaztartasRep>(AOwner));
    report->PreviewForm();
    return true;
}

bool PreviewHaztartasokRptEx(QObject *AOwner, int nUser, Dataset *ds)
{
    Q_UNUSED(nUser);
    // The rows are read before the form is constructed and then belong to the report, so later
    // changes in the register's list do not reach the preview. ds is dereferenced without a test
    // and must not be null.
    FormPtr<TfrmHaztartasokRpt> report(CreateForm<TfrmHaztartasokRpt>(AOwner, HaztartasRpt::tagListaSorok(*ds)));
    report->PreviewForm();
    return true;
}
