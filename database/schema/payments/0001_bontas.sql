-- The payments program's tables completed: the split rows of an item with their target, address,
-- account, transfer type and the deduction behind them; the transactions with the run they record;
-- the advances paid on a split row; the money-order fee bands. Split rows are made by the
-- database: PugyBontasKeszit(item) rebuilds the rows of an unpaid item none of whose rows is
-- claimed by a run, paid or advanced, and runs in the writer's transaction after an item or a
-- deduction of its grant changes; the rows it makes are unpaid like their item, so the paid
-- state stands. PugyAllapotFrissit(item) sets the paid state of the rows and the item. Both are
-- called as "INSERT INTO <name> (PugyID) VALUES (...)" on both engines. ProcessID holds a run
-- token (64 bits), the same on no two workstations. An open deduction end is NULL.

-- @sqlite
PRAGMA defer_foreign_keys = ON;
CREATE TABLE PugyPenzugyBontas_regi AS SELECT PugyBontasID, PugyID, BontasJogcimID, EsedekesDatum, Osszeg,
    CimzettUgyfelID, CimzettJogiSzemelyID, UserID, ProcessID, UtalasDatum, TranzakcioID, Fizetve, KifizetettOsszeg,
    Kozlemeny1, Kozlemeny2, Kozlemeny3 FROM PugyPenzugyBontas;
DROP TABLE PugyPenzugyBontas;
CREATE TABLE PugyPenzugyBontas (
    PugyBontasID {{AUTOINC}},
    PugyID INTEGER NOT NULL REFERENCES PugyPenzugy (PugyID),
    BontasJogcimID INTEGER NOT NULL,
    LevonasID INTEGER REFERENCES PugyLevonas (LevonasID) ON DELETE SET NULL,
    EsedekesDatum {{DATETIME}},
    Osszeg {{MONEY}} CHECK (Osszeg >= 0),
    CimzettUgyfelID INTEGER,
    CimzettJogiSzemelyID INTEGER,
    UtalasTipusID INTEGER REFERENCES PugyUtalasTipus (PugyUtalasTipusID),
    CimzettTelepulesID INTEGER REFERENCES CimTelepules (TelepulesID),
    CimzettUtcaID INTEGER REFERENCES CimUtca (UtcaID),
    CimzettHazszam VARCHAR(40),
    CimzettSzamlaSzam VARCHAR(40),
    UserID INTEGER,
    ProcessID {{BIGINT}},
    UtalasDatum {{DATETIME}},
    TranzakcioID INTEGER REFERENCES PugyTranzakcio (TranzakcioID),
    Fizetve CHAR(1) DEFAULT 'N' NOT NULL CHECK (Fizetve IN ('N', 'R', 'F')),
    KifizetettOsszeg {{MONEY}},
    Kozlemeny1 VARCHAR(70),
    Kozlemeny2 VARCHAR(70),
    Kozlemeny3 VARCHAR(70),
    CONSTRAINT PugyPenzugyBontas_Utalas CHECK ((TranzakcioID IS NULL) = (UtalasDatum IS NULL)),
    CONSTRAINT PugyPenzugyBontas_Fizetve CHECK (Fizetve <> 'F' OR TranzakcioID IS NOT NULL)
);
INSERT INTO PugyPenzugyBontas (PugyBontasID, PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID,
    CimzettJogiSzemelyID, UserID, ProcessID, UtalasDatum, TranzakcioID, Fizetve, KifizetettOsszeg, Kozlemeny1,
    Kozlemeny2, Kozlemeny3)
    SELECT PugyBontasID, PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID, CimzettJogiSzemelyID, UserID,
        ProcessID, UtalasDatum, TranzakcioID, Fizetve, KifizetettOsszeg, Kozlemeny1, Kozlemeny2, Kozlemeny3
    FROM PugyPenzugyBontas_regi;
