#pragma once
// The post's dispatch list of one dispatch book and posting day: the unposted, active entries
// of the day, their selection (Flkijelol, kept in the database), the column table of the
// postal list and the courier book, the lists written as a spreadsheet (a new workbook or a
// template filled in) or as CSV, and the posting of the selected entries. A list is written
// first; only a list that was written posts its entries, all of them in one transaction. The
// list's own filter narrows the selection and the lists with bound values.

#include "common/model/lists/ListFilter.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace FeladojegyzekSzoveg {
inline constexpr int Jog = 11022;
inline const QString Cim = QStringLiteral("Postai feladójegyzék készítése");
inline const QString Elkeszult = QStringLiteral("A feladójegyzék elkészült .");
inline const QString NemKeszultEl = QStringLiteral("A feladójegyzék Nem készült el .");
inline const QString NincsFeladando = QStringLiteral("Nincs feladandó levél!");
inline const QString PostaiSorszam = QStringLiteral("S.szám");
inline const QString BelsoSorszam = QStringLiteral("Sorsz");
// A template that cannot be read or converted.
QString sablonNemOlvashato(const QString &fajl);
// The audit lines of a posted entry (type 13).
QString kozonsegesNaplo(const QString &ablak);
QString postazasNaplo(const QString &ablak, const QString &nev, const QString &azonosito);
} // namespace FeladojegyzekSzoveg

struct Param;

// Which list: the post's dispatch list or the office's courier book.
enum class FeladojegyzekFajta { Postai = 1, Belso = 2 };

// One field of the lists: its headings and its column in each list (0: not in that list).
struct ExcelElem {
    QString mezo;
    QString postaiFejlec;
    int postaiOszlop = 0;
    QString belsoFejlec;
    int belsoOszlop = 0;
};

// The 17 fields in the entries' field order.
const QList<ExcelElem> &excelElemek();
// The fields a list writes, in column order; the courier book never writes FLfaja.
QList<ExcelElem> listaMezok(FeladojegyzekFajta fajta);

// A selected entry as the lists write it.
struct FeladandoTetel {
    qint64 tetelID = 0;
    qint64 kapjaID = 0;
    bool kozonseges = false;
    QString cimzett, azonosito;
    QStringList ertekek; // the text of each field of excelElemek(), in its order
};

class FeladojegyzekService {
public:
    // ablak: the caption the audit lines name; userID: the user; programType: the audit lines'
    // module.
    FeladojegyzekService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // The items list: the book's active, unposted entries of the posting day (the columns the
    // wizard shows and draws by), by serial. Binds :FeladokonyvID and :FLKuldesiido.
    static QString tetelekSql();
    // The same without its order, its condition on a line of its own (a list's template), and
    // the order by serial.
    static QString tetelekSablon();
    static QString alapRendezes();
    int tetelSzam(qint64 konyvID, const QDate &nap) const;

    // Flips the entry's selection.
    void kijelolesValtas(qint64 tetelID) const;
    // Selects (or clears) every entry of the items list that szuro lets through.
    void mindet(qint64 konyvID, const QDate &nap, bool kijelol, const ListFilter &szuro = {}) const;
    // The selected entries of the items list that szuro lets through, in the order of rendezes
    // (an ORDER BY line over the list's columns; empty: by serial).
    QList<FeladandoTetel> kijeloltek(qint64 konyvID, const QDate &nap, const ListFilter &szuro = {},
                                     const QString &rendezes = QString()) const;

    // The lists. False with the reason in hiba; a failed write leaves no file behind.
    static bool csvIras(FeladojegyzekFajta fajta, const QString &fajlNev, const QList<FeladandoTetel> &tetelek,
                        QString *hiba = nullptr);
    // A new workbook: the postal list with "Feladó:" + felado in A1 and "Dátum:" + the day in K1,
    // its headings in row 4 and the column numbers in row 6, items from row 7; the courier book
    // with its headings in row 1, the numbers in row 3, items from row 4. A name ending in
    // ".xls" is written as ".xlsx".
    static bool xlsxIras(FeladojegyzekFajta fajta, const QString &fajlNev, const QString &felado, const QDate &nap,
                         const QList<FeladandoTetel> &tetelek, QString *hiba = nullptr);
    // A template workbook filled in: its own rows 1-6 (courier 1-3) kept, A1 and K1 (postal
    // only) and the items from row 7 (courier 4) written into its first sheet. A legacy ".xls"
    // template is converted to xlsx by LibreOffice first; one that cannot be read or converted
    // gives sablonNemOlvashato and writes nothing.
    static bool xlsxSablonIras(FeladojegyzekFajta fajta, const QString &sablon, const QString &fajlNev,
                               const QString &felado, const QDate &nap, const QList<FeladandoTetel> &tetelek,
                               QString *hiba = nullptr);

    // Posts the entries (FLElkuldve) with their recipients (MarkRecipientPosted), in one
    // transaction. Raises DatasetError; nothing is posted then.
    void postazas(const QList<FeladandoTetel> &tetelek) const;
    // The posting effects of one entry, inside the caller's transaction.
    void MarkRecipientPosted(const FeladandoTetel &t) const;

private:
    QList<Param> napParameterek(qint64 konyvID, const QDate &nap) const;

    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
