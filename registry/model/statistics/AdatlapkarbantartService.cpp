/*
 * Builds the SQL for listing, printing and deleting 'A' data sheets, and writes changed codes and
 * list filters back to the database. The static functions only return statement text with named
 * placeholders, which the caller binds and runs; the other methods run on m_db. A list row's codes
 * come from three tables, so a save splits them again by field name. A list filter takes another
 * path: its values are written into the text as literals, and that text is then checked and stored
 * for a statistics field.
 */
#include "registry/model/statistics/AdatlapkarbantartService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/datasheet/AdatlapService.h"
#include "registry/model/listings/KimutatasRiportService.h"
#include "registry/model/statistics/StatSzuro.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace adatlapkarbantart {

// An 'A' sheet of an active sub-number on the filing item of alias Irattarijel.
const QString VanAdatlap = QStringLiteral(
    "EXISTS (SELECT 1 FROM IktFoszam F JOIN IktAlszam A ON A.IktFoszamID = F.IktFoszamID JOIN IktAdatlap adatlap ON "
    "adatlap.IktAlszamID = A.IktAlszamID WHERE F.IFIrattariJel = Irattarijel.ID AND A.Aktiv = 1 AND adatlap.ALTipus = "
    "'A')");

} // namespace adatlapkarbantart

AdatlapkarbantartService::AdatlapkarbantartService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

// The first three fields are kept with the main number or the sub-number, the other six in the
// sheet itself; Ment relies on this split. The mezo names equal the column names that ListaSql
// returns, so EljarasJellege is the alias and not the column IFEljarasJellege. The list is built
// once and returned by reference.
const QList<AdatlapkarbantartService::Kod> &AdatlapkarbantartService::Kodok()
{
    static const QList<Kod> k{
        {"EljarasJellege", QStringLiteral("2. az ügy fajtája"), "IktEljarasJellege"},
        {"IAHatHozoSzerv", QStringLiteral("3.döntést hozó"), "IktHatarozatHozoSzerv"},
        {"IAHatTartalma", QStringLiteral("4. Döntés formája:"), "IktHatarozatTartalma"},
        {"ALUgyintIdotartamA", QStringLiteral("5. Ügyintézés időtartama"), "IktUgyintHatarido"},
        {"ALSajatHataskorA", QStringLiteral("7. A jogorvoslati eljárás típusa:"), "IktJogEljartipus"},
        {"ALUjraDontA", QStringLiteral("8. A jogorvoslati eljárás során érintett döntés tipusa"),
         "IktJogEljarDonttipus"},
        {"ALMeltDontA", QStringLiteral("9. A jogorvoslati eljárásban született döntést meghozta"),
         "IktJogEljarDontMeghoz"},
        {"AL1FokHatfelulvizsgA", QStringLiteral("10. A jogorvoslati eljárásban születet döntés tartalma"),
         "IktJogEljarDontTartam"},
        {"ALDontessora", QStringLiteral("11. A döntés:"), "IKTDontessorsa"}};
    return k;
}

// Ment puts these names into its SQL as column names, so each must be a column of IktAdatlap.
// ListaSql returns only seven of them, AgazatListaSql all.
const QStringList &AdatlapkarbantartService::AdatlapMezok()
{
    static const QStringList m{QStringLiteral("ALUgyintIdotartamA"),   QStringLiteral("ALSajatHataskorA"),
                               QStringLiteral("ALUjraDontA"),          QStringLiteral("ALMeltDontA"),
                               QStringLiteral("AL1FokHatfelulvizsgA"), QStringLiteral("ALHataridotullepes"),
                               QStringLiteral("ALDontessora"),         QStringLiteral("MunkaOrak"),
                               QStringLiteral("EljarasiKoltseg"),      QStringLiteral("KozigBirsag"),
                               QStringLiteral("HatEllenorzes"),        QStringLiteral("SommasElj"),
                               QStringLiteral("HatalybaLepes"),        QStringLiteral("HatVisszaFiz")};
    return m;
}

