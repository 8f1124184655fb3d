-- The registry's post: dispatch books and their entries with the entries' kind and service rows,
-- arrival books and incoming consignments, the postal fee tables and their register, country
-- relations, the office's postal data and the code tables of the consignment window. Rows of
-- these tables are marked deleted (Aktiv = 0), never removed.
--
-- Serials: an entry takes its dispatch book's Sorszam and moves it on inside the insert (a
-- failed insert gives nothing away); a consignment's arrival serial is taken by the save's
-- routine the same way. A book's Sorszam never goes back to or below a serial it gave (547).

CREATE TABLE Iktfeladokonyvek (
    FeladokonyvID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    Megnyitasdatuma {{DATE}} NOT NULL,
    Zarasdatuma {{DATE}},
    Sorszam INTEGER NOT NULL DEFAULT 1,
    FLEv INTEGER NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    CHECK (Sorszam >= 1)
);

CREATE TABLE IktErkeztetokonyvek (
    ErkeztetokonyvID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    Azonosito VARCHAR(20),
    kincstarazonosito VARCHAR(9),
    Megnyitasdatuma {{DATE}} NOT NULL,
    Zarasdatuma {{DATE}},
    Sorszam INTEGER NOT NULL DEFAULT 1,
    FLEv INTEGER NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    CHECK (Sorszam >= 1)
);

