-- The table list's columns: the extended client view with the client columns the table list
-- offers, the deductions of a grant as one text and the short date form.
-- LFT_lev_egybe(grant): every deduction of the grant in key order, its title followed by the
-- amount in whole forints and " FT", or else the percentage as a whole number and " %",
-- joined by ", "; NULL when the grant has none. shortDateForm(d): "yyyy.mm.dd" (NULL for NULL).
-- On SQLite functions of the connection.
-- @postgres
CREATE FUNCTION shortDateForm(d timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE
    AS $$ SELECT to_char(d, 'YYYY.MM.DD') $$;
CREATE FUNCTION LFT_lev_egybe(p_felvetel integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT string_agg(trim(coalesce(J.LevonasJogcim, '') || ' '
                                 || coalesce(round(L.Osszeg)::bigint || ' FT', trunc(L.Szazalek)::bigint || ' %', '')),
                            ', ' ORDER BY L.LevonasID)
          FROM PugyLevonas L LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID
          WHERE L.FelvetelID = p_felvetel $$;
-- @end

-- A client with the list view's columns, the parts of the permanent address (type 1) and of
-- the place of stay (type 2), the place of birth, education, citizenship, economic activity,
-- bank account and phone numbers; one row per client, parts NULL where missing.
DROP VIEW SzeUgyfelExtView;
CREATE VIEW SzeUgyfelExtView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.aktiv AS Aktiv,
       trim(coalesce(PT.IrSzam || ' ', '') || coalesce(PT.TelepulesNev, '')
            || coalesce(', ' || coalesce(PS.UtcaNev, PS.KozteruletNev), '') || coalesce(' ' || P.Hazszam, '')) AS Cim,
       U.leanykorinev AS SzuletesiNev, U.szemigszam AS SzemIgSzam, U.adoszam AS Adoszam, U.tajszam AS TajSzam,
       P.UtcaID AS UtcaID, U.vegzettsegid AS VegzettsegID,
       CASE U.neme WHEN '1' THEN 1 WHEN '2' THEN 2 END AS Neme,
       U.KozoktIntTipus AS KozoktIntTipus, U.szakkepzettsegid AS SzakkepzettsegID,
       V.MEGNEVEZES AS "Iskolaivégzettség", A.MEGNEVEZES AS Allampolgarsag, SH.TelepulesNev AS "SzületesiHely",
       U.szamlaszam AS Szamlaszam, G.megnevezes AS Gazdasagi_aktivitas,
       LT.IrSzam, LT.TelepulesNev, coalesce(LS.UtcaNev, LS.KozteruletNev) AS UtcaNev, L.Hazszam,
       TT.IrSzam AS TartHelyIrsz, TT.TelepulesNev AS TartHelyTelepules,
       coalesce(TS.UtcaNev, TS.KozteruletNev) AS TartHelyUtca, T.Hazszam AS TartHelyHsz,
       U.telefon AS Telefon, U.mobil AS Mobil,
       SH.TelepulesNev AS SzulHely, V.MEGNEVEZES AS Vegzettseg
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim P ON P.UgyfelID = U.UgyfelID AND P.Elsodleges = 1
    AND P.CimID = (SELECT min(P2.CimID) FROM SzeUgyfelCim P2 WHERE P2.UgyfelID = U.UgyfelID AND P2.Elsodleges = 1)
LEFT JOIN CimTelepules PT ON PT.TelepulesID = P.TelepulesID
LEFT JOIN CimUtca PS ON PS.UtcaID = P.UtcaID
LEFT JOIN SzeUgyfelCim L ON L.UgyfelID = U.UgyfelID AND L.CimTipusID = 1
LEFT JOIN CimTelepules LT ON LT.TelepulesID = L.TelepulesID
LEFT JOIN CimUtca LS ON LS.UtcaID = L.UtcaID
LEFT JOIN SzeUgyfelCim T ON T.UgyfelID = U.UgyfelID AND T.CimTipusID = 2
LEFT JOIN CimTelepules TT ON TT.TelepulesID = T.TelepulesID
LEFT JOIN CimUtca TS ON TS.UtcaID = T.UtcaID
LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely
LEFT JOIN SzeVegzettseg V ON V.ID = U.vegzettsegid
LEFT JOIN SzeAllampolgarsag A ON A.ID = U.allampolgarsagid
LEFT JOIN SzeGazdasagiAktivitas G ON G.id = U.GazdasagiAktivitasID;
