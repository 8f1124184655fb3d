-- Applications (EllKerelem), the income rows of the means test (SzeUgyfelJov), the housing-support
-- calculation inputs (EllLftParameter) and the occupation (FEOR) and activity (TEÁOR) codes of
-- legal persons. Handle columns are 64-bit session tokens; open ends are NULL.

-- Applications. State letters: F in progress, E approved, N rejected, M terminated,
-- A transferred. A application's module defaults to the inserting connection's program type.
CREATE TABLE EllKerelem (
    KerelemID {{AUTOINC}},
    ModulID INTEGER DEFAULT (GetCurrentAppType()) NOT NULL,
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID),
    KerelmezoID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    JogiSzemelyID INTEGER REFERENCES JogiSzemely (JogiSzemelyID),
    BeadasDatuma {{DATETIME}} NOT NULL,
    Ugyiratszam VARCHAR(30),
    EllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    JogcimID INTEGER REFERENCES EllJogcim (JogcimID),
    Allapot CHAR(1) NOT NULL CHECK (Allapot IN ('F', 'E', 'N', 'M', 'A')),
    AllapotDatum {{DATETIME}} NOT NULL,
    UgyintezoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    EgyfoJov {{MONEY}},
    Jogallas INTEGER,
    Osszeg {{MONEY}},
    Kiegeszites {{MONEY}},
    PenznemID INTEGER REFERENCES Penznem (PenzNemID),
    ElutOkaID INTEGER,
    Elutindok VARCHAR(200),
    ElutIktatoSzam VARCHAR(30),
    ElutKelte {{DATETIME}},
    JogeroreEmelkedesDatuma {{DATETIME}},
    Fellebbezett {{BOOL}},
    EljarasiCselekmenyID INTEGER CHECK (EljarasiCselekmenyID BETWEEN 1 AND 5),
    ApoltID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    RokoniAgID INTEGER REFERENCES SzeRokoniAg (ID),
    Eloterjesztes {{DATETIME}},
    TestuletiHatszam VARCHAR(30),
    ElozetesenEM {{BOOL}},
    HatranyosHelyzetu {{BOOL}},
    HalmozottanHatranyos {{BOOL}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID),
    Megjegyzes {{TEXT}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE INDEX EllKerelem_Modul_Ugyfel ON EllKerelem (ModulID, UgyfelID);
CREATE INDEX EllKerelem_Ugyfel_Allapot ON EllKerelem (UgyfelID, Allapot);
CREATE INDEX EllKerelem_Forma ON EllKerelem (EllFormaID);
CREATE INDEX EllKerelem_Felvetel ON EllKerelem (FelvetelID);

-- Income rows of the means test, one per person and calculation. JoinType: 1 and 2 the grant
-- window, 3 the application window, 5 repayments, 6 interest-free loans. FelvetelID names the
-- calling record (a grant, or a loan for join type 6), so it carries no reference. Rows of a
-- record not saved yet have neither key and carry their window's session token in Handle.
CREATE TABLE SzeUgyfelJov (
    ID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID),
    KerelemID INTEGER REFERENCES EllKerelem (KerelemID),
    FelvetelID INTEGER,
    VisszafizetendoID INTEGER,
    JoinType INTEGER NOT NULL,
    JoinDate {{DATETIME}} DEFAULT {{NOW}} NOT NULL,
    IsFamily {{BOOL}} DEFAULT 0 NOT NULL,
    Income {{MONEY}},
    IncomeWage {{MONEY}},
    IncomeBusiness {{MONEY}},
    IncomeSick {{MONEY}},
    IncomeRetired {{MONEY}},
    IncomeAutonomy {{MONEY}},
    IncomeOther {{MONEY}},
    Handle {{BIGINT}},
    Kell {{BOOL}}
);

CREATE INDEX SzeUgyfelJov_Ugyfel ON SzeUgyfelJov (UgyfelID, JoinDate);
CREATE INDEX SzeUgyfelJov_Kerelem ON SzeUgyfelJov (KerelemID);
CREATE INDEX SzeUgyfelJov_Felvetel ON SzeUgyfelJov (FelvetelID, JoinType);
CREATE INDEX SzeUgyfelJov_Handle ON SzeUgyfelJov (Handle, JoinType);

-- Housing-support and consumption-unit calculation inputs, one row per calculation; the highest
-- key is the latest. Rows of a record not saved yet carry their session token in Handle.
CREATE TABLE EllLftParameter (
    EllLftParameterID {{AUTOINC}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    KerelemID INTEGER REFERENCES EllKerelem (KerelemID),
    Datum {{DATETIME}} DEFAULT {{NOW}},
    OsszJov {{MONEY}},
    Eggyuttlakok INTEGER,
    ElismertKOltseg {{MONEY}},
    Lakasnagysag NUMERIC(12,3),
    szorzo NUMERIC(12,3),
    alsohatar NUMERIC(12,3),
    felsohatar NUMERIC(12,3),
    TamogatasMerteke NUMERIC(12,3),
    szorzo2 NUMERIC(12,3),
    Handle {{BIGINT}},
    Nagykoru INTEGER,
    KisKoru INTEGER,
    NagyKoruFogy INTEGER,
    KisKoruFogy INTEGER,
    EgyedulNeveli INTEGER,
    FogyasztasiEgyseg NUMERIC(12,3),
    Alaposszeg {{MONEY}}
);

CREATE INDEX EllLftParameter_Felvetel ON EllLftParameter (FelvetelID);
CREATE INDEX EllLftParameter_Kerelem ON EllLftParameter (KerelemID);
CREATE INDEX EllLftParameter_Handle ON EllLftParameter (Handle);

-- Occupation (FEOR) and activity (TEÁOR) codes, and those of a legal person (one primary each).
CREATE TABLE AnFEORSzam (
    AnFEORID {{AUTOINC}},
    FEORSzam VARCHAR(10) NOT NULL,
    Megnevezes VARCHAR(250)
);

CREATE TABLE JSZFEORSzam (
    JogiSzemelyID INTEGER NOT NULL REFERENCES JogiSzemely (JogiSzemelyID) ON DELETE CASCADE,
    AnFEORID INTEGER NOT NULL REFERENCES AnFEORSzam (AnFEORID),
    Elsodleges {{BOOL}} DEFAULT 0 NOT NULL,
    PRIMARY KEY (JogiSzemelyID, AnFEORID)
);

CREATE TABLE AnTEAORSzam (
    AnTEAORID {{AUTOINC}},
    TEAORSzam VARCHAR(10) NOT NULL,
    Megnevezes VARCHAR(250)
);

CREATE TABLE JSZTEAORSzam (
    JogiSzemelyID INTEGER NOT NULL REFERENCES JogiSzemely (JogiSzemelyID) ON DELETE CASCADE,
    AnTEAORID INTEGER NOT NULL REFERENCES AnTEAORSzam (AnTEAORID),
    Elsodleges {{BOOL}} DEFAULT 0 NOT NULL,
    PRIMARY KEY (JogiSzemelyID, AnTEAORID)
);
