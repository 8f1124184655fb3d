/*
 * Describes four change logs as data and builds the query that reads one of them. Each settings
 * function returns a filled LogBeallitas, and LogSelectQuery turns its view name and, where
 * present, its two kind fields into a statement template at construction. The setters only store
 * values; applyTo then joins template, filter and order through ListQuery and binds the stored
 * values. One query object can therefore serve many re-queries with other periods or operations.
 * The remaining functions work out whole-day periods and export details.
 */
#include "registry/model/log/LogSelectService.h"

#include "common/model/lists/ListQuery.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace {

const QString MuveletIdopontja = QStringLiteral("Művelet időpontja");
const QString MuveletVegzo = QStringLiteral("Művelet végző");

// Captions are decoded as UTF-8 because they contain accented Hungarian letters. The size is given
// for the text columns and stays 0 for the integer ones.
LogOszlop oszlop(const char *field, const char *caption, int width, FieldKind kind, int size = 0)
{
    return LogOszlop{QString::fromUtf8(field), QString::fromUtf8(caption), width, kind, size};
}

// The operation's time and its user close every log's grid.
void muveletOszlopok(LogBeallitas &b, int idopontWidth, int vegzoWidth)
{
    b.oszlopok << LogOszlop{QStringLiteral("MuveletDatuma"), MuveletIdopontja, idopontWidth, FieldKind::DateTime, 0}
               << LogOszlop{QStringLiteral("Felhasznalo"), MuveletVegzo, vegzoWidth, FieldKind::String, 50};
}

