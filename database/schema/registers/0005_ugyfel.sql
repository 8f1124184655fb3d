-- Clients (SzeUgyfel) with their further qualifications, titles, classifications of economic
-- activity, households and household members. A client belongs to at most one household
-- (SzeTag.TagID unique); leaving a household deletes the member row.

CREATE TABLE SzeTitulus (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(20) NOT NULL,
    UNIQUE (MEGNEVEZES)
);

-- GazdAkt 1: a classification of economic activity, 0: of inactivity.
CREATE TABLE SzeGazdAktBesorolas (
    ID {{AUTOINC}},
    nev VARCHAR(100) NOT NULL,
    GazdAkt {{BOOL}} DEFAULT 1 NOT NULL
);

CREATE TABLE SzeUgyfel (
    UgyfelID {{AUTOINC}},
    UgyfelNev VARCHAR(50) NOT NULL,
    vez_nev VARCHAR(50),
    uto_nev VARCHAR(50),
    titulusID INTEGER REFERENCES SzeTitulus (ID),
    neme VARCHAR(1),
    szulido {{DATE}},
    szulhely INTEGER REFERENCES CimTelepules (TelepulesID),
    leanykorinev VARCHAR(50),
    LeanyKoriVezNev VARCHAR(50),
    LeanykoriUtoNev VARCHAR(50),
    anyjaneve VARCHAR(50),
    AnyjaVezNev VARCHAR(50),
    AnyjaUtoNev VARCHAR(50),
    tajszam VARCHAR(11),
    nytorzsszam VARCHAR(16),
    szemigszam VARCHAR(16),
    adoszam VARCHAR(14),
    telefon VARCHAR(20),
    mobil VARCHAR(20),
    fax VARCHAR(20),
    email VARCHAR(50),
    aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    InaktivDatum {{DATE}},
    MegszunesJogcim VARCHAR(1),
    megjegyzes VARCHAR(200),
    csaladiallapot INTEGER,
    HazastarsElettarsID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    vegzettsegid INTEGER,
    szakkepzettsegid INTEGER,
    FoglalkozasID INTEGER,
    KozoktIntTipus VARCHAR(1),
    OnkKozoktInt {{BOOL}} DEFAULT 0,
    szamlaszam VARCHAR(26),
    UtalasiCimTipus INTEGER,
    allampolgarsagid INTEGER,
    MoTartozkodasJogcimID INTEGER,
    KepviseloID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    TipusID VARCHAR(1) DEFAULT 'J' NOT NULL,
    Munkahely VARCHAR(100),
    MunkahelyCim VARCHAR(120),
    hajlektalan {{BOOL}} DEFAULT 0,
    tizennegy_alattnevel {{BOOL}} DEFAULT 0,
    Gondnoksagalatt {{BOOL}} DEFAULT 0,
    Gyamsagalatt {{BOOL}} DEFAULT 0,
    NagykoruvaValas {{DATE}},
    GazdAktiv {{BOOL}} DEFAULT 0,
    GazdinaktivAktiv {{BOOL}} DEFAULT 0,
    GazdAktBesorolas INTEGER REFERENCES SzeGazdAktBesorolas (ID),
    GazdinAktBesorolas INTEGER REFERENCES SzeGazdAktBesorolas (ID),
    GazdAktEgyeb VARCHAR(50),
    NincsTAJ {{BOOL}} DEFAULT 0,
    TAJKulfoldi {{BOOL}} DEFAULT 0,
    TAJNemKell {{BOOL}} DEFAULT 0,
    Kov2H3HFelulv {{DATE}},
    nyilvantart_datum {{DATE}},
    GazdasagiAktivitasID INTEGER,
    MaganNyugdijPID INTEGER,
    pakezd {{DATE}},
    HalmozottanHatranyos {{BOOL}} DEFAULT 0,
    HatranyosHelyzetu {{BOOL}} DEFAULT 0,
    vedett {{BOOL}} DEFAULT 0,
    Eltartasra_Kotelezett {{BOOL}} DEFAULT 0,
    FSZH_Modosult {{BOOL}} DEFAULT 0,
    RevexaAdozoazon VARCHAR(6),
    IgazolatlanOrak INTEGER,
    Tanev VARCHAR(9),
    SzocialisanraSzorult {{BOOL}} DEFAULT 0,
    rogzitoid INTEGER,
    rogzitesdatuma {{DATETIME}},
    CHECK (TipusID IN ('K', 'L', 'J')),
    CHECK (MegszunesJogcim IS NULL OR MegszunesJogcim IN ('', 'K', 'H', 'O')),
    CHECK (KozoktIntTipus IS NULL OR KozoktIntTipus IN ('', 'B', 'O', 'I', 'K', 'F'))
);