QString AdatlapkarbantartService::ListaSql(const Dialect &d, const UgyiratFeltetel &hivo)
{
    Q_UNUSED(d);
    // The brackets keep an OR in the caller's condition from loosening the rest: "x = 1 OR y = 2"
    // becomes "(x = 1 OR y = 2) AND A.Aktiv = 1 ...". An empty condition adds nothing, since "()"
    // would not be valid SQL.
    const QString elol = hivo.isEmpty() ? QString() : QStringLiteral("(") + hivo.sql + QStringLiteral(") AND ");
    // The three texts are filled in by a single arg call, so a "%1" inside the caller's condition,
    // as in a LIKE pattern, is not taken for a placeholder. A sub-number without a sheet has a
    // null ALTipus, which coalesce turns into 'A' and so keeps in the list. With :MindenKonyv at 1
    // the book condition holds for every row, whatever :KonyvID is.
    return QStringLiteral(
               "SELECT A.IktAlszamID, F.IktFoszamID, Irattarijel.IktAgazatID, agazatok.AGAgazat, agazatok.AgNev, "
               "A.IAAlszam, A.IATargy, F.IFFoszam, F.IFEv, F.IFIktatoKonyvID, F.IFEljarasJellege AS EljarasJellege, %1 "
               "AS IrattariJel, A.IAHatHozoSzerv, A.IAHatTartalma, adatlap.ALUgyintIdotartamA, "
               "adatlap.ALSajatHataskorA, "
               "adatlap.ALUjraDontA, adatlap.ALMeltDontA, adatlap.AL1FokHatfelulvizsgA, adatlap.ALHataridotullepes, "
               "adatlap.ALDontessora FROM %2\n"
               "WHERE %3A.Aktiv = 1 AND coalesce(adatlap.ALTipus, 'A') = 'A' AND F.IFEv = :IFEv AND "
               "(F.IFIktatoKonyvID = :KonyvID OR 1 = :MindenKonyv)")
        .arg(UgyiratagazatifelbontasbanService::TetelszamKifejezes(QStringLiteral("Irattarijel")),
             StatSzuro::KodlistaFrom(), elol);
}

QString AdatlapkarbantartService::CsoportSql(const Dialect &d)
{
    // A group appears only if the whole chain below it exists: an active branch, a filing item of
    // that branch, and an active sub-number with an 'A' sheet on that item. The inner query must
    // use the alias Irattarijel, because VanAdatlap refers to it.
    return QStringLiteral(
               "SELECT agazatokcsoport.AgazatCsoportID, %1 AS Megnevezes, agazatokcsoport.ACSajat, "
               "agazatokcsoport.Onkormanyzati, agazatokcsoport.SzervID, agazatokcsoport.Ev, agazatokcsoport.Aktiv FROM "
               "IktAgazatCsoport agazatokcsoport\n"
               "WHERE agazatokcsoport.Ev = :Ev AND agazatokcsoport.Aktiv = 1 AND EXISTS (SELECT 1 FROM IktAgazatok "
               "agazatok JOIN IktIrattariJel Irattarijel ON Irattarijel.IktAgazatID = agazatok.IktAgazatID WHERE "
               "agazatok.AgazatCsoportID = agazatokcsoport.AgazatCsoportID AND agazatok.Aktiv = 1 AND %2)\n"
               "ORDER BY agazatokcsoport.ACBetu, agazatokcsoport.AgazatCsoportID")
        .arg(d.concat({QStringLiteral("agazatokcsoport.ACBetu"), QStringLiteral("' '"),
                       QStringLiteral("agazatokcsoport.ACNev")}),
             adatlapkarbantart::VanAdatlap);
}

