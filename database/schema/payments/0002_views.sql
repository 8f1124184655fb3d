-- The views the payments windows read. PugyTetelekView: one row per split row, what is still
-- payable on it (its amount less its advances), that rounded for cash payment today and counted
-- in notes and coins, the item's deductions summed, the payee with the address the row carries,
-- the benefit and the grant. CimzettID names one payee: "U" + client or "J" + legal person.
-- PugyBontasView: split rows with title and currency; PugyPenzugyView: items with the payee of
-- their title-12 row; PugyEllatasokView: grants, Szunetel 1 while a suspension covers today;
-- PugyKiegeszitesView: the supplements of items; PugyEllFormaView, PugyJogcimView: kinds and
-- titles with the due dates of their unpaid split rows (none: one row with an empty date).
-- With them the payments program's functions inside SQL text (SQLite: registered by the payments
-- model).
-- pugykerekit5(amount, day): the amount for cash payment on the day: whole forints half away
-- from zero, then from 2008-03-01 on to the nearest 5 (endings 1-2 down to 0, 3-7 to 5, 8-9 up
-- to 10). GetStrDBParam(name, default): ParamStr of the database parameter, the default when
-- it has none.

-- @postgres
CREATE FUNCTION pugykerekit5(p_osszeg numeric, p_datum timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN p_osszeg IS NULL OR p_datum IS NULL THEN NULL
                      WHEN p_datum < TIMESTAMP '2008-03-01' THEN round(p_osszeg)
                      ELSE sign(round(p_osszeg)) * floor((abs(round(p_osszeg)) + 2) / 5) * 5 END $$;
CREATE FUNCTION GetStrDBParam(p_name text, p_default text) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT COALESCE((SELECT ParamStr FROM DBParams WHERE ParamName = p_name), p_default) $$;
-- @end

CREATE VIEW PugyTetelekView AS
SELECT V.PugyID, V.pPugyID, V.PugyBontasID, V.BontasJogcimID, V.LevonasID, V.CimzettUgyfelNev, V.CimzettNev,
       V.UgyfelNev, V.UgyfelID, V.FelvetelID, V.Kifizetendo, V.KifizetendoKerek, V.CimzettUgyfelID,
       V.CimzettJogiSzemelyID, V.CimzettID, V.SzulIdo, V.SzulHely, V.CimzettTelepulesID, V.CimzettUtcaID,
       V.CimzettHazszam, V.CimzettSzamlaSzam, V.UtalasTipusID, V.TelepulesNev, V.IrSzam, V.UtcaNev, V.UtalasCim,
       V.EllForma, V.EllFormaID, V.Jogcim, V.JogcimID, V.Folyositas, V.DBTipus, V.Fizetve, V.UtalasOsszeg, V.Penznem,
       V.PenznemID, V.Adoszam, V.EsedekesDatum, V.UtalasDatum, V.TranzakcioID, V.ProcessID, V.UserID,
       V.FelvUgyiratSzam, V.Kiegeszites, V.Kiegeszitesosszege, V.Kozlemeny1, V.Kozlemeny2, V.Kozlemeny3,
       V.Levonas,
       V.Forint / 20000 AS C20000,
       V.Forint % 20000 / 10000 AS C10000,
       V.Forint % 20000 % 10000 / 5000 AS C5000,
       V.Forint % 20000 % 10000 % 5000 / 2000 AS C2000,
       V.Forint % 20000 % 10000 % 5000 % 2000 / 1000 AS C1000,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 / 500 AS C500,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 / 200 AS C200,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 / 100 AS C100,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 / 50 AS C50,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 % 50 / 20 AS C20,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 % 50 % 20 / 10 AS C10,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 % 50 % 20 % 10 / 5 AS C5,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 % 50 % 20 % 10 % 5 / 2 AS C2,
       V.Forint % 20000 % 10000 % 5000 % 2000 % 1000 % 500 % 200 % 100 % 50 % 20 % 10 % 5 % 2 / 1 AS C1
FROM (SELECT W.*,
-- @sqlite
             CAST(W.KifizetendoKerek / 10000 AS INTEGER) AS Forint
-- @postgres
             CAST(W.KifizetendoKerek AS INTEGER) AS Forint
-- @end
      FROM (SELECT A.*, pugykerekit5(A.Kifizetendo, {{TODAY}}) AS KifizetendoKerek
            FROM (SELECT B.PugyID, B.PugyID AS pPugyID, B.PugyBontasID, B.BontasJogcimID, B.LevonasID,
                         COALESCE(CJ.Nev, CU.UgyfelNev) AS CimzettUgyfelNev, COALESCE(CJ.Nev, CU.UgyfelNev) AS CimzettNev,
                         U.UgyfelNev, F.UgyfelID, F.FelvetelID,
                         B.Osszeg - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E
                                              WHERE E.PugyBontasID = B.PugyBontasID), 0) AS Kifizetendo,
                         B.CimzettUgyfelID, B.CimzettJogiSzemelyID,
                         CASE WHEN B.CimzettJogiSzemelyID IS NOT NULL THEN 'J' || B.CimzettJogiSzemelyID
                              WHEN B.CimzettUgyfelID IS NOT NULL THEN 'U' || B.CimzettUgyfelID END AS CimzettID,
                         CU.szulido AS SzulIdo, SH.TelepulesNev AS SzulHely, B.CimzettTelepulesID, B.CimzettUtcaID,
                         B.CimzettHazszam, B.CimzettSzamlaSzam, B.UtalasTipusID, T.TelepulesNev, T.IrSzam,
                         COALESCE(S.UtcaNev, S.KozteruletNev) AS UtcaNev,
                         COALESCE(T.IrSzam || ' ', '') || COALESCE(T.TelepulesNev, '')
           || COALESCE(', ' || COALESCE(S.UtcaNev, S.KozteruletNev), '') || COALESCE(' ' || B.CimzettHazszam, '') AS UtalasCim,
                         EF.EllForma, F.EllFormaID, J.Jogcim, F.JogcimID, J.Folyositas, J.DBTipus, B.Fizetve,
                         P.UtalasOsszeg, N.RovidNev AS Penznem, P.UtalasPenznemID AS PenznemID,
                         COALESCE(CJ.Adoszam, CU.adoszam) AS Adoszam, COALESCE(B.EsedekesDatum, P.EsedekesDatum) AS EsedekesDatum,
                         B.UtalasDatum, B.TranzakcioID, B.ProcessID, B.UserID, F.FelvUgyiratszam AS FelvUgyiratSzam,
                         P.Kiegeszites, P.Kiegeszitesosszege, P.Kozlemeny1, P.Kozlemeny2, P.Kozlemeny3,
                         COALESCE((SELECT SUM(D.Osszeg) FROM PugyPenzugyBontas D
                                   WHERE D.PugyID = B.PugyID AND D.BontasJogcimID <> 12), 0) AS Levonas
                  FROM PugyPenzugyBontas B
                  JOIN PugyPenzugy P ON P.PugyID = B.PugyID
                  JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
                  JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID
                  LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID
                  LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID
                  LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = B.CimzettUgyfelID
                  LEFT JOIN JogiSzemely CJ ON CJ.JogiSzemelyID = B.CimzettJogiSzemelyID
                  LEFT JOIN CimTelepules SH ON SH.TelepulesID = CU.szulhely
                  LEFT JOIN CimTelepules T ON T.TelepulesID = B.CimzettTelepulesID
                  LEFT JOIN CimUtca S ON S.UtcaID = B.CimzettUtcaID
                  LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID) AS A) AS W) AS V;

