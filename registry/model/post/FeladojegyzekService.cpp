/*
 * Lists the entries of a posting book for one day, manages their selection, writes the selected
 * ones to CSV or XLSX in a postal or an internal layout, and marks them as posted. The field table
 * excelElemek() ties the parts together: it sets the columns of the query, the order of the values
 * in each FeladandoTetel, and the headings and positions in the output. kijeloltek() produces the
 * items that the writers and postazas() take. The writers do not touch the database; only
 * postazas() sets FLElkuldve, after which the entries no longer match the day's condition.
 */
#include "registry/model/post/FeladojegyzekService.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lists/ListQuery.h"
#include "common/model/output/LibreOfficeConvert.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/NamedStatement.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XlsxSheetFill.h"
#include "platform/files/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr int PostazasEsemeny = 13;
// The state a registered item's recipient row receives once posted.
constexpr int PostazottAllapot = 3;

// The fields kijeloltek() formats as amounts. A new amount field in excelElemek() must be named
// here too, or it is exported as the plain text of its database value.
const QSet<QString> &penzMezok()
{
    static const QSet<QString> m{QStringLiteral("FLSulydij"), QStringLiteral("FLKulonszolgdij"),
                                 QStringLiteral("FLUvKuldottdij"), QStringLiteral("FLEgyebdij"),
                                 QStringLiteral("FLOsszesen")};
    return m;
}

// An amount with a decimal comma, no grouping and no trailing zeros ("1250", "12,5").
QString penzSzoveg(Currency c)
{
    // The four decimals guarantee a comma that stops the loop: 1250 goes from "1250,0000" to
    // "1250," and then "1250", and 12.5 from "12,5000" to "12,5". Without the comma the zero of
    // 1250 itself would be cut.
    QString s = c.toPlainString(4, QLatin1Char(','));
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

// Gives the fields in table order, which kijeloltek() depends on when it reads them back by
// position.
QString mezoLista()
{
    QStringList m;
    for (const ExcelElem &e : excelElemek())
        m << e.mezo;
    return m.join(QStringLiteral(", "));
}

QString fejlec(const ExcelElem &e, FeladojegyzekFajta fajta)
{
    return fajta == FeladojegyzekFajta::Postai ? e.postaiFejlec : e.belsoFejlec;
}

// Positions count from 1. Position 0 means the field is not in that layout, and 1 is the place of
// the running number.
int oszlop(const ExcelElem &e, FeladojegyzekFajta fajta)
{
    return fajta == FeladojegyzekFajta::Postai ? e.postaiOszlop : e.belsoOszlop;
}

int mezoIndex(const QString &mezo)
{
    const QList<ExcelElem> &elemek = excelElemek();
    for (int i = 0; i < elemek.size(); ++i)
        if (elemek[i].mezo == mezo)
            return i;
    // QList::value answers -1 with an empty text, so the writers leave a blank for an unknown
    // field. Direct indexing has no such fallback.
    return -1;
}

} // namespace

namespace FeladojegyzekSzoveg {

QString kozonsegesNaplo(const QString &ablak)
{
    return QStringLiteral("A(z) %1 nevű ablakon közönséges levelek postára kerültek.").arg(ablak);
}

QString sablonNemOlvashato(const QString &fajl)
{
    return QStringLiteral("A(z) '%1' sablon nem olvasható.").arg(fajl);
}

QString postazasNaplo(const QString &ablak, const QString &nev, const QString &azonosito)
{
    return QStringLiteral("A(z) %1 nevű ablakon  %2 ügyfél %3 azonosítójú kimenő levele postára került.")
        .arg(ablak, nev, azonosito);
}

} // namespace FeladojegyzekSzoveg

