/*
 * Builds the SQL and the bound values for a tree of branch groups, branches and filing items, and
 * for the list of cases under a chosen node. Optional tests have the form "column = :key OR 1 =
 * :switch", where 1 turns the test off and 0 leaves the key to decide, so the text stays the same
 * whatever is selected. The caller binds the values of KonyvParameterek and CsomopontParameterek
 * together with the parameters of its own UgyiratFeltetel. The methods that read years, books and
 * the branch list run at once on m_db.
 */
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/archive/AgazatService.h"

#include <QSqlQuery>

namespace ugyiratagazatifelbontasban {

// Where a caller's condition goes.
const QString Hely = QStringLiteral("{feltetel}");

// The book rule inside the tree's tests.
const QString Konyv = QStringLiteral("(F.IFIktatoKonyvID = :iktatokonyvid OR 1 = :mod1)");

// Must run after the arg() calls: a condition may hold percent signs, as the pattern of
// AgazatListaFeltetel does, and arg() could take one followed by a digit for a numbered place.
// That is why the statements first receive the placeholder text itself as %1.
QString helyere(QString sql, const UgyiratFeltetel &feltetel)
{
    // The parentheses keep an OR in the condition from swallowing the tests behind it: "A OR B"
    // becomes "(A OR B) AND ". An empty condition leaves nothing, not even the AND, so the WHERE
    // stays valid.
    return sql.replace(Hely, feltetel.isEmpty() ? QString() : QStringLiteral("(") + feltetel.sql + QStringLiteral(") AND "));
}

} // namespace ugyiratagazatifelbontasban

UgyiratagazatifelbontasbanService::UgyiratagazatifelbontasbanService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

// With the alias Irattarijel every %1 becomes that name, so the expression fits any statement that
// reads the filing item's table under the given alias. Kod is the result only when the SQL
// function returns NULL.
QString UgyiratagazatifelbontasbanService::TetelszamKifejezes(const QString &alias)
{
    return QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(%1.ev, %1.ID, %1.IktAgazatID, %1.selejtid, %1.LtID), "
                          "%1.Kod)")
        .arg(alias);
}

// The subqueries' WHERE stays inside its line, so the tree filter's conditions go to the
// level's own WHERE line.
QString UgyiratagazatifelbontasbanService::CsoportSql(const UgyiratFeltetel &feltetel)
{
    using namespace ugyiratagazatifelbontasban;
    // The caller's condition lands inside the EXISTS, where agazatok, Irattarijel and F are joined
    // and agazatokcsoport is visible from the outer query. Outside it, only the group's alias
    // would be known. EXISTS also keeps a group to one row however many cases it has.
    return helyere(
        QStringLiteral(
            "SELECT agazatokcsoport.AgazatCsoportID, agazatokcsoport.ACBetu || ' ' || agazatokcsoport.ACNev AS "
            "Megnevezes, agazatokcsoport.ACSajat, agazatokcsoport.Onkormanyzati, agazatokcsoport.SzervID, "
            "agazatokcsoport.Ev, agazatokcsoport.Aktiv FROM IktAgazatCsoport agazatokcsoport\n"
            "WHERE agazatokcsoport.Ev = :Ev AND agazatokcsoport.Aktiv = 1 AND EXISTS (SELECT 1 FROM IktAgazatok agazatok "
            "JOIN IktIrattariJel Irattarijel ON Irattarijel.IktAgazatID = agazatok.IktAgazatID JOIN IktFoszam F ON "
            "F.IFIrattariJel = Irattarijel.ID WHERE %1agazatok.AgazatCsoportID = agazatokcsoport.AgazatCsoportID AND "
            "agazatok.Aktiv = 1 AND F.Aktiv = 1 AND F.IFEv = :Ev2 AND %2)\n"
            "ORDER BY agazatokcsoport.ACBetu, agazatokcsoport.AgazatCsoportID")
            .arg(Hely, Konyv),
        feltetel);
}

// Lists the branches of one group that have at least one matching case. The code is coalesced to
// an empty text because a NULL in the concatenation would make the whole Megnevezes NULL and spoil
// the sort.
QString UgyiratagazatifelbontasbanService::AgazatSql(const UgyiratFeltetel &feltetel)
{
    using namespace ugyiratagazatifelbontasban;
    // No column is read from agazatokcsoport; the join is there so that a caller's condition can
    // use that alias here as well.
    return helyere(
        QStringLiteral(
            "SELECT agazatok.IktAgazatID, agazatok.AgazatCsoportID, agazatok.AGbetu, agazatok.AGAgazat, "
            "coalesce(agazatok.AGAgazat, '') || ' ' || agazatok.AGNev AS Megnevezes, agazatok.AGSajat FROM IktAgazatok "
            "agazatok JOIN IktAgazatCsoport agazatokcsoport ON agazatokcsoport.AgazatCsoportID = agazatok.AgazatCsoportID\n"
            "WHERE agazatok.AgazatCsoportID = :AgazatCsoportID AND agazatok.Aktiv = 1 AND EXISTS (SELECT 1 FROM "
            "IktIrattariJel Irattarijel JOIN IktFoszam F ON F.IFIrattariJel = Irattarijel.ID WHERE "
            "%1Irattarijel.IktAgazatID = agazatok.IktAgazatID AND F.Aktiv = 1 AND F.IFEv = :Ev2 AND %2)\n"
            "ORDER BY coalesce(agazatok.AGAgazat, '') || ' ' || agazatok.AGNev, agazatok.IktAgazatID")
            .arg(Hely, Konyv),
        feltetel);
}