-- Postal fee tables: one layout, one table per kind; IKTSzolgKodTabla registers them.
CREATE TABLE IKTFajok (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IktKuldesmodja (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTLevelmeret (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTPostautalvany (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTGyorsutalvany (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTCsomagdij (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTEgyebdij (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTErtektartdij (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Dij {{MONEY}},
    PostaKod VARCHAR(9),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE IKTSzolgKodTabla (
    TablaNev VARCHAR(30) NOT NULL PRIMARY KEY,
    TablaLeiras VARCHAR(50),
    Modosithato INTEGER NOT NULL DEFAULT 1
);

-- Services a mail kind allows, and services that may go with a service.
CREATE TABLE IktFajtaszolgaltatas (
    ID {{AUTOINC}},
    FajtakodID INTEGER NOT NULL REFERENCES IKTFajok (ID),
    kulonszolgaltatID INTEGER NOT NULL REFERENCES IktKuldesmodja (ID),
    UNIQUE (FajtakodID, kulonszolgaltatID)
);
CREATE TABLE Iktegyuteshasznalat (
    ID {{AUTOINC}},
    FokulonszolgaltatID INTEGER NOT NULL REFERENCES IktKuldesmodja (ID),
    kulonszolgaltatID INTEGER NOT NULL REFERENCES IktKuldesmodja (ID),
    UNIQUE (FokulonszolgaltatID, kulonszolgaltatID),
    CHECK (FokulonszolgaltatID <> kulonszolgaltatID)
);

-- Postal relations of countries; 'BE' marks the domestic row.
CREATE TABLE IktViszonylatKod (
    KOD VARCHAR(2) NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(100) NOT NULL
);
CREATE TABLE IktOrszag (
    IKtOrszagID {{AUTOINC}},
    OrszagID INTEGER NOT NULL REFERENCES CimOrszag (OrszagID),
    Viszonylatkod VARCHAR(2) REFERENCES IktViszonylatKod (KOD),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IKTKezbesitve (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

-- IktKapjaID and IktAlszamID are 0 for an entry typed by hand: no reference on them.
CREATE TABLE IktFeladokonyvtetelek (
    IktfeladotetelID {{AUTOINC}},
    FeladokonyvID INTEGER NOT NULL REFERENCES Iktfeladokonyvek (FeladokonyvID),
    FLTetelsorszam INTEGER,
    FLfaja VARCHAR(30),
    FLKuldemenyazonosito VARCHAR(30),
    FLCimzettNev VARCHAR(50) NOT NULL,
    FLTelepules VARCHAR(50) NOT NULL,
    FLIranyitoszam VARCHAR(6) NOT NULL,
    FLUtcanev VARCHAR(50) NOT NULL,
    FLUttipus VARCHAR(6),
    FLHazszam VARCHAR(20) NOT NULL,
    FLKuldoneve VARCHAR(50),
    FLUgyiratszama VARCHAR(30),
    IktKapjaID INTEGER NOT NULL DEFAULT 0,
    IktAlszamID INTEGER NOT NULL DEFAULT 0,
    FLSulydij {{MONEY}},
    FLKulonszolgdij {{MONEY}},
    FLUvKuldottdij {{MONEY}},
    FLEgyebdij {{MONEY}},
    FLOsszesen {{MONEY}},
    FLMegjegyzes {{TEXT}},
    FLAtvevo VARCHAR(50),
    FLAtvetelido {{DATETIME}},
    FLElkuldve {{BOOL}} NOT NULL DEFAULT 0,
    FLAtveve {{BOOL}} NOT NULL DEFAULT 0,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    FLKuldesiido {{DATE}},
    FLEv INTEGER,
    FLmegjeloles VARCHAR(30),
    FLKezbesitveID INTEGER REFERENCES IKTKezbesitve (ID),
    Flkijelol {{BOOL}} NOT NULL DEFAULT 0,
    FLKozonsegeslevel {{BOOL}} NOT NULL DEFAULT 0,
    FLSuly INTEGER,
    FLDarab INTEGER,
    FLVakok {{BOOL}} NOT NULL DEFAULT 0,
    FLLevelID INTEGER REFERENCES IKTLevelmeret (ID),
    FLOrszagID INTEGER REFERENCES IktOrszag (IKtOrszagID),
    FLUtanvetelOsszeg {{MONEY}},
    FLUtanvetelBizazon VARCHAR(13),
    FLErtekNyilvantartasosszeg {{MONEY}},
    FLCimzett_ertcsat VARCHAR(1),
    FLFelado_ertcsat VARCHAR(1),
    FLCimzett_ertcim VARCHAR(60),
    FLFelado_ertcim VARCHAR(60),
    FLElektronikusjelzes {{BOOL}} NOT NULL DEFAULT 0,
    FLe_visszajelzes {{BOOL}} NOT NULL DEFAULT 0,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    UNIQUE (FeladokonyvID, FLTetelsorszam)
);
CREATE INDEX IktFeladokonyvtetelek_Konyv ON IktFeladokonyvtetelek (FeladokonyvID, FLElkuldve, FLKuldesiido);
CREATE INDEX IktFeladokonyvtetelek_Kapja ON IktFeladokonyvtetelek (IktKapjaID);

CREATE TABLE Iktfeladotelelfaja (
    ID {{AUTOINC}},
    IktfeladotetelID INTEGER NOT NULL REFERENCES IktFeladokonyvtetelek (IktfeladotetelID),
    IKTfajaID INTEGER NOT NULL REFERENCES IKTFajok (ID),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE INDEX Iktfeladotelelfaja_Tetel ON Iktfeladotelelfaja (IktfeladotetelID);
CREATE TABLE Iktfeladoteleltipus (
    ID {{AUTOINC}},
    IktfeladotetelID INTEGER NOT NULL REFERENCES IktFeladokonyvtetelek (IktfeladotetelID),
    IktkuldesmodID INTEGER NOT NULL REFERENCES IktKuldesmodja (ID),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE INDEX Iktfeladoteleltipus_Tetel ON Iktfeladoteleltipus (IktfeladotetelID);

-- The office's postal data: at most one row (the key is always 1).
CREATE TABLE IkTIntezmeny (
    ID INTEGER NOT NULL PRIMARY KEY DEFAULT 1,
    Azonosito VARCHAR(14),
    Nev VARCHAR(35) NOT NULL,
    Iranyitoszam VARCHAR(4) NOT NULL,
    Helyseg VARCHAR(35) NOT NULL,
    Utca VARCHAR(35) NOT NULL,
    Megallapodas VARCHAR(8),
    Kezdoallas VARCHAR(10),
    Zaroallas VARCHAR(10),
    Telefon VARCHAR(15),
    Fax VARCHAR(15),
    EMail VARCHAR(50),
    Webcim VARCHAR(50),
    Adoszam VARCHAR(20),
    Szamlaszam VARCHAR(30),
    kincstarazonosito VARCHAR(9),
    TelepulesKod VARCHAR(6),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    CHECK (ID = 1)
);

-- Code tables of the consignment window.
CREATE TABLE IktKuldemenytipusa (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    Elektronikus {{BOOL}} NOT NULL DEFAULT 0,
    Kiserolevel {{BOOL}} NOT NULL DEFAULT 0,
    Alapertelmezett {{BOOL}} NOT NULL DEFAULT 0,
    Email {{BOOL}} NOT NULL DEFAULT 0,
    Feltolteni {{BOOL}} NOT NULL DEFAULT 0,
    Kapcsolodik {{BOOL}} NOT NULL DEFAULT 0,
    Webes {{BOOL}} NOT NULL DEFAULT 0,
    Iktatni {{BOOL}} NOT NULL DEFAULT 1,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE iRAdattipus (
    Elektronikus INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(50) NOT NULL
);
CREATE TABLE IKTBekuldesmodja (
    ID {{AUTOINC}},
    Kod VARCHAR(20),
    Megnevezes VARCHAR(100) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
CREATE TABLE Iktprioritas (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL
);

-- Incoming consignments. PUgyfelID -1 is the unknown sender and PFoszamID / PAlszamID are set
-- by the registration: no reference on them.
CREATE TABLE IktPostazo (
    PostazoID {{AUTOINC}},
    PEv INTEGER NOT NULL,
    PSorszam INTEGER,
    ErkeztetokonyvID INTEGER REFERENCES IktErkeztetokonyvek (ErkeztetokonyvID),
    PDatum {{DATETIME}} NOT NULL,
    PLeiras VARCHAR(250) NOT NULL,
    KozosID INTEGER NOT NULL DEFAULT 0,
    PUgyfelID INTEGER,
    PJogiszemelyID INTEGER REFERENCES JogiSzemely (JogiSzemelyID),
    PKuldemenyAzonosito VARCHAR(50),
    PKuldemenytipusaID INTEGER REFERENCES IktKuldemenytipusa (ID),
    PElektronikus INTEGER REFERENCES iRAdattipus (Elektronikus),
    PKuldesmodjaID INTEGER REFERENCES IKTBekuldesmodja (ID),
    PkezbesitesprioritasaID INTEGER REFERENCES Iktprioritas (ID),
    PEloado INTEGER REFERENCES Dolgozo (DolgozoID),
    PErkeztetoID INTEGER REFERENCES Dolgozo (DolgozoID),
    PErkeztetesiazonosito VARCHAR(50),
    PBontasDatuma {{DATETIME}},
    PBonto INTEGER REFERENCES Dolgozo (DolgozoID),
    PBontasmegjegyzes {{TEXT}},
    PIktatva {{BOOL}} NOT NULL DEFAULT 0,
    PFoszamID INTEGER,
    PAlszamID INTEGER,
    Irany INTEGER NOT NULL DEFAULT 0,
    UserID INTEGER,
    Munkapeldany {{BOOL}} NOT NULL DEFAULT 0,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (ErkeztetokonyvID, PEv, Irany, PSorszam),
    CHECK (PUgyfelID IS NULL OR PJogiszemelyID IS NULL)
);
CREATE INDEX IktPostazo_Konyv ON IktPostazo (ErkeztetokonyvID, PDatum);
CREATE INDEX IktPostazo_Iktatva ON IktPostazo (PEv, PIktatva);
CREATE INDEX IktPostazo_Foszam ON IktPostazo (PFoszamID);

-- @sqlite
CREATE TRIGGER IktFeladokonyvtetelek_Sorszam AFTER INSERT ON IktFeladokonyvtetelek FOR EACH ROW
BEGIN
    UPDATE IktFeladokonyvtetelek
    SET FLTetelsorszam = (SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = NEW.FeladokonyvID)
    WHERE IktfeladotetelID = NEW.IktfeladotetelID;
    UPDATE Iktfeladokonyvek SET Sorszam = Sorszam + 1 WHERE FeladokonyvID = NEW.FeladokonyvID;
END;
CREATE TRIGGER IktFeladokonyvtetelek_SorszamVedett BEFORE UPDATE OF FLTetelsorszam, FeladokonyvID
ON IktFeladokonyvtetelek FOR EACH ROW
WHEN OLD.FLTetelsorszam IS NOT NULL
     AND (NEW.FLTetelsorszam IS NOT OLD.FLTetelsorszam OR NEW.FeladokonyvID <> OLD.FeladokonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktFeladokonyvtetelek_Sorszam');
END;
CREATE TRIGGER Iktfeladokonyvek_Sorszam BEFORE UPDATE OF Sorszam ON Iktfeladokonyvek FOR EACH ROW
WHEN NEW.Sorszam <= (SELECT MAX(FLTetelsorszam) FROM IktFeladokonyvtetelek WHERE FeladokonyvID = NEW.FeladokonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: Iktfeladokonyvek_Sorszam');
END;
CREATE TRIGGER IktErkeztetokonyvek_Sorszam BEFORE UPDATE OF Sorszam ON IktErkeztetokonyvek FOR EACH ROW
WHEN NEW.Sorszam <= (SELECT MAX(PSorszam) FROM IktPostazo WHERE ErkeztetokonyvID = NEW.ErkeztetokonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktErkeztetokonyvek_Sorszam');
END;
-- @end
-- @postgres
CREATE FUNCTION iktfeladokonyvtetelek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        -- the book's row lock orders concurrent entries; the serial is the book's, never the caller's
        UPDATE Iktfeladokonyvek SET Sorszam = Sorszam + 1
        WHERE FeladokonyvID = NEW.FeladokonyvID
        RETURNING Sorszam - 1 INTO NEW.FLTetelsorszam;
    ELSIF OLD.FLTetelsorszam IS NOT NULL
          AND (NEW.FLTetelsorszam IS DISTINCT FROM OLD.FLTetelsorszam OR NEW.FeladokonyvID <> OLD.FeladokonyvID) THEN
        RAISE EXCEPTION 'IktFeladokonyvtetelek_Sorszam: %', OLD.IktfeladotetelID USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktFeladokonyvtetelek_Sorszam BEFORE INSERT OR UPDATE OF FLTetelsorszam, FeladokonyvID
    ON IktFeladokonyvtetelek FOR EACH ROW EXECUTE FUNCTION iktfeladokonyvtetelek_sorszam();

CREATE FUNCTION iktfeladokonyvek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.Sorszam <= (SELECT MAX(FLTetelsorszam) FROM IktFeladokonyvtetelek WHERE FeladokonyvID = NEW.FeladokonyvID) THEN
        RAISE EXCEPTION 'Iktfeladokonyvek_Sorszam: %', NEW.Sorszam USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER Iktfeladokonyvek_Sorszam BEFORE UPDATE OF Sorszam ON Iktfeladokonyvek
    FOR EACH ROW EXECUTE FUNCTION iktfeladokonyvek_sorszam();

CREATE FUNCTION iktErkeztetokonyvek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.Sorszam <= (SELECT MAX(PSorszam) FROM IktPostazo WHERE ErkeztetokonyvID = NEW.ErkeztetokonyvID) THEN
        RAISE EXCEPTION 'IktErkeztetokonyvek_Sorszam: %', NEW.Sorszam USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktErkeztetokonyvek_Sorszam BEFORE UPDATE OF Sorszam ON IktErkeztetokonyvek
    FOR EACH ROW EXECUTE FUNCTION iktErkeztetokonyvek_sorszam();
-- @end

-- ErkeztetosorszamGeneralas(year, consignment): the arrival number text, "<serial>/<year>",
-- preceded by the book's Azonosito and "-" when it has one; NULL without a serial. On SQLite a
-- function of the connection.
-- @postgres
CREATE FUNCTION ErkeztetosorszamGeneralas(p_ev integer, p_postazo integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN P.PSorszam IS NULL THEN NULL
                      ELSE coalesce(nullif(trim(K.Azonosito), '') || '-', '') || P.PSorszam::varchar || '/'
                           || coalesce(p_ev, P.PEv)::varchar END
          FROM IktPostazo P LEFT JOIN IktErkeztetokonyvek K ON K.ErkeztetokonyvID = P.ErkeztetokonyvID
          WHERE P.PostazoID = p_postazo $$;
-- @end
