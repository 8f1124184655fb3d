#pragma once
// Grants whose save asks its questions, on any grant fixture that writes grants as the window
// does (felvetel(), exec(), value(), count(), when(), d(), m_ugyfel, m_postai): the window's
// tests and the edit session's alike.

#include "platform/core/Currency.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"

#include <QDate>
#include <QString>

template <class Base>
class KerdoFelvetelek : public Base {
protected:
    // A paid (or unpaid) payment item of the grant.
    int tetel(int felv, const QDate &esedekes, qint64 osszeg, const char *fizetve = "F")
    {
        this->exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, "
                                  "UtalasPenznemID, PugyUtalasTipusID, EgyediOsszeg) VALUES (?, ?, ?, ?, 1, ?, 0)"),
                   {felv, this->when(esedekes), this->d().currencyToSql(Currency::fromInt(osszeg)),
                    QString::fromLatin1(fizetve), this->m_postai});
        return this->value(QStringLiteral("SELECT MAX(PugyID) FROM PugyPenzugy")).toInt();
    }
    int kotelezettsegek(int felv)
    {
        return this->count(
            QStringLiteral("SELECT COUNT(*) FROM ELL_Visszafizetendo WHERE FelvetelID = ? AND Tipus = 'S'"), {felv});
    }
    bool haztartasban() { return !TamFelvJovedelem::Haztartas(this->conn(), this->m_ugyfel).isNull(); }
    // A companion in one household with the client, holding a grant of the kind; its key.
    int haztartasTars()
    {
        const int tars = this->ugyfel(QStringLiteral("Társ Tamás"));
        this->exec(QStringLiteral("INSERT INTO SzeHaztartas (Egyuttlakok) VALUES (0)"));
        const int h = this->value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        for (int tag : {this->m_ugyfel, tars})
            this->exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                       {h, tag, this->when(QDate(2024, 1, 1))});
        const int tarse = this->felvetel({});
        this->exec(QStringLiteral("UPDATE EllFelvetel SET UgyfelID = ?, PFelvUgyfelID = ? WHERE FelvetelID = ?"),
                   {tars, tars, tarse});
        return tars;
    }
    // A regular grant of a kind that needs a household, for a client in none and without a
    // payment address type, with a second running grant of the kind and a July payment of
    // 42,000 after its end in July (10,000 due a month).
    int kerdezoFelvetel()
    {
        this->exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
        this->exec(QStringLiteral("UPDATE SzeUgyfel SET UtalasiCimTipus = NULL WHERE UgyfelID = ?"),
                   {this->m_ugyfel});
        this->felvetel({});
        const int f = this->felvetel({.vege = QDate(2025, 7, 20)});
        tetel(f, QDate(2025, 7, 1), 42000);
        return f;
    }
};