// Each row gives the field, its postal heading and position, then its internal heading and
// position. FLHazszam has postal position 0 and internal position 6, so it is only in the internal
// list. The row order also sets the order of FeladandoTetel::ertekek, but not the order of the
// output columns.
const QList<ExcelElem> &excelElemek()
{
    static const QList<ExcelElem> elemek{
        {QStringLiteral("FLfaja"), QStringLiteral("Faja:"), 2, QString(), 1},
        {QStringLiteral("FLKuldemenyazonosito"), QStringLiteral("Küldemény azonosítója:"), 3, QString(), 0},
        {QStringLiteral("FLCimzettNev"), QStringLiteral("Címzett neve:"), 4, QStringLiteral("Címzett neve:"), 2},
        {QStringLiteral("FLTelepules"), QStringLiteral("Település:"), 5, QStringLiteral("Település:"), 3},
        {QStringLiteral("FLIranyitoszam"), QStringLiteral("Irányítószám:"), 6, QStringLiteral("Irányítószám:"), 4},
        {QStringLiteral("FLUtcanev"), QStringLiteral("Utcanév:"), 7, QStringLiteral("Utcanév:"), 5},
        {QStringLiteral("FLUttipus"), QStringLiteral("Út/utca/tér"), 8, QString(), 0},
        {QStringLiteral("FLHazszam"), QString(), 0, QStringLiteral("Hsz"), 6},
        {QStringLiteral("FLKuldoneve"), QStringLiteral("Ügyirat küldője:"), 9, QStringLiteral("Küldő neve:"), 7},
        {QStringLiteral("FLUgyiratszama"), QString(), 0, QStringLiteral("Küldött ügyirat száma:"), 8},
        {QStringLiteral("FLSulydij"), QStringLiteral("Súlydíj:"), 10, QString(), 0},
        {QStringLiteral("FLKulonszolgdij"), QStringLiteral("Külön szolgáltatások díja:"), 11, QString(), 0},
        {QStringLiteral("FLUvKuldottdij"), QStringLiteral("uv. Küldött postaut.díja:"), 12, QString(), 0},
        {QStringLiteral("FLEgyebdij"), QStringLiteral("Egyéb díjak:"), 13, QString(), 0},
        {QStringLiteral("FLOsszesen"), QStringLiteral("Összesen:"), 14, QString(), 0},
        {QStringLiteral("FLMegjegyzes"), QStringLiteral("Megjegyzés:"), 15, QString(), 0},
        {QStringLiteral("FLmegjeloles"), QStringLiteral("Megjegyzés:"), 0, QStringLiteral("Megjelölés:"), 9},
    };
    return elemek;
}

QList<ExcelElem> listaMezok(FeladojegyzekFajta fajta)
{
    QList<ExcelElem> m;
    // Positions 0 and 1 are both left out: 0 is not in the layout and 1 belongs to the running
    // number. In the internal layout this drops FLfaja, which stands at 1.
    for (const ExcelElem &e : excelElemek())
        if (oszlop(e, fajta) > 1)
            m << e;
    std::sort(m.begin(), m.end(),
              [fajta](const ExcelElem &a, const ExcelElem &b) { return oszlop(a, fajta) < oszlop(b, fajta); });
    return m;
}

FeladojegyzekService::FeladojegyzekService(const QSqlDatabase &db, const QString &ablak, int userID,
                                           int programType)
    : m_db(db), m_ablak(ablak), m_userID(userID), m_programType(programType)
{
}

namespace {
// The shared meaning of a day's entries: in this book, not yet posted, active and due that day.
// List, count, selection and export all use it, so they work on the same set, and napParameterek()
// supplies its two placeholders.
const QString NapFeltetel = QStringLiteral("FeladokonyvID = :FeladokonyvID AND FLElkuldve = 0 AND Aktiv = 1 "
                                           "AND FLKuldesiido = :FLKuldesiido");
}

// Has no ORDER BY, so conditions or another order can still be added; tetelekSql() is the same
// statement with the default order.
QString FeladojegyzekService::tetelekSablon()
{
    return QStringLiteral("SELECT IktfeladotetelID, Flkijelol, FLTetelsorszam, FLfaja, FLKuldemenyazonosito, "
                          "FLCimzettNev, FLTelepules, FLIranyitoszam, FLUtcanev, FLUttipus, FLKuldoneve, "
                          "FLUgyiratszama, FLMegjegyzes, FLmegjeloles, FLKozonsegeslevel, FLe_visszajelzes "
                          "FROM IktFeladokonyvtetelek\nWHERE ")
        + NapFeltetel;
}

QString FeladojegyzekService::alapRendezes()
{
    // The ID settles the order of entries with equal serial numbers, so repeated reads give the
    // same sequence.
    return QStringLiteral(" ORDER BY FLTetelsorszam, IktfeladotetelID");
}

