-- A new item's split rows are made without the rule's checks and clearing: no row can name an
-- item before it is inserted (the reference), so none is claimed, paid or advanced, and there is
-- nothing to clear. PugyBontasUj(item) makes the rows of an item that has none; the rule
-- (PugyBontasKeszit) checks and clears, then calls it, so both make the same rows. On SQLite,
-- where a trigger runs per row, the rows are made from the item's and the deductions' rows
-- directly: what the earlier deductions ask summed by a lookup instead of a window over them,
-- the target's first address found once.

-- @sqlite
CREATE VIEW PugyBontasUj AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE 0;
CREATE TRIGGER PugyBontasUj_run INSTEAD OF INSERT ON PugyBontasUj FOR EACH ROW
BEGIN
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, LevonasID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT K.PugyID, K.LevonasJogcimID, K.LevonasID, K.EsedekesDatum, MAX(0, MIN(K.Kert, K.Teljes - K.Elotte)),
        K.CelUgyfelID, K.CelJogiSzemelyID, K.UtalasTipusID,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL THEN H.TelepulesID ELSE C.TelepulesID END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL THEN H.UtcaID ELSE C.UtcaID END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL THEN H.Hazszam ELSE C.Hazszam END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL
             THEN (SELECT A.SzamlaSzam FROM JSzBszla A WHERE A.JogiSzemelyID = K.CelJogiSzemelyID
                   ORDER BY A.Elsodleges DESC, A.SzamlaszamID LIMIT 1)
             ELSE (SELECT U.szamlaszam FROM SzeUgyfel U WHERE U.UgyfelID = K.CelUgyfelID) END
    FROM (SELECT R.*,
                 CASE WHEN R.Fix IS NOT NULL THEN R.Fix
                      ELSE (R.Szorzat / 10000000000
                            + CASE WHEN 2 * (R.Szorzat % 10000000000) > 10000000000 THEN 1
                                   WHEN 2 * (R.Szorzat % 10000000000) = 10000000000
                                   THEN (R.Szorzat / 10000000000) % 2
                                   ELSE 0 END) * 10000 END AS Kert,
                 -- what the earlier deductions of the month ask, each as above
                 COALESCE((SELECT SUM(CASE WHEN E.Osszeg IS NOT NULL THEN E.Osszeg
                                           ELSE (E.Szorzat / 10000000000
                                                 + CASE WHEN 2 * (E.Szorzat % 10000000000) > 10000000000 THEN 1
                                                        WHEN 2 * (E.Szorzat % 10000000000) = 10000000000
                                                        THEN (E.Szorzat / 10000000000) % 2
                                                        ELSE 0 END) * 10000 END)
                           FROM (SELECT D.Osszeg, CAST(R.Teljes AS INTEGER)
                                                  * CAST(round(COALESCE(D.Szazalek, 0) * 10000) AS INTEGER) AS Szorzat
                                 FROM PugyLevonas D
                                 WHERE D.FelvetelID = R.FelvetelID AND D.LevonasID < R.LevonasID
                                   AND date(D.LevonasKezdete, 'start of month') <= date(R.EsedekesDatum)
                                   AND (D.LevonasVege IS NULL
                                        OR date(D.LevonasVege) >= date(R.EsedekesDatum, 'start of month'))) AS E),
                          0) AS Elotte
          FROM (SELECT P.PugyID, P.FelvetelID, P.EsedekesDatum, P.UtalasOsszeg AS Teljes, L.LevonasID,
                       L.LevonasJogcimID, L.CelUgyfelID, L.CelJogiSzemelyID, L.Osszeg AS Fix,
                       CAST(P.UtalasOsszeg AS INTEGER) * CAST(round(COALESCE(L.Szazalek, 0) * 10000) AS INTEGER)
                           AS Szorzat,
                       COALESCE(L.PugyUtalasTipusID,
                                (SELECT J.PugyUtalasTipusID FROM JogiSzemely J
                                 WHERE J.JogiSzemelyID = L.CelJogiSzemelyID),
                                P.PugyUtalasTipusID) AS UtalasTipusID
                FROM PugyPenzugy P
                JOIN PugyLevonas L ON L.FelvetelID = P.FelvetelID
                WHERE P.PugyID = NEW.PugyID
                  AND date(L.LevonasKezdete, 'start of month') <= date(P.EsedekesDatum)
                  AND (L.LevonasVege IS NULL OR date(L.LevonasVege) >= date(P.EsedekesDatum, 'start of month')))
               AS R) AS K
    LEFT JOIN JSzTelephely H
        ON K.CelJogiSzemelyID IS NOT NULL
       AND H.TelephelyID = (SELECT X.TelephelyID FROM JSzTelephely X WHERE X.JogiSzemelyID = K.CelJogiSzemelyID
                            ORDER BY X.Elsodleges DESC, X.TelephelyID LIMIT 1)
    LEFT JOIN SzeUgyfelCim C
        ON K.CelJogiSzemelyID IS NULL
       AND C.CimID = (SELECT X.CimID FROM SzeUgyfelCim X WHERE X.UgyfelID = K.CelUgyfelID
                      ORDER BY X.Elsodleges DESC, X.CimID LIMIT 1)
    ORDER BY K.LevonasID;
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT T.PugyID, 12, T.EsedekesDatum,
        MAX(0, T.UtalasOsszeg - COALESCE((SELECT SUM(B.Osszeg) FROM PugyPenzugyBontas B WHERE B.PugyID = T.PugyID), 0)),
        T.Ugyfel, T.CimzettJogiSzemelyID, T.PugyUtalasTipusID,
        COALESCE(T.CimzettTelepulesID, CASE WHEN T.CimzettJogiSzemelyID IS NOT NULL THEN H.TelepulesID ELSE C.TelepulesID END),
        CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettUtcaID
             WHEN T.CimzettJogiSzemelyID IS NOT NULL THEN H.UtcaID ELSE C.UtcaID END,
        CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettHazszam
             WHEN T.CimzettJogiSzemelyID IS NOT NULL THEN H.Hazszam ELSE C.Hazszam END,
        COALESCE(T.CimzettSzamlaSzam,
                 CASE WHEN T.CimzettJogiSzemelyID IS NOT NULL
                      THEN (SELECT A.SzamlaSzam FROM JSzBszla A WHERE A.JogiSzemelyID = T.CimzettJogiSzemelyID
                            ORDER BY A.Elsodleges DESC, A.SzamlaszamID LIMIT 1)
                      ELSE (SELECT U.szamlaszam FROM SzeUgyfel U WHERE U.UgyfelID = T.Ugyfel) END)
    FROM (SELECT P.*, COALESCE(P.CimzettUgyfelID, CASE WHEN P.CimzettJogiSzemelyID IS NULL THEN F.UgyfelID END) AS Ugyfel
          FROM PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
          WHERE P.PugyID = NEW.PugyID) AS T
    LEFT JOIN JSzTelephely H
        ON T.CimzettTelepulesID IS NULL AND T.CimzettJogiSzemelyID IS NOT NULL
       AND H.TelephelyID = (SELECT X.TelephelyID FROM JSzTelephely X WHERE X.JogiSzemelyID = T.CimzettJogiSzemelyID
                            ORDER BY X.Elsodleges DESC, X.TelephelyID LIMIT 1)
    LEFT JOIN SzeUgyfelCim C
        ON T.CimzettTelepulesID IS NULL AND T.CimzettJogiSzemelyID IS NULL
       AND C.CimID = (SELECT X.CimID FROM SzeUgyfelCim X WHERE X.UgyfelID = T.Ugyfel
                      ORDER BY X.Elsodleges DESC, X.CimID LIMIT 1);
