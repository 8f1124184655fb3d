#pragma once
// Incoming consignments (IktPostazo) apart from their window: the texts the window shows and
// logs, the statements of its lists, the sender as its KozosID gives it, what the current
// record allows, the list's condition for the arrival-book extract, and the save's work beside
// the row: the arrival serial taken inside the save's transaction (after every check, so a
// refused save takes none) and the audit line of a new consignment. Every value is bound.

#include "registry/model/registration/FoszamRogzites.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace IktPostazasSzoveg {
inline const QString Cim = QStringLiteral("Bejövő küldemények");
inline constexpr int Jog = 11018;
inline constexpr int Sugo = 11906;
inline const QString IsmeretlenUgyfel = QStringLiteral("<ismeretlen ügyfél>");
inline const QString KuldoKotelezo = QStringLiteral("Ügyfelet vagy Jogi személyt kötelező választani");
inline const QString NincsSorszam = QStringLiteral("Nem tudtam érkeztetési sorszámot adni !");
inline const QString IktatottSorok = QStringLiteral("Iktatott sorok is jelenjenek meg");
inline const QString Ugyfelek = QStringLiteral("Ügyfelek");
inline const QString JogiSzemely = QStringLiteral("Jogi személy");
// "Hibás adatbázis művelet.\rHibaszám: <code>."
QString adatbazisHiba(int kod);
// The type-15 line of a new consignment.
QString erkezesNaplo(const QString &ablak, const QString &leiras, const QString &kuldo);
// The wait window's steps while the window opens, in their order.
QStringList varakozasLepesek();
} // namespace IktPostazasSzoveg

// The template group and merge kind of the arrival-book extract.
inline constexpr int ErkeztetoKivonatTipus = 23;

// The sender of a consignment as its KozosID and the name list's text give it: a negative
// KozosID is a legal person, a positive one a client; KozosID 0 with the unknown sender's text
// is the unknown client (-1).
struct IktPostazoKuldo {
    QVariant ugyfelID; // PUgyfelID: null, the client, or -1
    QVariant jogiSzemelyID; // PJogiszemelyID: null or the legal person
    bool ismeretlen = false;
    // A client, a legal person or the unknown sender.
    bool megvan() const;
    static IktPostazoKuldo szamol(const QVariant &kozosID, const QString &nevSzoveg);
};

// What the window allows for its current record.
struct IktPostazoJogok {
    bool beszurhato = false; // a record may be added to the book
    bool modosithato = false; // the record may be edited
    bool iktatottUgyirat = false; // "Iktatott ügyirat" is shown
    // zartKonyv: the book has a closing date; iktatva: the record is registered; ures: no record.
    static IktPostazoJogok szamol(bool zartKonyv, bool iktatva, bool ures);
};

// What a consignment's save writes beside the row.
struct IktPostazoMentes {
    qint64 postazoID = 0;
    bool uj = false;
    int ev = 0;
    qint64 konyvID = 0;
    int irany = 0;
    QString leiras; // PLeiras
    QString kuldo; // the sender list's text
};

// The save's result: a failure's message with the routine's code (0 when none), and the serial
// a new consignment got.
struct IktPostazoEredmeny {
    QString uzenet;
    int kod = 0;
    QString lap, mezo;
    QVariant sorszam;
    bool ok() const { return uzenet.isEmpty(); }
};

// A condition of the consignment list over the aliases P (IktPostazo), CT (IktCimView) and Dol
// (the case officer), with its values by name.
struct IktPostazoFeltetel {
    QString where;
    QList<QPair<QString, QVariant>> ertekek;
};

class IktPostazasService {
public:
    // ablak: the caption the audit line names; programType: the audit line's module.
    IktPostazasService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // The years of the active arrival books, newest first (column FLEv).
    static QString evekSql();
    // The active arrival books of :EV by name (ErkeztetokonyvID, Megnevezes, Zarasdatuma).
    static QString konyvekSql();
    // The consignments of the book :ErkeztetokonyvID with their number text, names and sender.
    static QString listaSql();
    // "(P.PIktatva = 0)": the consignments not yet registered.
    static QString nemIktatottFeltetel();
    // The pick lists: staff of type 1, active media, active ways of arrival, priorities, the
    // medium types, and the senders (the unknown sender first).
    static QString dolgozoSql();
    static QString adathordozoSql();
    static QString bekuldesmodSql();
    static QString prioritasSql();
    static QString adattipusSql();
    static QString kuldoSql();

    // The list's condition: the filter's and, unless the registered ones are shown too, the
    // unregistered one, joined by " AND ".
    static QString listaFeltetel(const QString &szuro, bool iktatottakIs);
    // The list's condition as the extract takes it: its text and the filter values it names.
    static IktPostazoFeltetel kivonatFeltetel(const QString &where, const QList<QPair<QString, QVariant>> &ertekek);

    QList<int> evek() const;
    // The book's closing date is set.
    bool zartKonyv(qint64 konyvID) const;
    // Consignments of the year not yet registered.
    int varakozoDb(int ev) const;
    // The consignment as the registration windows take it over.
    FoszamPosta posta(qint64 postazoID) const;

    // The save's work inside the caller's transaction, after the row is written: for a new
    // consignment the audit line and the arrival serial (IRUjGetNextErkezetetosorszam). A
    // failure comes back in the result; the caller rolls back. Raises DatasetError.
    IktPostazoEredmeny mentes(const IktPostazoMentes &m) const;

private:
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