QString FeladojegyzekService::tetelekSql()
{
    return tetelekSablon() + QLatin1Char('\n') + alapRendezes();
}

QList<Param> FeladojegyzekService::napParameterek(qint64 konyvID, const QDate &nap) const
{
    // The names must match the placeholders in NapFeltetel. The day is converted to the engine's
    // form so that it compares with the stored value.
    return {{QStringLiteral("FeladokonyvID"), konyvID},
            {QStringLiteral("FLKuldesiido"), Dialect::of(m_db).dateToSql(nap)}};
}

int FeladojegyzekService::tetelSzam(qint64 konyvID, const QDate &nap) const
{
    QSqlQuery q = runNamedStatement(m_db, QStringLiteral("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE ")
                                              + NapFeltetel,
                                    napParameterek(konyvID, nap));
    return q.next() ? q.value(0).toInt() : 0;
}

void FeladojegyzekService::kijelolesValtas(qint64 tetelID) const
{
    // The database flips the flag itself, with no earlier read needed. A NULL flag falls into ELSE
    // and becomes 1.
    runStatement(m_db,
                 QStringLiteral("UPDATE IktFeladokonyvtetelek SET Flkijelol = CASE WHEN Flkijelol = 1 THEN 0 ELSE 1 "
                                "END WHERE IktfeladotetelID = ?"),
                 {tetelID});
}

void FeladojegyzekService::mindet(qint64 konyvID, const QDate &nap, bool kijelol, const ListFilter &szuro) const
{
    // The filter is applied in an inner SELECT and the UPDATE takes its IDs, so entries the user
    // has filtered out keep their selection.
    ListQuery lista(Dialect::of(m_db), QStringLiteral("SELECT IktfeladotetelID FROM IktFeladokonyvtetelek\nWHERE ")
                                           + NapFeltetel);
    lista.setFilter(szuro);
    // The inner SELECT becomes part of the UPDATE, so its filter and day parameters have to be
    // bound together with the new flag.
    QList<Param> p = lista.params() + napParameterek(konyvID, nap);
    p << Param{QStringLiteral("kvKijelol"), int(kijelol)};
    runNamedStatement(m_db,
                      QStringLiteral("UPDATE IktFeladokonyvtetelek SET Flkijelol = :kvKijelol "
                                     "WHERE IktfeladotetelID IN (\n%1\n)")
                          .arg(lista.finalSql()),
                      p);
}

QList<FeladandoTetel> FeladojegyzekService::kijeloltek(qint64 konyvID, const QDate &nap, const ListFilter &szuro,
                                                       const QString &rendezes) const
{
    const Dialect &d = Dialect::of(m_db);
    // Three fixed columns come first and the fields of mezoLista() follow; the reading loop counts
    // on exactly this layout.
    ListQuery lista(d, QStringLiteral("SELECT IktfeladotetelID, IktKapjaID, FLKozonsegeslevel, %1 "
                                      "FROM IktFeladokonyvtetelek\nWHERE Flkijelol = 1 AND %2")
                           .arg(mezoLista(), NapFeltetel));
    lista.setFilter(szuro);
    // A given order must be a complete ORDER BY clause, since a further column is appended to it.
    // The ID is that last column and decides between equal rows.
    lista.setOrder(rendezes.isEmpty() ? alapRendezes() : rendezes + QStringLiteral(", IktfeladotetelID"));
    QSqlQuery q = runNamedStatement(m_db, lista.finalSql(), lista.params() + napParameterek(konyvID, nap));
    QList<FeladandoTetel> tetelek;
    const QList<ExcelElem> &elemek = excelElemek();
    while (q.next()) {
        FeladandoTetel t;
        t.tetelID = q.value(0).toLongLong();
        t.kapjaID = q.value(1).toLongLong();
        t.kozonseges = q.value(2).toInt() != 0;
        for (int i = 0; i < elemek.size(); ++i) {
            // Field i stands behind the three fixed columns: the first at 3, the second at 4.
            const QVariant v = q.value(3 + i);
            // Each branch appends one text, also for NULL, so ertekek always has as many parts as
            // excelElemek() and the indexes below are valid.
            if (v.isNull())
                t.ertekek << QString();
            else if (penzMezok().contains(elemek[i].mezo))
                t.ertekek << penzSzoveg(d.currencyFromSql(v));
            else
                t.ertekek << v.toString();
        }
        t.cimzett = t.ertekek[mezoIndex(QStringLiteral("FLCimzettNev"))];
        t.azonosito = t.ertekek[mezoIndex(QStringLiteral("FLKuldemenyazonosito"))];
        tetelek << t;
    }
    return tetelek;
}

