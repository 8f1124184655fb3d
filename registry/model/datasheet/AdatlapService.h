#pragma once
// The statistical data sheet of a document: what the sheet shows of the registration (points 1-4,
// the number, the completion date and the officer), the sheet row of its kind, the code lists of
// its points and the staff who may issue it. A collective's sheets ("C", "D") are stored as the
// 'A' and 'B' rows of the document, so one document has at most one row of each kind.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;

namespace Adatlap {

// The sheet type a registration window asks for: "A", "B" (a case's document), "C", "D" (a
// collective's document).
enum class Tipus { A, B, C, D };

// The type of a letter; false for any other text.
bool tipusBetu(const QString &betu, Tipus &tipus);
// The stored kind: 'A' for "A" and "C", 'B' for "B" and "D".
QString taroltTipus(Tipus t);
bool gyujtos(Tipus t);
bool bLap(Tipus t);

// The code tables the sheet's points read; a name outside them is never put into a statement.
bool kodTabla(const QString &tabla);

// What the registration gives the sheet. van: the data the type prints are there (a case's or
// collective's document of the type; the "B" data need the archive item).
struct Regisztracio {
    bool van = false;
    bool irat = false; // the document was found
    QString szam;      // the case's or the collective's number
    QString alszam;
    int ev = 0;
    QDate elintezve;
    QVariant eloado;   // Dolgozo id of the document's officer
    QString irattariKod;
    QString eljarasNev, eljarasKod;
    QString hatHozoNev, hatHozoKod;
    QString formaNev, formaKod;
    QString elsoFokHat; // "B": the first-instance authority of the legal remedy
};

class AdatlapService {
public:
    explicit AdatlapService(QSqlDatabase db);

    // The registration data of the document for the type.
    Regisztracio regisztracio(qint64 alszamID, Tipus t) const;
    // The staff row of a login; null when the user has none.
    QVariant sajatDolgozo(int userID) const;

    // The sheet of a document and stored kind (parameters :IktAlszamID, :ALTipus).
    static QString adatlapSql();
    // The active rows of a code table ordered by Kod, with "Kod | Megnevezes" as KodMegnevezes.
    static QString kodListaSql(const Dialect &d, const QString &tabla);
    // The active case officers (Dolgozo of type 1) by name.
    static QString kiallitokSql();

private:
    QSqlDatabase m_db;
};

} // namespace Adatlap
