-- The invoicing program's catalogues: payment modes, print formats, copy kinds, VAT rates,
-- quantity units, goods and services, and the suppliers (issuing units) with their further bank
-- accounts. VAT percentages and prices are exact amounts of four decimals, never floating
-- point. A VAT rate, unit or currency named by goods stays (NO ACTION, 547); a supplier's
-- further accounts go with it.

-- Payment modes; the editor compares the upper-cased name with 'KÉSZPÉNZ', the print with
-- 'Átutalás'; 1 is cash.
CREATE TABLE SzlaFizetesiMod (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL
);

-- Print formats of an invoice (Tipus): 1 the invoice, 2 and 3 the three-in-one forms.
CREATE TABLE SzlaSzamlaTipus (
    SzlaTipusID INTEGER NOT NULL PRIMARY KEY,
    SzlaTipus VARCHAR(50) NOT NULL
);

-- Copy kinds of the three-in-one print: each active one prints the items once, in id order.
CREATE TABLE SzlaPeldany (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

-- VAT rates and quantity units came with the benefit catalogue; the invoicing program gives them
-- their full shape. Kulcs, the percentage, becomes an exact amount (it was floating point): on
-- SQLite, which cannot change a column's type, the table is made again under the same name, the
-- references of KedvOsszeg waiting for its rows until the commit. Ids 15 (the late-payment fee
-- item) and 1001 (reverse charge) are fixed; the office's own rates follow them. A unit's
-- former text is its name and its abbreviation.
-- @postgres
ALTER TABLE AfaKulcs ALTER COLUMN Kulcs TYPE NUMERIC(19,4) USING round(CAST(Kulcs AS NUMERIC), 4);
ALTER TABLE AfaKulcs ADD COLUMN RovidNev VARCHAR(5);
-- @sqlite
PRAGMA defer_foreign_keys = ON;
CREATE TABLE AfaKulcs_Regi AS SELECT AfakulcsID, Megnevezes, Kulcs, Aktiv FROM AfaKulcs;
DROP TABLE AfaKulcs;
CREATE TABLE AfaKulcs (
    AfaKulcsID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Kulcs {{MONEY}},
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    RovidNev VARCHAR(5)
);
INSERT INTO AfaKulcs (AfaKulcsID, Megnevezes, Kulcs, Aktiv)
    SELECT AfakulcsID, Megnevezes, CAST(round(Kulcs * 10000) AS INTEGER), Aktiv FROM AfaKulcs_Regi;
DROP TABLE AfaKulcs_Regi;
-- @end
CREATE UNIQUE INDEX AfaKulcs_NevKulcs ON AfaKulcs (Megnevezes, Kulcs);

ALTER TABLE MennyisegiEgyseg ADD COLUMN MEgysegNev VARCHAR(50);
ALTER TABLE MennyisegiEgyseg ADD COLUMN Aktiv {{BOOL}} DEFAULT 1;
UPDATE MennyisegiEgyseg SET MEgysegNev = MEgyseg;
CREATE UNIQUE INDEX MennyisegiEgyseg_NevRovid ON MennyisegiEgyseg (MEgysegNev, MEgyseg);

-- Goods and services with their default price; Tipus is the catalogue kind (6: invoicing).
CREATE TABLE SzlaArucikk (
    AruCikkID {{AUTOINC}},
    AruCikkNev VARCHAR(150) NOT NULL,
    SZJ VARCHAR(25),
    AfaID INTEGER NOT NULL REFERENCES AfaKulcs (AfaKulcsID),
    Egysegar {{MONEY}} NOT NULL,
    MEgysegID INTEGER NOT NULL REFERENCES MennyisegiEgyseg (MEgysegID),
    PenzNemID INTEGER NOT NULL REFERENCES Penznem (PenzNemID),
    Aktiv {{BOOL}} DEFAULT 1,
    Tipus INTEGER
);

-- Suppliers. CimBeallitas: 0 street and house number, 1 land-registry lot number. The defaults
-- are those of a new supplier; the editor writes FizetesiModID and FizetesiHatarido back.
CREATE TABLE SzlaSzallito (
    SzallitoID {{AUTOINC}},
    SzallitoNev VARCHAR(100) NOT NULL,
    SzallitoTelepulesID INTEGER NOT NULL,
    SzallitoUtcaID INTEGER,
    SzallitoHazszam VARCHAR(20),
    Hrsz VARCHAR(30),
    CimBeallitas SMALLINT DEFAULT 0 CONSTRAINT SzlaSzallito_CimBeallitas CHECK (CimBeallitas IN (0, 1)),
    SzallitoAdoszam VARCHAR(30) NOT NULL,
    SzallitoSzamlaszam VARCHAR(26) NOT NULL,
    SzallitoBank VARCHAR(50),
    Telefon VARCHAR(30),
    Fax VARCHAR(30),
    Email VARCHAR(30),
    Megjegyzes VARCHAR(255),
    Peldanyszam INTEGER DEFAULT 2,
    FizetesiHatarido INTEGER DEFAULT 8,
    FizetesiModID INTEGER DEFAULT 1,
    SzamlaTipus INTEGER DEFAULT 1,
    Aktiv {{BOOL}} DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

-- A supplier's further bank accounts, offered by the invoice editor beside the primary one.
CREATE TABLE SzlaSzallitoSzamlaszami (
    SzallitoSzamlaszamiID {{AUTOINC}},
    SzallitoID INTEGER NOT NULL REFERENCES SzlaSzallito (SzallitoID) ON DELETE CASCADE,
    SzallitoBank VARCHAR(50),
    Szamlaszam VARCHAR(26) NOT NULL
);

CREATE INDEX SzlaSzallitoSzamlaszami_Szallito ON SzlaSzallitoSzamlaszami (SzallitoID);

-- @rows torzsadatok
-- @rows szamlazas_jogok
