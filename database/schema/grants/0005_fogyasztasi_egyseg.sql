-- Consumption units: the ratios (EllFogyArany), the member rows of a calculation
-- (EllLftUgyfelParam), the monthly income snapshot of an open application or grant window
-- (EllLftTtlak, keyed by the window's session token) and the recorded incomes of clients
-- (SzeUgyfelJovedelem; an empty end is open).

-- Ratios, one row per validity start; the row valid on a date is the latest start not after it.
-- A First row was delivered with the database and is never changed.
CREATE TABLE EllFogyArany (
    ID {{AUTOINC}},
    Ervenyes {{DATETIME}} NOT NULL,
    Nagyk1st {{MONEY}} NOT NULL,
    Nagyk2nd {{MONEY}} NOT NULL,
    NagykMore {{MONEY}} NOT NULL,
    Kisk1st {{MONEY}} NOT NULL,
    Kisk2nd {{MONEY}} NOT NULL,
    KiskMore {{MONEY}} NOT NULL,
    NagykEmelt {{MONEY}} NOT NULL,
    KiskEmelt {{MONEY}} NOT NULL,
    First {{BOOL}} DEFAULT 0 NOT NULL
);

CREATE INDEX EllFogyArany_Ervenyes ON EllFogyArany (Ervenyes);

-- Member rows of an application's or grant's calculations, one set per month (yyyymm).
CREATE TABLE EllLftUgyfelParam (
    ID {{AUTOINC}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    KerelemID INTEGER REFERENCES EllKerelem (KerelemID),
    EloirasDatum INTEGER NOT NULL,
    TagID INTEGER NOT NULL,
    ugyfelnev VARCHAR(50),
    szulido {{DATETIME}},
    jovedelem {{MONEY}},
    kell {{BOOL}},
    Kiskoru {{BOOL}},
    Fogyatek {{BOOL}},
    EgyedulNevel {{BOOL}},
    JovMunkaviszony {{MONEY}},
    JovTarsas {{MONEY}},
    JovTappenz {{MONEY}},
    JovNyug {{MONEY}},
    JovMugy {{MONEY}},
    JovEgyeb {{MONEY}}
);

-- @reference EllLftUgyfelParam(TagID) -> SzeUgyfel(UgyfelID)

CREATE INDEX EllLftUgyfelParam_Tag ON EllLftUgyfelParam (TagID, EloirasDatum);
CREATE INDEX EllLftUgyfelParam_Kerelem ON EllLftUgyfelParam (KerelemID, EloirasDatum);
CREATE INDEX EllLftUgyfelParam_Felvetel ON EllLftUgyfelParam (FelvetelID, EloirasDatum);

-- The monthly income snapshot of an open application or grant window: the member rows of
-- EllLftUgyfelParam keyed by the window's session token (TempTable).
CREATE TABLE EllLftTtlak (
    TempTable {{BIGINT}} NOT NULL,
    ID {{AUTOINC}},
    FelvetelID INTEGER,
    KerelemID INTEGER,
    EloirasDatum INTEGER NOT NULL,
    TagID INTEGER NOT NULL,
    ugyfelnev VARCHAR(50),
    szulido {{DATETIME}},
    jovedelem {{MONEY}},
    kell {{BOOL}},
    Kiskoru {{BOOL}},
    Fogyatek {{BOOL}},
    EgyedulNevel {{BOOL}},
    JovMunkaviszony {{MONEY}},
    JovTarsas {{MONEY}},
    JovTappenz {{MONEY}},
    JovNyug {{MONEY}},
    JovMugy {{MONEY}},
    JovEgyeb {{MONEY}}
);

CREATE INDEX EllLftTtlak_Token ON EllLftTtlak (TempTable, EloirasDatum, TagID);

-- Recorded monthly incomes of clients; no window writes them yet. An empty end is open.
CREATE TABLE SzeUgyfelJovedelem (
    ID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL,
    Jovedelem {{MONEY}},
    vagyoni_targyak VARCHAR(250),
    ErvenyessegKezdete {{DATETIME}} NOT NULL,
    ErvenyessegVege {{DATETIME}}
);

-- @reference SzeUgyfelJovedelem(UgyfelID) -> SzeUgyfel(UgyfelID)

CREATE INDEX SzeUgyfelJovedelem_Ugyfel ON SzeUgyfelJovedelem (UgyfelID, ErvenyessegKezdete);

-- The consumption unit of a calculation is exact to four decimals.
-- @postgres
ALTER TABLE EllLftParameter ALTER COLUMN FogyasztasiEgyseg TYPE NUMERIC(12,4);
-- @end
