-- Interest-free loans (purposes, their income bands, loans, repayments) and housing grant
-- applications (rejection reasons, applications, remaining work, wealth declaration, loans).

-- Loan purposes; Ours marks a central row delivered with the database (never deleted).
-- HonapSzamMod: 0 by the per-capita income, 1 by the loan's amount.
CREATE TABLE EllKKFelhCel (
    ID {{AUTOINC}},
    Nev VARCHAR(100) NOT NULL,
    MaxOsszeg {{MONEY}},
    HonapSzamMod INTEGER,
    Ours {{BOOL}} DEFAULT 0 NOT NULL
);

-- Income bands of a purpose; the percentages are kept as typed.
CREATE TABLE EllKKJovSavok (
    ID {{AUTOINC}},
    FelhCelID INTEGER NOT NULL REFERENCES EllKKFelhCel (ID) ON DELETE CASCADE,
    MinOsszeg {{MONEY}} NOT NULL,
    MaxOsszeg {{MONEY}} NOT NULL,
    MinSzaz {{MONEY}},
    MaxSzaz {{MONEY}},
    Honapok INTEGER NOT NULL,
    Osszeg {{MONEY}}
);
CREATE INDEX EllKKJovSavok_FelhCel ON EllKKJovSavok (FelhCelID);

-- Loans. Dontes: F under review, M granted, E rejected. The member incomes counted for
-- EgyFoJov are SzeUgyfelJov rows of join type 6 with FelvetelID = ID.
CREATE TABLE EllSzocKolcson (
    ID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL,
    FelhCelID INTEGER NOT NULL REFERENCES EllKKFelhCel (ID),
    Dontes CHAR(1) NOT NULL CHECK (Dontes IN ('F', 'M', 'E')),
    KerIktatoszam VARCHAR(30),
    KerDatum {{DATETIME}},
    HatSzama VARCHAR(30),
    HatKelte {{DATETIME}},
    HatJogero {{DATETIME}},
    SzerzodesSzam VARCHAR(30),
    SzerzodesKelte {{DATETIME}},
    Osszeg {{MONEY}},
    Hatarido {{DATETIME}},
    Honapok INTEGER,
    KezesID INTEGER,
    EgyFoJov {{MONEY}},
    ElutHatSzama VARCHAR(30),
    ElutHatKelte {{DATETIME}},
    ElutHatJogero {{DATETIME}},
    FizetesKezdete {{DATETIME}},
    FizetesVege {{DATETIME}}
);

-- @reference EllSzocKolcson(UgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference EllSzocKolcson(KezesID) -> SzeUgyfel(UgyfelID)

CREATE INDEX EllSzocKolcson_Ugyfel ON EllSzocKolcson (UgyfelID);

-- Repayments of a loan, deleted with it.
CREATE TABLE EllKKFizetes (
    ID {{AUTOINC}},
    SzocKolcsonID INTEGER NOT NULL REFERENCES EllSzocKolcson (ID) ON DELETE CASCADE,
    Datum {{DATETIME}},
    Osszeg {{MONEY}}
);
CREATE INDEX EllKKFizetes_Kolcson ON EllKKFizetes (SzocKolcsonID);

-- Rejection reasons of the housing grant applications.
CREATE TABLE EllPalyazatElutoka (
    ID {{AUTOINC}},
    NEV VARCHAR(500) NOT NULL
);

-- @rows kolcson_palyazat_elutoka

-- Housing grant applications. ElbiralasModja: F in progress, E accepted, N rejected.
CREATE TABLE EllPalyazatok (
    ID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL,
    Datum {{DATETIME}} NOT NULL,
    ElbiralasModja CHAR(1) NOT NULL CHECK (ElbiralasModja IN ('F', 'E', 'N')),
    Iktatoszam VARCHAR(30),
    EllFormaID INTEGER,
    DontesDatum {{DATETIME}},
    LakTelepulesID INTEGER,
    LakUtcaID INTEGER,
    LakHazSzam INTEGER,
    LakHelyrajziSzam VARCHAR(30),
    LakSzobaSzam NUMERIC(3, 1),
    LakFullm2 NUMERIC(5, 2),
    LakLakcelUm2 NUMERIC(5, 2),
    LakKomfor INTEGER,
    Epitk {{BOOL}} DEFAULT 0 NOT NULL,
    EpitkKolts {{MONEY}},
    EpitkKesz SMALLINT,
    LakVasarla {{BOOL}} DEFAULT 0 NOT NULL,
    LakVasarlaAR {{MONEY}},
    SajatEro {{MONEY}},
    EgyebEro {{MONEY}},
    EgyebEroFajtak VARCHAR(120),
    JovNyil1 {{MONEY}},
    JovNyil2 {{MONEY}},
    EgyHaviJov1 {{MONEY}},
    EgyHaviJov2 {{MONEY}},
    EgyFoJov {{MONEY}},
    LakhelyTol1 {{DATETIME}},
    LakhelyTol2 {{DATETIME}},
    ElutOkaID INTEGER REFERENCES EllPalyazatElutoka (ID),
    MellekletCsatolva {{BOOL}} DEFAULT 0 NOT NULL
);

-- @reference EllPalyazatok(UgyfelID) -> SzeUgyfel(UgyfelID)

CREATE INDEX EllPalyazatok_Ugyfel ON EllPalyazatok (UgyfelID);

-- The remaining building work of an application, one row per application.
CREATE TABLE EllPalyazatokText (
    ID INTEGER PRIMARY KEY REFERENCES EllPalyazatok (ID) ON DELETE CASCADE,
    EpitesiMunkak VARCHAR(1024)
);

-- Wealth declaration rows of an application. Tulajdonos: 1 the husband, 2 the wife.
CREATE TABLE EllPalyazatVagyonNyil (
    ID {{AUTOINC}},
    FKID INTEGER NOT NULL REFERENCES EllPalyazatok (ID) ON DELETE CASCADE,
    ForgErtek {{MONEY}} NOT NULL,
    TelepulesID INTEGER NOT NULL,
    UtcaID INTEGER,
    Hazszam VARCHAR(50),
    MegjelolesID INTEGER NOT NULL,
    HaszonJogNT {{BOOL}} DEFAULT 0 NOT NULL,
    HaszonJogNTForgErtek {{MONEY}},
    HelyrajziSzam VARCHAR(30),
    Tulajdonos SMALLINT
);

-- @reference EllPalyazatVagyonNyil(MegjelolesID) -> EllPalyazatVagyonNyilMegjelolesek(ID)

CREATE INDEX EllPalyazatVagyonNyil_FK ON EllPalyazatVagyonNyil (FKID);

-- Loans taken or needed for an application.
CREATE TABLE EllPalyazatKolcsonok (
    ID {{AUTOINC}},
    FKID INTEGER NOT NULL REFERENCES EllPalyazatok (ID) ON DELETE CASCADE,
    FajtaID INTEGER NOT NULL,
    Osszeg {{MONEY}} NOT NULL
);

-- @reference EllPalyazatKolcsonok(FajtaID) -> EllPalyazatKolcsonFajtak(ID)

CREATE INDEX EllPalyazatKolcsonok_FK ON EllPalyazatKolcsonok (FKID);