// Writes one heading row and one row per item, with the fields in the order of the layout. The
// running number is not written to CSV, and an empty item list still gives a file with headings.
bool FeladojegyzekService::csvIras(FeladojegyzekFajta fajta, const QString &fajlNev,
                                   const QList<FeladandoTetel> &tetelek, QString *hiba)
{
    const QList<ExcelElem> mezok = listaMezok(fajta);
    CsvWriter csv;
    // The semicolon separator leaves the decimal comma of the amounts free, so "12,5" stays one
    // field.
    if (!csv.open(fajlNev, QLatin1Char(';'), CodePage::CP1250, hiba))
        return false;
    QStringList sor;
    for (const ExcelElem &e : mezok)
        sor << fejlec(e, fajta);
    csv.writeRow(sor);
    for (const FeladandoTetel &t : tetelek) {
        sor.clear();
        for (const ExcelElem &e : mezok)
            sor << t.ertekek.value(mezoIndex(e.mezo));
        csv.writeRow(sor);
    }
    // A failure can show up only on closing, so the result counts as written only after this; an
    // incomplete file is removed.
    if (!csv.close(hiba)) {
        QFile::remove(fajlNev);
        return false;
    }
    return true;
}

namespace {

// The sender and the day above a postal list (Sheet: a new workbook or a filled template).
template <class Sheet>
void feladoFejlec(Sheet &x, const QString &felado, const QDate &nap)
{
    // Rows and columns count from 0 here, so these are cells A1 and K1.
    x.writeString(0, 0, QStringLiteral("Feladó:") + felado);
    x.writeString(0, 10, QStringLiteral("Dátum:") + nap.toString(QStringLiteral("yyyy.MM.dd")));
}

// The items from row sor on: the running number, then each field in its column.
template <class Sheet>
void tetelSorok(Sheet &x, int sor, FeladojegyzekFajta fajta, const QList<ExcelElem> &mezok,
                const QList<FeladandoTetel> &tetelek)
{
    int sorszam = 0;
    for (const FeladandoTetel &t : tetelek) {
        x.writeNumber(sor, 0, ++sorszam);
        // Positions in the table count from 1 and the sheet from 0, hence the minus one. Values
        // are written as text, amounts included; only the running number is a numeric cell.
        for (const ExcelElem &e : mezok)
            x.writeString(sor, oszlop(e, fajta) - 1, t.ertekek.value(mezoIndex(e.mezo)));
        ++sor;
    }
}

} // namespace

bool FeladojegyzekService::xlsxIras(FeladojegyzekFajta fajta, const QString &fajlNev, const QString &felado,
                                    const QDate &nap, const QList<FeladandoTetel> &tetelek, QString *hiba)
{
    const bool postai = fajta == FeladojegyzekFajta::Postai;
    const QList<ExcelElem> mezok = listaMezok(fajta);
    XlsxWriter x;
    if (!x.open(XlsxFileName(fajlNev), QStringLiteral("Munka1"), hiba))
        return false;
    x.setAutofit(true);
    if (postai)
        feladoFejlec(x, felado, nap);
    // Postal headings go to the fourth row, below the sender and the day; internal ones start at
    // the top.
    const int fejlecSor = postai ? 3 : 0;
    x.writeString(fejlecSor, 0, postai ? FeladojegyzekSzoveg::PostaiSorszam : FeladojegyzekSzoveg::BelsoSorszam);
    for (const ExcelElem &e : mezok)
        x.writeString(fejlecSor, oszlop(e, fajta) - 1, fejlec(e, fajta));
    // Two rows below the headings comes a row with the column numbers, 1 for the running number
    // and then each field's own position. Items start one row further down: index 6 in the postal
    // layout and 3 in the internal one.
    x.writeString(fejlecSor + 2, 0, QStringLiteral("1"));
    for (const ExcelElem &e : mezok)
        x.writeString(fejlecSor + 2, oszlop(e, fajta) - 1, QString::number(oszlop(e, fajta)));
    tetelSorok(x, fejlecSor + 3, fajta, mezok, tetelek);
    return x.close(hiba);
}