// Names are separated by spaces only, and the callers' lists are adjacent literals that the
// compiler joins. Each piece therefore has to end in a space, or its last name would merge with
// the first name of the next piece; surplus spaces are dropped by SkipEmptyParts.
QStringList mezoLista(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

LogBeallitas FoszamLogBeallitas()
{
    LogBeallitas b;
    b.view = QStringLiteral("IKTFoszamlogView");
    b.mezok = mezoLista(
        "ID IktFoszamID IFFoszam IFEv IFFoGyujto IFIktatoKonyvID IFSavID IFSzervEgysegID IFTargy IFUgyTipus IFAgazatID "
        "IFIrattariJel IFIrattariJelKod IFUgyiratHelye kozosID IFUgyfelID IFJogiSzemelyID IFEloado IFEljarastInditotta "
        "IFEljarasJellege IFEloirat IFEloiratID IFUtoirat IFUtoiratID IFEgyebEloirat IFMegjegyzes IFGyujtoElintIdo "
        "IFhataridobe IFirataridatum IFSelejtezesdatuma IFLevertardatuma IFLogolas IktAllapotID IktKolcsonzesitetelID "
        "Aktiv "
        "RogzitoID RogzitesDatuma MuveletID MuveletDatuma MuveletvegzoID Tipe muvelet Felhasznalo Dolgozoneve "
        "Szervezet "
        "Savmegnevezes Nev Irattarijel Ugytipusa Eljarasjellege Ugyirathelye Agazat");
    b.oszlopok << oszlop("IFFoszam", "Főszám", 50, FieldKind::Integer)
               << oszlop("IFFoGyujto", "Gyűjtő", 0, FieldKind::Integer)
               << oszlop("IFTargy", "Tárgy", 200, FieldKind::String, 150)
               << oszlop("Nev", "Ügyfél neve", 114, FieldKind::String, 250);
    // This call appends, so it must come after the log's own columns for the time and user to stay
    // at the end. The same holds in the other three settings functions.
    muveletOszlopok(b, 87, 110);
    b.defaultFileName = QStringLiteral("Foszamnaplo");
    b.tableName = QStringLiteral("IktFoszamnaplo");
    b.keyFields = {QStringLiteral("IktFoszamID")};
    // A filled gyujtoField switches on hasKindSwitches, and LogSelectQuery then inserts
    // foszamField as well. The two must be set together, since an empty one would leave "IS NOT
    // NULL" without a column.
    b.gyujtoField = QStringLiteral("IFFoGyujto");
    b.foszamField = QStringLiteral("IFFoszam");
    b.exportKihagy = {QStringLiteral("ID"), QStringLiteral("Tipe")};
    // Here a collective row is recognised by the value "G" in Tipe, so both the field and the
    // value are set.
    b.gyujtoJelField = QStringLiteral("Tipe");
    b.gyujtoJelErtek = QStringLiteral("G");
    b.hintField = QStringLiteral("IFTargy");
    return b;
}

// Rows are identified by the pair IktFoszamID and IAAlszam, so the sub-number alone is not enough
// as a key. The subject's caption comes from the caller, while its field name stays fixed.
LogBeallitas AlszamLogBeallitas(const QString &subjectCaption)
{
    LogBeallitas b;
    b.view = QStringLiteral("IktAlszamLogview");
    b.mezok = mezoLista(
        "ID IktAlszamID IktFoszamID IAAlszam IATargy IranyID IAUgyiratDatuma IABeerkezesideje IAElintIdo "
        "ElintezesHatarido IAHatarido IAHataridoOka IAUgyiratJellege IABekuldo IACimzett IAKikuldo IAbeUgyFelID "
        "IAbeJogiSzemelyID IAcimUgyfelID IAcimJogiSzemelyID IAHivatkozasiSzam IAMellekletek IAMegjegyzes IAElintezve "
        "IAHatarozatTipusa IAHatHozoSzerv IAHatFormaja IAHatTartalma IARegTevekenyseg IAGyujtoEloado "
        "IAGyujtoEljarasJellege IAGyujtoUgyiratHelye IAGyujtoUgyfelID IAGyujtoJogiSzemelyID IAfelfuggesztesidotol "
        "IAfelfuggesztesidoig IAfelfuggesztesoka IAhataridobe IAirataridatum IASelejtezesdatuma IALogolas "
        "IktAlszamAllapotID IktKolcsonzesitetelID kozosId Aktiv RogzitoID RogzitesDatuma MuveletID MuveletDatuma "
        "MuveletvegzoID muvelet Felhasznalo Foszam Gyujto");
    b.oszlopok << oszlop("Foszam", "Főszám", 0, FieldKind::Integer)
               << oszlop("Gyujto", "Gyűjtő", 105, FieldKind::Integer)
               << oszlop("IAAlszam", "Alszám", 0, FieldKind::Integer)
               << LogOszlop{QStringLiteral("IATargy"), subjectCaption, 150, FieldKind::String, 150};
    muveletOszlopok(b, 110, 110);
    b.defaultFileName = QStringLiteral("Alszamnaplo");
    b.tableName = QStringLiteral("IktAlszamNaplo");
    b.keyFields = {QStringLiteral("IktFoszamID"), QStringLiteral("IAAlszam")};
    b.gyujtoField = QStringLiteral("Gyujto");
    b.foszamField = QStringLiteral("Foszam");
    // gyujtoJelErtek is left empty on purpose of the rule for it: a row counts as collective when
    // Gyujto is filled, whatever its value.
    b.gyujtoJelField = QStringLiteral("Gyujto");
    b.hintField = QStringLiteral("IATargy");
    return b;
}

// gyujtoField and foszamField stay empty, so the query for this log has no kind condition and
// ignores what setKinds stored. With no hintField either, the grid's hint falls back to the record
// count.
LogBeallitas KapjakLogBeallitas()
{
    LogBeallitas b;
    b.view = QStringLiteral("IktKapjaklogview");
    b.mezok = mezoLista(
        "ID IktKapjaID IktAlszamID IKPSorszam IKPUgyfelID IKPJogiSzemelyID IKPFeladva IKPev IktPeloadoID "
        "IKPSzervezetiID IKPFeladoKonyvbe IKPAtveve IKPkijelol IKPAllapotID IKPLogolas RogzitoID RogzitesDatuma "
        "MuveletID "
        "MuveletDatuma MuveletvegzoID muvelet Felhasznalo Foszam Alszam titulus Nev Allapot");
    b.oszlopok << oszlop("Foszam", "Főszám", 0, FieldKind::Integer) << oszlop("Alszam", "Alszám", 0, FieldKind::Integer)
               << oszlop("IKPSorszam", "Sorszám", 0, FieldKind::Integer)
               << oszlop("titulus", "Cimzett", 0, FieldKind::String, 20)
               << oszlop("Nev", "Cimzett neve", 110, FieldKind::String, 250);
    muveletOszlopok(b, 90, 100);
    b.defaultFileName = QStringLiteral("Kapjaknaplo");
    b.tableName = QStringLiteral("IktkapjakNaplo");
    b.keyFields = {QStringLiteral("IktKapjaID")};
    return b;
}

LogBeallitas IrattariJelLogBeallitas()
{
    LogBeallitas b;
    b.view = QStringLiteral("IktIrattariJelNaploview");
    b.mezok = mezoLista(
        "ID JelID Kod Ugykorszam Megnevezes Aktiv ev Bmjel IktAgazatID ugytipusid selejtid LtID KozpontiAgazatID "
        "IKtkozpontiID IFLogolas selejtezesev Ltev RogzitoID RogzitesDatuma MuveletID MuveletDatuma MuveletvegzoID "
        "muvelet Felhasznalo ugytipusnev agazatnev");
    b.oszlopok << oszlop("Kod", "Irattári tételszám", 80, FieldKind::String, 20)
               << oszlop("Megnevezes", "Megnevezés", 200, FieldKind::String, 250);
    muveletOszlopok(b, 90, 110);
    b.defaultFileName = QStringLiteral("IktIrattariJelNaplo");
    b.tableName = QStringLiteral("IktIrattariJelNaplo");
    b.keyFields = {QStringLiteral("JelID")};
    return b;
}

// On 9 March the result is the whole of February, on 10 March the whole of March, and on 5 January
// the December of the year before. Stepping back from the first of the month avoids the day being
// clipped in shorter months.
LogIdoszak KezdoIdoszak(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    const QDate month = today.day() < 10 ? first.addMonths(-1) : first;
    return HonapIdoszak(month.year(), month.month());
}

// The last day is found as the day before the next month's first, so month lengths and leap years
// are left to QDate. A month outside 1 to 12 makes both ends invalid.
LogIdoszak HonapIdoszak(int year, int month)
{
    const QDate first(year, month, 1);
    return LogIdoszak{first, first.addMonths(1).addDays(-1)};
}

// From 10 May to 3 May becomes 10 May to 10 May, and a missing to-date also takes the from-date.
// Without a valid from-date the to-date is returned as it came, even when it is invalid itself.
QDate IgazitottIg(const QDate &tol, const QDate &ig)
{
    return tol.isValid() && (!ig.isValid() || ig < tol) ? tol : ig;
}

QStringList HonapNevek()
{
    return {QStringLiteral("január"),  QStringLiteral("február"),   QStringLiteral("március"),
            QStringLiteral("április"), QStringLiteral("május"),     QStringLiteral("június"),
            QStringLiteral("július"),  QStringLiteral("augusztus"), QStringLiteral("szeptember"),
            QStringLiteral("október"), QStringLiteral("november"),  QStringLiteral("december")};
}

int SQLExportKind(int muveletID)
{
    switch (muveletID) {
    case 1: return 0;
    case 2: return 3;
    default: return 4;
    }
}

QString ExportTableName(const LogBeallitas &b, const QString &fallback)
{
    return b.tableName.isEmpty() ? fallback : b.tableName;
}

QList<QPair<int, QString>> LogMuveletek(const QSqlDatabase &db)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT ID, Megnevezes FROM IktLogmuvelet ORDER BY ID"));
    while (q.next())
        out << qMakePair(q.value(0).toInt(), q.value(1).toString());
    return out;
}