// Lists the filing items of one branch that have a matching case. The item's own Aktiv is returned
// but not tested; the test is on the cases' Aktiv.
QString UgyiratagazatifelbontasbanService::TetelSql(const UgyiratFeltetel &feltetel)
{
    using namespace ugyiratagazatifelbontasban;
    // Used three times through %3: as the number, in front of the name, and as the sort key, so
    // the order follows the number shown and not the raw Kod. ID settles equal numbers.
    const QString szam = TetelszamKifejezes(QStringLiteral("Irattarijel"));
    return helyere(
        QStringLiteral(
            "SELECT Irattarijel.ID, Irattarijel.Ugykorszam, Irattarijel.Megnevezes, Irattarijel.Kod, %3 AS ervenyeskod, "
            "%3 || '-' || Irattarijel.Megnevezes AS KodMegnevezes, Irattarijel.Aktiv, Irattarijel.ev, Irattarijel.Bmjel, "
            "Irattarijel.IktAgazatID, Irattarijel.ugytipusid, Irattarijel.IFLogolas, substr(Irattarijel.Kod, 5, 1) AS "
            "skod, Irattarijel.selejtid, Irattarijel.LtID, Irattarijel.RogzitoID, Irattarijel.RogzitesDatuma FROM "
            "IktIrattariJel Irattarijel JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID JOIN "
            "IktAgazatCsoport agazatokcsoport ON agazatokcsoport.AgazatCsoportID = agazatok.AgazatCsoportID\n"
            "WHERE Irattarijel.IktAgazatID = :IktAgazatID AND EXISTS (SELECT 1 FROM IktFoszam F WHERE "
            "%1F.IFIrattariJel = Irattarijel.ID AND F.Aktiv = 1 AND F.IFEv = :Ev2 AND %2)\n"
            "ORDER BY %3, Irattarijel.ID")
            .arg(Hely, Konyv, szam),
        feltetel);
}

// The outer joins keep cases without a filing item, branch, group or client row. Such a case
// appears while the node tests are off and drops out once one is on, because its key is NULL.
// Missing address parts count as empty, but a missing name makes the whole Ugyfel NULL.
QString UgyiratagazatifelbontasbanService::ListaSql(const UgyiratFeltetel &feltetel)
{
    using namespace ugyiratagazatifelbontasban;
    return helyere(
        QStringLiteral(
            "SELECT F.IktFoszamID, F.IFFoszam, F.IFEv, F.IFFoGyujto, F.IFUgyTipus, F.IFIrattariJel, F.IFTargy, "
            "F.IFUgyiratHelye, F.IFUgyfelID, F.IFJogiSzemelyID, F.IFEloado, F.IFEljarastInditotta, F.IFEljarasJellege, "
            "F.IFEloirat, F.IFUtoirat, F.IFEloiratID, F.IFUtoiratID, F.IFMegjegyzes, F.IFGyujtoElintIdo, F.IFAgazatID, "
            "F.Aktiv, F.RogzitoID, F.RogzitesDatuma, F.IFIktatoKonyvID, F.IFSavID, F.IFSzervEgysegID, F.IFEgyebEloirat, "
            "F.IFhataridobe, F.IFirataridatum, F.IFSelejtezesdatuma, F.IFLogolas, F.IFIrattariJelKod, "
            "F.IFLevertardatuma, F.IktAllapotID, F.kozosID, F.IktKolcsonzesitetelID, F.IFMegjegyzes AS megjegyzes, "
            "U.Nev || ' , ' || coalesce(U.Telepules, '') || ' ' || coalesce(U.Utca, '') || ' ' || coalesce(U.Hazszam, "
            "'') AS Ugyfel FROM IktFoszam F\n"
            "LEFT JOIN IktIrattariJel Irattarijel ON Irattarijel.ID = F.IFIrattariJel\n"
            "LEFT JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID\n"
            "LEFT JOIN IktAgazatCsoport agazatokcsoport ON agazatokcsoport.AgazatCsoportID = agazatok.AgazatCsoportID\n"
            "LEFT JOIN IktCimView U ON U.KozosID = F.kozosID\n"
            "WHERE %1(F.IFIrattariJel = :ID OR 1 = :tree3) AND (F.IFIktatoKonyvID = :iktatokonyvid OR 1 = :mod1) AND "
            "(agazatok.IktAgazatID = :IktAgazatID OR 1 = :tree2) AND (agazatokcsoport.AgazatCsoportID = "
            ":AgazatCsoportID OR 1 = :tree1)")
            .arg(Hely),
        feltetel);
}

