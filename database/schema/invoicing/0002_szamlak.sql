-- Invoices: the numbering rows, the working invoices the editor and the group operations write
-- (SzlaSzamlaFej, SzlaSzamlaTetel) and the issued ones the finishing routine makes of them
-- (SzlaKimentSzamlaFej, SzlaKimentSzamlaTetel). A working invoice keeps its SzamlaID when
-- issued: header ids come from the working header's identity alone, never reused. Items go
-- with their header. Amounts, unit prices, quantities and VAT percentages are exact amounts of
-- four decimals; the buyer is at most one of a client, a legal person and an employee.

-- One numbering row per supplier and year (the year of the performance date).
CREATE TABLE SzlaSzallitoSzamlaszam (
    SzallitoID INTEGER NOT NULL REFERENCES SzlaSzallito (SzallitoID),
    Ev INTEGER NOT NULL,
    KovetkezoSzamlaSzam INTEGER DEFAULT 1 NOT NULL,
    Elotag VARCHAR(5),
    PRIMARY KEY (SzallitoID, Ev)
);

CREATE TABLE SzlaSzamlaFej (
    SzamlaID {{AUTOINC}},
    Szamlaszam VARCHAR(50),
    SzallitoID INTEGER NOT NULL,
    SzallitoNev VARCHAR(100),
    SzallitoIrsz VARCHAR(6),
    SzallitoTelepules VARCHAR(50),
    SzallitoUtca VARCHAR(50),
    SzallitoHazszam VARCHAR(20),
    SzallitoHrsz VARCHAR(30),
    SzallitoAdoszam VARCHAR(30),
    SzallitoSzamlaszam VARCHAR(24),
    SzallitoBank VARCHAR(50),
    UgyfelID INTEGER,
    JogiszemelyID INTEGER,
    DolgozoID INTEGER,
    VevoNev VARCHAR(100),
    VevoIrsz VARCHAR(6),
    VevoTelepules VARCHAR(50),
    VevoUtca VARCHAR(50),
    VevoHazszam VARCHAR(20),
    VevoHrsz VARCHAR(30),
    VevoAdoszam VARCHAR(20),
    VevoSzamlaszam VARCHAR(30),
    FizetesiMod VARCHAR(50),
    SzamlaKelte {{DATE}} NOT NULL,
    TeljesitesIdeje {{DATE}} NOT NULL,
    FizetesiHatarido {{DATE}} NOT NULL,
    Peldanyszam INTEGER,
    Nyomtatva INTEGER DEFAULT 0 NOT NULL,
    UjraNyomtatva {{BOOL}} DEFAULT 0 NOT NULL,
    Fizetve {{BOOL}} DEFAULT 0 NOT NULL,
    DatumFizetve {{DATE}},
    StornoSzamla {{BOOL}} DEFAULT 0 NOT NULL,
    StornoKeszult {{BOOL}} DEFAULT 0 NOT NULL,
    EredetiSzamla INTEGER,
    Megjegyzes VARCHAR(255),
    PenzNemRovidNev VARCHAR(6) DEFAULT 'HUF',
    Tipus INTEGER DEFAULT 1,
    MegrendelesSzama VARCHAR(30),
    KerekitesMerteke {{MONEY}} NOT NULL,
    CONSTRAINT SzlaSzamlaFej_EgyVevo CHECK ((CASE WHEN UgyfelID IS NULL THEN 0 ELSE 1 END)
        + (CASE WHEN JogiszemelyID IS NULL THEN 0 ELSE 1 END) + (CASE WHEN DolgozoID IS NULL THEN 0 ELSE 1 END) <= 1),
-- @postgres
    CONSTRAINT SzlaSzamlaFej_Kerekites CHECK (KerekitesMerteke BETWEEN 0.0001 AND 1000000),
-- @sqlite
    CONSTRAINT SzlaSzamlaFej_Kerekites CHECK (KerekitesMerteke BETWEEN 1 AND 10000000000),
-- @end
    CONSTRAINT SzlaSzamlaFej_Nyomtatva CHECK (Nyomtatva >= 0)
);

