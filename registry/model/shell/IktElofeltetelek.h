#pragma once
// The checks some main-window entries run before they open their window: does the processing
// year have what the work needs (an active register book with a band, case types,
// organisational units, a filing plan, arrival, dispatch and lending books, the year record,
// the office's postal data)? Each check reads one number with the year bound; the first
// failure ends the check with its message and names the set-up window to open (by the object
// name of the main-window entry that opens it); a warning only adds its message. The
// institutional mode skips the case types and the filing-plan warning of main-number
// registration.

#include <QSqlDatabase>
#include <QString>

enum class IktElofeltetel {
    Nincs,
    // "Főszámos iktatás": book, band, case type, unit, filing-plan warning.
    A,
    // "Irattári tételszám": book, band, unit.
    IrattariJel,
    // "Gyűjtőszámos iktatás": book, unit.
    B,
    // "Gyűjtőszámok": a book with a collective upper limit (message only).
    C,
    // "Irattári tételek besorolása": book, band, unit, archive-item warning.
    D,
    // "Bejövő levelek": arrival book, year record.
    E,
    // "Kimenő levelek": dispatch book, the office's postal data.
    F,
    // "Kölcsönzött iratok": lending book.
    G,
};

struct IktElofeltetelEredmeny {
    // The entry may open its window (a warning may still have a message).
    bool Rendben = true;
    // The message to show: a failure's or a warning's; empty when there is none.
    QString Uzenet;
    // The object name of the entry that opens the set-up window of a failure; empty for none.
    QString BeallitoAblak;
};

class IktElofeltetelek {
public:
    IktElofeltetelek(const QSqlDatabase &db, int ev, bool intezmenyi);

    // Runs the checks of the kind in order and stops at the first failure. Raises
    // DatasetError when a statement fails.
    IktElofeltetelEredmeny Ellenoriz(IktElofeltetel kind) const;

    // The messages, for the year.
    static QString M1(int ev);
    static QString M2();
    static QString M3();
    static QString M4();

private:
    bool van(const QString &sql, bool evvel = true) const;
    bool aktivKonyv() const;
    bool sav() const;
    bool ugyTipus() const;
    bool szervEgyseg() const;
    bool irattariJel() const;

    QSqlDatabase m_db;
    int m_ev;
    bool m_intezmenyi;
};
