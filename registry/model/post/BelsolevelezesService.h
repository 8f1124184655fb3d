#pragma once
// Internal mail apart from its window: documents addressed to officers and organisational units
// (Iktkapjak rows without a client and a legal person), the statements of the window's lists,
// which actions a recipient row offers, and the two decisions, "Átvesz" (state 4) and "Nem
// illetékes" (state 6), each written with its audit line in one transaction.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace BelsolevelezesSzoveg {
inline const QString Cim = QStringLiteral("Belső levelezés");
inline constexpr int Jog = 11026;
inline const QString AlszamFoadatai = QStringLiteral("Alszám főadatai");
inline const QString UgyiratAzonositoja = QStringLiteral("Ügyirat azonosítója");
// The type-13 lines of the two decisions.
QString atvetelNaplo(const QString &ablak, const QString &azonosito, const QString &nev);
QString nemIlletekesNaplo(const QString &ablak, const QString &nev, const QString &azonosito);
} // namespace BelsolevelezesSzoveg

// Recipient states of internal mail.
inline constexpr int BelsoAtveve = 4;
inline constexpr int BelsoNemIlletekes = 6;

struct BelsolevelezesSzabaly {
    // "Átvesz" and "Nem illetékes" are offered for a row in state allapot.
    static bool donthet(int allapot, bool jog) { return jog && allapot != BelsoAtveve && allapot != BelsoNemIlletekes; }
    // The left edge of the two action buttons (first, second) in the two modes.
    static int gombBal(bool valaszto, int gomb) { return (valaszto ? 86 : 1) + gomb * 85; }
};

class BelsolevelezesService {
public:
    // ablak: the caption the audit lines name; userID: who decides; programType: the lines' module.
    BelsolevelezesService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // The years of the active register books, newest first (column FLEv).
    static QString evekSql();
    // The internal recipients with a document of the year :FLEv (column Nev).
    static QString cimzettekSql();
    // Every document of the recipient :CimzettNev, of every year, with its identifier text.
    static QString masterSql();
    // The document of :IktAlszamID with the names of its codes.
    static QString detailSql();

    // The name of the officer or the unit (empty when missing).
    QString eloadoNev(qint64 dolgozoID) const;
    QString szervezetNev(qint64 szervID) const;
    // The year of a document (0 when missing).
    int alszamEve(qint64 alszamID) const;

    // The recipient row takes the document over (state 4) or declares itself not competent
    // (state 6), with the user as RogzitoID and the audit line, in one transaction. Raises
    // DatasetError; nothing is written then.
    void atvesz(qint64 kapjaID, const QString &azonosito, const QString &nev) const;
    void nemIlletekes(qint64 kapjaID, const QString &azonosito, const QString &nev) const;

private:
    void dontes(qint64 kapjaID, bool atveve, int allapot, const QString &naplo) const;

    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