bool FeladojegyzekService::xlsxSablonIras(FeladojegyzekFajta fajta, const QString &sablon, const QString &fajlNev,
                                          const QString &felado, const QDate &nap,
                                          const QList<FeladandoTetel> &tetelek, QString *hiba)
{
    const bool postai = fajta == FeladojegyzekFajta::Postai;
    const QList<ExcelElem> mezok = listaMezok(fajta);
    // A legacy workbook is read once LibreOffice has turned it into xlsx.
    QString munkafuzet = sablon;
    // Stays empty when the template is used directly, which keeps the template's own folder from
    // being removed at the end.
    QString atmeneti;
    // Only the extension decides, in either case of letters, so ".XLS" is converted as well.
    if (QFileInfo(sablon).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) {
        munkafuzet = ConvertWithLibreOffice(sablon, QStringLiteral("xlsx"));
        if (munkafuzet.isEmpty()) {
            if (hiba)
                *hiba = FeladojegyzekSzoveg::sablonNemOlvashato(sablon);
            return false;
        }
        // The whole folder of the converted workbook is removed later, so the conversion must put
        // its result in a folder of its own.
        atmeneti = QFileInfo(munkafuzet).absolutePath();
    }
    XlsxSheetFill x;
    if (postai)
        feladoFejlec(x, felado, nap);
    // The template brings its own headings, and these start rows equal the ones xlsxIras arrives
    // at, 3 + 3 and 0 + 3. A template must keep its rows above them for headings.
    tetelSorok(x, postai ? 6 : 3, fajta, mezok, tetelek);
    // Receives the error text of the write, in spite of its name.
    QString ok;
    bool sablonHiba = false;
    const bool sikerult = x.write(munkafuzet, XlsxFileName(fajlNev), &ok, &sablonHiba);
    // Must come after write(), which still reads the converted workbook from this folder.
    if (!atmeneti.isEmpty())
        QDir(atmeneti).removeRecursively();
    // A template error is reported with the name of the file the caller passed, not that of the
    // converted copy; other errors keep the writer's text.
    if (!sikerult && hiba)
        *hiba = sablonHiba ? FeladojegyzekSzoveg::sablonNemOlvashato(sablon) : ok;
    return sikerult;
}

void FeladojegyzekService::postazas(const QList<FeladandoTetel> &tetelek) const
{
    // All items share one transaction, so an error at one of them does not leave the list half
    // posted.
    runInTransaction(m_db, [&] {
        for (const FeladandoTetel &t : tetelek) {
            runStatement(m_db,
                         QStringLiteral("UPDATE IktFeladokonyvtetelek SET FLElkuldve = 1 WHERE IktfeladotetelID = ?"),
                         {t.tetelID});
            MarkRecipientPosted(t);
        }
    });
}

// Opens no transaction of its own and relies on the one in postazas(), which keeps the entry, the
// recipient row and the log line together.
void FeladojegyzekService::MarkRecipientPosted(const FeladandoTetel &t) const
{
    // An ordinary letter gets a log line without name or identifier, and its recipient row is left
    // unchanged.
    if (t.kozonseges) {
        SaveLogOn(m_db, m_programType, m_userID, PostazasEsemeny, FeladojegyzekSzoveg::kozonsegesNaplo(m_ablak));
        return;
    }
    // For the other items the recipient row takes the posted state, the posting flag and the user,
    // found through the kapjaID that kijeloltek() read with the entry.
    runStatement(m_db,
                 QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = ?, IKPFeladva = 1, RogzitoID = ?, IKPLogolas = 1 "
                                "WHERE IktKapjaID = ?"),
                 {PostazottAllapot, m_userID, t.kapjaID});
    SaveLogOn(m_db, m_programType, m_userID, PostazasEsemeny,
              FeladojegyzekSzoveg::postazasNaplo(m_ablak, t.cimzett, t.azonosito));
}