QString AdatlapkarbantartService::AgazatSql(const Dialect &d)
{
    // The coalesce keeps a branch without AGAgazat from losing its whole Megnevezes where joining
    // with null gives null.
    return QStringLiteral(
               "SELECT agazatok.IktAgazatID, agazatok.AgazatCsoportID, agazatok.AGbetu, agazatok.AGAgazat, %1 AS "
               "Megnevezes, agazatok.AGSajat FROM IktAgazatok agazatok\n"
               "WHERE agazatok.AgazatCsoportID = :AgazatCsoportID AND agazatok.Aktiv = 1 AND EXISTS (SELECT 1 FROM "
               "IktIrattariJel Irattarijel WHERE Irattarijel.IktAgazatID = agazatok.IktAgazatID AND %2)\n"
               "ORDER BY agazatok.AGAgazat, agazatok.IktAgazatID")
        .arg(d.concat({QStringLiteral("coalesce(agazatok.AGAgazat, '')"), QStringLiteral("' '"),
                       QStringLiteral("agazatok.AGNev")}),
             adatlapkarbantart::VanAdatlap);
}

QString AdatlapkarbantartService::TetelSql(const Dialect &d)
{
    // In rovidnev the name is cut to 16 characters and the dots are added whatever its length, so
    // Kod "X12" with the name "Adó" gives "X12 | Adó...". The field skod is the fifth character of
    // Kod.
    return QStringLiteral(
               "SELECT Irattarijel.ID, Irattarijel.Ugykorszam, Irattarijel.Megnevezes, Irattarijel.Kod, "
               "Irattarijel.Kod "
               "AS ervenyeskod, %1 AS KodMegnevezes, %2 AS rovidnev, Irattarijel.Aktiv, Irattarijel.ev, "
               "Irattarijel.Bmjel, "
               "Irattarijel.IktAgazatID, Irattarijel.IFLogolas, substr(Irattarijel.Kod, 5, 1) AS skod, "
               "Irattarijel.selejtid, Irattarijel.LtID, Irattarijel.RogzitoID, Irattarijel.RogzitesDatuma FROM "
               "IktIrattariJel Irattarijel\n"
               "WHERE Irattarijel.IktAgazatID = :IktAgazatID AND %3\n"
               "ORDER BY Irattarijel.Kod, Irattarijel.ID")
        .arg(d.concat(
                 {QStringLiteral("Irattarijel.Kod"), QStringLiteral("'-'"), QStringLiteral("Irattarijel.Megnevezes")}),
             d.concat({QStringLiteral("Irattarijel.Kod"), QStringLiteral("' | '"),
                       QStringLiteral("substr(Irattarijel.Megnevezes, 1, 16)"), QStringLiteral("'...'")}),
             adatlapkarbantart::VanAdatlap);
}

QString AdatlapkarbantartService::AgazatListaSql(const Dialect &d)
{
    Q_UNUSED(d);
    // The inner join starts from the sheet, so sub-numbers without one are missing here, unlike in
    // ListaSql. There is no year or book condition, as the filing item alone selects the rows, and
    // no order is set.
    return QStringLiteral(
        "SELECT A.IktAlszamID, F.IktFoszamID, adatlap.IktAdatlapID, Irattarijel.IktAgazatID, agazatok.AGAgazat, "
        "agazatok.AgNev, A.IAAlszam, A.IATargy, F.IFFoszam, IKTiktatoszam_osszerak(A.IktAlszamID) AS iktatoszam, "
        "F.IFEv, "
        "F.IFEljarasJellege AS EljarasJellege, Irattarijel.Kod AS IrattariJel, A.IAHatHozoSzerv, A.IAHatTartalma, "
        "adatlap.ALUgyintIdotartamA, adatlap.ALSajatHataskorA, adatlap.ALUjraDontA, adatlap.ALMeltDontA, "
        "adatlap.AL1FokHatfelulvizsgA, adatlap.ALHataridotullepes, adatlap.MunkaOrak, adatlap.EljarasiKoltseg, "
        "adatlap.KozigBirsag, adatlap.HatEllenorzes, adatlap.SommasElj, adatlap.HatalybaLepes, adatlap.HatVisszaFiz, "
        "adatlap.ALDontessora FROM IktAdatlap adatlap JOIN IktAlszam A ON A.IktAlszamID = adatlap.IktAlszamID JOIN "
        "IktFoszam F ON F.IktFoszamID = A.IktFoszamID LEFT JOIN IktIrattariJel Irattarijel ON Irattarijel.ID = "
        "F.IFIrattariJel LEFT JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID\n"
        "WHERE A.Aktiv = 1 AND adatlap.ALTipus = 'A' AND F.IFIrattariJel = :ID");
}

