-- The child-protection benefit listing: the client view of the lists with the settlement of the
-- address and the place of birth, the disadvantaged-status view its status columns and client
-- filter read, and vedett_koru2(d), the day a client born on d reaches the protected age (five
-- years before the retirement age of the birth year). On SQLite a function of the connection.

DROP VIEW EllUgyfelListView;
CREATE VIEW EllUgyfelListView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.aktiv AS Aktiv,
       trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev, '')
            || coalesce(', ' || coalesce(S.UtcaNev, S.KozteruletNev), '') || coalesce(' ' || C.Hazszam, '')) AS Cim,
       C.UtcaID AS UtcaID, U.vegzettsegid AS VegzettsegID,
       CASE U.neme WHEN '1' THEN 1 WHEN '2' THEN 2 END AS Neme,
       U.KozoktIntTipus AS KozoktIntTipus, U.szakkepzettsegid AS SzakkepzettsegID,
       U.leanykorinev AS SzuletesiNev, U.szemigszam AS SzemIgSzam, U.adoszam AS Adoszam, U.tajszam AS TajSzam,
       T.TelepulesNev AS TelepulesNev, SH.TelepulesNev AS SzulHely
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1
    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID
LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely;

-- One row per status period: HH_v_HHH 0 disadvantaged, 1 multiply disadvantaged; HHHOK2 the
-- reasons' abbreviations; Jogiszemely the institution's name.
CREATE VIEW H2H3VIEW AS
SELECT H.SzUgyfelHHHID, H.UgyfelID, H.HH_v_HHH,
       CASE H.HH_v_HHH WHEN 1 THEN 'Halmozottan hátrányos helyzetű' ELSE 'Hátrányos helyzetű' END AS H2VH3,
       H.ErvenyessegKezdete, H.ErvenyessegVege, H.Kelte, H.HHHOKID1, H.HHHOKID2,
       coalesce(O1.Rovidites || coalesce(', ' || O2.Rovidites, ''), O2.Rovidites) AS HHHOK2,
       H.JogiszemelyID, J.Nev AS Jogiszemely
FROM SzeUgyfelHHH H
LEFT JOIN SzeHalomozottanHatranyoshelyzetOk O1 ON O1.HHHOKID = H.HHHOKID1
LEFT JOIN SzeHalomozottanHatranyoshelyzetOk O2 ON O2.HHHOKID = H.HHHOKID2
LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = H.JogiszemelyID;

-- @postgres
CREATE FUNCTION vedett_koru2(p_szul timestamp) RETURNS date LANGUAGE sql IMMUTABLE
    AS $$ SELECT CAST(CAST(p_szul AS date)
                      + make_interval(years => CASE
                            WHEN extract(year FROM p_szul) < 1953 THEN 62
                            WHEN extract(year FROM p_szul) IN (1953, 1954) THEN 63
                            WHEN extract(year FROM p_szul) IN (1955, 1956) THEN 64
                            ELSE 65 END)
                      + make_interval(days => CASE
                            WHEN extract(year FROM p_szul) IN (1952, 1954, 1956) THEN 183 ELSE 0 END)
                      - interval '5 years' AS date) $$;
-- @end