DROP TABLE PugyPenzugyBontas_regi;
CREATE INDEX PugyPenzugyBontas_Pugy ON PugyPenzugyBontas (PugyID);
CREATE INDEX PugyPenzugyBontas_Tranzakcio ON PugyPenzugyBontas (TranzakcioID);
CREATE INDEX PugyPenzugyBontas_Esedekes ON PugyPenzugyBontas (EsedekesDatum);
CREATE TRIGGER fk_PugyPenzugyBontas_CimzettUgyfelID_ins BEFORE INSERT ON PugyPenzugyBontas FOR EACH ROW
    WHEN NEW.CimzettUgyfelID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SzeUgyfel WHERE UgyfelID = NEW.CimzettUgyfelID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: PugyPenzugyBontas.CimzettUgyfelID -> SzeUgyfel'); END;
CREATE TRIGGER fk_PugyPenzugyBontas_CimzettUgyfelID_upd BEFORE UPDATE OF CimzettUgyfelID ON PugyPenzugyBontas
    FOR EACH ROW
    WHEN NEW.CimzettUgyfelID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SzeUgyfel WHERE UgyfelID = NEW.CimzettUgyfelID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: PugyPenzugyBontas.CimzettUgyfelID -> SzeUgyfel'); END;
CREATE TRIGGER fk_PugyPenzugyBontas_CimzettJogiSzemelyID_ins BEFORE INSERT ON PugyPenzugyBontas FOR EACH ROW
    WHEN NEW.CimzettJogiSzemelyID IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM JogiSzemely WHERE JogiSzemelyID = NEW.CimzettJogiSzemelyID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: PugyPenzugyBontas.CimzettJogiSzemelyID -> JogiSzemely');
    END;
CREATE TRIGGER fk_PugyPenzugyBontas_CimzettJogiSzemelyID_upd BEFORE UPDATE OF CimzettJogiSzemelyID
    ON PugyPenzugyBontas FOR EACH ROW
    WHEN NEW.CimzettJogiSzemelyID IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM JogiSzemely WHERE JogiSzemelyID = NEW.CimzettJogiSzemelyID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: PugyPenzugyBontas.CimzettJogiSzemelyID -> JogiSzemely');
    END;
-- @end

-- @postgres
ALTER TABLE PugyPenzugyBontas ADD LevonasID INTEGER REFERENCES PugyLevonas (LevonasID) ON DELETE SET NULL;
ALTER TABLE PugyPenzugyBontas ADD UtalasTipusID INTEGER REFERENCES PugyUtalasTipus (PugyUtalasTipusID);
ALTER TABLE PugyPenzugyBontas ADD CimzettTelepulesID INTEGER REFERENCES CimTelepules (TelepulesID);
ALTER TABLE PugyPenzugyBontas ADD CimzettUtcaID INTEGER REFERENCES CimUtca (UtcaID);
ALTER TABLE PugyPenzugyBontas ADD CimzettHazszam VARCHAR(40);
ALTER TABLE PugyPenzugyBontas ADD CimzettSzamlaSzam VARCHAR(40);
ALTER TABLE PugyPenzugyBontas ALTER COLUMN ProcessID TYPE BIGINT;
ALTER TABLE PugyPenzugyBontas DROP CONSTRAINT pugypenzugybontas_pugyid_fkey;
ALTER TABLE PugyPenzugyBontas ADD CONSTRAINT pugypenzugybontas_pugyid_fkey
    FOREIGN KEY (PugyID) REFERENCES PugyPenzugy (PugyID);
ALTER TABLE PugyPenzugyBontas ADD CONSTRAINT PugyPenzugyBontas_Osszeg CHECK (Osszeg >= 0);
ALTER TABLE PugyPenzugyBontas ADD CONSTRAINT PugyPenzugyBontas_Utalas
    CHECK ((TranzakcioID IS NULL) = (UtalasDatum IS NULL));
ALTER TABLE PugyPenzugyBontas ADD CONSTRAINT PugyPenzugyBontas_Fizetve CHECK (Fizetve <> 'F' OR TranzakcioID IS NOT NULL);
-- @end

