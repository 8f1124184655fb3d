-- The list builder's functions and client columns.
-- IsSameInterval(a1, a2, b1, b2): 1 when the closed interval a1..a2 overlaps b1..b2, else 0; a
-- missing bound is open. LastDayOfYear(d): 31 December of d's year. ELLRSzSAllapot(grant, d):
-- 'M' when the grant is running on d (paid from, not ended before) and no suspension of it
-- covers d, else 'N'. Dates are compared by their day. On SQLite functions of the connection.
-- @postgres
CREATE FUNCTION IsSameInterval(a1 timestamp, a2 timestamp, b1 timestamp, b2 timestamp) RETURNS integer
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN (a1 IS NULL OR b2 IS NULL OR CAST(a1 AS date) <= CAST(b2 AS date))
                       AND (b1 IS NULL OR a2 IS NULL OR CAST(b1 AS date) <= CAST(a2 AS date))
                      THEN 1 ELSE 0 END $$;
CREATE FUNCTION LastDayOfYear(d timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$ SELECT date_trunc('year', d) + interval '1 year' - interval '1 day' $$;
CREATE FUNCTION ELLRSzSAllapot(p_felvetel integer, p_datum timestamp) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN EXISTS (
                 SELECT 1 FROM EllFelvetel F
                 WHERE F.FelvetelID = p_felvetel AND CAST(F.FolyositasDatum AS date) <= CAST(p_datum AS date)
                   AND (F.MegszunesDatuma IS NULL OR CAST(F.MegszunesDatuma AS date) >= CAST(p_datum AS date))
                   AND NOT EXISTS (SELECT 1 FROM EllSzunet V WHERE V.FelvetelID = F.FelvetelID
                                   AND CAST(V.Kezdete AS date) <= CAST(p_datum AS date)
                                   AND (V.Vege IS NULL OR CAST(V.Vege AS date) >= CAST(p_datum AS date))))
                 THEN 'M' ELSE 'N' END $$;
-- @end

-- The client view of the lists with the columns the client criteria read: the primary
-- address's street, education, sex as a number (1 male, 2 female), school kind and qualification.
DROP VIEW EllUgyfelListView;
CREATE VIEW EllUgyfelListView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.aktiv AS Aktiv,
       trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev, '')
            || coalesce(', ' || coalesce(S.UtcaNev, S.KozteruletNev), '') || coalesce(' ' || C.Hazszam, '')) AS Cim,
       C.UtcaID AS UtcaID, U.vegzettsegid AS VegzettsegID,
       CASE U.neme WHEN '1' THEN 1 WHEN '2' THEN 2 END AS Neme,
       U.KozoktIntTipus AS KozoktIntTipus, U.szakkepzettsegid AS SzakkepzettsegID
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1
    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID;
