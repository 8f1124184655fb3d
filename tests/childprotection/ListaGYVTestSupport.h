#pragma once
// The child-protection listing's fixture: the list builder's fixture with settlements, legal
// persons with their sites, reasons and disadvantaged-status periods, and the column items of a
// type as the settings frame makes them.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

#include "childprotection/model/lists/FrameListaGYVUgyfelService.h"
#include "childprotection/model/lists/ListaGYVService.h"

#include <QMap>

class ListaGYVDbTest : public ListaDbTest {
protected:
    int addTelepules(const QString &nev)
    {
        return ins(str("CimTelepules"), {str("IrSzam"), str("TelepulesNev")}, {str("3300"), nev}, str("TelepulesID"));
    }
    // A child born on szul living in the settlement, with a running grant.
    int addGyermek(const QString &nev, const QDate &szul, int telepules = 0)
    {
        const int id = addUgyfel(nev);
        exec(str("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"),
             {date(szul.year(), szul.month(), szul.day()), id});
        if (telepules)
            ins(str("SzeUgyfelCim"), {str("UgyfelID"), str("CimTipusID"), str("Elsodleges"), str("TelepulesID")},
                {id, 1, 1, telepules}, str("CimID"));
        addGrant(id, QDate(2025, 1, 1));
        return id;
    }
    // A legal person with its primary site in one settlement and, when given, another site.
    int addIntezmeny(const QString &nev, int szekhely, int masikTelephely = 0, const QVariant &forma = QVariant())
    {
        const int id = ins(str("JogiSzemely"), {str("Nev"), str("TarsasagiFormaID")},
                           {nev, forma.isValid() ? forma : QVariant(QMetaType::fromType<int>())}, str("JogiSzemelyID"));
        auto telephely = [&](int telepules, bool elsodleges) {
            ins(str("JSzTelephely"), {str("JogiSzemelyID"), str("TelephelyNev"), str("TelepulesID"), str("Elsodleges")},
                {id, nev, telepules, elsodleges ? 1 : 0}, str("TelephelyID"));
        };
        if (masikTelephely)
            telephely(masikTelephely, false);
        telephely(szekhely, true);
        return id;
    }
    int addOk(const QString &rovidites)
    {
        return ins(str("SzeHalomozottanHatranyoshelyzetOk"), {str("Rovidites")}, {rovidites}, str("HHHOKID"));
    }
    // A status period (hhh: multiply disadvantaged); an invalid end leaves it open.
    int addStatusz(int ugyfel, bool hhh, const QDate &kezdete, const QDate &vege = QDate(), int ok1 = 0, int ok2 = 0,
                   int intezmeny = 0)
    {
        auto id = [](int v) { return v ? QVariant(v) : QVariant(QMetaType::fromType<int>()); };
        return ins(str("SzeUgyfelHHH"),
                   {str("UgyfelID"), str("HH_v_HHH"), str("ErvenyessegKezdete"), str("ErvenyessegVege"),
                    str("HHHOKID1"), str("HHHOKID2"), str("JogiszemelyID")},
                   {ugyfel, hhh ? 1 : 0, date(kezdete.year(), kezdete.month(), kezdete.day()),
                    vege.isValid() ? date(vege.year(), vege.month(), vege.day()) : none(), id(ok1), id(ok2),
                    id(intezmeny)},
                   str("SzUgyfelHHHID"));
    }

    // The client ids the settings' parts, the status choice and the filter's piece list.
    QList<int> listed(const TSQLParams &p, int statusz, const QString &piece)
    {
        QStringList where{p.GetWhere(), FrameListaGYVUgyfel::statuszFeltetel(statusz), piece};
        where.removeAll(QString());
        return ids(str("SELECT DISTINCT UV.UgyfelID FROM %1 WHERE %2 ORDER BY UV.UgyfelID")
                       .arg(p.GetFrom(), where.join(str(" AND "))));
    }
    // The parts of type 0 with the client's name and the status column ticked.
    static TSQLParams nevsor()
    {
        TSQLParams p;
        ListaGYV::RefreshSQL(p, ListaGYV::IDX_Nevsor, false,
                             tetelek(ListaGYV::IDX_Nevsor, false,
                                     {{str("Ügyfél neve"), ListaService::IDS_NOVEKVO},
                                      {str("Hátrányos/Halmozottan hátrányos h."), ListaService::IDS_NINCS}}));
        return p;
    }

    // The items of a type in table order, the named ones ticked with their ordering, the others
    // unticked.
    static QList<ListaService::Tetel> tetelek(int tipus, bool csakUgyfel, const QMap<QString, QString> &ticked)
    {
        QList<ListaService::Tetel> list;
        for (const ListaService::Mezo &m : ListaGYV::mezoTabla(tipus, csakUgyfel))
            list << ListaService::ujTetel(m, ticked.contains(m.Caption),
                                          ticked.value(m.Caption, ListaService::IDS_NINCS));
        return list;
    }
};
