/*
 * Fills the test database with a small, fixed set of postal rows and keeps their IDs in protected
 * fields, so a test can name a row without querying for it. SetUp runs the base set-up first, then
 * inserts parents before the rows that refer to them, asking lastID for each generated key
 * directly after its insert. hely and elem then find one of those IDs in a list of rule results.
 */
#pragma once
// The mail kind and service rules' fixture: kinds, services, their links and combinations, a
// dispatch book with one entry, and the domestic and one foreign relation.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "registry/model/post/PostaiSzolgaltatasSzabalyok.h"

namespace postatest {

class PostaiSzolgaltatasTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        // GoogleTest returns here even when the base set-up skipped or failed fatally, so without
        // this check the inserts would run against a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ajanlottLevel = dij("IKTFajok", "AL", "Ajánlott levél", str("K_AL"));
        level = dij("IKTFajok", "L", "Levél", str("K_LE"));
        csomag = dij("IKTFajok", "CS", "Csomag", str("K_CS"));
        cimzettErtesites = dij("IktKuldesmodja", "EC", "Címzett e-értesítése", str("K_EFC"));
        // The trailing space is part of the stored post code; tidying it away would change what
        // the fixture covers.
        feladoErtesites = dij("IktKuldesmodja", "EF", "Feladó e-értesítése", str("K_EFF "));
        ertek = dij("IktKuldesmodja", "EN", "Értéknyilvántartás", str("K_ENY"));
        kodNelkul = dij("IktKuldesmodja", "KN", "Kézbesítés kód nélkül", str(""));
        tertiveveny = dij("IktKuldesmodja", "TV", "Tértivevény", str("K_TEV"));
        utanvetel = dij("IktKuldesmodja", "UV", "Utánvétel", str("K_UVT"));
        torolt = dij("IktKuldesmodja", "TO", "Törölt szolgáltatás", str("K_TOR"), 0, false);
        // A letter allows the return receipt and cash on delivery; a parcel only value registration.
        fajtaSzolgaltatas(level, tertiveveny);
        fajtaSzolgaltatas(level, utanvetel);
        // ajanlottLevel gets no link row, so the three kinds have zero, two and one linked
        // services.
        fajtaSzolgaltatas(csomag, ertek);
        // Cash on delivery goes only with value registration.
        exec(str("INSERT INTO Iktegyuteshasznalat (FokulonszolgaltatID, kulonszolgaltatID) VALUES (?, ?)"),
             {utanvetel, ertek});

        exec(str("INSERT INTO IktViszonylatKod (KOD, Megnevezes) VALUES ('EU', 'Európa')"));
        exec(str("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('XA', 'Próba belföld')"));
        // Must run before 'XB' is inserted, while the newest CimOrszag row is still 'XA'.
        exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod) VALUES (?, 'BE')"),
             {lastID("OrszagID", "CimOrszag")});
        belfold = lastID("IKtOrszagID", "IktOrszag");
        exec(str("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('XB', 'Próba külföld')"));
        exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod) VALUES (?, 'EU')"),
             {lastID("OrszagID", "CimOrszag")});
        kulfold = lastID("IKtOrszagID", "IktOrszag");

        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES ('Próba könyv', ?, 2026)"),
             {QDate(2026, 1, 2)});
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLKuldemenyazonosito, FLCimzettNev, FLTelepules, "
                 "FLIranyitoszam, FLUtcanev, FLHazszam, FLEv) VALUES (?, 'RL123', 'Kiss Anna', 'Pécs', '7621', "
                 "'Fő utca', '1', 2026)"),
             {lastID("FeladokonyvID", "Iktfeladokonyvek")});
        tetel = lastID("IktfeladotetelID", "IktFeladokonyvtetelek");
    }

    void fajtaSzolgaltatas(qint64 fajta, qint64 szolgaltatas)
    {
        exec(str("INSERT INTO IktFajtaszolgaltatas (FajtakodID, kulonszolgaltatID) VALUES (?, ?)"),
             {fajta, szolgaltatas});
    }

    // Gives the index of the first match, or -1 when the ID is not in the list, so a test can also
    // assert absence.
    static int hely(const QList<PostaiSzolgaltatasSzabalyok::Elem> &lista, qint64 id)
    {
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].obj.ID == id)
                return i;
        return -1;
    }
    // The ID must be in the list, since hely's -1 is not a valid index; assert on hely first where
    // absence is possible. The reference points into lista, which has to outlive it.
    static const PostaiSzolgaltatasSzabalyok::Elem &elem(const QList<PostaiSzolgaltatasSzabalyok::Elem> &lista,
                                                         qint64 id)
    {
        return lista[hely(lista, id)];
    }

    qint64 ajanlottLevel = 0, level = 0, csomag = 0;
    qint64 cimzettErtesites = 0, feladoErtesites = 0, ertek = 0, kodNelkul = 0, tertiveveny = 0, utanvetel = 0,
           torolt = 0;
    // belfold and kulfold hold IktOrszag keys, not CimOrszag ones.
    qint64 belfold = 0, kulfold = 0, tetel = 0;
};

} // namespace postatest
