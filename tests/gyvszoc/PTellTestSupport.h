#pragma once
// Register rows for the send list and the error dialog: grants, applications and their PTell
// rows, error rows and code names, and a stand-in for the interface service that answers on
// the database.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "common/model/base/UserIds.h"
#include "welfare/model/nationalregister/PTellService.h"

class PTellDbTest : public RiportDbTest {
protected:
    struct Sor {
        QVariant felvetel, kerelem, ready;
        int feladasNapja = 1; // days before today; -1 without a send date
        QString tranzicio, megallapit, megsz, elutasitas;
        Sor &r(int v) { ready = v; return *this; }
        Sor &nap(int v) { feladasNapja = v; return *this; }
        Sor &tr(const QString &v) { tranzicio = v; return *this; }
        Sor &meg(const QString &v) { megallapit = v; return *this; }
        Sor &msz(const QString &v) { megsz = v; return *this; }
        Sor &elut(const QString &v) { elutasitas = v; return *this; }
    };
    int addPTell(const Sor &s)
    {
        const QVariant feladas = s.feladasNapja < 0
            ? QVariant(QMetaType::fromType<QDateTime>())
            : d().dateTimeToSql(QDateTime(QDate::currentDate().addDays(-s.feladasNapja), QTime(10, 0)));
        const auto szoveg = [](const QString &t) { return t.isEmpty() ? none() : QVariant(t); };
        return ins(QStringLiteral("PTell"),
                   {QStringLiteral("FelvetelID"), QStringLiteral("KerelemID"), QStringLiteral("Ready"),
                    QStringLiteral("FeladasDatum"), QStringLiteral("OTranzicioNev"), QStringLiteral("MegallapitAzon"),
                    QStringLiteral("MegszAzon"), QStringLiteral("ElutasitasAzon")},
                   {s.felvetel.isValid() ? s.felvetel : QVariant(QMetaType::fromType<int>()),
                    s.kerelem.isValid() ? s.kerelem : QVariant(QMetaType::fromType<int>()),
                    s.ready.isValid() ? s.ready : QVariant(QMetaType::fromType<int>()), feladas, szoveg(s.tranzicio),
                    szoveg(s.megallapit), szoveg(s.megsz), szoveg(s.elutasitas)},
                   QStringLiteral("ID"));
    }
    // A grant of the kind recorded by the user, with its register row.
    int addFelvetelPTell(const QString &nev, int forma, int rogzito, const Sor &sor, const QString &hatarozat = {})
    {
        const int f = addFelvetel(addUgyfel(nev), forma, hatarozat.isEmpty() ? nev.left(3) : hatarozat, 1000,
                                  QDate::currentDate().addDays(-30));
        exec(QStringLiteral("UPDATE EllFelvetel SET RogzitoID = ? WHERE FelvetelID = ?"), {rogzito, f});
        Sor s = sor;
        s.felvetel = f;
        addPTell(s);
        return f;
    }
    // An application in the state recorded by the user, with its own register row.
    int addKerelemPTell(const QString &nev, int forma, const QString &allapot, int rogzito, const Sor &sor)
    {
        const int k = addKerelem(addUgyfel(nev), forma, allapot, nev.left(3), QDate::currentDate().addDays(-40));
        exec(QStringLiteral("UPDATE EllKerelem SET RogzitoID = ? WHERE KerelemID = ?"), {rogzito, k});
        Sor s = sor;
        s.kerelem = k;
        addPTell(s);
        return k;
    }
    // The error row of a register row, made its current error.
    void addHiba(int ptellID, const QString &ohiba, const QString &message, const QString &except,
                 const QString &soap = QStringLiteral("<soap/>"))
    {
        exec(QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, OHiba, Message, %1, SoapMessage)"
                            " VALUES (?, ?, ?, ?, ?)")
                 .arg(d().quoteIdentifier(QStringLiteral("except"))),
             {ptellID, ohiba, message, except, soap});
        exec(QStringLiteral("UPDATE PTell SET ErrorID = ID WHERE ID = ?"), {ptellID});
    }
    int ptellOf(int felvetel)
    {
        return value(QStringLiteral("SELECT ID FROM PTell WHERE FelvetelID = ?"), {felvetel}).toInt();
    }
};