-- One payee row (title 12) per item; one row per item and deduction.
CREATE UNIQUE INDEX PugyPenzugyBontas_Ugyfelnek ON PugyPenzugyBontas (PugyID) WHERE BontasJogcimID = 12;
CREATE UNIQUE INDEX PugyPenzugyBontas_Levonas ON PugyPenzugyBontas (PugyID, LevonasID);
CREATE INDEX PugyPenzugyBontas_Process ON PugyPenzugyBontas (ProcessID);
CREATE INDEX PugyPenzugyBontas_Utalas ON PugyPenzugyBontas (UtalasDatum, EsedekesDatum);
CREATE INDEX PugyPenzugyBontas_JogiSzemely ON PugyPenzugyBontas (CimzettJogiSzemelyID, UtalasDatum);
CREATE INDEX PugyPenzugyBontas_LevonasID ON PugyPenzugyBontas (LevonasID);

-- A transaction records the run token, the number of rows and the sum it paid.
ALTER TABLE PugyTranzakcio ADD RunID {{BIGINT}};
ALTER TABLE PugyTranzakcio ADD Tetelszam INTEGER;
ALTER TABLE PugyTranzakcio ADD Osszeg {{MONEY}};
CREATE INDEX PugyTranzakcio_Rogzites ON PugyTranzakcio (RogzitesDatuma);

-- Advances paid on a split row before its run; their sum never exceeds the row's amount.
CREATE TABLE PugyPenzugyEloleg (
    PugyElolegID {{AUTOINC}},
    PugyBontasID INTEGER NOT NULL REFERENCES PugyPenzugyBontas (PugyBontasID),
    Eloleg {{MONEY}} NOT NULL CHECK (Eloleg >= 0),
    PenznemID INTEGER NOT NULL REFERENCES Penznem (PenzNemID),
    KifizetesDatum {{DATETIME}} NOT NULL,
    Megjegyzes VARCHAR(255),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);
CREATE INDEX PugyPenzugyEloleg_Bontas ON PugyPenzugyEloleg (PugyBontasID);

-- Money-order fee bands: the fee of a payout by the amount paid.
CREATE TABLE PugyUtalvanyDij (
    UtalvanyDijID {{AUTOINC}},
    AlsoHatar {{MONEY}} NOT NULL CHECK (AlsoHatar >= 0),
    FelsoHatar {{MONEY}} NOT NULL,
    UtalvanyDij {{MONEY}},
    CHECK (FelsoHatar >= AlsoHatar)
);

-- @sqlite
-- The two rules as views that run on insert. A percentage is of the item's amount, rounded to
-- the whole forint half to even (money is stored in ten-thousandths: 10^10 is one forint times
-- one percent in the stored units); each deduction is cut to what the earlier ones left.
CREATE VIEW PugyAllapotFrissit AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE 0;
CREATE TRIGGER PugyAllapotFrissit_run INSTEAD OF INSERT ON PugyAllapotFrissit FOR EACH ROW
BEGIN
    UPDATE PugyPenzugyBontas
    SET Fizetve = CASE WHEN TranzakcioID IS NOT NULL THEN 'F'
                       WHEN EXISTS (SELECT 1 FROM PugyPenzugyEloleg E
                                    WHERE E.PugyBontasID = PugyPenzugyBontas.PugyBontasID AND E.Eloleg > 0) THEN 'R'
                       ELSE 'N' END
    WHERE PugyID = NEW.PugyID;
    UPDATE PugyPenzugy
    SET Fizetve = CASE WHEN NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = NEW.PugyID AND B.Fizetve <> 'F')
                       THEN 'F'
                       WHEN EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = NEW.PugyID AND B.Fizetve <> 'N')
                       THEN 'R'
                       ELSE 'N' END,
        UtalasDatum = (SELECT MAX(B.UtalasDatum) FROM PugyPenzugyBontas B WHERE B.PugyID = NEW.PugyID)
    WHERE PugyID = NEW.PugyID AND EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = NEW.PugyID);
END;

CREATE VIEW PugyBontasKeszit AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE 0;
CREATE TRIGGER PugyBontasKeszit_run INSTEAD OF INSERT ON PugyBontasKeszit FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM PugyPenzugy P WHERE P.PugyID = NEW.PugyID AND P.Fizetve = 'N' AND P.UtalasDatum IS NULL)
    AND NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B
                    WHERE B.PugyID = NEW.PugyID
                      AND (B.ProcessID IS NOT NULL OR B.TranzakcioID IS NOT NULL OR B.UtalasDatum IS NOT NULL
                           OR B.Fizetve <> 'N'
                           OR EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = B.PugyBontasID)))
