#pragma once
// Lending of case files: the rules of the lending books (year box, closing date, open items) and
// of the lending items (due date, return checks), and the posting's second half: the lent case
// or document changes state and gets (or loses) its link to the item, with the case's
// state-change audit line, inside the transaction the item itself is written in.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace KolcsonzesSzoveg {
inline const QString KonyvekCim = QStringLiteral("Kölcsönzési könyvek");
inline const QString TetelekCim = QStringLiteral("Kölcsönzött ügyiratok");
inline constexpr int TetelekJog = 11049;
inline const QString ZarasKorabbi = QStringLiteral("A zárás dátuma nem lehet kisebb mint a nyitás dátuma");
inline const QString UjKonyvZarassal = QStringLiteral(
    "A zárás dátumot ne vigye be új kölcsönzési könyv esetén, mivel nem tud felvinni tételeket! ");
inline const QString NincsVisszavevo = QStringLiteral("A visszahelyezést végző  nincs kitöltve !");
inline const QString NincsVisszavetelIdeje = QStringLiteral("A visszahelyezés ideje nincs kitöltve !");
inline const QString Inicializalas = QStringLiteral("Inicializálás...");
// The question before closing a book with items still out ("3db", no blank).
QString nyitottTetelekKerdes(int db);
// The information when the processing year has no lending book; ev is the asking window's year.
QString nincsKonyv(int ev);
// The case's state-change audit line.
QString allapotValtozas(const QString &ablak, const QString &iktatoszam, const QString &regi, const QString &uj);
} // namespace KolcsonzesSzoveg

// The lending books of the year :Ev.
QString kolcsonzesiKonyvekSql();

// The due date of a loan: the same day of the next month, or that month's last day when it is
// shorter (31 January gives the last day of February).
QDate kolcsonzesiHatarido(const QDate &kolcsonzes);

// The lending books' year box after a change of its text.
struct KonyvEvValasztas {
    int ev = 0; // the year to show
    bool csere = false; // the box's text is replaced by ev
    bool megall = false; // the box was empty: nothing is read
};
KonyvEvValasztas konyvEvValasztas(const QString &szoveg, int iktatasEve, int elsoEv);

// The checks of a book's save, in their order.
struct KonyvMentesEredmeny {
    enum class Fajta { Rendben, Hiba, Kerdes };
    Fajta fajta = Fajta::Rendben;
    QString szoveg; // the error, or the question whose No aborts the save
    bool inaktiv = false; // the closing day has come: the book is saved inactive
};
// uj: the book has no key yet; nyitottTetelek: its items without a return time; most: now.
KonyvMentesEredmeny konyvMentesSzabaly(bool uj, const QDateTime &nyitas, const QDateTime &zaras, int nyitottTetelek,
                                       const QDateTime &most);
// An empty text when the item may be saved, else the error that stops it.
QString tetelMentesHiba(const QDateTime &visszavetelIdeje, const QVariant &visszavevoID);
// The item is back: both a return time and a returner.
bool tetelVisszaerkezett(const QDateTime &visszavetelIdeje, const QVariant &visszavevoID);

// What a new item takes over from the lent case or document.
struct KolcsonzottIrat {
    bool van = false;
    QString iktatoszam;
    QString targy;
    QVariant hely; // IktUgyiratHelye.ID, null when none
};

class KolcsonzesService {
public:
    // ablak: the caption of the window the audit lines name; userID: its user; programType: the
    // running program's type (the audit lines' module).
    KolcsonzesService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // The first year of the lending books' year box: the oldest active register book, 2005
    // without one.
    int elsoEv() const;
    bool lezartEv(int ev) const;
    bool vanKonyv(int ev) const;
    bool vanTetel(qint64 konyvID) const;
    int nyitottTetelek(qint64 konyvID) const;
    // The year of a book; 0 when the book is gone.
    int konyvEve(qint64 konyvID) const;
    // The book of an item; 0 when the item is gone.
    qint64 tetelKonyve(qint64 tetelID) const;
    // The case (alszamID 0) or the document as a new item shows it.
    KolcsonzottIrat kolcsonzottIrat(qint64 foszamID, qint64 alszamID) const;

    // Inside the item's save: a lent document goes to state 5, a lent case to 6 with the
    // state-change line; both linked to the item.
    void kikolcsonzes(qint64 tetelID, qint64 foszamID, qint64 alszamID, const QString &iktatoszam) const;
    // Inside the return's save: the document to 6, the case to 7 with its line; link cleared.
    void visszavetel(qint64 foszamID, qint64 alszamID, const QString &iktatoszam) const;

    // --- the registration window's lending and document actions ---
    // The open lending item of a case or a document; 0 when it has none.
    qint64 foszamTetele(qint64 foszamID) const;
    qint64 alszamTetele(qint64 alszamID) const;
    // The template exists and names a file.
    bool iratmintaFajlVan(int iratmintaID) const;
    QString alszamAllapotNev(int allapot) const;

private:
    void foszamAllapot(qint64 foszamID, int uj, const QVariant &tetelID, const QString &iktatoszam) const;

    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