CREATE VIEW PugyBontasView AS
SELECT B.PugyBontasID, B.PugyID, B.Osszeg, B.BontasJogcimID,
       CASE WHEN B.BontasJogcimID = 12 THEN 'Ügyfélnek' ELSE LJ.LevonasJogcim END AS BontasJogcim,
       P.UtalasPenznemID AS PenznemID, N.RovidNev AS Penznem, L.LevonasUtalasa AS TovabbUtal, P.Megjegyzes,
       COALESCE(CJ.Nev, CU.UgyfelNev) AS CimzettNev, B.CimzettUgyfelID, B.CimzettJogiSzemelyID, B.CimzettTelepulesID,
       B.CimzettUtcaID, B.CimzettHazszam, B.CimzettSzamlaSzam AS CimzettSzamlaszam,
       COALESCE(T.IrSzam || ' ', '') || COALESCE(T.TelepulesNev, '')
           || COALESCE(', ' || COALESCE(S.UtcaNev, S.KozteruletNev), '') || COALESCE(' ' || B.CimzettHazszam, '') AS UtalasCim,
       B.UtalasTipusID, B.LevonasID, B.TranzakcioID, B.UtalasDatum, B.EsedekesDatum, B.Fizetve, B.KifizetettOsszeg,
       B.ProcessID, B.UserID, EF.EllForma, F.EllFormaID, J.Jogcim, F.JogcimID, J.Folyositas,
       F.FelvUgyiratszam AS FelvUgyiratSzam, U.UgyfelNev, F.UgyfelID, F.FelvetelID