-- TetelID is taken from SzlaTetelSeq by the writer (the invoicing model's item id), the one
-- counter of working and issued items. INT, not INTEGER: on SQLite an INTEGER key would fill
-- itself from the rowid when the id is left out.
CREATE TABLE SzlaSzamlaTetel (
    TetelID INT NOT NULL PRIMARY KEY,
    SzamlaID INTEGER NOT NULL REFERENCES SzlaSzamlaFej (SzamlaID) ON DELETE CASCADE,
    AruCikkID INTEGER,
    AruCikkNev VARCHAR(200),
    SZJ VARCHAR(20),
    EgysegAr {{MONEY}} NOT NULL,
    AfaID INTEGER,
    AfaTartalom {{MONEY}} NOT NULL,
    Mennyiseg {{MONEY}} NOT NULL CONSTRAINT SzlaSzamlaTetel_Mennyiseg CHECK (Mennyiseg <> 0),
    MEgyseg VARCHAR(10),
    Kedvezmeny {{MONEY}}
);

CREATE INDEX SzlaSzamlaTetel_Szamla ON SzlaSzamlaTetel (SzamlaID);

-- The issued header adds the serial, the credit columns, the module, collection transaction
-- and print serial, and two columns of ours the finishing routine writes: SzamlaEv, the year
-- of TeljesitesIdeje that numbered the invoice, and VevoRovidNev, a legal-person buyer's
-- ListaRovidNev (else NULL). A serial is issued once per supplier and year; rows that came
-- without a year stay outside that rule. SzamlaID is the working invoice's (INT: see the items).
CREATE TABLE SzlaKimentSzamlaFej (
    SzamlaID INT NOT NULL PRIMARY KEY,
    Szamlaszam VARCHAR(50),
    SzamlaSorszam INTEGER,
    SzamlaEv INTEGER,
    SzallitoID INTEGER NOT NULL REFERENCES SzlaSzallito (SzallitoID),
    SzallitoNev VARCHAR(100),
    SzallitoIrsz VARCHAR(6),
    SzallitoTelepules VARCHAR(50),
    SzallitoUtca VARCHAR(50),
    SzallitoHazszam VARCHAR(20),
    SzallitoHrsz VARCHAR(30),
    SzallitoAdoszam VARCHAR(30),
    SzallitoSzamlaszam VARCHAR(24),
    SzallitoBank VARCHAR(50),
    UgyfelID INTEGER,
    JogiszemelyID INTEGER,
    DolgozoID INTEGER,
    VevoNev VARCHAR(100),
    VevoRovidNev VARCHAR(100),
    VevoIrsz VARCHAR(6),
    VevoTelepules VARCHAR(50),
    VevoUtca VARCHAR(50),
    VevoHazszam VARCHAR(20),
    VevoHrsz VARCHAR(30),
    VevoAdoszam VARCHAR(20),
    VevoSzamlaszam VARCHAR(30),
    FizetesiMod VARCHAR(50),
    SzamlaKelte {{DATE}} NOT NULL,
    TeljesitesIdeje {{DATE}} NOT NULL,
    FizetesiHatarido {{DATE}} NOT NULL,
    Peldanyszam INTEGER,
    Nyomtatva INTEGER DEFAULT 0 NOT NULL,
    UjraNyomtatva {{BOOL}} DEFAULT 0 NOT NULL,
    Fizetve {{BOOL}} DEFAULT 0 NOT NULL,
    DatumFizetve {{DATE}},
    StornoSzamla {{BOOL}} DEFAULT 0 NOT NULL,
    StornoKeszult {{BOOL}} DEFAULT 0 NOT NULL,
    EredetiSzamla INTEGER,
    JovairoSzamla {{BOOL}} DEFAULT 0 NOT NULL,
    JovairoKeszult {{BOOL}} DEFAULT 0 NOT NULL,
    JovairoEredetiSzamla INTEGER,
    Megjegyzes VARCHAR(255),
    PenzNemRovidNev VARCHAR(6) DEFAULT 'HUF',
    Tipus INTEGER DEFAULT 1,
    MegrendelesSzama VARCHAR(30),
    KerekitesMerteke {{MONEY}} NOT NULL,
    ModulID INTEGER,
    GyujtoTranzID INTEGER,
    PrintSorszam INTEGER,
    CONSTRAINT SzlaKimentSzamlaFej_EgyVevo CHECK ((CASE WHEN UgyfelID IS NULL THEN 0 ELSE 1 END)
        + (CASE WHEN JogiszemelyID IS NULL THEN 0 ELSE 1 END) + (CASE WHEN DolgozoID IS NULL THEN 0 ELSE 1 END) <= 1),
-- @postgres
    CONSTRAINT SzlaKimentSzamlaFej_Kerekites CHECK (KerekitesMerteke BETWEEN 0.0001 AND 1000000),
-- @sqlite
    CONSTRAINT SzlaKimentSzamlaFej_Kerekites CHECK (KerekitesMerteke BETWEEN 1 AND 10000000000),
-- @end
    CONSTRAINT SzlaKimentSzamlaFej_Nyomtatva CHECK (Nyomtatva >= 0),
    CONSTRAINT SzlaKimentSzamlaFej_StornoJovairo CHECK (StornoSzamla = 0 OR JovairoSzamla = 0)
);

CREATE UNIQUE INDEX SzlaKimentSzamlaFej_Sorszam ON SzlaKimentSzamlaFej (SzallitoID, SzamlaEv, SzamlaSorszam);
CREATE INDEX SzlaKimentSzamlaFej_Teljesites ON SzlaKimentSzamlaFej (TeljesitesIdeje);
CREATE INDEX SzlaKimentSzamlaFej_Kelte ON SzlaKimentSzamlaFej (SzamlaKelte);
CREATE INDEX SzlaKimentSzamlaFej_Hatarido ON SzlaKimentSzamlaFej (FizetesiHatarido, Fizetve);
CREATE INDEX SzlaKimentSzamlaFej_Ugyfel ON SzlaKimentSzamlaFej (UgyfelID);
CREATE INDEX SzlaKimentSzamlaFej_Jogiszemely ON SzlaKimentSzamlaFej (JogiszemelyID);
CREATE INDEX SzlaKimentSzamlaFej_Vevo ON SzlaKimentSzamlaFej (VevoNev, VevoIrsz);

-- Issued items add the amounts the finishing routine computes: net, VAT and gross, the
-- discount per unit and its net, VAT and gross, and the figures before the discount.
CREATE TABLE SzlaKimentSzamlaTetel (
    TetelID INT NOT NULL PRIMARY KEY,
    SzamlaID INTEGER NOT NULL REFERENCES SzlaKimentSzamlaFej (SzamlaID) ON DELETE CASCADE,
    AruCikkID INTEGER,
    AruCikkNev VARCHAR(200),
    SZJ VARCHAR(20),
    EgysegAr {{MONEY}},
    AfaID INTEGER,
    AfaTartalom {{MONEY}},
    Mennyiseg {{MONEY}},
    MEgyseg VARCHAR(10),
    Kedvezmeny {{MONEY}},
    Netto {{MONEY}},
    AfaErtek {{MONEY}},
    Brutto {{MONEY}},
    KedvezmenyEgysegAr {{MONEY}},
    KedvezmenyNetto {{MONEY}},
    KedvezmenyAfa {{MONEY}},
    KedvezmenyBrutto {{MONEY}},
    BaseNetto {{MONEY}},
    BaseAfa {{MONEY}},
    BaseBrutto {{MONEY}}
);

CREATE INDEX SzlaKimentSzamlaTetel_Szamla ON SzlaKimentSzamlaTetel (SzamlaID);

-- The item id counter: a sequence; on SQLite a one-row table whose value moves on under the
-- write lock.
-- @postgres
CREATE SEQUENCE SzlaTetelSeq START WITH 1;
-- @sqlite
CREATE TABLE SzlaTetelSeq (Value INTEGER NOT NULL);
INSERT INTO SzlaTetelSeq (Value) VALUES (0);
-- @end
