#pragma once
// Clients with TAJ numbers and citizenships, nursing grants of module 14 and the clock of the
// health-insurance report fixed at 2025-04-10 10:00; the data folder of the files written
// inside the test's folder; code page 1250 files read back.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>

// A file in code page 1250 as text; empty when it cannot be read.
inline QString cp1250Szoveg(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return decodeCodePage(f.readAll(), CodePage::CP1250);
}

class OEPDbTest : public KeretDbTest {
protected:
    void SetUp() override
    {
        KeretDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerOEPRoutines();
        OEPJelentesService::Most = [this] { return m_most; };
        m_apolasi = addTitle(2104, QStringLiteral("Ápolási díj"), QStringLiteral("R"));
        m_magyar = allampolgarsag(QStringLiteral("Magyar"), QStringLiteral("348"));
    }
    void TearDown() override
    {
        OEPJelentesService::Most = nullptr;
        KeretDbTest::TearDown();
    }

    int allampolgarsag(const QString &nev, const QString &kod)
    {
        exec(QStringLiteral("INSERT INTO SzeAllampolgarsag (MEGNEVEZES, AllampolgarsagKOD) VALUES (?, ?)"), {nev, kod});
        return value(QStringLiteral("SELECT MAX(ID) FROM SzeAllampolgarsag")).toInt();
    }

    // A client; allamp 0: Hungarian.
    int kliens(const QString &vez, const QString &uto, const QString &taj, int allamp = 0,
               const QDate &szul = QDate(1960, 5, 6))
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, tajszam, allampolgarsagid, szulido,"
                            " anyjaneve) VALUES (?, ?, ?, ?, ?, ?, 'Anya Ilona')"),
             {vez + u' ' + uto, vez, uto, taj.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(taj),
              allamp ? allamp : m_magyar, d().dateToSql(szul)});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }

    // A grant of module 14 paid from kezdete to vege (none: open).
    int tamogatas(int ugyfel, const QDate &kezdete, const QDate &vege = {}, int forma = 2104, int jogcim = 0)
    {
        exec(QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                            " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma)"
                            " VALUES (14, ?, ?, ?, 'H-1', ?, ?, ?, ?, ?)"),
             {ugyfel, when(kezdete), when(kezdete), forma, jogcim ? jogcim : m_apolasi, m_dolgozo, m_postai,
              when(vege)});
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }

    OEPFuttatas futtat(bool tajEllenorzes = true)
    {
        OEPJelentesService s(conn());
        return s.Lekerdezes(tajEllenorzes);
    }

    int sorok(const QString &where = QStringLiteral("1 = 1"), const QVariantList &binds = {})
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM oep_jelentes WHERE ") + where, binds).toInt();
    }

    // "Jel_Tet Javitas Vez_nev Kezdet Vege" of a report's rows, by item.
    QStringList tetelek(int jelSzam)
    {
        QStringList out;
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT Jel_Tet, Javitas, Vez_nev, Kezdet, Vege FROM oep_jelentes WHERE Jel_Szam = ?"
                                 " ORDER BY Jel_Tet"));
        q.addBindValue(jelSzam);
        q.exec();
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString())
                       .trimmed();
        return out;
    }

    QDateTime m_most = QDateTime(QDate(2025, 4, 10), QTime(10, 0));
    int m_apolasi = 0;
    int m_magyar = 0;
};

// XDG_DATA_HOME points into the test's folder and is put back afterwards.
class OEPFajlTest : public OEPDbTest {
protected:
    void SetUp() override
    {
        OEPDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override
    {
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        OEPDbTest::TearDown();
    }

private:
    QByteArray m_savedData;
};