FROM PugyPenzugyBontas B
JOIN PugyPenzugy P ON P.PugyID = B.PugyID
JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID
LEFT JOIN LevonasJogcim LJ ON LJ.LevonasJogcimID = B.BontasJogcimID
LEFT JOIN PugyLevonas L ON L.LevonasID = B.LevonasID
LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID
LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID
LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = B.CimzettUgyfelID
LEFT JOIN JogiSzemely CJ ON CJ.JogiSzemelyID = B.CimzettJogiSzemelyID
LEFT JOIN CimTelepules T ON T.TelepulesID = B.CimzettTelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = B.CimzettUtcaID
LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID;

CREATE VIEW PugyPenzugyView AS
SELECT Q.PugyID, Q.FelvetelID, COALESCE(CJ.Nev, CU.UgyfelNev) AS CimzettNev, Q.CimzettUgyfelID, Q.CimzettJogiSzemelyID,
       Q.CimzettTelepulesID, Q.CimzettUtcaID, Q.CimzettHazszam, Q.CimzettSzamlaSzam, Q.UtalasOsszeg, Q.EsedekesDatum,
       Q.PugyUtalasTipusID, Q.Kozlemeny1, Q.Kozlemeny2, Q.Kozlemeny3, Q.Fizetve, Q.Megjegyzes, Q.UtalasDatum,
       Q.EgyediOsszeg, Q.Kiegeszites, Q.Kiegeszitesosszege, Q.UtalasPenznemID AS PenznemID, N.RovidNev AS Penznem,
       T.TelepulesNev, T.IrSzam, COALESCE(S.UtcaNev, S.KozteruletNev) AS UtcaNev,
       COALESCE(T.IrSzam || ' ', '') || COALESCE(T.TelepulesNev, '')
           || COALESCE(', ' || COALESCE(S.UtcaNev, S.KozteruletNev), '') || COALESCE(' ' || Q.CimzettHazszam, '') AS UtalasCim,
       EF.EllForma, Q.EllFormaID, J.Jogcim, Q.JogcimID, J.Folyositas, J.DBTipus, U.UgyfelNev, Q.UgyfelID,
       Q.FelvUgyiratSzam, U.szulido AS SzulIdo
FROM (SELECT P.PugyID, P.FelvetelID, P.UtalasOsszeg, P.EsedekesDatum, P.PugyUtalasTipusID, P.Kozlemeny1, P.Kozlemeny2,
             P.Kozlemeny3, P.Fizetve, P.Megjegyzes, P.UtalasDatum, P.EgyediOsszeg, P.Kiegeszites, P.Kiegeszitesosszege,
             P.UtalasPenznemID, F.EllFormaID, F.JogcimID, F.UgyfelID, F.FelvUgyiratszam AS FelvUgyiratSzam,
             COALESCE(B12.CimzettUgyfelID, P.CimzettUgyfelID,
                      CASE WHEN P.CimzettJogiSzemelyID IS NULL THEN F.UgyfelID END) AS CimzettUgyfelID,
             COALESCE(B12.CimzettJogiSzemelyID, P.CimzettJogiSzemelyID) AS CimzettJogiSzemelyID,
             COALESCE(B12.CimzettTelepulesID, P.CimzettTelepulesID) AS CimzettTelepulesID,
             CASE WHEN B12.CimzettTelepulesID IS NOT NULL THEN B12.CimzettUtcaID ELSE P.CimzettUtcaID END
                 AS CimzettUtcaID,
             CASE WHEN B12.CimzettTelepulesID IS NOT NULL THEN B12.CimzettHazszam ELSE P.CimzettHazszam END
                 AS CimzettHazszam,
             COALESCE(B12.CimzettSzamlaSzam, P.CimzettSzamlaSzam) AS CimzettSzamlaSzam
      FROM PugyPenzugy P
      JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
      LEFT JOIN PugyPenzugyBontas B12 ON B12.PugyID = P.PugyID AND B12.BontasJogcimID = 12) AS Q
JOIN SzeUgyfel U ON U.UgyfelID = Q.UgyfelID
LEFT JOIN EllForma EF ON EF.EllFormaID = Q.EllFormaID
LEFT JOIN EllJogcim J ON J.JogcimID = Q.JogcimID
LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = Q.CimzettUgyfelID
LEFT JOIN JogiSzemely CJ ON CJ.JogiSzemelyID = Q.CimzettJogiSzemelyID
LEFT JOIN CimTelepules T ON T.TelepulesID = Q.CimzettTelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = Q.CimzettUtcaID
LEFT JOIN Penznem N ON N.PenzNemID = Q.UtalasPenznemID;

