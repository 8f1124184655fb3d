-- The reference lists the client, household and legal-person windows pick from: company forms,
-- currencies, economic activities, private pension funds, education levels and kinship roles.

CREATE TABLE TarsasagiForma (
    TarsasagiFormaID {{AUTOINC}},
    TFSzam VARCHAR(10),
    Nev VARCHAR(50) NOT NULL,
    RovidNev VARCHAR(10),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

CREATE INDEX TarsasagiForma_Nev ON TarsasagiForma (Nev);
CREATE INDEX TarsasagiForma_TFSzam ON TarsasagiForma (TFSzam);

-- "Default" marks the currency a new invoice starts with.
CREATE TABLE Penznem (
    PenzNemID {{AUTOINC}},
    PenzNemNev VARCHAR(50) NOT NULL,
    RovidNev VARCHAR(6) NOT NULL,
    Precizio INTEGER,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    "Default" {{BOOL}} DEFAULT 0 NOT NULL,
    UNIQUE (PenzNemNev, RovidNev)
);

CREATE INDEX Penznem_RovidNev ON Penznem (RovidNev);

CREATE TABLE SzeGazdasagiAktivitas (
    id {{AUTOINC}},
    megnevezes VARCHAR(50),
    StatBesorolas VARCHAR(10)
);

CREATE INDEX SzeGazdasagiAktivitas_Nev ON SzeGazdasagiAktivitas (megnevezes);

CREATE TABLE SzeMaganNyugdijP (
    id {{AUTOINC}},
    megnevezes VARCHAR(120) NOT NULL,
    pt_kod VARCHAR(4) NOT NULL
);

CREATE INDEX SzeMaganNyugdijP_Nev ON SzeMaganNyugdijP (megnevezes);

CREATE TABLE SzeVegzettseg (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50),
    sorrend INTEGER,
    Ours {{BOOL}} DEFAULT 0 NOT NULL
);

CREATE INDEX SzeVegzettseg_Nev ON SzeVegzettseg (MEGNEVEZES);

CREATE TABLE SzeRokoniAg (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50),
    nrszhmegnevezes VARCHAR(100),
    Sorrend INTEGER,
    isInHaztartas {{BOOL}} DEFAULT 0 NOT NULL,
    isInFamily {{BOOL}} DEFAULT 0 NOT NULL,
    isInApolasi {{BOOL}} DEFAULT 0 NOT NULL,
    Kepviselo {{BOOL}} DEFAULT 0 NOT NULL,
    Csaladfo {{BOOL}} DEFAULT 0 NOT NULL,
    Hazastars {{BOOL}} DEFAULT 0 NOT NULL,
    Elettars {{BOOL}} DEFAULT 0 NOT NULL,
    Gyermek {{BOOL}} DEFAULT 0 NOT NULL,
    MainId INTEGER,
    Ours {{BOOL}} DEFAULT 0 NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    ModulID INTEGER,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    PTellKodIDAPD INTEGER REFERENCES PTell_Kodtabla (ID)
);

CREATE INDEX SzeRokoniAg_Nev ON SzeRokoniAg (MEGNEVEZES);

-- @rows reflists_jogok
-- @rows reflists_penznem
-- @rows reflists_vegzettseg
-- @rows reflists_rokoniag
