-- The registry's core: years and closed years, organisational units, register books and their
-- main-number bands, cases and collectives (IktFoszam), documents (IktAlszam), recipients
-- (Iktkapjak), the state tables, the key table of handed-out keys and the change-log tables.
-- Code tables, the filing plan and lending come in later steps; the references to them wait
-- there (-- @reference). Audit columns (RogzitoID) carry no reference: the service user and
-- maintainers' ids are no rows of AdmUser.

-- Kinds of a change-log row: 1 insert, 2 update, 3 delete.
CREATE TABLE IktLogmuvelet (
    ID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(30) NOT NULL
);

-- Document-handling types; Iktatoszammaszk is the type's default registration number mask.
CREATE TABLE IktIratkezelesTipus (
    ID {{AUTOINC}},
    Azonosito VARCHAR(3),
    Megnevezes VARCHAR(150) NOT NULL,
    Iktatoszammaszk VARCHAR(150)
);

-- Year records: the serials and masks of a registration year.
CREATE TABLE IktEvek (
    IktEvID {{AUTOINC}},
    IKtEv INTEGER NOT NULL UNIQUE,
    Erkeztetosorszam INTEGER NOT NULL DEFAULT 1,
    Alszamkezdosorszama INTEGER NOT NULL DEFAULT 1 CHECK (Alszamkezdosorszama IN (0, 1)),
    Iktatokonyvsorszam INTEGER NOT NULL DEFAULT 1,
    Onkormanyzati {{BOOL}} NOT NULL DEFAULT 1,
    Irattaritetelszammaszk VARCHAR(150) NOT NULL,
    Erkeztetoszammaszk VARCHAR(150) NOT NULL,
    Erkeztetosorszammaszk VARCHAR(150) NOT NULL,
    Erkkonyvazmaszk VARCHAR(150) NOT NULL,
    Iratkezeles INTEGER NOT NULL REFERENCES IktIratkezelesTipus (ID),
    Iktatoszammaszk VARCHAR(150) NOT NULL,
    Kozpontierkeztetosorszam {{BOOL}} DEFAULT 0,
    IKtElsoalszamletakar {{BOOL}} DEFAULT 0,
    Iktatokonyvmaszk VARCHAR(150),
    Kimenosorszam INTEGER DEFAULT 1,
    KimenoIratAzonmaszk VARCHAR(150) NOT NULL,
    Ugytargymaszk VARCHAR(150),
    egyedi_azonosito VARCHAR(150),
    Targyszavakmaszk VARCHAR(150),
    IFLezart {{BOOL}} DEFAULT 0
);