BEGIN
    DELETE FROM PugyPenzugyBontas WHERE PugyID = NEW.PugyID;
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, LevonasID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT K.PugyID, K.LevonasJogcimID, K.LevonasID, K.EsedekesDatum, MAX(0, MIN(K.Kert, K.Teljes - K.Elotte)),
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
    FROM (SELECT S.*, COALESCE(SUM(S.Kert) OVER (ORDER BY S.LevonasID ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING),
                               0) AS Elotte
          FROM (SELECT R.*,
                       CASE WHEN R.Fix IS NOT NULL THEN R.Fix
                            ELSE (R.Szorzat / 10000000000
                                  + CASE WHEN 2 * (R.Szorzat % 10000000000) > 10000000000 THEN 1
                                         WHEN 2 * (R.Szorzat % 10000000000) = 10000000000
                                         THEN (R.Szorzat / 10000000000) % 2
                                         ELSE 0 END) * 10000 END AS Kert
                FROM (SELECT P.PugyID, P.EsedekesDatum, P.UtalasOsszeg AS Teljes, L.LevonasID, L.LevonasJogcimID,
                             L.CelUgyfelID, L.CelJogiSzemelyID, L.Osszeg AS Fix,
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
                     AS R) AS S) AS K
    ORDER BY K.LevonasID;
    INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, CimzettUgyfelID,
        CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam)
    SELECT T.PugyID, 12, T.EsedekesDatum,
        MAX(0, T.UtalasOsszeg - COALESCE((SELECT SUM(B.Osszeg) FROM PugyPenzugyBontas B WHERE B.PugyID = T.PugyID), 0)),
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
          WHERE P.PugyID = NEW.PugyID) AS T;
END;

CREATE TRIGGER PugyPenzugy_Bontas_ins AFTER INSERT ON PugyPenzugy FOR EACH ROW
BEGIN
    INSERT INTO PugyBontasKeszit (PugyID) VALUES (NEW.PugyID);
END;
CREATE TRIGGER PugyPenzugy_Bontas_upd AFTER UPDATE OF UtalasOsszeg, EsedekesDatum, CimzettUgyfelID,
    CimzettJogiSzemelyID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam, UtalasPenznemID,
    PugyUtalasTipusID ON PugyPenzugy FOR EACH ROW
WHEN NEW.UtalasOsszeg IS NOT OLD.UtalasOsszeg OR NEW.EsedekesDatum IS NOT OLD.EsedekesDatum
    OR NEW.CimzettUgyfelID IS NOT OLD.CimzettUgyfelID OR NEW.CimzettJogiSzemelyID IS NOT OLD.CimzettJogiSzemelyID
    OR NEW.CimzettTelepulesID IS NOT OLD.CimzettTelepulesID OR NEW.CimzettUtcaID IS NOT OLD.CimzettUtcaID
    OR NEW.CimzettHazszam IS NOT OLD.CimzettHazszam OR NEW.CimzettSzamlaSzam IS NOT OLD.CimzettSzamlaSzam
    OR NEW.UtalasPenznemID IS NOT OLD.UtalasPenznemID OR NEW.PugyUtalasTipusID IS NOT OLD.PugyUtalasTipusID
BEGIN
    INSERT INTO PugyBontasKeszit (PugyID) VALUES (NEW.PugyID);
END;
-- An item goes with its unclaimed rows; a claimed, paid or advanced row keeps it (the reference).
CREATE TRIGGER PugyPenzugy_Bontas_del BEFORE DELETE ON PugyPenzugy FOR EACH ROW
BEGIN
    DELETE FROM PugyPenzugyBontas
    WHERE PugyID = OLD.PugyID AND ProcessID IS NULL AND TranzakcioID IS NULL AND UtalasDatum IS NULL
      AND NOT EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = PugyPenzugyBontas.PugyBontasID);
END;

CREATE TRIGGER PugyLevonas_Bontas_ins AFTER INSERT ON PugyLevonas FOR EACH ROW
BEGIN
    INSERT INTO PugyBontasKeszit (PugyID) SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = NEW.FelvetelID;
