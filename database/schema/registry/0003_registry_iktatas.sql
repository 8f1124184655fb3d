-- Registration: the documents' code tables (edited through the code-table editor, listed in
-- KodTabla by the seed), the documents' legal remedies, main-number and sub-number templates,
-- template groups and local-tax kinds.

CREATE TABLE IktEljarastInditotta (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktHataridoOka (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktUgyiratJellege (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktBekuldo (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktCimzett (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktKikuldo (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktHatarozatTipus (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktHatarozatFormaja (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktRegTevekenyseg (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktJogFellebbezes (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktJogBiroi (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktJogFelugyeleti (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktJogUgyesziOvas (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktJogorvoslatOka (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktVegrehajtIntezkedes (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

CREATE TABLE IktVegrehajtKifogas (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL UNIQUE
);

-- Generic code tables of the registry's own editor (ExpKodTabla lists them): a code, a name
-- unique within the table, deleted softly.
CREATE TABLE ExpKodTabla (
    TablaNev VARCHAR(30) NOT NULL PRIMARY KEY,
    TablaLeiras VARCHAR(50),
    CanInsert {{BOOL}} NOT NULL DEFAULT 1,
    CanModify {{BOOL}} NOT NULL DEFAULT 1,
    CanDelete {{BOOL}} NOT NULL DEFAULT 1,
    Modosithato {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktEljarasJellege (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktUgyintHatarido (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktJogEljartipus (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktJogEljarDontMeghoz (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktJogEljarDontTartam (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktHatarozatHozoSzerv (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktHatarozatTartalma (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IKTDontessorsa (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktEljarasFoka (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktSajatHataskor (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktElsoFokHat (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktJogEljarDonttipus (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktMasodfokDontFel (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktElsofokuHatosag (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IktFelfuggesztoka (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- Legal remedies of a document, at most one row per document (written by IktJogorvoslatMent).
CREATE TABLE IktAlszamJogorvoslat (
    IktAlszamID INTEGER NOT NULL PRIMARY KEY REFERENCES IktAlszam (IktAlszamID) ON DELETE CASCADE,
    IAJogElsofokuHatosag INTEGER REFERENCES IktElsofokuHatosag (ID),
    IAJogFellebbezes INTEGER REFERENCES IktJogFellebbezes (ID),
    IAJogFellebbezesOk INTEGER REFERENCES IktJogorvoslatOka (ID),
    IAJogBiroi INTEGER REFERENCES IktJogBiroi (ID),
    IAJogBiroiOk INTEGER REFERENCES IktJogorvoslatOka (ID),
    IAJogFelugyeleti INTEGER REFERENCES IktJogFelugyeleti (ID),
    IAJogFelugyeletiOk INTEGER REFERENCES IktJogorvoslatOka (ID),
    IAJogUgyeszi INTEGER REFERENCES IktJogUgyesziOvas (ID),
    IAJogUgyesziOk INTEGER REFERENCES IktJogorvoslatOka (ID),
    IAJogVegrehajtIntezkedes INTEGER REFERENCES IktVegrehajtIntezkedes (ID),
    IAJogVegrehajtKifogas INTEGER REFERENCES IktVegrehajtKifogas (ID),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

-- Main-number templates.
CREATE TABLE IktSablonFoszam (
    IktSablonFoszamID {{AUTOINC}},
    IktSablonFoszamNev VARCHAR(150) NOT NULL,
    IFTargy VARCHAR(150),
    IFUgyTipus INTEGER,
    IFIrattariJel INTEGER,
    IFAgazatID INTEGER,
    IFSzervEgysegID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    IFUgyiratHelye INTEGER,
    IFEloado INTEGER REFERENCES Dolgozo (DolgozoID),
    IFEljarastInditotta INTEGER REFERENCES IktEljarastInditotta (ID),
    IFEljarasJellege INTEGER REFERENCES IktEljarasJellege (ID),
    IFEloirat VARCHAR(30),
    IFUtoirat VARCHAR(30),
    IFMegjegyzes {{TEXT}},
    IFIktatoKonyvID INTEGER REFERENCES IktIktatoKonyv (IktatoKonyvID),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- @reference IktSablonFoszam(IFUgyTipus) -> IktUgyTipus(ID)
-- @reference IktSablonFoszam(IFIrattariJel) -> IktIrattariJel(ID)
-- @reference IktSablonFoszam(IFAgazatID) -> IktAgazatok(IktAgazatID)
-- @reference IktSablonFoszam(IFUgyiratHelye) -> IktUgyiratHelye(ID)

-- Sub-number templates.
CREATE TABLE IktSablonAlszam (
    IktSablonAlszamID {{AUTOINC}},
    IktSablonFoszamID INTEGER REFERENCES IktSablonFoszam (IktSablonFoszamID),
    IktSablonAlszamNev VARCHAR(150) NOT NULL,
    IATargy VARCHAR(150) NOT NULL,
    IAElintIdo INTEGER NOT NULL,
    IAHataridoOka INTEGER REFERENCES IktHataridoOka (ID),
    IAUgyiratJellege INTEGER REFERENCES IktUgyiratJellege (ID),
    IABekuldo INTEGER REFERENCES IktBekuldo (ID),
    IACimzett INTEGER REFERENCES IktCimzett (ID),
    IAHivatkozasiSzam VARCHAR(50),
    IAGyujtoEloado INTEGER REFERENCES Dolgozo (DolgozoID),
    IAGyujtoEljarasJellege INTEGER REFERENCES IktEljarasJellege (ID),
    IAHatFormaja INTEGER REFERENCES IktHatarozatFormaja (ID),
    IAHatarozatTipusa INTEGER REFERENCES IktHatarozatTipus (ID),
    IAHatHozoSzerv INTEGER REFERENCES IktHatarozatHozoSzerv (ID),
    IAHatTartalma INTEGER REFERENCES IktHatarozatTartalma (ID),
    IARegTevekenyseg INTEGER REFERENCES IktRegTevekenyseg (ID),
    IAMellekletek {{TEXT}},
    IAMegjegyzes {{TEXT}},
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- @reference IktSablonAlszam(IAElintIdo) -> IktElintezesiIdo(ID)

-- Template groups of the registry's templates (Iratminta.CsoportID of the registry's rows).
CREATE TABLE IktIratmintakat (
    CsoportID {{AUTOINC}},
    Megnevezes VARCHAR(30) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    ModulID INTEGER
);

-- Local-tax kinds; IktUgyTipus.RevexaID links a case type to one.
CREATE TABLE Iktadonem (
    AdonemID {{AUTOINC}},
    AN_KOD VARCHAR(2) NOT NULL UNIQUE,
    ADONEV VARCHAR(40) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

-- The group registration's import finds clients by their taxpayer id in the local-tax program.
CREATE INDEX SzeUgyfel_RevexaAdozoazon ON SzeUgyfel (RevexaAdozoazon);
