/*
 * Serves two kinds of book with one set of code: a descriptor chosen by kind supplies the table
 * and column names and the messages, and the SQL is put together from it. Only these fixed names
 * are pasted into statements, while years and book keys stay parameters. The save check runs no
 * query, so its caller has to count the unfinished entries first and pass the number in.
 */
#include "registry/model/post/PostaKonyvService.h"

#include "platform/data/SqlRun.h"

namespace PostaKonyv {

const Leiras &leiras(Fajta fajta)
{
    // Built at the first call and kept until the program ends, which is why Service may hold a
    // plain reference to it.
    static const Leiras felado{
        .cim = QStringLiteral("Feladókönyvek"),
        .jog = 11020,
        .tabla = QStringLiteral("Iktfeladokonyvek"),
        .kulcs = QStringLiteral("FeladokonyvID"),
        .tetelTabla = QStringLiteral("IktFeladokonyvtetelek"),
        .tetelKulcs = QStringLiteral("FeladokonyvID"),
        .nemKesz = QStringLiteral("FLElkuldve"),
        .megnevezesCimke = QStringLiteral("Feladókönyv megnevezése"),
        .adatlap = QStringLiteral("Feladókönyv adatai"),
        .ujKonyvZarassal = QStringLiteral(
            "A zárás dátumot ne vigye be új feladókönyv esetén, mivel nem tud felvinni tételeket! "),
        .nemKeszSzo = QStringLiteral("kiküldésre"),
    };
    static const Leiras erkezteto{
        .cim = QStringLiteral("Érkeztető könyvek"),
        .jog = 11027,
        .tabla = QStringLiteral("IktErkeztetokonyvek"),
        .kulcs = QStringLiteral("ErkeztetokonyvID"),
        .tetelTabla = QStringLiteral("IktPostazo"),
        .tetelKulcs = QStringLiteral("ErkeztetokonyvID"),
        .nemKesz = QStringLiteral("PIktatva"),
        .megnevezesCimke = QStringLiteral("Érkeztető könyv megnevezése"),
        .adatlap = QStringLiteral("Érkeztető könyv adatai"),
        .ujKonyvZarassal = QStringLiteral(
            "A zárás dátumot ne vigye be új érkeztető könyv esetén, mivel nem tud felvinni tételeket! "),
        .nemKeszSzo = QStringLiteral("Iktatásra"),
    };
    return fajta == Fajta::Felado ? felado : erkezteto;
}

QString nemKeszKerdes(Fajta fajta, int n)
{
    return QStringLiteral("Van még %1db tétel ami nem került %2 szeretné ennek ellenére lezárni a könyvet?")
        .arg(n)
        .arg(leiras(fajta).nemKeszSzo);
}

QString listSql(Fajta fajta)
{
    const Leiras &l = leiras(fajta);
    // These two columns shift the later ones: RogzitoID is at index 7 for dispatch books and at 9
    // for arrival books.
    const QString erkeztetoOszlopok = fajta == Fajta::Erkezteto ? QStringLiteral("Azonosito, kincstarazonosito, ")
                                                                : QString();
    return QStringLiteral("SELECT %1, Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam, FLEv, Aktiv, %2"
                          "RogzitoID, RogzitesDatuma\nFROM %3 WHERE FLEv = :Ev")
        .arg(l.kulcs, erkeztetoOszlopok, l.tabla);
}

MentesEredmeny mentesSzabaly(Fajta fajta, bool uj, const QDateTime &nyitas, const QDateTime &zaras, int nemKesz)
{
    using E = MentesEredmeny::Eset;
    if (!zaras.isValid())
        return {};
    // Only the days are compared, so a book may close on its opening day whatever the times;
    // without a valid opening date the test is skipped.
    if (nyitas.isValid() && zaras.date() < nyitas.date())
        return {E::Hiba, ZarasKorabbi};
    // Refused before the entry count is looked at, so nemKesz has no effect for a new book.
    if (uj)
        return {E::Hiba, leiras(fajta).ujKonyvZarassal};
    if (nemKesz > 0)
        return {E::Kerdes, nemKeszKerdes(fajta, nemKesz)};
    return {};
}

Service::Service(const QSqlDatabase &db, Fajta fajta)
    : m_db(db),
      m_l(leiras(fajta))
{
}

int Service::tetelek(qint64 konyvID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m_l.tetelTabla, m_l.tetelKulcs),
                     {konyvID})
        .toInt();
}

int Service::nemKeszTetelek(qint64 konyvID) const
{
    // Only the value 0 counts as unfinished; an entry with NULL in that column is left out.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = 0")
                         .arg(m_l.tetelTabla, m_l.tetelKulcs, m_l.nemKesz),
                     {konyvID})
        .toInt();
}

bool Service::lezartEv(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev}).toInt() > 0;
}

} // namespace PostaKonyv