END;
CREATE TRIGGER PugyLevonas_Bontas_upd AFTER UPDATE ON PugyLevonas FOR EACH ROW
BEGIN
    INSERT INTO PugyBontasKeszit (PugyID)
    SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = NEW.FelvetelID OR FelvetelID = OLD.FelvetelID;
END;
CREATE TRIGGER PugyLevonas_Bontas_del AFTER DELETE ON PugyLevonas FOR EACH ROW
BEGIN
    INSERT INTO PugyBontasKeszit (PugyID) SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = OLD.FelvetelID;
END;

-- The advances of a row stay within its amount; the message names the largest advance allowed.
CREATE TRIGGER PugyPenzugyEloleg_Max_ins BEFORE INSERT ON PugyPenzugyEloleg FOR EACH ROW
WHEN NEW.Eloleg > (SELECT COALESCE(B.Osszeg, 0) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID)
    - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = NEW.PugyBontasID), 0)
BEGIN
    SELECT PugyElolegHiba((SELECT COALESCE(B.Osszeg, 0) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID)
        - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = NEW.PugyBontasID), 0));
END;
CREATE TRIGGER PugyPenzugyEloleg_Max_upd BEFORE UPDATE OF Eloleg, PugyBontasID ON PugyPenzugyEloleg FOR EACH ROW
WHEN NEW.Eloleg > (SELECT COALESCE(B.Osszeg, 0) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID)
    - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E
                WHERE E.PugyBontasID = NEW.PugyBontasID AND E.PugyElolegID <> OLD.PugyElolegID), 0)
BEGIN
    SELECT PugyElolegHiba((SELECT COALESCE(B.Osszeg, 0) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID)
        - COALESCE((SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E
                    WHERE E.PugyBontasID = NEW.PugyBontasID AND E.PugyElolegID <> OLD.PugyElolegID), 0));
END;
CREATE TRIGGER PugyPenzugyBontas_Eloleg_upd BEFORE UPDATE OF Osszeg ON PugyPenzugyBontas FOR EACH ROW
WHEN COALESCE(NEW.Osszeg, 0)
    < (SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = NEW.PugyBontasID)
BEGIN
    SELECT PugyElolegHiba(NEW.Osszeg);
END;
CREATE TRIGGER PugyPenzugyEloleg_Allapot_ins AFTER INSERT ON PugyPenzugyEloleg FOR EACH ROW
BEGIN
    INSERT INTO PugyAllapotFrissit (PugyID)
    SELECT PugyID FROM PugyPenzugyBontas WHERE PugyBontasID = NEW.PugyBontasID;
END;
CREATE TRIGGER PugyPenzugyEloleg_Allapot_upd AFTER UPDATE ON PugyPenzugyEloleg FOR EACH ROW
BEGIN
    INSERT INTO PugyAllapotFrissit (PugyID)
    SELECT DISTINCT PugyID FROM PugyPenzugyBontas WHERE PugyBontasID IN (NEW.PugyBontasID, OLD.PugyBontasID);
END;
CREATE TRIGGER PugyPenzugyEloleg_Allapot_del AFTER DELETE ON PugyPenzugyEloleg FOR EACH ROW
BEGIN
    INSERT INTO PugyAllapotFrissit (PugyID)
    SELECT PugyID FROM PugyPenzugyBontas WHERE PugyBontasID = OLD.PugyBontasID;
END;
-- @end

