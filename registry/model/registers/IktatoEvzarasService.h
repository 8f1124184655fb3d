#pragma once
// The statements of year closing (TfrmIktatoEvzaras): the closed years, the years that can be
// closed, closing a year and closing its register books. Closing a year writes its IktEvzaras
// row and its audit line in one transaction; closing the books and its audit line are another.
// Audit lines are AdmLog rows of event type 15 with the program type given. The statements
// of closing and of the audit line are prepared once per service and kept: a window keeps its
// service while it is open.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class IktatoEvzarasService {
public:
    // programType: the running program's type (the audit lines' module).
    IktatoEvzarasService(QSqlDatabase db, int programType);

    static constexpr int EsemenyTipus = 15;
    // The audit texts: button event (window, year, button), the year closed, its books closed.
    static QString GombSzoveg(const QString &ablak, const QString &ev, const QString &gomb);
    static QString EvLezarvaSzoveg(const QString &ablak, int ev);
    static QString KonyvekLezarvaSzoveg(const QString &ablak, int ev);

    // The list of closed years and its delete statement.
    static QString ListSql();
    static QString DeleteSql();

    // The latest closed year; none when no year is closed.
    std::optional<int> UtolsoLezartEv() const;
    // The years that have register books and are not closed, newest first.
    QList<int> LezarhatoEvek() const;

    // Records the year as closed by the user on the date, with its audit line. False (and
    // nothing written) when the year already has a row, also when another workstation
    // closed it at the same moment.
    bool EvLezarasa(int ev, int user, const QDate &datum, const QString &ablak) const;
    // Closes every register book of the year, with its audit line; the number of books.
    int KonyvekLezarasa(int ev, int user, const QString &ablak) const;
    // One audit line of the user.
    void Naplo(int user, const QString &szoveg) const;

private:
    enum Utasitas { EvSor, NaploSor, KonyvekSor, UtasitasokSzama };
    // Runs one of the kept statements with its values; the number of rows it changed. Raises
    // DatasetError (the engine's message and error number).
    int futtat(Utasitas utasitas, const QVariantList &binds) const;

    QSqlDatabase m_db;
    int m_programType;
    mutable std::array<std::unique_ptr<QSqlQuery>, UtasitasokSzama> m_utasitasok;
    // The engine's handle and the connection's opening the kept statements were prepared on.
    mutable std::pair<void *, qint64> m_kapcsolat{nullptr, 0};
};
