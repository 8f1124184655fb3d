-- Staff of the office. TipusID is the staff type (the window's form type: 1 case officers);
-- ModulID of a type is the program type code whose user window links accounts to it.
CREATE TABLE DolgozoTipus (
    ID INTEGER NOT NULL PRIMARY KEY,
    Megnevezes VARCHAR(100) NOT NULL,
    ModulID INTEGER NOT NULL,
    SzolgalatVagyKozpont INTEGER NOT NULL DEFAULT 0
);

INSERT INTO DolgozoTipus (ID, Megnevezes, ModulID, SzolgalatVagyKozpont) VALUES (1, 'Ügyintéző', 14, 0);

-- UserID: the login account of the staff member; one staff row per account. Deleting the
-- account unlinks the row. The address, job title and employment columns refer to code
-- tables of other subsystems and carry no reference here.
CREATE TABLE Dolgozo (
    DolgozoID {{AUTOINC}},
    DolgozoNev VARCHAR(50) NOT NULL,
    Telefon VARCHAR(50),
    EMail VARCHAR(50),
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    TipusID INTEGER NOT NULL REFERENCES DolgozoTipus (ID),
    UserID INTEGER UNIQUE REFERENCES AdmUser (UserID) ON DELETE SET NULL,
    KshVegzettsege INTEGER,
    KshMunkakor INTEGER,
    Megjegyzes VARCHAR(200),
    Oraber {{MONEY}},
    TelepulesID INTEGER,
    UtcaID INTEGER,
    Hazszam VARCHAR(10),
    MunkakorID INTEGER,
    FoglalkoztatasJogcimID INTEGER,
    Teljes_Munkaido {{BOOL}},
    Kozhasznu {{BOOL}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE INDEX Dolgozo_TipusID ON Dolgozo (TipusID, DolgozoNev);
