-- Views and functions of the printed outputs of the clients and the welfare lists.

-- A client with the parts of the permanent address (type 1) and of the place of stay (type 2),
-- the place of birth and the education; one row per client, parts NULL where missing.
CREATE VIEW SzeUgyfelExtView AS
SELECT U.UgyfelID,
       LT.IrSzam, LT.TelepulesNev, coalesce(LS.UtcaNev, LS.KozteruletNev) AS UtcaNev, L.Hazszam,
       TT.IrSzam AS TartHelyIrsz, TT.TelepulesNev AS TartHelyTelepules,
       coalesce(TS.UtcaNev, TS.KozteruletNev) AS TartHelyUtca, T.Hazszam AS TartHelyHsz,
       SH.TelepulesNev AS SzulHely, V.MEGNEVEZES AS Vegzettseg
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim L ON L.UgyfelID = U.UgyfelID AND L.CimTipusID = 1
LEFT JOIN CimTelepules LT ON LT.TelepulesID = L.TelepulesID
LEFT JOIN CimUtca LS ON LS.UtcaID = L.UtcaID
LEFT JOIN SzeUgyfelCim T ON T.UgyfelID = U.UgyfelID AND T.CimTipusID = 2
LEFT JOIN CimTelepules TT ON TT.TelepulesID = T.TelepulesID
LEFT JOIN CimUtca TS ON TS.UtcaID = T.UtcaID
LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely
LEFT JOIN SzeVegzettseg V ON V.ID = U.vegzettsegid;

-- A client with the primary address as one text: postal code, settlement, ", " street and
-- house number, each part left out when missing.
CREATE VIEW EllUgyfelListView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.aktiv AS Aktiv,
       trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev, '')
            || coalesce(', ' || coalesce(S.UtcaNev, S.KozteruletNev), '') || coalesce(' ' || C.Hazszam, '')) AS Cim
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1
    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID;

-- GetSzakkepzetseg(UgyfelID): the client's qualifications joined by ", " in the order of the
-- code list, NULL when none (on SQLite a function of the connection).
-- @postgres
CREATE FUNCTION GetSzakkepzetseg(p_id integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT string_agg(S.Megnevezes, ', ' ORDER BY S.ID)
          FROM SzeUgyfelSzakkepzettseg U JOIN SzeSzakkepzettseg S ON S.ID = U.SzakkepzettsegID
          WHERE U.UgyfelID = p_id $$;
-- @end
