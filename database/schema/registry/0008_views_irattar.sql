-- The archive items' change log (updates with IFLogolas 1, deletes, as the other logs), the
-- archive items' log view, the exact places of case-file locations, the cases linked to welfare
-- grants, and the case log view with the names of its codes.

-- @sqlite
CREATE TRIGGER IktIrattariJel_naplo_upd AFTER UPDATE ON IktIrattariJel FOR EACH ROW WHEN NEW.IFLogolas = 1 AND kv_logging() = 1
BEGIN
    INSERT INTO IktIrattariJelNaplo (JelID, Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID,
        ugytipusid, selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, IFLogolas, selejtezesev, Ltev, RogzitoID,
        RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (NEW.ID, NEW.Kod, NEW.Ugykorszam, NEW.Megnevezes, NEW.Aktiv, NEW.ev, NEW.Bmjel, NEW.IktAgazatID,
        NEW.ugytipusid, NEW.selejtid, NEW.LtID, NEW.KozpontiAgazatID, NEW.IKtkozpontiID, NEW.IFLogolas,
        NEW.selejtezesev, NEW.Ltev, NEW.RogzitoID, NEW.RogzitesDatuma, 2, GetCurrentUserID());
END;
CREATE TRIGGER IktIrattariJel_naplo_del AFTER DELETE ON IktIrattariJel FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktIrattariJelNaplo (JelID, Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID,
        ugytipusid, selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, IFLogolas, selejtezesev, Ltev, RogzitoID,
        RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (OLD.ID, OLD.Kod, OLD.Ugykorszam, OLD.Megnevezes, OLD.Aktiv, OLD.ev, OLD.Bmjel, OLD.IktAgazatID,
        OLD.ugytipusid, OLD.selejtid, OLD.LtID, OLD.KozpontiAgazatID, OLD.IKtkozpontiID, OLD.IFLogolas,
        OLD.selejtezesev, OLD.Ltev, OLD.RogzitoID, OLD.RogzitesDatuma, 3, GetCurrentUserID());
END;
-- @end
-- @postgres
CREATE FUNCTION iktirattarijel_naplo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF kv_logging() = 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        INSERT INTO IktIrattariJelNaplo (JelID, Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID,
            ugytipusid, selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, IFLogolas, selejtezesev, Ltev, RogzitoID,
            RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (OLD.ID, OLD.Kod, OLD.Ugykorszam, OLD.Megnevezes, OLD.Aktiv, OLD.ev, OLD.Bmjel, OLD.IktAgazatID,
            OLD.ugytipusid, OLD.selejtid, OLD.LtID, OLD.KozpontiAgazatID, OLD.IKtkozpontiID, OLD.IFLogolas,
            OLD.selejtezesev, OLD.Ltev, OLD.RogzitoID, OLD.RogzitesDatuma, 3, GetCurrentUserID());
    ELSE
        INSERT INTO IktIrattariJelNaplo (JelID, Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID,
            ugytipusid, selejtid, LtID, KozpontiAgazatID, IKtkozpontiID, IFLogolas, selejtezesev, Ltev, RogzitoID,
            RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (NEW.ID, NEW.Kod, NEW.Ugykorszam, NEW.Megnevezes, NEW.Aktiv, NEW.ev, NEW.Bmjel, NEW.IktAgazatID,
            NEW.ugytipusid, NEW.selejtid, NEW.LtID, NEW.KozpontiAgazatID, NEW.IKtkozpontiID, NEW.IFLogolas,
            NEW.selejtezesev, NEW.Ltev, NEW.RogzitoID, NEW.RogzitesDatuma, 2, GetCurrentUserID());
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER IktIrattariJel_naplo_upd AFTER UPDATE ON IktIrattariJel FOR EACH ROW WHEN (NEW.IFLogolas = 1)
    EXECUTE FUNCTION iktirattarijel_naplo();
CREATE TRIGGER IktIrattariJel_naplo_del AFTER DELETE ON IktIrattariJel FOR EACH ROW
    EXECUTE FUNCTION iktirattarijel_naplo();
-- @end

CREATE VIEW IktIrattariJelNaploview AS
SELECT N.*, M.Megnevezes AS muvelet, U.TeljesNev AS Felhasznalo, T.Megnevezes AS ugytipusnev, A.AGNev AS agazatnev
FROM IktIrattariJelNaplo N
JOIN IktLogmuvelet M ON M.ID = N.MuveletID
LEFT JOIN AdmUser U ON U.UserID = N.MuveletvegzoID
LEFT JOIN IktUgyTipus T ON T.ID = N.ugytipusid
LEFT JOIN IktAgazatok A ON A.IktAgazatID = N.IktAgazatID;

-- The exact places a case-file location names (OwnerID): the temporary archives, with their unit.
CREATE VIEW IKTIrathelyeView AS
SELECT I.IktAtmenetiIrattarID AS ID,
       CAST(CASE WHEN E.SzervNev IS NULL THEN I.Megnevezes ELSE I.Megnevezes || ' (' || E.SzervNev || ')' END
            AS VARCHAR(74)) AS hely,
       '1' AS sorrend
FROM IktAtmenetiIrattar I
LEFT JOIN IktSzervEgyseg E ON E.SzervID = I.SzervID;

-- Cases of clients who have a welfare grant, with the client's latest grant (its benefit form and
-- legal title), and their documents. PostazoID comes with the postal schema.
CREATE VIEW iktFoszamkapcsolat AS
SELECT F.IktFoszamID AS Iktfoszamid, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, C.NevTeljesCim AS ugyfelneve,
       F.IFTargy AS IfTargy, D.DolgozoNev AS Eloadoneve, F.IFUgyfelID AS UgyfelID, F.IFJogiSzemelyID AS JogiszemelyID,
       F.kozosID AS KozosID, G.EllFormaID, G.JogcimID, T.Megnevezes AS Ugytipusmegnevezese,
       CAST(NULL AS INTEGER) AS PostazoID, F.IFEv
FROM IktFoszam F
JOIN EllFelvetel G ON G.UgyfelID = F.IFUgyfelID
    AND G.FelvetelID = (SELECT max(G2.FelvetelID) FROM EllFelvetel G2 WHERE G2.UgyfelID = F.IFUgyfelID)
LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado
LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1;

CREATE VIEW iktalszamkapcsolat AS
SELECT K.Iktfoszamid, A.IktAlszamID, K.PostazoID, A.IABeerkezesideje, K.UgyfelID, K.JogiszemelyID AS JogiSzemelyID,
       K.KozosID AS Kozosid, IKTiktatoszam_osszerak(A.IktAlszamID) AS Iktatoszam, A.IATargy, K.ugyfelneve, K.EllFormaID,
       K.JogcimID, A.RogzitesDatuma AS IktatasIdopontja, K.IFEv AS ev
FROM iktFoszamkapcsolat K
JOIN IktAlszam A ON A.IktFoszamID = K.Iktfoszamid
WHERE A.Aktiv = 1;

-- The case log with the names of its archive item, case type, procedure nature, location and
-- branch.
DROP VIEW IKTFoszamlogView;
CREATE VIEW IKTFoszamlogView AS
SELECT N.*, CASE WHEN N.IFFoGyujto IS NOT NULL THEN 'G' ELSE 'F' END AS Tipe, M.Megnevezes AS muvelet,
       U.TeljesNev AS Felhasznalo, D.DolgozoNev AS Dolgozoneve, E.SzervNev AS Szervezet, B.SavMegnev AS Savmegnevezes,
       C.Nev, J.Kod AS Irattarijel, T.Megnevezes AS Ugytipusa, L.MEGNEVEZES AS Eljarasjellege,
       H.Megnevezes AS Ugyirathelye, A.AGNev AS Agazat
FROM IktFoszamNaplo N
JOIN IktLogmuvelet M ON M.ID = N.MuveletID
LEFT JOIN AdmUser U ON U.UserID = N.MuveletvegzoID
LEFT JOIN Dolgozo D ON D.DolgozoID = N.IFEloado
LEFT JOIN IktSzervEgyseg E ON E.SzervID = N.IFSzervEgysegID
LEFT JOIN IktSavok B ON B.SavID = N.IFSavID
LEFT JOIN IktCimView C ON C.KozosID = N.kozosID
LEFT JOIN IktIrattariJel J ON J.ID = N.IFIrattariJel
LEFT JOIN IktUgyTipus T ON T.ID = N.IFUgyTipus
LEFT JOIN IktEljarasJellege L ON L.ID = N.IFEljarasJellege
LEFT JOIN IktUgyiratHelye H ON H.ID = N.IFUgyiratHelye
LEFT JOIN IktAgazatok A ON A.IktAgazatID = N.IFAgazatID;