QString AdatlapkarbantartService::IratokSql(const Dialect &d)
{
    Q_UNUSED(d);
    // Has no condition on Aktiv, so inactive sub-numbers are listed too.
    return QStringLiteral("SELECT A.IktAlszamID, IKTiktatoszam_osszerak(A.IktAlszamID) AS iktatoszam, A.IATargy, "
                          "A.IABeerkezesideje, A.IAUgyiratDatuma, A.IAElintIdo FROM IktAlszam A WHERE A.IktFoszamID = "
                          ":IktFoszamID ORDER BY A.IAAlszam");
}

QString AdatlapkarbantartService::TorlesSql()
{
    // Only the sheet goes; the sub-number and the codes kept outside the sheet remain.
    return QStringLiteral("DELETE FROM IktAdatlap WHERE IktAlszamID = :IktAlszamID AND ALTipus = 'A'");
}

// Uses the list's statement as a subquery that supplies the sub-numbers to print. The placeholders
// inside it stay, so the caller must bind the same values as for the list.
QString AdatlapkarbantartService::NyomtatasSql(const Dialect &d, const QString &listaSql, const QString &rendezes)
{
    QString belso = listaSql;
    if (!rendezes.trimmed().isEmpty()) {
        // Searches from the end, so the same text in an inner query stays. Everything from the
        // match on is cut; if the order line is not found, the statement is used whole.
        const int i = belso.lastIndexOf(rendezes.trimmed());
        if (i >= 0)
            belso.truncate(i);
    }
    QString sql = Kimutatas::KimutatasRiportService::AdatlapListaSql(d);
    // Removes the report's own year and book condition, since the list has already chosen the
    // rows. The text must match AdatlapListaSql character for character; otherwise nothing is
    // replaced and the report keeps its own condition and placeholders.
    sql.replace(QStringLiteral("IktFoszam.IFEv = :IFEv AND IktFoszam.IFIktatoKonyvID = :IFIktatoKonyvID AND "),
                QString());
    // The added AND requires the report's statement to end inside its WHERE clause, without an
    // ORDER BY.
    return sql + QStringLiteral(" AND IktAlszam.IktAlszamID IN (SELECT L.IktAlszamID FROM (") + belso
        + QStringLiteral(") L) ORDER BY iktagazatok.AGAgazat, IktFoszam.IFAgazatID, IktFoszam.IFFoszam, "
                         "IktAlszam.IAAlszam");
}

QList<int> AdatlapkarbantartService::TetelEvek() const
{
    return runIntColumn(m_db,
                        QStringLiteral("SELECT DISTINCT ev FROM IktIrattariJel WHERE ev IS NOT NULL ORDER BY ev DESC"));
}

QList<QPair<qint64, QString>> AdatlapkarbantartService::Konyvek(int ev) const
{
    // The id breaks ties, so books with the same name keep a steady order.
    return runKeyTexts(m_db,
                       QStringLiteral("SELECT IktatoKonyvID, IKNev FROM IktIktatoKonyv WHERE IKEv = ? AND Aktiv = 1 "
                                      "ORDER BY IKNev, IktatoKonyvID"),
                       {ev});
}