QList<Param> UgyiratagazatifelbontasbanService::KonyvParameterek(int mod, qint64 konyvID)
{
    // Mode 0 with book 12 gives mod1 = 0 and iktatokonyvid = 12, so only that book passes. Mode 1
    // with book 12 gives mod1 = 1 and 0, so every book passes.
    const bool szukit = mod == Bongeszo && konyvID != 0;
    return {{QStringLiteral("mod1"), szukit ? 0 : 1}, {QStringLiteral("iktatokonyvid"), szukit ? konyvID : 0}};
}

// Takes the keys from the top of the tree down, at most three; a fourth would leave all the tests
// off.
QList<Param> UgyiratagazatifelbontasbanService::CsomopontParameterek(const QVariantList &utvonal)
{
    // Only the test of the node's own level is on (0); without a node none is.
    const int szint = int(utvonal.size()) - 1;
    // A key is bound even for a level not reached, since the statement names all three; its value
    // 0 has no effect while that test is off.
    const auto kulcs = [&](int i) { return i < utvonal.size() ? utvonal.at(i) : QVariant(0); };
    const auto teszt = [&](int i) { return szint == i ? 0 : 1; };
    // The path {5, 17} gives level 1: tree2 = 0 tests branch 17, while tree1 = tree3 = 1 switch
    // the others off. The group needs no test of its own, as a branch belongs to one group.
    return {{QStringLiteral("AgazatCsoportID"), kulcs(0)}, {QStringLiteral("tree1"), teszt(0)},
            {QStringLiteral("IktAgazatID"), kulcs(1)},     {QStringLiteral("tree2"), teszt(1)},
            {QStringLiteral("ID"), kulcs(2)},              {QStringLiteral("tree3"), teszt(2)}};
}

// The parameter is named kfAgazat because the statements already use :IktAgazatID for the tree's
// node; sharing the name would make one value overwrite the other.
UgyiratFeltetel UgyiratagazatifelbontasbanService::AgazatFeltetel(const QVariant &agazatID)
{
    return {QStringLiteral("agazatok.IktAgazatID = :kfAgazat"), {{QStringLiteral("kfAgazat"), agazatID}}};
}

UgyiratFeltetel UgyiratagazatifelbontasbanService::AgazatListaFeltetel(const Dialect &dialect, const QString &lista,
                                                                         bool benne)
{
    // The branch code anywhere in the list's text; a case without a branch code meets neither.
    const QString van = dialect.likeCI(QStringLiteral(":kfLista"), QStringLiteral("'%' || agazatok.AGAgazat || '%'"));
    // The roles in the LIKE are turned round: the list is the text searched and the row's code
    // makes the pattern. With the list "A1B2" a branch coded B2 meets the plain form, and one
    // coded C3 the negated form.
    return {benne ? van : QStringLiteral("NOT (") + van + QStringLiteral(")"), {{QStringLiteral("kfLista"), lista}}};
}

QString UgyiratagazatifelbontasbanService::StatisztikaiAgazatLista(int ev) const
{
    // Only the column name goes in through arg(); year and parameter name are bound. Parameter is
    // lowered before comparing, so the names passed in must be written in lower case.
    const QString sql = QStringLiteral("SELECT %1 FROM IktStatisztikaExcelparameter WHERE Ev = ? AND lower(Parameter) = ?");
    const int db = runScalar(m_db, sql.arg(QStringLiteral("valueint")), {ev, QStringLiteral("listagazatcsoportok")}).toInt();
    QString lista;
    // Numbering starts at 1 and nothing is put between the parts: a count of 2 with "A1A2" and
    // "B1" gives "A1A2B1". A count of 0 gives an empty list.
    for (int i = 1; i <= db; ++i)
        lista += runScalar(m_db, sql.arg(QStringLiteral("Valuestr")), {ev, QStringLiteral("agazatok%1").arg(i)}).toString();
    return lista;
}

QList<int> UgyiratagazatifelbontasbanService::Evek() const
{
    return runIntColumn(m_db, AgazatService::EvekSql());
}

QList<QPair<qint64, QString>> UgyiratagazatifelbontasbanService::Konyvek(int ev) const
{
    // The ID in the sort gives books of the same name a fixed order.
    return runKeyTexts(
        m_db,
        QStringLiteral("SELECT IktatoKonyvID, IKNev FROM IktIktatoKonyv WHERE IKEv = ? ORDER BY IKNev, IktatoKonyvID"),
        {ev});
}