-- @postgres
-- Half to even to the whole forint.
CREATE FUNCTION PugyKerekitParos(p_value numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN abs(p_value - trunc(p_value)) = 0.5 THEN 2 * round(p_value / 2) ELSE round(p_value) END $$;

CREATE FUNCTION PugyAllapotFrissit(p_pugy integer) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE PugyPenzugyBontas
    SET Fizetve = CASE WHEN TranzakcioID IS NOT NULL THEN 'F'
                       WHEN EXISTS (SELECT 1 FROM PugyPenzugyEloleg E
                                    WHERE E.PugyBontasID = PugyPenzugyBontas.PugyBontasID AND E.Eloleg > 0) THEN 'R'
                       ELSE 'N' END
    WHERE PugyID = p_pugy;
    UPDATE PugyPenzugy
    SET Fizetve = CASE WHEN NOT EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = p_pugy AND B.Fizetve <> 'F')
                       THEN 'F'
                       WHEN EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = p_pugy AND B.Fizetve <> 'N')
                       THEN 'R'
                       ELSE 'N' END,
        UtalasDatum = (SELECT MAX(B.UtalasDatum) FROM PugyPenzugyBontas B WHERE B.PugyID = p_pugy)
    WHERE PugyID = p_pugy AND EXISTS (SELECT 1 FROM PugyPenzugyBontas B WHERE B.PugyID = p_pugy);
END;
$$;

-- The rule for many items at once (an insert of a month's items runs it once).
CREATE FUNCTION PugyBontasKeszitTobb(p_pugyok integer[]) RETURNS void LANGUAGE plpgsql AS $$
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
                WHERE P.PugyID = ANY (v_pugyok)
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
          WHERE P.PugyID = ANY (v_pugyok)) AS T;
END;
$$;

CREATE FUNCTION PugyBontasKeszit(p_pugy integer) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM PugyBontasKeszitTobb(ARRAY[p_pugy]);
END;
$$;

-- The views that run the rules on insert, as on SQLite.
CREATE VIEW PugyBontasKeszit AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE false;
CREATE VIEW PugyAllapotFrissit AS SELECT CAST(NULL AS INTEGER) AS PugyID WHERE false;
CREATE FUNCTION pugy_szabaly_futtat() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'pugybontaskeszit' THEN
        PERFORM PugyBontasKeszit(NEW.PugyID);
    ELSE
        PERFORM PugyAllapotFrissit(NEW.PugyID);
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyBontasKeszit_run INSTEAD OF INSERT ON PugyBontasKeszit
    FOR EACH ROW EXECUTE FUNCTION pugy_szabaly_futtat();
CREATE TRIGGER PugyAllapotFrissit_run INSTEAD OF INSERT ON PugyAllapotFrissit
    FOR EACH ROW EXECUTE FUNCTION pugy_szabaly_futtat();

CREATE FUNCTION pugypenzugy_bontas() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM PugyPenzugyBontas B
        WHERE B.PugyID = OLD.PugyID AND B.ProcessID IS NULL AND B.TranzakcioID IS NULL AND B.UtalasDatum IS NULL
          AND NOT EXISTS (SELECT 1 FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = B.PugyBontasID);
        RETURN OLD;
    END IF;
    IF NEW.UtalasOsszeg IS DISTINCT FROM OLD.UtalasOsszeg OR NEW.EsedekesDatum IS DISTINCT FROM OLD.EsedekesDatum
       OR NEW.CimzettUgyfelID IS DISTINCT FROM OLD.CimzettUgyfelID
       OR NEW.CimzettJogiSzemelyID IS DISTINCT FROM OLD.CimzettJogiSzemelyID
       OR NEW.CimzettTelepulesID IS DISTINCT FROM OLD.CimzettTelepulesID
       OR NEW.CimzettUtcaID IS DISTINCT FROM OLD.CimzettUtcaID
       OR NEW.CimzettHazszam IS DISTINCT FROM OLD.CimzettHazszam
       OR NEW.CimzettSzamlaSzam IS DISTINCT FROM OLD.CimzettSzamlaSzam
       OR NEW.UtalasPenznemID IS DISTINCT FROM OLD.UtalasPenznemID
       OR NEW.PugyUtalasTipusID IS DISTINCT FROM OLD.PugyUtalasTipusID THEN
        PERFORM PugyBontasKeszit(NEW.PugyID);
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyPenzugy_Bontas AFTER UPDATE OF UtalasOsszeg, EsedekesDatum, CimzettUgyfelID,
    CimzettJogiSzemelyID, CimzettTelepulesID, CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam, UtalasPenznemID,
    PugyUtalasTipusID ON PugyPenzugy FOR EACH ROW EXECUTE FUNCTION pugypenzugy_bontas();