-- Closed years: a year is closed when it has a row here.
CREATE TABLE IktEvzaras (
    IktEvzarID {{AUTOINC}},
    IktLezartEv INTEGER NOT NULL UNIQUE,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

-- Organisational units; SzervprnID is the parent unit, 0 at the top of the tree.
CREATE TABLE IktSzervEgyseg (
    SzervID {{AUTOINC}},
    SzervprnID INTEGER NOT NULL DEFAULT 0,
    SzervNev VARCHAR(50) NOT NULL
);

-- Members of a unit: staff member, the member's program user, the member's substitute.
-- Deleting a user unlinks the member row, as it does the staff row.
CREATE TABLE IktSzervDolgozo (
    SzervDolgozoID {{AUTOINC}},
    SzervID INTEGER NOT NULL REFERENCES IktSzervEgyseg (SzervID) ON DELETE CASCADE,
    DolgozoID INTEGER NOT NULL REFERENCES Dolgozo (DolgozoID),
    UserID INTEGER REFERENCES AdmUser (UserID) ON DELETE SET NULL,
    HelyetesID INTEGER REFERENCES Dolgozo (DolgozoID)
);

CREATE INDEX IktSzervDolgozo_UserID ON IktSzervDolgozo (UserID, SzervID);
CREATE INDEX IktSzervDolgozo_SzervID ON IktSzervDolgozo (SzervID);

-- Register books. Collective numbers 1 .. IKGyujtoFelsoHatar lie below the book's bands.
CREATE TABLE IktIktatoKonyv (
    IktatoKonyvID {{AUTOINC}},
    IKKod VARCHAR(20),
    IKNev VARCHAR(50) NOT NULL,
    IKEv INTEGER NOT NULL,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    Lezart {{BOOL}} NOT NULL DEFAULT 0,
    SzervID INTEGER NOT NULL REFERENCES IktSzervEgyseg (SzervID),
    IFIrattariJel INTEGER,
    IFIrattariJelKod VARCHAR(20),
    IKGyujtoFelsoHatar INTEGER NOT NULL DEFAULT 0,
    IKGyujtoKovetkezo INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX IktIktatoKonyv_Ev ON IktIktatoKonyv (IKEv, Aktiv);
CREATE INDEX IktIktatoKonyv_SzervID ON IktIktatoKonyv (SzervID);
-- @reference IktIktatoKonyv(IFIrattariJel) -> IktIrattariJel(ID)

-- Main-number bands of a book. SavKovetkezo is the next number to hand out; it equals the lower
-- limit until the first number is taken.
CREATE TABLE IktSavok (
    SavID {{AUTOINC}},
    SavMegnev VARCHAR(50) NOT NULL,
    SavIktatoKonyv INTEGER NOT NULL REFERENCES IktIktatoKonyv (IktatoKonyvID),
    SavAlsohatar INTEGER NOT NULL CHECK (SavAlsohatar >= 1),
    SavFelsohatar INTEGER,
    SavKovetkezo INTEGER,
    SavKellFelsohatar {{BOOL}} NOT NULL DEFAULT 0,
    SzervEgysegID INTEGER NOT NULL REFERENCES IktSzervEgyseg (SzervID),
    UNIQUE (SavIktatoKonyv, SavMegnev),
    CHECK (SavKellFelsohatar = 0 OR (SavFelsohatar IS NOT NULL AND SavFelsohatar >= SavAlsohatar))
);

CREATE INDEX IktSavok_SzervEgysegID ON IktSavok (SzervEgysegID);

-- State tables. Keys are given by the state windows; the rows ship with the database.
CREATE TABLE IKTFoszamallapot (
    IktAllapotID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(50) NOT NULL,
    CanModify {{BOOL}} NOT NULL DEFAULT 0,
    CanDelete {{BOOL}} NOT NULL DEFAULT 0,
    CanClose {{BOOL}} NOT NULL DEFAULT 0,
    CanLookUp {{BOOL}} NOT NULL DEFAULT 0,
    CanModifyDetail {{BOOL}} NOT NULL DEFAULT 0,
    CanOpen {{BOOL}} NOT NULL DEFAULT 0,
    CanRent {{BOOL}} NOT NULL DEFAULT 0,
    CanIratminta {{BOOL}} NOT NULL DEFAULT 0,
    CanRentDetail {{BOOL}} NOT NULL DEFAULT 0
);

CREATE TABLE IktAlszamallapot (
    IktAlszamAllapotID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(50) NOT NULL,
    CanModify {{BOOL}} NOT NULL DEFAULT 0,
    CanDelete {{BOOL}} NOT NULL DEFAULT 0,
    Color INTEGER NOT NULL DEFAULT 0
);

-- Recipient states.
CREATE TABLE IktAllapot (
    ID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(20) NOT NULL
);

-- Directions of a document.
CREATE TABLE IratIranya (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL UNIQUE
);

-- Cases and collectives. A case has its main number IFFoszam and its band; a collective has
-- only its collective number IFFoGyujto. Each is numbered once per book and year. The party is a
-- client or a legal person, never both; IFUgyfelID -1 is the unknown client, so it carries no
-- reference, nor does kozosID (a client id or minus a legal person's id). IFEloiratID and
-- IFUtoiratID are 0 when there is none.
CREATE TABLE IktFoszam (
    IktFoszamID {{AUTOINC}},
    IFFoszam INTEGER,
    IFEv INTEGER NOT NULL,
    IFFoGyujto INTEGER,
    IFIktatoKonyvID INTEGER NOT NULL REFERENCES IktIktatoKonyv (IktatoKonyvID),
    IFSavID INTEGER REFERENCES IktSavok (SavID),
    IFSzervEgysegID INTEGER NOT NULL REFERENCES IktSzervEgyseg (SzervID),
    IFTargy VARCHAR(150) NOT NULL,
    IFUgyTipus INTEGER,
    IFAgazatID INTEGER,
    IFIrattariJel INTEGER,
    IFIrattariJelKod VARCHAR(20),
    IFUgyiratHelye INTEGER,
    kozosID INTEGER,
    IFUgyfelID INTEGER,
    IFJogiSzemelyID INTEGER,
    IFEloado INTEGER REFERENCES Dolgozo (DolgozoID),
    IFEljarastInditotta INTEGER,
    IFEljarasJellege INTEGER,
    IFEloirat VARCHAR(30),
    IFEloiratID INTEGER,
    IFUtoirat VARCHAR(30),
    IFUtoiratID INTEGER,
    IFEgyebEloirat {{TEXT}},
    IFMegjegyzes {{TEXT}},
    IFGyujtoElintIdo INTEGER,
    IFhataridobe {{DATE}},
    IFirataridatum {{DATE}},
    IFSelejtezesdatuma {{DATE}},
    IFLevertardatuma {{DATE}},
    IFLogolas {{BOOL}} NOT NULL DEFAULT 0,
    IktAllapotID INTEGER REFERENCES IKTFoszamallapot (IktAllapotID),
    IktKolcsonzesitetelID INTEGER,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (IFIktatoKonyvID, IFEv, IFFoszam),
    UNIQUE (IFIktatoKonyvID, IFEv, IFFoGyujto),
    CHECK ((IFFoszam IS NOT NULL AND IFFoGyujto IS NULL AND IFSavID IS NOT NULL)
           OR (IFFoszam IS NULL AND IFFoGyujto IS NOT NULL)),
    CHECK (IFUgyfelID IS NULL OR IFJogiSzemelyID IS NULL)
);

-- The lists' filters and orders: a band's cases, the year's cases of a book (the registration
-- and collective windows), a unit's cases, a party's cases (the document collector).
CREATE INDEX IktFoszam_SavID ON IktFoszam (IFSavID, IFFoszam);
CREATE INDEX IktFoszam_Ev ON IktFoszam (IFEv, IFIktatoKonyvID);
CREATE INDEX IktFoszam_SzervEgysegID ON IktFoszam (IFSzervEgysegID);
CREATE INDEX IktFoszam_kozosID ON IktFoszam (kozosID);
CREATE INDEX IktFoszam_UgyfelID ON IktFoszam (IFUgyfelID);
CREATE INDEX IktFoszam_JogiSzemelyID ON IktFoszam (IFJogiSzemelyID);
CREATE INDEX IktFoszam_IrattariJel ON IktFoszam (IFIrattariJel);
CREATE INDEX IktFoszam_UgyTipus ON IktFoszam (IFUgyTipus);
CREATE INDEX IktFoszam_Eloado ON IktFoszam (IFEloado);

-- @reference IktFoszam(IFUgyTipus) -> IktUgyTipus(ID)
-- @reference IktFoszam(IFAgazatID) -> IktAgazatok(IktAgazatID)
-- @reference IktFoszam(IFIrattariJel) -> IktIrattariJel(ID)
-- @reference IktFoszam(IFUgyiratHelye) -> IktUgyiratHelye(ID)
-- @reference IktFoszam(IFJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference IktFoszam(IFEljarastInditotta) -> IktEljarastInditotta(ID)
-- @reference IktFoszam(IFEljarasJellege) -> IktEljarasJellege(ID)
-- @reference IktFoszam(IFGyujtoElintIdo) -> IktElintezesiIdo(ID)
-- @reference IktFoszam(IktKolcsonzesitetelID) -> IktKolcsonzesitetelek(IktKolcsonzesitetelID)

-- Documents of a case. IktAlszamID is handed out by GetNextTablaID (key table below). A sender
-- and an addressee are each a client or a legal person, never both; IAGyujtoUgyfelID -1 is the
-- unknown client and carries no reference, nor does kozosId.
CREATE TABLE IktAlszam (
    IktAlszamID INTEGER NOT NULL PRIMARY KEY,
    IktFoszamID INTEGER NOT NULL REFERENCES IktFoszam (IktFoszamID),
    IAAlszam INTEGER NOT NULL,
    IATargy VARCHAR(150) NOT NULL,
    IranyID INTEGER NOT NULL REFERENCES IratIranya (ID),
    IAUgyiratDatuma {{DATE}},
    IABeerkezesideje {{DATE}},
    IAElintIdo INTEGER NOT NULL,
    ElintezesHatarido {{DATE}},
    IAHatarido {{DATE}},
    IAHataridoOka INTEGER,
    IAUgyiratJellege INTEGER,
    IABekuldo INTEGER,
    IACimzett INTEGER,
    IAKikuldo INTEGER,
    IAbeUgyFelID INTEGER,
    IAbeJogiSzemelyID INTEGER,
    IAcimUgyfelID INTEGER,
    IAcimJogiSzemelyID INTEGER,
    IAHivatkozasiSzam VARCHAR(50),
    IAMellekletek {{TEXT}},
    IAMegjegyzes {{TEXT}},
    IAElintezve {{DATE}},
    IAHatarozatTipusa INTEGER,
    IAHatHozoSzerv INTEGER,
    IAHatFormaja INTEGER,
    IAHatTartalma INTEGER,
    IARegTevekenyseg INTEGER,
    IAGyujtoEloado INTEGER REFERENCES Dolgozo (DolgozoID),
    IAGyujtoEljarasJellege INTEGER,
    IAGyujtoUgyiratHelye INTEGER,
    IAGyujtoUgyfelID INTEGER,
    IAGyujtoJogiSzemelyID INTEGER,
    IAfelfuggesztesidotol {{DATE}},
    IAfelfuggesztesidoig {{DATE}},
    IAfelfuggesztesoka INTEGER,
    IAhataridobe {{DATE}},
    IAirataridatum {{DATE}},
    IASelejtezesdatuma {{DATE}},
    IALogolas {{BOOL}} NOT NULL DEFAULT 0,
    IktAlszamAllapotID INTEGER REFERENCES IktAlszamallapot (IktAlszamAllapotID),
    IktKolcsonzesitetelID INTEGER,
    kozosId INTEGER,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (IktFoszamID, IAAlszam),
    CHECK (IAbeUgyFelID IS NULL OR IAbeJogiSzemelyID IS NULL),
    CHECK (IAcimUgyfelID IS NULL OR IAcimJogiSzemelyID IS NULL),
    CHECK (IAGyujtoUgyfelID IS NULL OR IAGyujtoJogiSzemelyID IS NULL)
);

CREATE INDEX IktAlszam_Beerkezes ON IktAlszam (IABeerkezesideje);
CREATE INDEX IktAlszam_GyujtoUgyfelID ON IktAlszam (IAGyujtoUgyfelID);
CREATE INDEX IktAlszam_GyujtoJogiSzemelyID ON IktAlszam (IAGyujtoJogiSzemelyID);
CREATE INDEX IktAlszam_kozosId ON IktAlszam (kozosId);

-- @reference IktAlszam(IAElintIdo) -> IktElintezesiIdo(ID)
-- @reference IktAlszam(IAHataridoOka) -> IktHataridoOka(ID)
-- @reference IktAlszam(IAUgyiratJellege) -> IktUgyiratJellege(ID)
-- @reference IktAlszam(IABekuldo) -> IktBekuldo(ID)
-- @reference IktAlszam(IACimzett) -> IktCimzett(ID)
-- @reference IktAlszam(IAKikuldo) -> IktKikuldo(ID)
-- @reference IktAlszam(IAbeUgyFelID) -> SzeUgyfel(UgyfelID)
-- @reference IktAlszam(IAbeJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference IktAlszam(IAcimUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference IktAlszam(IAcimJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference IktAlszam(IAHatarozatTipusa) -> IktHatarozatTipus(ID)
-- @reference IktAlszam(IAHatHozoSzerv) -> IktHatarozatHozoSzerv(ID)
-- @reference IktAlszam(IAHatFormaja) -> IktHatarozatFormaja(ID)
-- @reference IktAlszam(IAHatTartalma) -> IktHatarozatTartalma(ID)
-- @reference IktAlszam(IARegTevekenyseg) -> IktRegTevekenyseg(ID)
-- @reference IktAlszam(IAGyujtoEljarasJellege) -> IktEljarasJellege(ID)
-- @reference IktAlszam(IAGyujtoUgyiratHelye) -> IktUgyiratHelye(ID)
-- @reference IktAlszam(IAGyujtoJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference IktAlszam(IAfelfuggesztesoka) -> IktFelfuggesztoka(ID)
-- @reference IktAlszam(IktKolcsonzesitetelID) -> IktKolcsonzesitetelek(IktKolcsonzesitetelID)

-- Recipients of a document: exactly one of a client, a legal person, a case officer (internal
-- mail) or an organisational unit (internal mail), each at most once per document; positions
-- 1, 2, ... once each per document.
CREATE TABLE Iktkapjak (
    IktKapjaID {{AUTOINC}},
    IktAlszamID INTEGER NOT NULL REFERENCES IktAlszam (IktAlszamID),
    IKPSorszam INTEGER NOT NULL,
    IKPUgyfelID INTEGER,
    IKPJogiSzemelyID INTEGER,
    IKPFeladva {{BOOL}} NOT NULL DEFAULT 0,
    IKPev INTEGER,
    IktPeloadoID INTEGER REFERENCES Dolgozo (DolgozoID),
    IKPSzervezetiID INTEGER REFERENCES IktSzervEgyseg (SzervID),
    IKPFeladoKonyvbe {{BOOL}} NOT NULL DEFAULT 0,
    IKPAtveve {{BOOL}} NOT NULL DEFAULT 0,
    IKPkijelol {{BOOL}} NOT NULL DEFAULT 0,
    IKPAllapotID INTEGER NOT NULL DEFAULT 1 REFERENCES IktAllapot (ID),
    IKPLogolas {{BOOL}} NOT NULL DEFAULT 0,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (IktAlszamID, IKPSorszam),
    UNIQUE (IktAlszamID, IKPUgyfelID),
    UNIQUE (IktAlszamID, IKPJogiSzemelyID),
    UNIQUE (IktAlszamID, IktPeloadoID),
    UNIQUE (IktAlszamID, IKPSzervezetiID),
    CHECK ((CASE WHEN IKPUgyfelID IS NULL THEN 0 ELSE 1 END) + (CASE WHEN IKPJogiSzemelyID IS NULL THEN 0 ELSE 1 END)
           + (CASE WHEN IktPeloadoID IS NULL THEN 0 ELSE 1 END) + (CASE WHEN IKPSzervezetiID IS NULL THEN 0 ELSE 1 END)
           = 1)
);

CREATE INDEX Iktkapjak_UgyfelID ON Iktkapjak (IKPUgyfelID);
CREATE INDEX Iktkapjak_JogiSzemelyID ON Iktkapjak (IKPJogiSzemelyID);
CREATE INDEX Iktkapjak_Ev ON Iktkapjak (IKPev, IKPAllapotID);

-- @reference Iktkapjak(IKPUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference Iktkapjak(IKPJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)

-- Keys handed out by GetNextTablaID: the last key given for a table's key column.
CREATE TABLE IktTablaKulcs (
    TablaNev VARCHAR(50) NOT NULL,
    IDOszlop VARCHAR(50) NOT NULL,
    UtolsoID INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (TablaNev, IDOszlop)
);

-- Change logs: the logged row as it was written (inserts and updates) or as it was (deletes),
-- with the kind of change, its time and the user who made it. The rows keep no reference to
-- what they log: a deleted case keeps its log.
CREATE TABLE IktFoszamNaplo (
    ID {{AUTOINC}},
    IktFoszamID INTEGER NOT NULL,
    IFFoszam INTEGER,
    IFEv INTEGER,
    IFFoGyujto INTEGER,
    IFIktatoKonyvID INTEGER,
    IFSavID INTEGER,
    IFSzervEgysegID INTEGER,
    IFTargy VARCHAR(150),
    IFUgyTipus INTEGER,
    IFAgazatID INTEGER,
    IFIrattariJel INTEGER,
    IFIrattariJelKod VARCHAR(20),
    IFUgyiratHelye INTEGER,
    kozosID INTEGER,
    IFUgyfelID INTEGER,
    IFJogiSzemelyID INTEGER,
    IFEloado INTEGER,
    IFEljarastInditotta INTEGER,
    IFEljarasJellege INTEGER,
    IFEloirat VARCHAR(30),
    IFEloiratID INTEGER,
    IFUtoirat VARCHAR(30),
    IFUtoiratID INTEGER,
    IFEgyebEloirat {{TEXT}},
    IFMegjegyzes {{TEXT}},
    IFGyujtoElintIdo INTEGER,
    IFhataridobe {{DATE}},
    IFirataridatum {{DATE}},
    IFSelejtezesdatuma {{DATE}},
    IFLevertardatuma {{DATE}},
    IFLogolas {{BOOL}},
    IktAllapotID INTEGER,
    IktKolcsonzesitetelID INTEGER,
    Aktiv {{BOOL}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    MuveletID INTEGER NOT NULL REFERENCES IktLogmuvelet (ID),
    MuveletDatuma {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    MuveletvegzoID INTEGER
);

CREATE INDEX IktFoszamNaplo_FoszamID ON IktFoszamNaplo (IktFoszamID);
CREATE INDEX IktFoszamNaplo_Datum ON IktFoszamNaplo (MuveletDatuma);

CREATE TABLE IktAlszamNaplo (
    ID {{AUTOINC}},
    IktAlszamID INTEGER NOT NULL,
    IktFoszamID INTEGER,
    IAAlszam INTEGER,
    IATargy VARCHAR(150),
    IranyID INTEGER,
    IAUgyiratDatuma {{DATE}},
    IABeerkezesideje {{DATE}},
    IAElintIdo INTEGER,
    ElintezesHatarido {{DATE}},
    IAHatarido {{DATE}},
    IAHataridoOka INTEGER,
    IAUgyiratJellege INTEGER,
    IABekuldo INTEGER,
    IACimzett INTEGER,
    IAKikuldo INTEGER,
    IAbeUgyFelID INTEGER,
    IAbeJogiSzemelyID INTEGER,
    IAcimUgyfelID INTEGER,
    IAcimJogiSzemelyID INTEGER,
    IAHivatkozasiSzam VARCHAR(50),
    IAMellekletek {{TEXT}},
    IAMegjegyzes {{TEXT}},
    IAElintezve {{DATE}},
    IAHatarozatTipusa INTEGER,
    IAHatHozoSzerv INTEGER,
    IAHatFormaja INTEGER,
    IAHatTartalma INTEGER,
    IARegTevekenyseg INTEGER,
    IAGyujtoEloado INTEGER,
    IAGyujtoEljarasJellege INTEGER,
    IAGyujtoUgyiratHelye INTEGER,
    IAGyujtoUgyfelID INTEGER,
    IAGyujtoJogiSzemelyID INTEGER,
    IAfelfuggesztesidotol {{DATE}},
    IAfelfuggesztesidoig {{DATE}},
    IAfelfuggesztesoka INTEGER,
    IAhataridobe {{DATE}},
    IAirataridatum {{DATE}},
    IASelejtezesdatuma {{DATE}},
    IALogolas {{BOOL}},
    IktAlszamAllapotID INTEGER,
    IktKolcsonzesitetelID INTEGER,
    kozosId INTEGER,
    Aktiv {{BOOL}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    MuveletID INTEGER NOT NULL REFERENCES IktLogmuvelet (ID),
    MuveletDatuma {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    MuveletvegzoID INTEGER
);

CREATE INDEX IktAlszamNaplo_AlszamID ON IktAlszamNaplo (IktAlszamID);
CREATE INDEX IktAlszamNaplo_FoszamID ON IktAlszamNaplo (IktFoszamID);
CREATE INDEX IktAlszamNaplo_Datum ON IktAlszamNaplo (MuveletDatuma);

CREATE TABLE IktKapjakNaplo (
    ID {{AUTOINC}},
    IktKapjaID INTEGER NOT NULL,
    IktAlszamID INTEGER,
    IKPSorszam INTEGER,
    IKPUgyfelID INTEGER,
    IKPJogiSzemelyID INTEGER,
    IKPFeladva {{BOOL}},
    IKPev INTEGER,
    IktPeloadoID INTEGER,
    IKPSzervezetiID INTEGER,
    IKPFeladoKonyvbe {{BOOL}},
    IKPAtveve {{BOOL}},
    IKPkijelol {{BOOL}},
    IKPAllapotID INTEGER,
    IKPLogolas {{BOOL}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    MuveletID INTEGER NOT NULL REFERENCES IktLogmuvelet (ID),
    MuveletDatuma {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    MuveletvegzoID INTEGER
);

CREATE INDEX IktKapjakNaplo_KapjaID ON IktKapjakNaplo (IktKapjaID);
CREATE INDEX IktKapjakNaplo_AlszamID ON IktKapjakNaplo (IktAlszamID);
CREATE INDEX IktKapjakNaplo_Datum ON IktKapjakNaplo (MuveletDatuma);

-- The archive items' log (IktIrattariJel, made in a later step).
CREATE TABLE IktIrattariJelNaplo (
    ID {{AUTOINC}},
    JelID INTEGER NOT NULL,
    Kod VARCHAR(20),
    Ugykorszam VARCHAR(20),
    Megnevezes VARCHAR(512),
    Aktiv {{BOOL}},
    ev INTEGER,
    Bmjel {{BOOL}},
    IktAgazatID INTEGER,
    ugytipusid INTEGER,
    selejtid INTEGER,
    LtID INTEGER,
    KozpontiAgazatID INTEGER,
    IKtkozpontiID INTEGER,
    IFLogolas {{BOOL}},
    selejtezesev INTEGER,
    Ltev INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    MuveletID INTEGER NOT NULL REFERENCES IktLogmuvelet (ID),
    MuveletDatuma {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    MuveletvegzoID INTEGER
);

CREATE INDEX IktIrattariJelNaplo_JelID ON IktIrattariJelNaplo (JelID);
CREATE INDEX IktIrattariJelNaplo_Datum ON IktIrattariJelNaplo (MuveletDatuma);
