-- The list builder window: the benefit and title view its lists group by, the functions its
-- field tables call and the rights of the window and of its statement editor.
-- GetListaFogyszama(grant): the consumer number (Field1 of the grant's add-on value of kind 6).
-- GetListaElbiralasAzon(grant), GetListaMegszElbiralasAzon(grant): the grant's register row's
-- MegallapitAzon and MegszAzon. getListaLFTFogyEgysegJov, getListaLFTFogyEgyseg,
-- getListaLFTOsszjov, getListaLFTOsszeg (grant): of the grant's latest housing parameter row the
-- income per consumption unit (NULL without a unit), the units, the total income and the payable
-- amount. EllgetLFTosszeg(grant, application, d): the payable amount of the latest parameter row
-- of the grant (grant > 0) or else of the application whose date is not after d's day.
-- maxvalue(a, b): a when a > b, else b. LastDayOfMonth(d): the last day of d's month.
-- On SQLite functions of the connection.

CREATE VIEW EllatasJogcimListView AS
SELECT J.JogcimID, coalesce(F.EllFormaTeljesNev, F.EllForma) || ' / ' || J.Jogcim AS EllatasJogcim
FROM EllJogcim J
JOIN EllForma F ON F.EllFormaID = J.EllFormaID;

-- The client view of the lists with the columns of the detailed list: birth name, identity card,
-- tax and TAJ numbers.
DROP VIEW EllUgyfelListView;
CREATE VIEW EllUgyfelListView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.aktiv AS Aktiv,
       trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev, '')
            || coalesce(', ' || coalesce(S.UtcaNev, S.KozteruletNev), '') || coalesce(' ' || C.Hazszam, '')) AS Cim,
       C.UtcaID AS UtcaID, U.vegzettsegid AS VegzettsegID,
       CASE U.neme WHEN '1' THEN 1 WHEN '2' THEN 2 END AS Neme,
       U.KozoktIntTipus AS KozoktIntTipus, U.szakkepzettsegid AS SzakkepzettsegID,
       U.leanykorinev AS SzuletesiNev, U.szemigszam AS SzemIgSzam, U.adoszam AS Adoszam, U.tajszam AS TajSzam
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1
    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID;

-- @postgres
CREATE FUNCTION GetListaFogyszama(p_felvetel integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT A.Field1 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID
          WHERE A.FelvetelID = p_felvetel AND M.AddTorzsID = 6 ORDER BY A.AddonsMovID LIMIT 1 $$;
CREATE FUNCTION GetListaElbiralasAzon(p_felvetel integer) RETURNS varchar LANGUAGE plpgsql STABLE
    AS $$ BEGIN RETURN (SELECT P.MegallapitAzon FROM PTell P WHERE P.FelvetelID = p_felvetel); END $$;
CREATE FUNCTION GetListaMegszElbiralasAzon(p_felvetel integer) RETURNS varchar LANGUAGE plpgsql STABLE
    AS $$ BEGIN RETURN (SELECT P.MegszAzon FROM PTell P WHERE P.FelvetelID = p_felvetel); END $$;
CREATE FUNCTION getListaLFTFogyEgysegJov(p_felvetel integer) RETURNS numeric LANGUAGE sql STABLE
    AS $$ SELECT round(LP.OsszJov / nullif(LP.FogyasztasiEgyseg, 0), 4) FROM EllLftParameter LP
          WHERE LP.FelvetelID = p_felvetel ORDER BY LP.EllLftParameterID DESC LIMIT 1 $$;
CREATE FUNCTION getListaLFTFogyEgyseg(p_felvetel integer) RETURNS numeric LANGUAGE sql STABLE
    AS $$ SELECT LP.FogyasztasiEgyseg FROM EllLftParameter LP
          WHERE LP.FelvetelID = p_felvetel ORDER BY LP.EllLftParameterID DESC LIMIT 1 $$;
CREATE FUNCTION getListaLFTOsszjov(p_felvetel integer) RETURNS numeric LANGUAGE sql STABLE
    AS $$ SELECT LP.OsszJov FROM EllLftParameter LP
          WHERE LP.FelvetelID = p_felvetel ORDER BY LP.EllLftParameterID DESC LIMIT 1 $$;
CREATE FUNCTION getListaLFTOsszeg(p_felvetel integer) RETURNS numeric LANGUAGE sql STABLE
    AS $$ SELECT LP.Alaposszeg FROM EllLftParameter LP
          WHERE LP.FelvetelID = p_felvetel ORDER BY LP.EllLftParameterID DESC LIMIT 1 $$;
CREATE FUNCTION EllgetLFTosszeg(p_felvetel integer, p_kerelem integer, p_datum timestamp) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT LP.Alaposszeg FROM EllLftParameter LP
          WHERE (CASE WHEN p_felvetel > 0 THEN LP.FelvetelID = p_felvetel ELSE LP.KerelemID = p_kerelem END)
            AND CAST(LP.Datum AS date) <= CAST(p_datum AS date)
          ORDER BY LP.EllLftParameterID DESC LIMIT 1 $$;
CREATE FUNCTION maxvalue(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN a > b THEN a ELSE b END $$;
CREATE FUNCTION LastDayOfMonth(p_value timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$ SELECT date_trunc('month', p_value) + interval '1 month' - interval '1 day' $$;
-- @end

-- @rows lista_jogok