END;

DROP TRIGGER PugyBontasKeszit_run;
CREATE TRIGGER PugyBontasKeszit_run INSTEAD OF INSERT ON PugyBontasKeszit FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM PugyPenzugy P WHERE P.PugyID = NEW.PugyID AND P.Fizetve = 'N' AND P.UtalasDatum IS NULL)
    AND NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B
                    WHERE B.PugyID = NEW.PugyID
                      AND (B.ProcessID IS NOT NULL OR B.TranzakcioID IS NOT NULL OR B.UtalasDatum IS NOT NULL
                           OR B.Fizetve <> 'N'
                           OR EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = B.PugyBontasID)))
BEGIN
    DELETE FROM PugyPenzugyBontas WHERE PugyID = NEW.PugyID;
    INSERT INTO PugyBontasUj (PugyID) VALUES (NEW.PugyID);
END;

DROP TRIGGER PugyPenzugy_Bontas_ins;
CREATE TRIGGER PugyPenzugy_Bontas_ins AFTER INSERT ON PugyPenzugy FOR EACH ROW
WHEN NEW.Fizetve = 'N' AND NEW.UtalasDatum IS NULL
BEGIN
    INSERT INTO PugyBontasUj (PugyID) VALUES (NEW.PugyID);
END;
-- @end

