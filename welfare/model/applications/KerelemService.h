#pragma once
// Rules and statements of benefit applications (EllKerelem), apart from the window: the state
// letters and their texts, the household status list, the list statement with its filters and
// printout titles, the save rules (state date, required fields by state), the look-ups the save
// steps need and the delete with its detach and backup steps in one transaction. Every value
// is bound.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

namespace KerelemService {

// The window's right.
inline constexpr int KerelemJog = 12010;
// Kinds the application logic treats by id.
inline constexpr int RejtettEllForma = 5030;
bool IsApolasiForma(int ellForma); // 5009, 2104: cared-for person and kinship
bool IsAdossagForma(int ellForma); // 5033, 5035: debt settlement
bool IsLakasfenntartasForma(int ellForma); // 2103, 2201, 5001, 5002: housing support
bool IsAktivKoruForma(int ellForma); // 2102, 2116, 2221, 2222: working age
bool IsLakohelyForma(int ellForma); // 5036: residence-based

// The state letters in picker order: F, E, N, M, A.
QStringList AllapotBetuk();
// "folyamatban", "támogatásra jogosult", ...; empty for another letter.
QString AllapotValasztoSzoveg(const QString &betu);
// "Folyamatban", "Támogatásra jogosult", ...; empty for another letter.
QString AllapotSzoveg(const QString &betu);
// The household status entries of the program: 1 "családos"; 3 by program (welfare, child
// protection); another program has entry 1 only.
QList<QPair<int, QString>> JogallasLista(int programType);

// The state submenu: list number 0 "Mind" .. 5 "Átadva".
QStringList AllapotMenuSzovegek();
// The local filter of a list number ("Allapot='E'" ...); empty for 0 (all).
QString AllapotSzuro(int listaSzam);
// The state letter of a list number; empty for 0.
QString AllapotSzuroBetu(int listaSzam);
// The printout title of a list number; empty for the terminated and transferred filters.
QString ListaCim(int listaSzam);

// The master list: applications of :MODULID (kind 5030 left out) with the client, kind, title,
// register rejection id, the grant's decision number and the client's latest "2/3H" status;
// :AKTIVELLTIP 1 lists every client and kind; :NAKTIV1 = :NAKTIV2 = 1 lists only those that
// arrived after :EVELOTT. Starts with the row-limit marker.
QString ListSql(const Dialect &d);
// The statements of the edit area's pickers (:MODULID, :USERID, :ELLFORMAID, :CSAKAKTIV, :MODUL).
struct OldalListaSql {
    QString ugyfel, jogiSzemely, ugyintezo, ellForma, ellFormaUser, jogcim, elutOka, rokoniAg;
};
OldalListaSql OldalListak(const Dialect &d);
// The moment one year before now, bound as :EVELOTT.
QDateTime EgyEvvelEzelott(const QDateTime &most = QDateTime::currentDateTime());

// Which fields a state requires.
struct KotelezoMezok {
    bool ugyiratszam = false; // every state but F
    bool elutOka = false; // N
    bool elutDontes = false; // N and M: decision number and date
};
KotelezoMezok Kotelezok(const QString &allapot);
// The state date saved: for N and M the final date, else the decision date, else it stays;
// for F and A the arrival date; for E it stays.
QVariant MentendoAllapotDatum(const QString &allapot, const QVariant &beadas, const QVariant &allapotDatum,
                              const QVariant &jogerore, const QVariant &elutKelte);
// Whether the income field is required for a kind's JovSzamolas.
inline bool EgyfoJovKotelezo(int jovSzamolas)
{
    return jovSzamolas < 2;
}
// The income caption of a kind's JovSzamolas (with the colon).
QString JovedelemFelirat(int jovSzamolas);
// Whether the missing-representative warning shows for a child-protection beneficiary.
bool KepviseloHianyzik(const QString &tipus, const QVariant &kepviselo, const QVariant &nagykoruvaValas,
                       const QDate &ma = QDate::currentDate());

// A benefit kind's name and the flags the save reads.
struct EllFormaAdatok {
    bool talalt = false;
    QString nev;
    bool haztartasKotelezo = false;
    bool haztKizaras = false;
    int jovSzamolas = 0;
};

class Kerelem {
public:
    explicit Kerelem(const QSqlDatabase &db);

    EllFormaAdatok EllForma(const QVariant &ellFormaID) const;
    // Whether the client is a member of a household.
    bool HaztartasTag(const QVariant &ugyfelID) const;
    // Whether a grant refers to the application.
    bool VanEllatas(const QVariant &kerelemID) const;
    // The currency whose short name is "HUF"; null when none.
    QVariant HufPenznem() const;
    // The default currency ("Default" = 1); null when none.
    QVariant AlapPenznem() const;
    // The client's representative, else the client itself; null for a null client.
    QVariant KerelmezoUgyfelhez(const QVariant &ugyfelID) const;
    // Whether the staff member is a case worker (staff of type 1).
    bool Ugyintezo(const QVariant &dolgozoID) const;
    // The beneficiary's data the window shows: client type, representative, coming of age,
    // birth date, and the start and end of the permanent address.
    struct UgyfelAdatok {
        QString tipus;
        QVariant kepviselo, nagykoruvaValas, szulido, allandoKezdete, allandoVege;
    };
    UgyfelAdatok Ugyfel(const QVariant &ugyfelID) const;

    // Deletes the application with what hangs on it, all or nothing: the rows tied to the grant
    // (felvetelID; null: rows tied to no grant) are detached (working-age and housing-support
    // kinds), the income and housing parameter rows move to the backup tables, the
    // debt-settlement row goes (debt-settlement kinds) and the application row is deleted.
    // The rows deleted (0: nothing changed). A refusal of the engine raises DatasetError after
    // everything was rolled back.
    int Torles(int kerelemID, int ellFormaID, const QVariant &felvetelID) const;

private:
    QSqlDatabase m_db;
};

} // namespace KerelemService