CREATE VIEW PugyEllatasokView AS
SELECT F.FelvetelID, F.FelvetelDatuma, F.FelvUgyiratszam AS FelvUgyiratSzam, J.Jogcim, F.JogcimID, EF.EllForma,
       F.EllFormaID, U.UgyfelNev, F.UgyfelID, U.szulido AS SzulIdo, F.FolyositasDatum, F.MegszunesDatuma, F.Megszunt,
       CASE WHEN EXISTS (SELECT 1 FROM EllSzunet Z WHERE Z.FelvetelID = F.FelvetelID
-- @sqlite
                         AND date(Z.Kezdete) <= {{TODAY}} AND (Z.Vege IS NULL OR date(Z.Vege) >= {{TODAY}}))
-- @postgres
                         AND Z.Kezdete::date <= {{TODAY}} AND (Z.Vege IS NULL OR Z.Vege::date >= {{TODAY}}))
-- @end
            THEN 1 ELSE 0 END AS Szunetel,
       J.Folyositas, J.DBTipus, F.ModulID
FROM EllFelvetel F
JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID
LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID
LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID;

CREATE VIEW PugyKiegeszitesView AS
SELECT P.PugyID, P.EsedekesDatum, P.Kiegeszitesosszege, P.Kiegeszites, N.RovidNev AS Penznem,
       P.UtalasPenznemID AS PenznemID, EF.EllForma, F.EllFormaID, J.Jogcim, F.JogcimID
FROM PugyPenzugy P
JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID
LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID
LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID
WHERE P.Kiegeszitesosszege IS NOT NULL;

CREATE VIEW PugyEllFormaView AS
SELECT DISTINCT EF.EllFormaID, EF.EllForma, EF.DBTipus, X.EsedekesDatum
FROM EllForma EF
LEFT JOIN (SELECT F.EllFormaID, B.EsedekesDatum
           FROM PugyPenzugyBontas B
           JOIN PugyPenzugy P ON P.PugyID = B.PugyID
           JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
           WHERE B.UtalasDatum IS NULL) AS X ON X.EllFormaID = EF.EllFormaID;

CREATE VIEW PugyJogcimView AS
SELECT DISTINCT J.JogcimID, J.Jogcim, J.EllFormaID, J.DBTipus, X.EsedekesDatum
FROM EllJogcim J
LEFT JOIN (SELECT F.JogcimID, B.EsedekesDatum
           FROM PugyPenzugyBontas B
           JOIN PugyPenzugy P ON P.PugyID = B.PugyID
           JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
           WHERE B.UtalasDatum IS NULL) AS X ON X.JogcimID = J.JogcimID;

-- Payout addresses of clients (the primary address) and legal persons (the seat).
CREATE VIEW CimUtalasView AS
SELECT CAST(NULL AS INTEGER) AS JogiSzemelyID, U.UgyfelID AS SzeUgyfelID, U.UgyfelNev AS Nev,
       U.nytorzsszam AS TorzsSzam, T.IrSzam, T.TelepulesNev AS Telepules, COALESCE(S.UtcaNev, S.KozteruletNev) AS Utca,
       C.Hazszam, U.aktiv AS Aktiv
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim C ON C.CimID = (SELECT C2.CimID FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID
                                       ORDER BY C2.Elsodleges DESC, C2.CimID LIMIT 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID
UNION ALL
SELECT J.JogiSzemelyID, CAST(NULL AS INTEGER), J.Nev, CAST(NULL AS VARCHAR(16)), T.IrSzam, T.TelepulesNev,
       COALESCE(S.UtcaNev, S.KozteruletNev), H.Hazszam, J.Aktiv
FROM JogiSzemely J
LEFT JOIN JSzTelephely H ON H.TelephelyID = (SELECT H2.TelephelyID FROM JSzTelephely H2
                                             WHERE H2.JogiSzemelyID = J.JogiSzemelyID
                                             ORDER BY H2.Elsodleges DESC, H2.TelephelyID LIMIT 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = H.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = H.UtcaID;

-- A client's place of stay (address type 2), the lowest-keyed one.
CREATE VIEW SzeUgyfelTartozkodasiCimView AS
SELECT C.UgyfelID AS SzeUgyfelID, COALESCE(T.IrSzam || ' ', '') || COALESCE(T.TelepulesNev, '')
           || COALESCE(', ' || COALESCE(S.UtcaNev, S.KozteruletNev), '') || COALESCE(' ' || C.Hazszam, '') AS TeljesCim
FROM SzeUgyfelCim C
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID
WHERE C.CimTipusID = 2
  AND C.CimID = (SELECT MIN(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = C.UgyfelID AND C2.CimTipusID = 2);
