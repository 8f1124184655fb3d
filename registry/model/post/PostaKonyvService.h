#pragma once
// The dispatch books (Iktfeladokonyvek) and arrival books (IktErkeztetokonyvek) apart from their
// windows: what differs between the two kinds, the list of a year, the counts of a book's
// entries, the closed-year test and the checks of a book's save. Every statement binds its book
// or year.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace PostaKonyv {

enum class Fajta { Felado, Erkezteto };

// What one kind of book is.
struct Leiras {
    QString cim; // the window's caption
    int jog = 0; // the right of the window
    QString tabla;
    QString kulcs;
    QString tetelTabla; // the entries
    QString tetelKulcs; // the entries' column naming their book
    QString nemKesz; // the entries' column that is 0 while an entry is not yet done
    QString megnevezesCimke;
    QString adatlap; // the edit page's title
    QString ujKonyvZarassal; // the refusal of a new book given a closing date
    QString nemKeszSzo; // "kiküldésre" / "Iktatásra"
};
const Leiras &leiras(Fajta fajta);

inline const QString ZarasKorabbi = QStringLiteral("A zárás dátuma nem lehet kisebb mint a nyitás dátuma");

// The question before closing a book with n entries not yet done.
QString nemKeszKerdes(Fajta fajta, int n);
// The books of the year :Ev.
QString listSql(Fajta fajta);

// The checks of a book's save, in their order.
struct MentesEredmeny {
    enum class Eset { Rendben, Hiba, Kerdes };
    Eset eset = Eset::Rendben;
    QString szoveg; // the error, or the question whose No cancels the save
};
// uj: the book has no key yet; nemKesz: its entries not yet done (read only for an existing
// book given a closing date).
MentesEredmeny mentesSzabaly(Fajta fajta, bool uj, const QDateTime &nyitas, const QDateTime &zaras, int nemKesz);

class Service {
public:
    Service(const QSqlDatabase &db, Fajta fajta);
    // The entries of the book.
    int tetelek(qint64 konyvID) const;
    // Its entries not yet sent (dispatch) or not yet registered (arrival).
    int nemKeszTetelek(qint64 konyvID) const;
    // The year has a closing row.
    bool lezartEv(int ev) const;

private:
    QSqlDatabase m_db;
    const Leiras &m_l;
};

} // namespace PostaKonyv
