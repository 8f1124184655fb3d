-- Grants (EllFelvetel) with their detail rows, payment items, splits and add-on values, the
-- suspension, advance and housing-support parameter tables, and the views over them.
-- Open ends (MegszunesDatuma, LevonasVege, Vege...) are NULL, read as open everywhere.
-- A grant's module defaults to the inserting connection's program type; a connection without
-- one is refused by the NOT NULL.

CREATE TABLE EllFelvetel (
    FelvetelID {{AUTOINC}},
    KerelemID INTEGER,
    UgyfelID INTEGER NOT NULL,
    FelvetelDatuma {{DATETIME}} NOT NULL,
    FolyositasDatum {{DATETIME}} NOT NULL,
    FelvUgyiratszam VARCHAR(30) NOT NULL,
    Kiadmanyozasdatuma {{DATETIME}},
    HatJogero {{DATETIME}},
    VisszaerkezesDatum {{DATETIME}},
    MegszunesDatuma {{DATETIME}},
    JogosultsagVege {{DATETIME}},
    EllFormaID INTEGER NOT NULL,
    JogcimID INTEGER NOT NULL,
    FelvEgyFoJov {{MONEY}},
    FelvPenznemID INTEGER,
    UgyintezoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    UtalasTipusID INTEGER NOT NULL,
    PFelvUgyfelID INTEGER,
    PFelvJogiSzemelyID INTEGER,
    Megszunt {{BOOL}} DEFAULT 0 NOT NULL,
    MegszUgyiratszam VARCHAR(30),
    MegszOkaID INTEGER,
    MegszEgyFoJov {{MONEY}},
    MegszPenznemID INTEGER,
    Megsz_HatKelte {{DATETIME}},
    Megsz_HatJogero {{DATETIME}},
    Megsz_Fellebbezett {{BOOL}},
    Megsz_Indok VARCHAR(255),
    Szunetel {{BOOL}} DEFAULT 0 NOT NULL,
    KovFelulVizsg {{DATETIME}},
    KovetkezoEllenorzes {{DATETIME}},
    EgyebIntezkedesID INTEGER,
    Megjegyzes {{TEXT}},
    Jelzalog {{BOOL}} DEFAULT 0 NOT NULL,
    Apolt_ID INTEGER,
    RokoniAgID INTEGER,
    KeresotevekenysegetFolytat INTEGER CHECK (KeresotevekenysegetFolytat BETWEEN 1 AND 3),
    Jogallas INTEGER,
    PalyazatID INTEGER,
    KepviseloID INTEGER,
    JogiKepviseloID INTEGER,
    AdatEgyeztetes {{DATETIME}},
    ModulID INTEGER DEFAULT (GetCurrentAppType()) NOT NULL,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (KerelemID),
    CHECK (PFelvUgyfelID IS NULL OR PFelvJogiSzemelyID IS NULL),
    CHECK (KepviseloID IS NULL OR JogiKepviseloID IS NULL)
);

CREATE INDEX EllFelvetel_Modul_Ugyfel ON EllFelvetel (ModulID, UgyfelID);
CREATE INDEX EllFelvetel_Forma_Jogcim ON EllFelvetel (EllFormaID, JogcimID);
CREATE INDEX EllFelvetel_Ugyiratszam ON EllFelvetel (FelvUgyiratszam);
CREATE INDEX EllFelvetel_Datum ON EllFelvetel (FelvetelDatuma);