// View and column names cannot be bound as parameters, so they are inserted as text and must come
// from the settings functions. Everything that varies between re-queries stays a named parameter,
// which lets the template be built just once.
LogSelectQuery::LogSelectQuery(const LogBeallitas &b)
    : m_kinds(b.hasKindSwitches())
{
    // The view's name is one of the fixed settings above, never a value from outside.
    m_template = QStringLiteral("SELECT * FROM %1\n"
                                "WHERE MuveletID = :MuveletID AND MuveletDatuma >= :Tol AND MuveletDatuma < :Ig")
                     .arg(b.view);
    // The outer parentheses keep the OR inside the surrounding AND conditions. With both switches
    // off no row matches; with only :hivasmod1 at 1 just the rows with a filled collective field
    // do. A row with both fields null is left out in every setting.
    if (m_kinds)
        m_template += QStringLiteral(
                          " AND ((:hivasmod1 = 1 AND %1 IS NOT NULL) OR (:hivasmod2 = 1 AND %2 IS NOT NULL))")
                          .arg(b.gyujtoField, b.foszamField);
}

// A period must have been set before this call, since a default LogIdoszak holds invalid dates.
// The operation kind starts at 0 and is bound as it is. The statement is put in place first and
// its values follow.
void LogSelectQuery::applyTo(Dataset &ds, const ListFilter &filter, const QString &orderLine) const
{
    ListQuery query(ds.dialect(), m_template);
    query.setFilter(filter);
    query.setOrder(orderLine);
    query.applyTo(ds);
    ds.setParam(QStringLiteral("MuveletID"), m_muvelet);
    ds.setParam(QStringLiteral("Tol"), QDateTime(m_idoszak.tol, QTime(0, 0)));
    // The upper bound is the midnight after the last day and is excluded by "<". For 1 to 31 May
    // the range runs from 1 May 0:00 to just before 1 June 0:00, so an entry late on 31 May is
    // kept whatever fraction of a second it carries.
    ds.setParam(QStringLiteral("Ig"), QDateTime(m_idoszak.ig.addDays(1), QTime(0, 0)));
    // These two parameters exist in the statement only when the constructor added the kind
    // condition, so they are set under the same flag.
    if (m_kinds) {
        ds.setParam(QStringLiteral("hivasmod1"), m_gyujto ? 1 : 0);
        ds.setParam(QStringLiteral("hivasmod2"), m_foszam ? 1 : 0);
    }
}
