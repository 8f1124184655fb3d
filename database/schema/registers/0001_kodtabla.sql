-- The catalogue of the code tables the code-table editor opens, the national benefit register's
-- code lists that code lists are paired with, the countries and the street groups.

CREATE TABLE KodTabla (
    KodID {{AUTOINC}},
    KOD_TABLANEV VARCHAR(100) NOT NULL,
    KOD_DISCRIPTION VARCHAR(50),
    KodMezo VARCHAR(30),
    NevMezo VARCHAR(30),
    CanInsert {{BOOL}} DEFAULT 1 NOT NULL,
    CanModify {{BOOL}} DEFAULT 1 NOT NULL,
    CanDelete {{BOOL}} DEFAULT 1 NOT NULL,
    Condition {{TEXT}},
    CanNevModify {{BOOL}} DEFAULT 1 NOT NULL,
    KOD_MODOSITHATO INTEGER DEFAULT 1 NOT NULL,
    PTELLSzotarTipus VARCHAR(100)
);

CREATE INDEX KodTabla_Tablanev ON KodTabla (KOD_TABLANEV);

-- Filled from outside the programs (the register's interface service); the programs only read it.
CREATE TABLE PTell_Kodtabla (
    ID {{AUTOINC}},
    Ertek VARCHAR(255),
    SzotarTipus VARCHAR(100)
);

CREATE INDEX PTell_Kodtabla_Szotar ON PTell_Kodtabla (SzotarTipus, Ertek);

CREATE TABLE CimOrszag (
    OrszagID {{AUTOINC}},
    OrszagKod VARCHAR(3),
    OrszagNev VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    UNIQUE (OrszagNev),
    UNIQUE (OrszagKod)
);

CREATE TABLE CimUtcaCsopNev (
    ID {{AUTOINC}},
    Csoportnev VARCHAR(50) NOT NULL
);

CREATE INDEX CimUtcaCsopNev_Nev ON CimUtcaCsopNev (Csoportnev);

-- @rows kodtabla