-- @reference EllFelvetel(KerelemID) -> EllKerelem(KerelemID)
-- @reference EllFelvetel(UgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference EllFelvetel(EllFormaID) -> EllForma(EllFormaID)
-- @reference EllFelvetel(JogcimID) -> EllJogcim(JogcimID)
-- @reference EllFelvetel(FelvPenznemID) -> Penznem(PenznemID)
-- @reference EllFelvetel(UtalasTipusID) -> PugyUtalasTipus(PugyUtalasTipusID)
-- @reference EllFelvetel(PFelvUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference EllFelvetel(PFelvJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference EllFelvetel(MegszOkaID) -> EllMegszuntetesOka(MegszOkaID)
-- @reference EllFelvetel(MegszPenznemID) -> Penznem(PenznemID)
-- @reference EllFelvetel(EgyebIntezkedesID) -> EllIntezkedes(EgyebIntezkedesID)
-- @reference EllFelvetel(Apolt_ID) -> SzeUgyfel(UgyfelID)
-- @reference EllFelvetel(RokoniAgID) -> SzeRokoniAg(ID)
-- @reference EllFelvetel(PalyazatID) -> EllPalyazatok(ID)
-- @reference EllFelvetel(KepviseloID) -> SzeUgyfel(UgyfelID)
-- @reference EllFelvetel(JogiKepviseloID) -> JogiSzemely(JogiSzemelyID)

-- Prescriptions: one per grant and date.
CREATE TABLE EllEloiras (
    EloirasID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    EloirasDatum {{DATETIME}} NOT NULL,
    PenzOsszeg {{MONEY}} NOT NULL CHECK (PenzOsszeg >= 0),
    PenznemID INTEGER NOT NULL,
    IntezkedesId INTEGER,
    kiegeszites {{MONEY}},
    EgyeniGyogyKeret {{MONEY}},
    EsetiGyogyKeret {{MONEY}},
    UNIQUE (FelvetelID, EloirasDatum)
);

-- @reference EllEloiras(PenznemID) -> Penznem(PenznemID)

-- Payment items: one per grant and due month. They do not go with their grant: its owner
-- removes the unpaid ones first, and a paid item keeps the grant.
CREATE TABLE PugyPenzugy (
    PugyID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID),
    EsedekesDatum {{DATETIME}} NOT NULL,
    UtalasOsszeg {{MONEY}} NOT NULL CHECK (UtalasOsszeg >= 0),
    Fizetve CHAR(1) DEFAULT 'N' NOT NULL CHECK (Fizetve IN ('N', 'R', 'F')),
    UtalasDatum {{DATETIME}},
    CimzettUgyfelID INTEGER,
    CimzettJogiSzemelyID INTEGER,
    CimzettTelepulesID INTEGER REFERENCES CimTelepules (TelepulesID),
    CimzettUtcaID INTEGER REFERENCES CimUtca (UtcaID),
    CimzettSzamlaSzam VARCHAR(26),
    CimzettHazszam VARCHAR(20),
    UtalasPenznemID INTEGER NOT NULL,
    PugyUtalasTipusID INTEGER NOT NULL,
    Kozlemeny1 VARCHAR(70),
    Kozlemeny2 VARCHAR(70),
    Kozlemeny3 VARCHAR(70),
    Megjegyzes VARCHAR(500),
    Torolve {{BOOL}} DEFAULT 0 NOT NULL,
    EgyediOsszeg {{BOOL}} DEFAULT 0 NOT NULL,
    visszafizetendo INTEGER,
    Kiegeszites INTEGER,
    Kiegeszitesosszege {{MONEY}}
);

CREATE INDEX PugyPenzugy_Felvetel_Esedekes ON PugyPenzugy (FelvetelID, EsedekesDatum);
CREATE INDEX PugyPenzugy_Esedekes ON PugyPenzugy (EsedekesDatum);
CREATE INDEX PugyPenzugy_Fizetve_Utalas ON PugyPenzugy (Fizetve, UtalasDatum);
-- @sqlite
CREATE UNIQUE INDEX PugyPenzugy_Honap ON PugyPenzugy (FelvetelID, substr(EsedekesDatum, 1, 7));
-- @postgres
CREATE UNIQUE INDEX PugyPenzugy_Honap ON PugyPenzugy (FelvetelID, date_trunc('month', EsedekesDatum));
-- @end

-- @reference PugyPenzugy(CimzettUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference PugyPenzugy(CimzettJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference PugyPenzugy(UtalasPenznemID) -> Penznem(PenznemID)
-- @reference PugyPenzugy(PugyUtalasTipusID) -> PugyUtalasTipus(PugyUtalasTipusID)

-- Amount split: deductions of a grant. A row naming both a client and a legal person is kept
-- (such rows are looked for and changed by other tools).
CREATE TABLE PugyLevonas (
    LevonasID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    LevonasJogcimID INTEGER NOT NULL,
    LevonasKezdete {{DATETIME}} NOT NULL,
    LevonasVege {{DATETIME}},
    SzocTamID INTEGER,
    Szazalek NUMERIC(8,4) CHECK (Szazalek BETWEEN 0 AND 100),
    Osszeg {{MONEY}} CHECK (Osszeg >= 0),
    CelJogiSzemelyID INTEGER,
    CelUgyfelID INTEGER,
    Kifizetes CHAR(1),
    LevonasUtalasa {{BOOL}},
    PugyUtalasTipusID INTEGER,
    FogyasztoiSzam VARCHAR(150),
    FizetoKod VARCHAR(50),
    Azonosito3 VARCHAR(50),
    Azonosito4 VARCHAR(50)
);

CREATE INDEX PugyLevonas_Felvetel ON PugyLevonas (FelvetelID);

-- @reference PugyLevonas(LevonasJogcimID) -> LevonasJogcim(LevonasJogcimID)
-- @reference PugyLevonas(CelJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference PugyLevonas(CelUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference PugyLevonas(PugyUtalasTipusID) -> PugyUtalasTipus(PugyUtalasTipusID)

-- Supplements.
CREATE TABLE EllKiegeszites (
    KiegeszitesID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    KiegeszitesKezdete {{DATETIME}},
    KiegeszitesVege {{DATETIME}},
    PenzOsszeg {{MONEY}},
    PenznemID INTEGER DEFAULT 1,
    Megjegyzes VARCHAR(800)
);

CREATE INDEX EllKiegeszites_Felvetel ON EllKiegeszites (FelvetelID);

-- @reference EllKiegeszites(PenznemID) -> Penznem(PenznemID)

-- Reviews. SubReady: NULL not to be reported, 0 to be reported, 1 reported and closed.
CREATE TABLE EllFelulvizsgalat (
    FelulvizsgalatID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    Datum {{DATETIME}} NOT NULL,
    VegezteDolgozoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    Ugyiratszam VARCHAR(30),
    EgyFoJov {{MONEY}} CHECK (EgyFoJov >= 0),
    PenznemID INTEGER,
    EllenorDolgozoID INTEGER REFERENCES Dolgozo (DolgozoID),
    ErvenyesTol {{DATETIME}},
    ErvenyesIG {{DATETIME}},
    HatKelte {{DATETIME}},
    HatJogero {{DATETIME}},
    ElbirAzon VARCHAR(50),
    SubReady {{BOOL}} CHECK (SubReady IN (0, 1)),
    UGYLETTIPUS VARCHAR(10),
    DONTES_TIPUSA CHAR(1) CHECK (DONTES_TIPUSA IN ('T', 'M')),
    MegszDatum {{DATETIME}},
    TovabbDatum {{DATETIME}},
    MegszOkaID INTEGER,
    FelulvizsgOka INTEGER
);

CREATE INDEX EllFelulvizsgalat_Felvetel ON EllFelulvizsgalat (FelvetelID);

-- @reference EllFelulvizsgalat(PenznemID) -> Penznem(PenznemID)
-- @reference EllFelulvizsgalat(MegszOkaID) -> EllMegszuntetesOka(MegszOkaID)

-- Environment studies and voluntary work.
CREATE TABLE EllKornyezetVizsgalat (
    KornyezetVizsgalatID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    Datum1 {{DATETIME}} NOT NULL,
    Vegezte1 INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    Eredmeny1 VARCHAR(100) NOT NULL,
    Datum2 {{DATETIME}},
    Vegezte2 INTEGER REFERENCES Dolgozo (DolgozoID),
    Eredmeny2 VARCHAR(100)
);

CREATE INDEX EllKornyezetVizsgalat_Felvetel ON EllKornyezetVizsgalat (FelvetelID);

CREATE TABLE EllOnkentesMunka (
    ID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    Kezdete {{DATETIME}} NOT NULL,
    Vege {{DATETIME}},
    Oraszam INTEGER NOT NULL,
    Reszletek VARCHAR(1024)
);

CREATE INDEX EllOnkentesMunka_Felvetel ON EllOnkentesMunka (FelvetelID);

-- Add-on kinds, their assignment to benefit kinds, list values and the values of a grant. The
-- value stands in Field<n> of the kind's control kind (258: Field2, the chosen EllAddTetel).
CREATE TABLE EllAddTorzs (
    AddTorzsID {{AUTOINC}},
    TorzsNev VARCHAR(50) NOT NULL,
    Control INTEGER NOT NULL CHECK (Control IN (1, 2, 3, 4, 5, 258))
);

CREATE TABLE EllAddonsMov (
    AddonsMovID {{AUTOINC}},
    EllFormaID INTEGER NOT NULL,
    AddTorzsID INTEGER NOT NULL REFERENCES EllAddTorzs (AddTorzsID),
    Deleted {{BOOL}} DEFAULT 0 NOT NULL,
    UNIQUE (EllFormaID, AddTorzsID)
);

CREATE INDEX EllAddonsMov_Torzs ON EllAddonsMov (AddTorzsID);

-- @reference EllAddonsMov(EllFormaID) -> EllForma(EllFormaID)

CREATE TABLE EllAddTetel (
    AddTetelID {{AUTOINC}},
    Megnevezes VARCHAR(500) NOT NULL,
    AddTorzsID INTEGER NOT NULL REFERENCES EllAddTorzs (AddTorzsID),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

CREATE INDEX EllAddTetel_Torzs ON EllAddTetel (AddTorzsID);

CREATE TABLE EllAddons (
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    AddonsMovID INTEGER NOT NULL REFERENCES EllAddonsMov (AddonsMovID) ON DELETE CASCADE,
    Field1 VARCHAR(500),
    Field2 INTEGER,
    Field3 {{FLOAT}},
    Field4 {{DATETIME}},
    Field5 {{BOOL}},
    PRIMARY KEY (FelvetelID, AddonsMovID)
);

CREATE INDEX EllAddons_Mov ON EllAddons (AddonsMovID);

-- One row per value row. The values of one kind are this view filtered on AddTorzsID.
CREATE VIEW EllAddonsView AS
SELECT A.FelvetelID, A.AddonsMovID, M.AddTorzsID, T.Control, A.Field1, A.Field2, A.Field3, A.Field4, A.Field5
FROM EllAddons A
JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID
JOIN EllAddTorzs T ON T.AddTorzsID = M.AddTorzsID;

-- @rows addtorzs
-- @postgres
ALTER TABLE EllAddTorzs ALTER COLUMN AddTorzsID RESTART WITH 201;
-- @end

-- Suspensions. SubReady as on reviews.
CREATE TABLE EllSzunet (
    SzunetID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    Kezdete {{DATETIME}} NOT NULL,
    Vege {{DATETIME}},
    SzunetOkaID INTEGER,
    KezdeteHatSzam VARCHAR(30),
    VegeHatSzam VARCHAR(30),
    Hat_Kelte {{DATETIME}},
    VegeHat_Kelte {{DATETIME}},
    Jogero {{DATETIME}},
    VegeJogero {{DATETIME}},
    ElbirAzon VARCHAR(50),
    VegeElbirAzon VARCHAR(50),
    Fellebbezett {{BOOL}},
    JelentkezesIdeje {{DATETIME}},
    VarhatoVege {{DATETIME}},
    Szazalek NUMERIC(8,4) CHECK (Szazalek BETWEEN 0 AND 100),
    SzunetelesVagyFelFuggesztes {{BOOL}},
    SubReady {{BOOL}} CHECK (SubReady IN (0, 1))
);

CREATE INDEX EllSzunet_Felvetel ON EllSzunet (FelvetelID);

-- @reference EllSzunet(SzunetOkaID) -> EllSzunetOka(SzunetOkaID)

-- Advances.
CREATE TABLE EllSzocEloleg (
    ID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    Datum {{DATETIME}},
    HatarozatSzam VARCHAR(30),
    Osszeg {{MONEY}} CHECK (Osszeg >= 0),
    HaviReszlet {{MONEY}} CHECK (HaviReszlet >= 0)
);

CREATE INDEX EllSzocEloleg_Felvetel ON EllSzocEloleg (FelvetelID);

-- Housing-support calculation inputs and member rows. Handle is a session token (64-bit).
CREATE TABLE EllRSzSParameter (
    ID {{AUTOINC}},
    Handle {{BIGINT}},
    EllFelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    KerelemID INTEGER,
    Datum {{DATETIME}},
    Osszjov {{MONEY}},
    Nagykoru INTEGER,
    Kiskoru INTEGER,
    FogyasztasiEgys {{MONEY}}
);

CREATE INDEX EllRSzSParameter_Handle ON EllRSzSParameter (Handle);
CREATE INDEX EllRSzSParameter_Kerelem ON EllRSzSParameter (KerelemID);
CREATE INDEX EllRSzSParameter_Felvetel ON EllRSzSParameter (EllFelvetelID);

-- @reference EllRSzSParameter(KerelemID) -> EllKerelem(KerelemID)

CREATE TABLE EllRSzSUgyfelParam (
    ID {{AUTOINC}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    KerelemID INTEGER,
    TagID INTEGER,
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

CREATE INDEX EllRSzSUgyfelParam_Felvetel ON EllRSzSUgyfelParam (FelvetelID);
CREATE INDEX EllRSzSUgyfelParam_Kerelem ON EllRSzSUgyfelParam (KerelemID);

-- @reference EllRSzSUgyfelParam(KerelemID) -> EllKerelem(KerelemID)
-- @reference EllRSzSUgyfelParam(TagID) -> SzeUgyfel(UgyfelID)

-- Pairs of a client's kind-2221 grant (FHTID) with the same client's latest kind-2116 grant
-- whose payment started before it (BPJID).
CREATE VIEW BPJ_FHT_KapcsolatView AS
SELECT P.FelvetelID AS BPJID, F.FelvetelID AS FHTID
FROM EllFelvetel F
JOIN EllFelvetel P ON P.UgyfelID = F.UgyfelID AND P.EllFormaID = 2116 AND P.FolyositasDatum < F.FolyositasDatum
WHERE F.EllFormaID = 2221
  AND NOT EXISTS (
    SELECT 1 FROM EllFelvetel Q
    WHERE Q.UgyfelID = F.UgyfelID AND Q.EllFormaID = 2116 AND Q.FolyositasDatum < F.FolyositasDatum
      AND (Q.FolyositasDatum > P.FolyositasDatum
           OR (Q.FolyositasDatum = P.FolyositasDatum AND Q.FelvetelID > P.FelvetelID)));
