-- The benefit catalogue: statutory amounts, benefit kinds, legal titles with their dated
-- amounts, calculation modes, formulas, school-holiday meal titles and the users' kind links.
-- Amounts are in a currency of Penznem (1: the forint).

CREATE TABLE MennyisegiEgyseg (
    MEgysegID {{AUTOINC}},
    MEgyseg VARCHAR(50) NOT NULL
);

CREATE TABLE AfaKulcs (
    AfakulcsID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Kulcs {{FLOAT}},
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- Statutory amounts; KedvValtozoID 1 is the old-age pension minimum. A row is valid from
-- Kezdete until the next row of its variable starts. Ships empty: rows are imported.
-- MEgysegID and AfakulcsID may be empty while their lists ship empty.
CREATE TABLE KedvOsszeg (
    KedvOsszegID {{AUTOINC}},
    Kezdete {{DATETIME}} NOT NULL,
    Osszeg {{MONEY}} NOT NULL,
    PenznemID INTEGER NOT NULL DEFAULT 1 REFERENCES Penznem (PenzNemID),
    MEgysegID INTEGER REFERENCES MennyisegiEgyseg (MEgysegID),
    AfakulcsID INTEGER REFERENCES AfaKulcs (AfakulcsID),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    KedvezmenyID INTEGER,
    KedvValtozoID INTEGER
);

CREATE INDEX KedvOsszeg_Valtozo ON KedvOsszeg (KedvValtozoID, Kezdete);
CREATE INDEX KedvOsszeg_Kezdete ON KedvOsszeg (Kezdete);

-- Benefit kinds. Many have fixed ids the programs test; ModulID is the owning program type
-- (14 welfare, 13 child protection; 2 and 3 archived by them). EllFormaTeljesNev is kept by
-- the triggers below: the name, " / " and the payment form's text ("Pénzben" for 'P',
-- "Természetben" for 'T'); the name alone for any other payment form.
CREATE TABLE EllForma (
    EllFormaID {{AUTOINC}},
    EllForma VARCHAR(128) NOT NULL,
    Rovidnev VARCHAR(10),
    Fizetes VARCHAR(1),
    Segely_kod VARCHAR(10),
    Segely_tip VARCHAR(60),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    Aktivkoruellatas {{BOOL}} NOT NULL DEFAULT 0,
    DBTipus INTEGER NOT NULL DEFAULT 0,
    FelvizsgalatIdoszakeve INTEGER,
    PTRELLATAS_TIPUS VARCHAR(5),
    Jogosultsag {{BOOL}} NOT NULL DEFAULT 0,
    JovSzamolas INTEGER NOT NULL DEFAULT 0,
    SzamolasTip INTEGER NOT NULL DEFAULT 0,
    CsaladKizaras {{BOOL}} NOT NULL DEFAULT 0,
    HaztKizaras {{BOOL}} NOT NULL DEFAULT 0,
    HaztartasKotelezo {{BOOL}} NOT NULL DEFAULT 0,
    FolyositasDisplay {{BOOL}} NOT NULL DEFAULT 0,
    EllFormaTeljesNev VARCHAR(143),
    ModulID INTEGER,
    Szuneteltetheto {{BOOL}} NOT NULL DEFAULT 0
);

CREATE INDEX EllForma_Modul ON EllForma (ModulID, EllFormaTeljesNev);

-- @sqlite
CREATE TRIGGER EllForma_TeljesNev_ins AFTER INSERT ON EllForma
BEGIN
    UPDATE EllForma
    SET EllFormaTeljesNev = NEW.EllForma || CASE NEW.Fizetes WHEN 'P' THEN ' / Pénzben'
                                                              WHEN 'T' THEN ' / Természetben' ELSE '' END
    WHERE EllFormaID = NEW.EllFormaID;
END;
CREATE TRIGGER EllForma_TeljesNev_upd AFTER UPDATE ON EllForma
WHEN NEW.EllFormaTeljesNev IS NOT (NEW.EllForma || CASE NEW.Fizetes WHEN 'P' THEN ' / Pénzben'
                                                                    WHEN 'T' THEN ' / Természetben' ELSE '' END)
BEGIN
    UPDATE EllForma
    SET EllFormaTeljesNev = NEW.EllForma || CASE NEW.Fizetes WHEN 'P' THEN ' / Pénzben'
                                                              WHEN 'T' THEN ' / Természetben' ELSE '' END
    WHERE EllFormaID = NEW.EllFormaID;
END;
-- @end
-- @postgres
CREATE FUNCTION ellforma_teljesnev() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.EllFormaTeljesNev := NEW.EllForma || CASE NEW.Fizetes WHEN 'P' THEN ' / Pénzben'
                                                               WHEN 'T' THEN ' / Természetben' ELSE '' END;
    RETURN NEW;
