-- The client's addresses and the address types. A client has at most one address of a type
-- and one primary address; the client window keeps both rules while editing, the table keeps
-- the rows. Addresses go with their client.

CREATE TABLE CimTipus (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Egyeb {{BOOL}} DEFAULT 0 NOT NULL,
    Modul INTEGER DEFAULT 0 NOT NULL
);

CREATE TABLE SzeUgyfelCim (
    CimID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID) ON DELETE CASCADE,
    CimTipusID INTEGER NOT NULL REFERENCES CimTipus (ID),
    Elsodleges {{BOOL}} DEFAULT 0 NOT NULL,
    CimBeallitas SMALLINT,
    TelepulesID INTEGER NOT NULL REFERENCES CimTelepules (TelepulesID),
    UtcaID INTEGER REFERENCES CimUtca (UtcaID),
    HazSz VARCHAR(20),
    Epulet VARCHAR(10),
    LepcsoHaz VARCHAR(10),
    Emelet VARCHAR(10),
    Ajto VARCHAR(10),
    Hazszam VARCHAR(40),
    Helyrajziszam VARCHAR(30),
    Kezdete {{DATE}},
    Vege {{DATE}},
    Egyebcim VARCHAR(40),
    OttTartozKodasMinosegeID INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE INDEX SzeUgyfelCim_UgyfelElsodleges ON SzeUgyfelCim (UgyfelID, Elsodleges);

-- @rows ugyfelcim_cimtipus
