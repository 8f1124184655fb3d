#pragma once
// The list builder's fixture: the welfare data module on a fresh database with helpers that add
// kinds, titles, suspensions, payment items and add-on values, and run a statement's first
// column.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "tests/support/TestText.h"

#include <QList>

class ListaDbTest : public RiportDbTest {
protected:
    int addKind(const QString &nev, int modul, bool aktiv = true)
    {
        return ins(str("EllForma"), {str("EllForma"), str("Fizetes"), str("ModulID"), str("Aktiv")},
                   {nev, str("P"), modul, aktiv ? 1 : 0}, str("EllFormaID"));
    }
    int addJogcim(int kind, const QString &nev, int dbtipus = 0, const QString &folyositas = str("R"))
    {
        return ins(str("EllJogcim"),
                   {str("Jogcim"), str("EllFormaID"), str("SzamolasModID"), str("Folyositas"), str("DBTipus")},
                   {nev, kind, m_mod, folyositas, dbtipus}, str("JogcimID"));
    }
    // A grant paid from start, ended on end (none when invalid).
    int addGrant(int ugyfel, const QDate &start, const QDate &end = QDate(), int forma = 2103)
    {
        const int id = addFelvetel(ugyfel, forma, str("SZ/%1").arg(++m_grants), 30000, start);
        if (end.isValid())
            exec(str("UPDATE EllFelvetel SET MegszunesDatuma = ?, Megszunt = 1 WHERE FelvetelID = ?"),
                 {dateTime(end), id});
        return id;
    }
    void addSzunet(int felvetel, const QDate &kezdete, const QDate &vege, const QVariant &ok = QVariant())
    {
        exec(str("INSERT INTO EllSzunet (FelvetelID, Kezdete, Vege, SzunetOkaID) VALUES (?, ?, ?, ?)"),
             {felvetel, dateTime(kezdete), vege.isValid() ? dateTime(vege) : none(), ok});
    }
    void addPenzugy(int felvetel, const QDate &esedekes, const QString &fizetve, int utalasTipus)
    {
        exec(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                 "PugyUtalasTipusID) VALUES (?, ?, ?, ?, 1, ?)"),
             {felvetel, dateTime(esedekes), money(1000), fizetve, utalasTipus});
    }
    // The first column of every row, as integers, in order.
    QList<int> ids(const QString &sql)
    {
        QList<int> list;
        QSqlQuery q(conn());
        if (!q.exec(sql)) {
            ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
            return list;
        }
        while (q.next())
            list << q.value(0).toInt();
        return list;
    }

    int m_grants = 0;
};
