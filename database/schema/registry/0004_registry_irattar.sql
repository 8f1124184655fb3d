-- Classification, lending, retention and archive: branch groups and branches (the office's and
-- the central list), the central and local filing plans, kinds of local government, case types,
-- handling times, case-file locations, archive-transfer and disposal codes, lending books and
-- items, disposal and archive-transfer books with their items, members and states, temporary
-- archives. Central links that may hold 0 (KozpontiCsoportID, a local branch's
-- KozpontiAgazatID) carry no reference, nor do predecessor and successor ids (0 when none) and a
-- lending item's IktAlszamID (0 when the whole case is lent).

CREATE TABLE IKTKozpontiAgazatCsoport (
    AgazatCsoportID {{AUTOINC}},
    AcBetu VARCHAR(1) NOT NULL,
    ACNev VARCHAR(200) NOT NULL,
    Ev INTEGER,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE IKTKozpontiAgazatok (
    IktAgazatID {{AUTOINC}},
    AgazatCsoportID INTEGER NOT NULL REFERENCES IKTKozpontiAgazatCsoport (AgazatCsoportID),
    AgBetu VARCHAR(1),
    AGSzam INTEGER,
    AGAgazat VARCHAR(2),
    AGnev VARCHAR(200) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE INDEX IKTKozpontiAgazatCsoport_Ev ON IKTKozpontiAgazatCsoport (Ev);
CREATE INDEX IKTKozpontiAgazatok_Csoport ON IKTKozpontiAgazatok (AgazatCsoportID);

CREATE TABLE IktAgazatCsoport (
    AgazatCsoportID {{AUTOINC}},
    ACBetu VARCHAR(1) NOT NULL,
    ACNev VARCHAR(200) NOT NULL,
    ACSajat {{BOOL}} NOT NULL DEFAULT 1,
    Ev INTEGER,
    Onkormanyzati {{BOOL}} NOT NULL DEFAULT 1,
    SzervID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    KozpontiCsoportID INTEGER
);

CREATE TABLE IktAgazatok (
    IktAgazatID {{AUTOINC}},
    AgazatCsoportID INTEGER NOT NULL REFERENCES IktAgazatCsoport (AgazatCsoportID),
    AGbetu VARCHAR(1),
    AGSzam INTEGER,
    AGAgazat VARCHAR(2),
    AGNev VARCHAR(200) NOT NULL,
    AGSajat {{BOOL}} NOT NULL DEFAULT 1,
    Onkormanyzati {{BOOL}} DEFAULT 0,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    SzervID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    KozpontiCsoportID INTEGER,
    KozpontiAgazatID INTEGER,
    ev INTEGER
);

CREATE INDEX IktAgazatCsoport_Ev ON IktAgazatCsoport (Ev, Aktiv);
CREATE INDEX IktAgazatok_Csoport ON IktAgazatok (AgazatCsoportID);
CREATE INDEX IktAgazatok_Ev ON IktAgazatok (ev, AGAgazat);

-- Archive-transfer codes and disposal codes; each code once.
CREATE TABLE IKTkLevido (
    ID {{AUTOINC}},
    kod VARCHAR(1) NOT NULL UNIQUE,
    ev INTEGER NOT NULL DEFAULT 0,
    honap INTEGER NOT NULL DEFAULT 0,
    nap INTEGER NOT NULL DEFAULT 0,
    Megnevezes VARCHAR(150)
);

CREATE TABLE IKTkselejtido (
    ID {{AUTOINC}},
    kod VARCHAR(2) NOT NULL UNIQUE,
    Megnevezes VARCHAR(50) NOT NULL,
    ev INTEGER NOT NULL,
    honap INTEGER NOT NULL,
    nap INTEGER NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    Sajat {{BOOL}} NOT NULL DEFAULT 1,
    Visszavonas {{BOOL}} NOT NULL DEFAULT 0
);

-- Kinds of local government I to VI (ids 1 to 6); fieldname names the central item's column of
-- the kind's disposal code (read through a fixed map, never as SQL text).
CREATE TABLE IKTOnkormtipus (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    fieldname VARCHAR(30) NOT NULL
);

-- Central filing plan.
CREATE TABLE IktIrattariJelkozos (
    ID {{AUTOINC}},
    IktAgazatID INTEGER REFERENCES IKTKozpontiAgazatok (IktAgazatID),
    ACBetu VARCHAR(1),
    ugykorszam VARCHAR(3) NOT NULL,
    Megnevezes VARCHAR(250),
    I_Megyei VARCHAR(1),
    II_Fovarosi VARCHAR(1),
    III_Megyei VARCHAR(1),
    IV_keruleti VARCHAR(1),
    V_Varosi VARCHAR(1),
    VI_Kozsegi VARCHAR(1),
    Lt VARCHAR(1),
    LtID INTEGER REFERENCES IKTkLevido (ID),
    selejtid INTEGER REFERENCES IKTkselejtido (ID),
    Ev INTEGER,
    Kijelol {{BOOL}} NOT NULL DEFAULT 0,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    aktiratarijel VARCHAR(20),
    AGagazat VARCHAR(2),
    KellLt {{BOOL}} DEFAULT 0,
    Aktualis VARCHAR(2),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE INDEX IktIrattariJelkozos_Ev ON IktIrattariJelkozos (Ev, IktAgazatID, ugykorszam);

-- Handling times; Egyedi marks the individual deadline, Alapertelmezett the default.
CREATE TABLE IktElintezesiIdo (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    NapokSzama INTEGER,
    Munkanapokszama INTEGER,
    Egyedi {{BOOL}} NOT NULL DEFAULT 0,
    Alapertelmezett {{BOOL}} NOT NULL DEFAULT 0
);

-- Case-file locations; OwnerID names a place of IKTIrathelyeView, Onk marks a location of
-- local-government offices only.
CREATE TABLE IktUgyiratHelye (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Color INTEGER NOT NULL DEFAULT 0,
    OwnerID INTEGER,
    Onk {{BOOL}} NOT NULL DEFAULT 0
);

-- Case types.
CREATE TABLE IktUgyTipus (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    IktAgazatID INTEGER NOT NULL REFERENCES IktAgazatok (IktAgazatID),
    IktIratariID INTEGER,
    IktElintezesID INTEGER REFERENCES IktElintezesiIdo (ID),
    IFEljarasjellegID INTEGER REFERENCES IktEljarasJellege (ID),
    RevexaID INTEGER REFERENCES Iktadonem (AdonemID)
);

-- Archive items of a year; a generated item stands for one central item, once per year.
-- selejtezesev and Ltev follow the item's disposal and archive-transfer codes (triggers).
CREATE TABLE IktIrattariJel (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    Ugykorszam VARCHAR(20),
    Megnevezes VARCHAR(512) NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    ev INTEGER,
    Bmjel {{BOOL}} NOT NULL DEFAULT 0,
    IktAgazatID INTEGER REFERENCES IktAgazatok (IktAgazatID),
    ugytipusid INTEGER REFERENCES IktUgyTipus (ID),
    selejtid INTEGER REFERENCES IKTkselejtido (ID),
    LtID INTEGER REFERENCES IKTkLevido (ID),
    KozpontiAgazatID INTEGER REFERENCES IKTKozpontiAgazatok (IktAgazatID),
    IKtkozpontiID INTEGER REFERENCES IktIrattariJelkozos (ID),
    IFLogolas {{BOOL}} NOT NULL DEFAULT 0,
    selejtezesev INTEGER,
    Ltev INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (ev, IKtkozpontiID)
);

CREATE INDEX IktIrattariJel_Ev ON IktIrattariJel (ev, Aktiv, Kod);
CREATE INDEX IktIrattariJel_Agazat ON IktIrattariJel (IktAgazatID);
CREATE INDEX IktIrattariJel_UgyTipus ON IktIrattariJel (ugytipusid);

-- @reference IktUgyTipus(IktIratariID) -> IktIrattariJel(ID)

-- Purposes of a loan (code table).
CREATE TABLE IktKolcsonzescelja (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL UNIQUE
);

-- Lending books; Sorszam is the next item serial of the book.
CREATE TABLE IktKolcsonzesikonyvek (
    KolcsonzesikonyvID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Megnyitasdatuma {{DATETIME}} NOT NULL,
    Zarasdatuma {{DATETIME}},
    Sorszam INTEGER NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    FLEv INTEGER,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);

CREATE INDEX IktKolcsonzesikonyvek_Ev ON IktKolcsonzesikonyvek (FLEv);

-- Lending items; koltetelsorszam is given from the book's Sorszam on insert (trigger), once per
-- book.
CREATE TABLE IktKolcsonzesitetelek (
    IktKolcsonzesitetelID {{AUTOINC}},
    KolcsonzesiKonyvID INTEGER NOT NULL REFERENCES IktKolcsonzesikonyvek (KolcsonzesikonyvID),
    IktFoszamID INTEGER REFERENCES IktFoszam (IktFoszamID),
    IktAlszamID INTEGER,
    IktIktatoszam VARCHAR(100) NOT NULL,
    IATargy VARCHAR(150) NOT NULL,
    IAGyujtoUgyiratHelye INTEGER NOT NULL REFERENCES IktUgyiratHelye (ID),
    IKtKolcsonzoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    IKtKolcsonzescelja INTEGER NOT NULL REFERENCES IktKolcsonzescelja (ID),
    IktKolcsonzesideje {{DATETIME}} NOT NULL,
    IktKolcsonzeshatarideje {{DATETIME}} NOT NULL,
    IktVisszavetelideje {{DATETIME}},
    IKtVisszavevoID INTEGER REFERENCES Dolgozo (DolgozoID),
    IktMegjegyzes {{TEXT}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    koltetelsorszam INTEGER,
    EngedelyezoID INTEGER REFERENCES Dolgozo (DolgozoID),
    engIktFoszamID INTEGER REFERENCES IktFoszam (IktFoszamID),
    engIktAlszamID INTEGER REFERENCES IktAlszam (IktAlszamID),
    engiktatoszam VARCHAR(100),
    Vegzoid INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    Engedelyezes {{DATETIME}},
    UNIQUE (KolcsonzesiKonyvID, koltetelsorszam)
);

CREATE INDEX IktKolcsonzesitetelek_FoszamID ON IktKolcsonzesitetelek (IktFoszamID);
CREATE INDEX IktKolcsonzesitetelek_AlszamID ON IktKolcsonzesitetelek (IktAlszamID);

-- States of disposal and archive-transfer books (keys given by the state windows).
CREATE TABLE IktSelejtezesallapot (
    IktselejtezesallapotID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(50) NOT NULL,
    CanModify {{BOOL}} NOT NULL DEFAULT 0,
    CanDelete {{BOOL}} NOT NULL DEFAULT 0,
    CanInsert {{BOOL}} NOT NULL DEFAULT 0,
    CanInsertDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanModifyDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanDeleteDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanClose {{BOOL}} NOT NULL DEFAULT 0
);

CREATE TABLE IktLeveltarozasallapot (
    IktLeveltarallapotID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(50),
    CanModify {{BOOL}} NOT NULL DEFAULT 0,
    CanDelete {{BOOL}} NOT NULL DEFAULT 0,
    CanInsert {{BOOL}} NOT NULL DEFAULT 0,
    CanInsertDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanModifyDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanDeleteDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanClose {{BOOL}} NOT NULL DEFAULT 0
);

-- Disposal books, their items (a case once per book) and their committee; items and members go
-- with their book.
CREATE TABLE IktSelejtkonyv (
    IktselejtID {{AUTOINC}},
    IKtSelejtezeseve INTEGER NOT NULL,
    Iktmunkakezdet {{DATETIME}} NOT NULL,
    Iktmunkavege {{DATETIME}},
    IktSelejtEllenorzoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    Ikteredetiterjedelem INTEGER,
    Iktselejtezettterjedelem INTEGER,
    engiktatoszam VARCHAR(100) NOT NULL,
    engIktFoszamID INTEGER REFERENCES IktFoszam (IktFoszamID),
    engIktAlszamID INTEGER REFERENCES IktAlszam (IktAlszamID),
    IFSzervEgysegID INTEGER NOT NULL REFERENCES IktSzervEgyseg (SzervID),
    Iktjogszabalyok {{TEXT}},
    IktselejtezesallapotID INTEGER REFERENCES IktSelejtezesallapot (IktselejtezesallapotID)
);

CREATE TABLE IktSelejttetelek (
    IKtselejttetelID {{AUTOINC}},
    IktselejtID INTEGER NOT NULL REFERENCES IktSelejtkonyv (IktselejtID) ON DELETE CASCADE,
    IktFoszamID INTEGER NOT NULL REFERENCES IktFoszam (IktFoszamID),
    IktIktatoszam VARCHAR(100),
    IFTargy VARCHAR(150),
    IFIktatoKonyvID INTEGER REFERENCES IktIktatoKonyv (IktatoKonyvID),
    IFIrattariJel INTEGER REFERENCES IktIrattariJel (ID),
    IFEloiratID INTEGER,
    IFUtoiratID INTEGER,
    Kijelol {{BOOL}} NOT NULL DEFAULT 0,
    Selejtezve {{BOOL}} NOT NULL DEFAULT 0,
    Iktteteleredetiterjedelem INTEGER,
    Ikttetelselejtezettterjedelem INTEGER,
    UNIQUE (IktselejtID, IktFoszamID)
);

CREATE INDEX IktSelejttetelek_FoszamID ON IktSelejttetelek (IktFoszamID);

CREATE TABLE IktSelejttagok (
    ID {{AUTOINC}},
    IktselejtID INTEGER NOT NULL REFERENCES IktSelejtkonyv (IktselejtID) ON DELETE CASCADE,
    IktTagID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    MunkakorID INTEGER NOT NULL REFERENCES DolgozoMunkakor (ID)
);

CREATE INDEX IktSelejttagok_SelejtID ON IktSelejttagok (IktselejtID);

-- Archive-transfer books, their items (a case once per book) and their members.
CREATE TABLE Iktleveltarikonyv (
    IktLeveltarID {{AUTOINC}},
    IKtLeveltarozasseve INTEGER NOT NULL,
    Iktmunkakezdet {{DATETIME}} NOT NULL,
    Iktmunkavege {{DATETIME}},
    IktAtadoID INTEGER REFERENCES Dolgozo (DolgozoID),
    IktAtvevoID INTEGER REFERENCES Dolgozo (DolgozoID),
    IktAtadoSzervEgysegID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    IktAtvevoSzervEgysegID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    Ikteredetiterjedelem INTEGER,
    IktLeveltarozottterjedelem INTEGER,
    engiktatoszam VARCHAR(100),
    engIktFoszamID INTEGER REFERENCES IktFoszam (IktFoszamID),
    engIktAlszamID INTEGER REFERENCES IktAlszam (IktAlszamID),
    Iktindoklas {{TEXT}},
    IktLeveltarallapotID INTEGER REFERENCES IktLeveltarozasallapot (IktLeveltarallapotID)
);

CREATE TABLE IktLeveltaritetelek (
    IKtLeveltaritetelID {{AUTOINC}},
    IktLeveltarID INTEGER NOT NULL REFERENCES Iktleveltarikonyv (IktLeveltarID) ON DELETE CASCADE,
    IktIktatoszam VARCHAR(100),
    IktFoszamID INTEGER NOT NULL REFERENCES IktFoszam (IktFoszamID),
    IFTargy VARCHAR(150),
    IFIktatoKonyvID INTEGER REFERENCES IktIktatoKonyv (IktatoKonyvID),
    Kijelol {{BOOL}} NOT NULL DEFAULT 0,
    Leveltarozva {{BOOL}} NOT NULL DEFAULT 0,
    Iktteteleredetiterjedelem INTEGER,
    IkttetelLevetariterjedelem INTEGER,
    IFIrattariJel INTEGER REFERENCES IktIrattariJel (ID),
    IFUtoiratID INTEGER,
    IFEloiratID INTEGER,
    UNIQUE (IktLeveltarID, IktFoszamID)
);

CREATE INDEX IktLeveltaritetelek_FoszamID ON IktLeveltaritetelek (IktFoszamID);

CREATE TABLE IktLeveltarozotagok (
    ID {{AUTOINC}},
    IktLeveltarID INTEGER NOT NULL REFERENCES Iktleveltarikonyv (IktLeveltarID) ON DELETE CASCADE,
    IktTagID INTEGER REFERENCES Dolgozo (DolgozoID),
    MunkakorID INTEGER REFERENCES DolgozoMunkakor (ID)
);

CREATE INDEX IktLeveltarozotagok_LeveltarID ON IktLeveltarozotagok (IktLeveltarID);

-- Temporary archives.
CREATE TABLE IktAtmenetiIrattar (
    IktAtmenetiIrattarID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    SzervID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    TarolasiIdo INTEGER NOT NULL DEFAULT 0
);