END;
$$;
CREATE TRIGGER EllForma_TeljesNev BEFORE INSERT OR UPDATE ON EllForma
    FOR EACH ROW EXECUTE FUNCTION ellforma_teljesnev();
-- @end

-- GetellTamogatasTeljesneve(id): the full name of a kind inside SQL text (on SQLite a function of
-- the connection).
-- @postgres
CREATE FUNCTION GetellTamogatasTeljesneve(p_id integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = p_id $$;
-- @end

CREATE TABLE EllSzamolasMod (
    SzamolasModID {{AUTOINC}},
    SzamolasMod VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- Formulas of base amounts, per program type.
CREATE TABLE KedvKeplet (
    KepletID {{AUTOINC}},
    KepletNev VARCHAR(100) NOT NULL,
    Formula {{TEXT}},
    ModulID INTEGER
);

-- Legal titles of a kind. Folyositas: 'E' one-off, 'R' regular. PTellKodID: the purpose of use
-- in the national benefit register (PTell_Kodtabla rows of FELHASZNALASI_CEL).
CREATE TABLE EllJogcim (
    JogcimID {{AUTOINC}},
    Jogcim VARCHAR(80) NOT NULL,
    EllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    SajatJogcim {{BOOL}} NOT NULL DEFAULT 1,
    Futamido_ev INTEGER,
    Futamido_nap INTEGER,
    SzamolasModID INTEGER NOT NULL REFERENCES EllSzamolasMod (SzamolasModID),
    Folyositas VARCHAR(1) NOT NULL,
    Kerekites {{BOOL}} NOT NULL DEFAULT 0,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    Segely_kod VARCHAR(10),
    Segely_tip VARCHAR(60),
    Visszafizetendo {{BOOL}} NOT NULL DEFAULT 0,
    Ellkeres {{BOOL}} NOT NULL DEFAULT 0,
    DBTipus INTEGER NOT NULL DEFAULT 0,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    JogcimDetails VARCHAR(8000),
    MinOsszeg {{MONEY}},
    MaxOsszeg {{MONEY}},
    MinSzazalek {{FLOAT}},
    MaxSzazalek {{FLOAT}},
    EventeAdhato SMALLINT,
    OktKezdete {{DATE}},
    OktVege {{DATE}},
    DEC31IG {{BOOL}} NOT NULL DEFAULT 0,
    MaxHonap SMALLINT,
    GenOsszeg12 {{BOOL}} NOT NULL DEFAULT 0
);

CREATE INDEX EllJogcim_Forma ON EllJogcim (EllFormaID, Jogcim);

-- Dated amounts of a title: a row is valid from Kezdete until the title's next row starts.
CREATE TABLE EllJogcimOsszeg (
    JogcimOsszegID {{AUTOINC}},
    JogcimID INTEGER NOT NULL REFERENCES EllJogcim (JogcimID) ON DELETE CASCADE,
    Kezdete {{DATETIME}} NOT NULL,
    Osszeg {{MONEY}} NOT NULL,
    KepletID INTEGER REFERENCES KedvKeplet (KepletID),
    PenznemID INTEGER NOT NULL DEFAULT 1 REFERENCES Penznem (PenzNemID),
    Szazalek {{FLOAT}},
    TeritesiDij {{MONEY}},
    TeritesiDijSzazalek {{FLOAT}},
    UNIQUE (JogcimID, Kezdete)
);

-- Titles under which school-holiday meal periods may be recorded.
CREATE TABLE EllSzunEtkJogcim (
    JogcimID INTEGER NOT NULL PRIMARY KEY REFERENCES EllJogcim (JogcimID) ON DELETE CASCADE
);

-- The kinds a user may handle.
CREATE TABLE EllFormaUserKapcs (
    EllFormaUserKapcsID {{AUTOINC}},
    UserID INTEGER NOT NULL REFERENCES AdmUser (UserID) ON DELETE CASCADE,
    EllformaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID) ON DELETE CASCADE,
    UNIQUE (UserID, EllformaID)
);

CREATE INDEX EllFormaUserKapcs_Forma ON EllFormaUserKapcs (EllformaID);

-- @rows ellforma
-- @postgres
SELECT setval(pg_get_serial_sequence('ellforma', 'ellformaid'), max(EllFormaID)) FROM EllForma;
-- @end

-- Rights of the statutory-amounts window: 1044 the amounts, 1041 the pension minimum.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (1041, 'Öregségi nyugdíjminimum', 2, 28672, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (1044, 'Kedvezmény összegek karbantartása', 2, 28672, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (1041, 1044) AND (J.Modul & T.Modul) <> 0;
