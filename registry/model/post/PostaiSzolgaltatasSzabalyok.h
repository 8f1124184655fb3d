#pragma once
// The mail kind and the special services of a dispatch-book entry apart from any window: the two
// check lists as items (kind or service, its active link row, the entry, the post code) with their
// checks and enabled states, the rules that enable and clear them, the panels the services open,
// the fields derived from the choice, the storing of the choice as link rows switched by Aktiv
// (never deleted) with its audit lines, and the postage: the total of the four fees and the
// offers of the fee calculator. The letters window and the recipients wizard both hold one.

#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// One item of the kind list (Tclbxfaja) or of the service list (Tclbxtipusa).
struct TclbxElem {
    qint64 ID = 0; // the kind (IKTFajok) or service (IktKuldesmodja)
    qint64 KapcsoloID = 0; // the entry's active link row for it; 0 when none
    qint64 TetelID = 0; // the entry
    QString PostaKod;
};
using Tclbxfaja = TclbxElem;
using Tclbxtipusa = TclbxElem;

class PostaiSzolgaltatasSzabalyok {
public:
    // The outgoing letters window: state-driven enabling, loading, audit. The wizard: every
    // service row offered, always enabled, nothing written.
    enum class Mod { Levelkuldes, Varazslo };

    // Post codes with a meaning here (compared trimmed).
    static inline const QString FeladoErtesites = QStringLiteral("K_EFF");
    static inline const QString CimzettErtesites = QStringLiteral("K_EFC");
    static inline const QString Utanvetel = QStringLiteral("K_UVT");
    static inline const QString ErtekNyilvantartas = QStringLiteral("K_ENY");
    static inline const QString Elsobbsegi = QStringLiteral("K_PRI");

    // Audit event types of the choice's lines.
    static constexpr int ValtozasEsemeny = 13;
    static constexpr int FelvitelEsemeny = 15;

    struct Elem {
        TclbxElem obj;
        QString szoveg; // Megnevezes
        bool bejelolt = false;
        bool engedelyezett = true;
    };

    // The panels the checked services open, and the notification page shown with either
    // notification panel.
    struct Panelek {
        bool felado = false, cimzett = false, utanvetel = false, ertek = false;
        bool ertesitesLap() const { return felado || cimzett; }
        bool operator==(const Panelek &) const = default;
    };

    // Fields of the entry set from the choice before its save.
    struct Szarmaztatott {
        QString FLfaja;
        bool FLElektronikusjelzes = false;
        bool FLe_visszajelzes = false;
    };

    PostaiSzolgaltatasSzabalyok(QSqlDatabase db, Mod mod);

    Mod mod() const { return m_mod; }
    // Reads the active kinds and the services (active ones in the letters window, every row in
    // the wizard), each list sorted by text, nothing checked. Raises DatasetError.
    void Betoltes();

    const QList<Elem> &fajtak() const { return m_fajtak; }
    const QList<Elem> &szolgaltatasok() const { return m_szolgaltatasok; }

    // The user checked or unchecked a kind: checking clears every other kind with its link-row
    // id and applies EnableServicesForKind; unchecking changes nothing else. A disabled item
    // takes no change.
    void FajtaKattintas(int index, bool bejelolt);
    // Enables and clears the services for a kind: no link row for the kind enables every service
    // (in the letters window only while the entry is edited and not posted); otherwise a service
    // with an empty post code, or with exactly one link row, is enabled and any other is
    // disabled and unchecked.
    void EnableServicesForKind(qint64 fajtaID);
    // The letters window's enabling on a change of the entry's state: every service disabled,
    // then while editing EnableServicesForKind for each checked kind; kinds enabled only while
    // editing an entry not posted. The wizard's items stay enabled.
    void AllapotValtozas(bool szerkesztes, bool postazva);
    // No combination row for the main service, or a row naming the other one.
    bool ServicesCompatible(qint64 foSzolgaltatas, qint64 masik) const;
    // The user checked or unchecked a service: a checked one with a post code is the main one
    // and unchecks every other enabled, checked service it does not go with.
    void SzolgaltatasKattintas(int index, bool bejelolt);

    // The panels of the checked services; the cash-on-delivery and value panels never for an
    // ordinary letter in the letters window.
    Panelek panelek(bool kozonseges) const;

    // The letters window's loading of an entry: every check and link-row id cleared, then each
    // link row of the entry checks its item by its Aktiv (an active row's id kept).
    void TetelBetoltes(qint64 tetelID);

    // FLfaja (the checked kinds' codes in list order, joined by ","; the codes read in one
    // statement), FLElektronikusjelzes and FLe_visszajelzes (an ordinary letter to another
    // relation than the domestic one, with sender and without addressee notification: whether
    // the priority service is checked). An entry without a country counts as relation 0.
    Szarmaztatott szarmaztatott(bool kozonseges, const QVariant &orszagID, qint64 belfoldID) const;
    // The IKtOrszagID of the one relation 'BE'; 0 when there is none or more than one.
    static qint64 BelfoldiViszonylat(const QSqlDatabase &db);

    // Stores the choice of the entry as link rows inside the caller's transaction: an unchecked
    // item switches its active row off, a checked one switches its row on or inserts one. An
    // audit line is written only for a row switched (type 13) or inserted (type 15), and none in
    // the wizard. The items keep the ids of their active rows. Raises DatasetError.
    void Tarolas(qint64 tetelID, const QString &kuldemenyAzonosito, int programType, const QVariant &user);

    // Rule 10: whether a printable key passes the address edit of a notification channel ("E"
    // e-mail: ".", digits, "@", "_", a-z; "T" SMS: "-" and digits; any other channel: every key).
    static bool CimKarakter(const QString &csatorna, QChar c);

    // The postage total.
    static Currency Osszesen(Currency sulydij, Currency kulonszolgdij, Currency uvKuldottdij, Currency egyebdij);

private:
    void betoltLista(QList<Elem> &lista, const QString &sql) const;

    QSqlDatabase m_db;
    Mod m_mod;
    // The letters window's entry is edited and not posted.
    bool m_szerkesztheto = false;
    QList<Elem> m_fajtak, m_szolgaltatasok;
};

// The fee calculator's offers: the fee tables registered with Modosithato other than 0, each with
// its active rows of a fee above 0 in the table's order, numbered across all tables.
namespace PostaiDijSzamolo {

struct Ajanlat {
    int sorszam = 0;
    QString felirat; // "MEGNEVEZES: #,##0 Ft"
    Currency dij;
};
struct Tabla {
    QString leiras; // TablaLeiras
    QList<Ajanlat> ajanlatok;
};

// Raises DatasetError.
QList<Tabla> Tablak(const QSqlDatabase &db);
// "#,##0 Ft"
QString Forint(Currency c);
// "#,##0.00 Ft"
QString ForintKetTizedes(Currency c);

} // namespace PostaiDijSzamolo
