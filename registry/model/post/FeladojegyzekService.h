#pragma once
// The post's dispatch list of one dispatch book and posting day: the unposted, active entries
// of the day, their selection (Flkijelol, kept in the database), the column table of the
// postal list and the courier book, the lists written as a spreadsheet (a new workbook) or as
// CSV, and the posting of the selected entries. A list is written first; only a list that was
// written posts its entries, all of them in one transaction.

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
// The audit lines of a posted entry (type 13).
QString kozonsegesNaplo(const QString &ablak);
QString postazasNaplo(const QString &ablak, const QString &nev, const QString &azonosito);
} // namespace FeladojegyzekSzoveg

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

    // The items list: the book's active, unposted entries of the posting day, by serial.
    // Binds :FeladokonyvID and :FLKuldesiido.
    static QString tetelekSql();
    int tetelSzam(qint64 konyvID, const QDate &nap) const;

    // Flips the entry's selection.
    void kijelolesValtas(qint64 tetelID) const;
    // Selects (or clears) every entry of the items list.
    void mindet(qint64 konyvID, const QDate &nap, bool kijelol) const;
    // The selected entries of the items list, in list order.
    QList<FeladandoTetel> kijeloltek(qint64 konyvID, const QDate &nap) const;

    // The lists. False with the reason in hiba; a failed write leaves no file behind.
    static bool csvIras(FeladojegyzekFajta fajta, const QString &fajlNev, const QList<FeladandoTetel> &tetelek,
                        QString *hiba = nullptr);
    // A new workbook: the postal list with "Feladó:" + felado in A1 and "Dátum:" + the day in K1,
    // its headings in row 4 and the column numbers in row 6, items from row 7; the courier book
    // with its headings in row 1, the numbers in row 3, items from row 4. A name ending in
    // ".xls" is written as ".xlsx".
    static bool xlsxIras(FeladojegyzekFajta fajta, const QString &fajlNev, const QString &felado, const QDate &nap,
                         const QList<FeladandoTetel> &tetelek, QString *hiba = nullptr);

    // Posts the entries (FLElkuldve) with their recipients (MarkRecipientPosted), in one
    // transaction. Raises DatasetError; nothing is posted then.
    void postazas(const QList<FeladandoTetel> &tetelek) const;
    // The posting effects of one entry, inside the caller's transaction.
    void MarkRecipientPosted(const FeladandoTetel &t) const;

private:
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