-- @reference SzeUgyfel(csaladiallapot) -> SzeCsalAllapot(ID)
-- @reference SzeUgyfel(vegzettsegid) -> SzeVegzettseg(ID)
-- @reference SzeUgyfel(szakkepzettsegid) -> SzeSzakkepzettseg(ID)
-- @reference SzeUgyfel(FoglalkozasID) -> SzeFoglalkozas(ID)
-- @reference SzeUgyfel(allampolgarsagid) -> SzeAllampolgarsag(ID)
-- @reference SzeUgyfel(MoTartozkodasJogcimID) -> SzeMoTartozkodasJogcim(ID)
-- @reference SzeUgyfel(GazdasagiAktivitasID) -> SzeGazdasagiAktivitas(id)
-- @reference SzeUgyfel(MaganNyugdijPID) -> SzeMaganNyugdijP(id)

CREATE INDEX SzeUgyfel_UgyfelNev ON SzeUgyfel (UgyfelNev);
CREATE INDEX SzeUgyfel_szulido ON SzeUgyfel (szulido);
CREATE INDEX SzeUgyfel_KepviseloID ON SzeUgyfel (KepviseloID);

-- Further vocational qualifications of a client; deleted with the client.
CREATE TABLE SzeUgyfelSzakkepzettseg (
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID) ON DELETE CASCADE,
    SzakkepzettsegID INTEGER NOT NULL,
    PRIMARY KEY (UgyfelID, SzakkepzettsegID)
);

-- @reference SzeUgyfelSzakkepzettseg(SzakkepzettsegID) -> SzeSzakkepzettseg(ID)

CREATE TABLE SzeHaztartas (
    HaztartasID {{AUTOINC}},
    Kezdete {{DATETIME}},
    Vege {{DATETIME}},
    Alapterulet SMALLINT,
    Szobaszam SMALLINT,
    Felszobaszam SMALLINT,
    Komfort SMALLINT,
    Egyuttlakok SMALLINT,
    GyermekekSzama SMALLINT,
    JovSzamAlap SMALLINT,
    JAGyermekekSzama SMALLINT,
    JovPerFo {{MONEY}},
    CsaladiOsszetetelID SMALLINT,
    Aktiv {{BOOL}} DEFAULT 1,
    HSNYLakasAllapota VARCHAR(300),
    HSNYLakokornyezetMinosege VARCHAR(300),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

-- @reference SzeHaztartas(Komfort) -> SzeHaztartasKomfort(ID)
-- @reference SzeHaztartas(CsaladiOsszetetelID) -> SzeCsaladiOsszetetel(ID)

-- A member row has no end and no history: leaving the household deletes it.
CREATE TABLE SzeTag (
    HaztartasID INTEGER NOT NULL REFERENCES SzeHaztartas (HaztartasID),
    TagID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID),
    Datum {{DATETIME}} NOT NULL,
    RokoniAgID INTEGER,
    SzerepkorEgyeb VARCHAR(30),
    LakHasznalatID INTEGER,
    HSNYKozosHaztartasbanGondozasraSzorulo {{BOOL}} DEFAULT 0,
    Csaladszama INTEGER
);

-- @reference SzeTag(RokoniAgID) -> SzeRokoniAg(ID)
-- @reference SzeTag(LakHasznalatID) -> SzeLakHasznalat(ID)

CREATE UNIQUE INDEX SzeTag_TagID ON SzeTag (TagID);
CREATE INDEX SzeTag_HaztartasID ON SzeTag (HaztartasID);

-- @rows ugyfel_kodtabla
