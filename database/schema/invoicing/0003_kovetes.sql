-- What follows an issued invoice: its partial payments and payment reminders (they go with the
-- invoice), the notifications due to legal persons, the buyer collections with their buyers
-- (they go with the collection), and one late-payment rate per start day over all kinds.

CREATE TABLE SzlaReszfizetes (
    SzlaReszfizetesID {{AUTOINC}},
    SzamlaID INTEGER NOT NULL REFERENCES SzlaKimentSzamlaFej (SzamlaID) ON DELETE CASCADE,
    Osszeg {{MONEY}} NOT NULL,
    Datum {{DATETIME}} NOT NULL
);

CREATE INDEX SzlaReszfizetes_Szamla ON SzlaReszfizetes (SzamlaID);

CREATE TABLE SzlaFizetesiFelszolitasok (
    FelszolitasID {{AUTOINC}},
    SzamlaID INTEGER NOT NULL REFERENCES SzlaKimentSzamlaFej (SzamlaID) ON DELETE CASCADE,
    Datum {{DATETIME}},
    Megjegyzes VARCHAR(1000)
);

CREATE INDEX SzlaFizetesiFelszolitasok_Szamla ON SzlaFizetesiFelszolitasok (SzamlaID);

-- Notifications of a legal person (UgyfelID holds its JogiSzemelyID): due from ertesit, then
-- every honap months.
CREATE TABLE szlaert (
    ErtesitesID {{AUTOINC}},
    UgyfelID INTEGER REFERENCES JogiSzemely (JogiSzemelyID),
    ertesit {{DATETIME}},
    honap INTEGER,
    szoveg VARCHAR(200)
);

CREATE TABLE SzlaVevoGyujtoMaster (
    GyujtoMasterID {{AUTOINC}},
    GyujtoMasterNev VARCHAR(50) NOT NULL CONSTRAINT SzlaVevoGyujtoMaster_Nev UNIQUE,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE TABLE SzlaVevoGyujto (
    GyujtoID {{AUTOINC}},
    UgyfelID INTEGER,
    JogiszemelyID INTEGER,
    DolgozoID INTEGER,
    VevoNev VARCHAR(100),
    VevoIrsz VARCHAR(6),
    VevoTelepules VARCHAR(50),
    VevoUtca VARCHAR(50),
    VevoHazszam VARCHAR(20),
    GyujtoMasterID INTEGER NOT NULL REFERENCES SzlaVevoGyujtoMaster (GyujtoMasterID) ON DELETE CASCADE,
    CONSTRAINT SzlaVevoGyujto_EgyVevo CHECK ((CASE WHEN UgyfelID IS NULL THEN 0 ELSE 1 END)
        + (CASE WHEN JogiszemelyID IS NULL THEN 0 ELSE 1 END) + (CASE WHEN DolgozoID IS NULL THEN 0 ELSE 1 END) <= 1)
);

CREATE INDEX SzlaVevoGyujto_Master ON SzlaVevoGyujto (GyujtoMasterID);

-- One late-payment rate per start day, whatever its kind.
-- @postgres
CREATE UNIQUE INDEX SzlaPotlekMerteke_Nap ON SzlaPotlekMerteke (date_trunc('day', Kezdete));
-- @sqlite
CREATE UNIQUE INDEX SzlaPotlekMerteke_Nap ON SzlaPotlekMerteke (substr(Kezdete, 1, 10));
-- @end