-- @postgres
CREATE FUNCTION PugyBontasUjTobb(p_pugyok integer[]) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, LevonasID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT K.PugyID, K.LevonasJogcimID, K.LevonasID, K.EsedekesDatum, GREATEST(0, LEAST(K.Kert, K.Teljes - K.Elotte)),
        K.CelUgyfelID, K.CelJogiSzemelyID, K.UtalasTipusID,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL
             THEN (SELECT H.TelepulesID FROM JSzTelephely H WHERE H.JogiSzemelyID = K.CelJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.TelepulesID FROM SzeUgyfelCim C WHERE C.UgyfelID = K.CelUgyfelID
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL
             THEN (SELECT H.UtcaID FROM JSzTelephely H WHERE H.JogiSzemelyID = K.CelJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.UtcaID FROM SzeUgyfelCim C WHERE C.UgyfelID = K.CelUgyfelID
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL
             THEN (SELECT H.Hazszam FROM JSzTelephely H WHERE H.JogiSzemelyID = K.CelJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.Hazszam FROM SzeUgyfelCim C WHERE C.UgyfelID = K.CelUgyfelID
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        CASE WHEN K.CelJogiSzemelyID IS NOT NULL
             THEN (SELECT A.SzamlaSzam FROM JSzBszla A WHERE A.JogiSzemelyID = K.CelJogiSzemelyID
                   ORDER BY A.Elsodleges DESC, A.SzamlaszamID LIMIT 1)
             ELSE (SELECT U.szamlaszam FROM SzeUgyfel U WHERE U.UgyfelID = K.CelUgyfelID) END
    FROM (SELECT S.*, COALESCE(SUM(S.Kert) OVER (PARTITION BY S.PugyID ORDER BY S.LevonasID
                                              ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING),
                               0) AS Elotte
          FROM (SELECT P.PugyID, P.EsedekesDatum, P.UtalasOsszeg AS Teljes, L.LevonasID, L.LevonasJogcimID,
                       L.CelUgyfelID, L.CelJogiSzemelyID,
                       COALESCE(L.Osszeg, PugyKerekitParos(P.UtalasOsszeg * COALESCE(L.Szazalek, 0) / 100)) AS Kert,
                       COALESCE(L.PugyUtalasTipusID,
                                (SELECT J.PugyUtalasTipusID FROM JogiSzemely J
                                 WHERE J.JogiSzemelyID = L.CelJogiSzemelyID),
                                P.PugyUtalasTipusID) AS UtalasTipusID
                FROM PugyPenzugy P
                JOIN PugyLevonas L ON L.FelvetelID = P.FelvetelID
                WHERE P.PugyID = ANY (p_pugyok)
                  AND date_trunc('month', L.LevonasKezdete)::date <= P.EsedekesDatum::date
                  AND (L.LevonasVege IS NULL OR L.LevonasVege::date >= date_trunc('month', P.EsedekesDatum)::date))
               AS S) AS K
    ORDER BY K.PugyID, K.LevonasID;
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT T.PugyID, 12, T.EsedekesDatum,
        GREATEST(0, T.UtalasOsszeg - COALESCE((SELECT SUM(B.Osszeg) FROM PugyPenzugyBontas B WHERE B.PugyID = T.PugyID), 0)),
        T.Ugyfel, T.CimzettJogiSzemelyID, T.PugyUtalasTipusID,
        CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettTelepulesID
             WHEN T.CimzettJogiSzemelyID IS NOT NULL
             THEN (SELECT H.TelepulesID FROM JSzTelephely H WHERE H.JogiSzemelyID = T.CimzettJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.TelepulesID FROM SzeUgyfelCim C WHERE C.UgyfelID = T.Ugyfel
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettUtcaID
             WHEN T.CimzettJogiSzemelyID IS NOT NULL
             THEN (SELECT H.UtcaID FROM JSzTelephely H WHERE H.JogiSzemelyID = T.CimzettJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.UtcaID FROM SzeUgyfelCim C WHERE C.UgyfelID = T.Ugyfel
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        CASE WHEN T.CimzettTelepulesID IS NOT NULL THEN T.CimzettHazszam
             WHEN T.CimzettJogiSzemelyID IS NOT NULL
             THEN (SELECT H.Hazszam FROM JSzTelephely H WHERE H.JogiSzemelyID = T.CimzettJogiSzemelyID
                   ORDER BY H.Elsodleges DESC, H.TelephelyID LIMIT 1)
             ELSE (SELECT C.Hazszam FROM SzeUgyfelCim C WHERE C.UgyfelID = T.Ugyfel
                   ORDER BY C.Elsodleges DESC, C.CimID LIMIT 1) END,
        COALESCE(T.CimzettSzamlaSzam,
                 CASE WHEN T.CimzettJogiSzemelyID IS NOT NULL
                      THEN (SELECT A.SzamlaSzam FROM JSzBszla A WHERE A.JogiSzemelyID = T.CimzettJogiSzemelyID
                            ORDER BY A.Elsodleges DESC, A.SzamlaszamID LIMIT 1)
                      ELSE (SELECT U.szamlaszam FROM SzeUgyfel U WHERE U.UgyfelID = T.Ugyfel) END)
    FROM (SELECT P.*, COALESCE(P.CimzettUgyfelID, CASE WHEN P.CimzettJogiSzemelyID IS NULL THEN F.UgyfelID END) AS Ugyfel
          FROM PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
          WHERE P.PugyID = ANY (p_pugyok)) AS T;
END;
$$;

CREATE OR REPLACE FUNCTION PugyBontasKeszitTobb(p_pugyok integer[]) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_pugyok integer[];
BEGIN
    SELECT array_agg(P.PugyID) INTO v_pugyok
    FROM PugyPenzugy P
    WHERE P.PugyID = ANY (p_pugyok) AND P.Fizetve = 'N' AND P.UtalasDatum IS NULL
      AND NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B
                      WHERE B.PugyID = P.PugyID
                        AND (B.ProcessID IS NOT NULL OR B.TranzakcioID IS NOT NULL OR B.UtalasDatum IS NOT NULL
                             OR B.Fizetve <> 'N'
                             OR EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = B.PugyBontasID)));
    IF v_pugyok IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM PugyPenzugyBontas WHERE PugyID = ANY (v_pugyok);
    PERFORM PugyBontasUjTobb(v_pugyok);
END;
$$;

CREATE VIEW PugyBontasUj AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE false;
CREATE OR REPLACE FUNCTION pugy_szabaly_futtat() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'pugybontaskeszit' THEN
        PERFORM PugyBontasKeszit(NEW.PugyID);
    ELSIF TG_TABLE_NAME = 'pugybontasuj' THEN
        PERFORM PugyBontasUjTobb(ARRAY[NEW.PugyID]);
    ELSE
        PERFORM PugyAllapotFrissit(NEW.PugyID);
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyBontasUj_run INSTEAD OF INSERT ON PugyBontasUj
    FOR EACH ROW EXECUTE FUNCTION pugy_szabaly_futtat();

CREATE OR REPLACE FUNCTION pugypenzugy_bontas_uj() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM PugyBontasUjTobb(ARRAY(SELECT U.PugyID FROM uj U WHERE U.Fizetve = 'N' AND U.UtalasDatum IS NULL));
    RETURN NULL;
END;
$$;
-- @end