CREATE TRIGGER PugyPenzugy_Bontas_del BEFORE DELETE ON PugyPenzugy FOR EACH ROW EXECUTE FUNCTION pugypenzugy_bontas();
CREATE FUNCTION pugypenzugy_bontas_uj() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM PugyBontasKeszitTobb(ARRAY(SELECT U.PugyID FROM uj U));
    RETURN NULL;
END;
$$;
CREATE TRIGGER PugyPenzugy_Bontas_ins AFTER INSERT ON PugyPenzugy REFERENCING NEW TABLE AS uj
    FOR EACH STATEMENT EXECUTE FUNCTION pugypenzugy_bontas_uj();

CREATE FUNCTION pugylevonas_bontas() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM PugyBontasKeszitTobb(ARRAY(SELECT P.PugyID FROM PugyPenzugy P WHERE P.FelvetelID = OLD.FelvetelID));
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.FelvetelID <> NEW.FelvetelID THEN
        PERFORM PugyBontasKeszitTobb(ARRAY(SELECT P.PugyID FROM PugyPenzugy P WHERE P.FelvetelID = OLD.FelvetelID));
    END IF;
    PERFORM PugyBontasKeszitTobb(ARRAY(SELECT P.PugyID FROM PugyPenzugy P WHERE P.FelvetelID = NEW.FelvetelID));
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyLevonas_Bontas AFTER INSERT OR UPDATE OR DELETE ON PugyLevonas
    FOR EACH ROW EXECUTE FUNCTION pugylevonas_bontas();

-- The message of an advance above what its row allows (also an amount cut below its advances).
CREATE FUNCTION PugyElolegHiba(p_max numeric) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'check_violation',
        MESSAGE = E'A(z) "Előleg" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint '
                  || CASE WHEN p_max = trunc(p_max) THEN trunc(p_max)::text
                          ELSE replace(to_char(round(p_max, 2), 'FM999999999999990.00'), '.', ',') END
                  || '.';
END;
$$;

CREATE FUNCTION pugypenzugyeloleg_max() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_osszeg numeric;
    v_tobbi numeric;
BEGIN
    -- one advance of a row at a time
    SELECT COALESCE(B.Osszeg, 0) INTO v_osszeg FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID
    FOR UPDATE;
    SELECT COALESCE(SUM(E.Eloleg), 0) INTO v_tobbi FROM PugyPenzugyEloleg E
    WHERE E.PugyBontasID = NEW.PugyBontasID AND (TG_OP = 'INSERT' OR E.PugyElolegID <> OLD.PugyElolegID);
    IF NEW.Eloleg > v_osszeg - v_tobbi THEN
        PERFORM PugyElolegHiba(v_osszeg - v_tobbi);
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyPenzugyEloleg_Max BEFORE INSERT OR UPDATE OF Eloleg, PugyBontasID ON PugyPenzugyEloleg
    FOR EACH ROW EXECUTE FUNCTION pugypenzugyeloleg_max();

CREATE FUNCTION pugypenzugybontas_eloleg() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF COALESCE(NEW.Osszeg, 0)
       < (SELECT SUM(E.Eloleg) FROM PugyPenzugyEloleg E WHERE E.PugyBontasID = NEW.PugyBontasID) THEN
        PERFORM PugyElolegHiba(NEW.Osszeg);
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER PugyPenzugyBontas_Eloleg_upd BEFORE UPDATE OF Osszeg ON PugyPenzugyBontas
    FOR EACH ROW EXECUTE FUNCTION pugypenzugybontas_eloleg();

CREATE FUNCTION pugypenzugyeloleg_allapot() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        PERFORM PugyAllapotFrissit(B.PugyID) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = OLD.PugyBontasID;
    END IF;
    IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.PugyBontasID <> OLD.PugyBontasID) THEN
        PERFORM PugyAllapotFrissit(B.PugyID) FROM PugyPenzugyBontas B WHERE B.PugyBontasID = NEW.PugyBontasID;
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER PugyPenzugyEloleg_Allapot AFTER INSERT OR UPDATE OR DELETE ON PugyPenzugyEloleg
    FOR EACH ROW EXECUTE FUNCTION pugypenzugyeloleg_allapot();
-- @end