// Returns an empty list for a year without title rows.
QList<AdatlapkarbantartService::Sor> AdatlapkarbantartService::AdatlapSorok(int ev) const
{
    QList<Sor> sorok;
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT fieldname, Megnevezes, Visible FROM IKTAAdatlapsorok WHERE IFEv = ? "
                       "ORDER BY Sorszam, ID"),
        {ev});
    // A null Visible counts as visible. The field name is trimmed because padding would keep it
    // from matching the names in Kodok.
    while (q.next())
        sorok << Sor{q.value(0).toString().trimmed(), q.value(1).toString(),
                     q.value(2).isNull() || q.value(2).toBool()};
    return sorok;
}

// Writes up to three tables, and only the fields named in valtozott; a name that none of the steps
// knows is ignored. A failure can come after an earlier table has been updated, so the caller must
// roll back when this throws.
void AdatlapkarbantartService::Ment(const Mentes &m, int userID) const
{
    const Dialect &d = Dialect::of(m_db);
    const auto ertek = [&](const QString &mezo) { return d.valueToSql(m.ertekek.value(mezo)); };
    // Binds by position, so the values must follow the order of the question marks. Returns the
    // number of rows affected, which the sheet update below needs.
    const auto futtat = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        if (!q.exec())
            throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
        return q.numRowsAffected();
    };
    // The value belongs to the main number, so the change shows on all its sub-numbers.
    if (m.valtozott.contains(QStringLiteral("EljarasJellege")))
        futtat(QStringLiteral("UPDATE IktFoszam SET IFEljarasJellege = ? WHERE IktFoszamID = ?"),
               {ertek(QStringLiteral("EljarasJellege")), m.foszamID});
    // The column name is put into the statement as text, which is possible because it comes from
    // this fixed pair and not from valtozott.
    for (const char *mezo : {"IAHatHozoSzerv", "IAHatTartalma"}) {
        const QString nev = QString::fromLatin1(mezo);
        if (m.valtozott.contains(nev))
            futtat(QStringLiteral("UPDATE IktAlszam SET %1 = ? WHERE IktAlszamID = ?").arg(nev),
                   {ertek(nev), m.alszamID});
    }
    // Names and values are added in pairs, so the value at an index belongs to the column at the
    // same index.
    QStringList lap;
    QVariantList lapErtekek;
    for (const QString &mezo : AdatlapMezok())
        if (m.valtozott.contains(mezo)) {
            lap << mezo;
            lapErtekek << ertek(mezo);
        }
    // Without a changed sheet field the UPDATE would have an empty SET list, and the insert
    // further down would create a sheet without codes.
    if (lap.isEmpty())
        return;
    // Each join supplies the " = ?" of the name before it and the template that of the last:
    // ALUjraDontA and MunkaOrak give "SET ALUjraDontA = ?, MunkaOrak = ?". The key is bound after
    // the values because its question mark comes last.
    const int irt = futtat(QStringLiteral("UPDATE IktAdatlap SET %1 = ? WHERE IktAlszamID = ? AND ALTipus = 'A'")
                               .arg(lap.join(QStringLiteral(" = ?, "))),
                           lapErtekek + QVariantList{m.alszamID});
    // The row count doubles as the test of whether the sheet exists, so no separate query is
    // needed.
    if (irt > 0)
        return;
    // A sub-number without a sheet gets its 'A' sheet with the codes given.
    QStringList oszlopok{QStringLiteral("IktAlszamID"), QStringLiteral("ALTipus"), QStringLiteral("RogzitoID"),
                         QStringLiteral("RogzitesDatuma")};
    // These four values must stay in the order of oszlopok.
    QVariantList binds{m.alszamID, QStringLiteral("A"), userID, d.valueToSql(QDateTime::currentDateTime())};
    // One question mark is made for each column: with two changed fields, 4 + 2 gives six, filled
    // by the four fixed values and then the two codes.
    futtat(QStringLiteral("INSERT INTO IktAdatlap (%1) VALUES (%2)")
               .arg((oszlopok + lap).join(QStringLiteral(", ")),
                    QStringList(oszlopok.size() + lap.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           binds + lapErtekek);
}

// Copies the condition character by character and replaces placeholders on the way. With ev =
// 2024, "F.IFEv = :ev AND A.IATargy = ':ev'" becomes "F.IFEv = 2024 AND A.IATargy = ':ev'". The
// result needs no bound values, so it can be stored as plain text.
QString AdatlapkarbantartService::SzuroSzoveg(const Dialect &d, const QString &where, const QList<Param> &params)
{
    const auto literal = [&](const QVariant &v) -> QString {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("NULL");
        switch (v.typeId()) {
        case QMetaType::Bool: return d.boolLiteral(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: return QString::number(v.toLongLong());
        // Seventeen significant digits are enough for a double to read back as the same value.
        case QMetaType::Double:
        case QMetaType::Float: return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDate: return d.dateLiteral(v.toDate());
        // Fractions of a second are dropped.
        case QMetaType::QDateTime: return d.quote(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        default: return d.quote(v.toString());
        }
    };
    // Each ":name" outside quotes that names a value becomes its literal.
    QString eredmeny;
    // The anchor ties the match to the colon at the current position. The whole name is taken, so
    // ":ev2" is never read as ":ev" followed by a 2.
    static const QRegularExpression nevMinta(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)"));
    QChar idezet;
    for (int i = 0; i < where.size(); ++i) {
        const QChar c = where.at(i);
        // Inside quotes everything is copied until the same quote character returns. A doubled
        // quote, as in 'O''Brien', closes the text and reopens it at once, so the state stays
        // right.
        if (!idezet.isNull()) {
            eredmeny += c;
            if (c == idezet)
                idezet = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            idezet = c;
            eredmeny += c;
            continue;
        }
        if (c == QLatin1Char(':')) {
            const QRegularExpressionMatch m = nevMinta.match(QStringView(where).mid(i));
            // A name without a value in params falls through: its colon is copied and the
            // placeholder stays as written.
            if (m.hasMatch())
                if (const Param *p = findParam(params, m.captured(1))) {
                    eredmeny += literal(p->value);
                    // Moves to the last character of the name, and the loop's own step goes past
                    // it: ":ev" at position 10 sets i to 12, and the scan continues at 13.
                    i += int(m.capturedLength(0)) - 1;
                    continue;
                }
        }
        eredmeny += c;
    }
    return eredmeny;
}

// Returns the refusal's text, or an empty text once the condition is stored; database errors are
// thrown instead.
QString AdatlapkarbantartService::SzukitesMentes(const QString &mezo, int ev, const QString &szuro, int *talalt) const
{
    // Set first, so a refused condition reports no changed definitions.
    if (talalt)
        *talalt = 0;
    // The check comes before the transaction opens, so a refusal has nothing to undo.
    const QString hiba = StatSzuro::Ellenoriz(m_db, szuro);
    if (!hiba.isEmpty())
        return hiba;
    // A copy of the handle to the same connection, needed because commit and rollback cannot be
    // called on the member in a const method.
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    QSqlError kezdes;
    if (!d.beginTransaction(db, false, &kezdes))
        throw DatasetError(kezdes.text(), d.errorCode(kezdes));
    try {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE IKtStatisztikamezok SET szuro = ? WHERE Field_name = ? AND ev = ?"));
        q.addBindValue(szuro);
        q.addBindValue(mezo);
        q.addBindValue(ev);
        if (!q.exec())
            throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
        // Zero is no error here: with no definition for this field and year, the method still
        // commits and returns an empty text, and only this count tells the caller. It is set
        // before the commit, so it holds only when nothing is thrown.
        if (talalt)
            *talalt = q.numRowsAffected();
        if (!db.commit())
            throw DatasetError(db.lastError().text(), d.errorCode(db.lastError()));
    } catch (...) {
        // Also reached when the commit fails, so the connection is not left with an open
        // transaction; the original error is passed on unchanged.
        db.rollback();
        throw;
    }
    return {};
}
