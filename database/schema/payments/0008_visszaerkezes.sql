-- Returned payments: the reasons a transfer came back and the measures taken after it (two code
-- tables of the same layout, each name unique, shipped empty), and the returned amounts with the
-- crediting back and the payment made again. Returned amounts are recorded outside the program.

CREATE TABLE PugyVisszaErkezesOka (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    Ours {{BOOL}} DEFAULT 0 NOT NULL,
    MainId INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    Rogzito VARCHAR(100)
);
CREATE UNIQUE INDEX PugyVisszaErkezesOka_Megnevezes ON PugyVisszaErkezesOka (Megnevezes);

CREATE TABLE PugyVisszaErkezesIntezkedese (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(100) NOT NULL,
    Ours {{BOOL}} DEFAULT 0 NOT NULL,
    MainId INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    Rogzito VARCHAR(100)
);
CREATE UNIQUE INDEX PugyVisszaErkezesIntezkedese_Megnevezes ON PugyVisszaErkezesIntezkedese (Megnevezes);

CREATE TABLE PugyVisszaErkezo (
    VisszaErkezoID {{AUTOINC}},
    Ugyfel VARCHAR(100),
    EllFormaID INTEGER,
    JogcimID INTEGER,
    EsedekesDatum {{DATETIME}},
    UtalasOsszeg {{MONEY}},
    UtalasDatum {{DATETIME}},
    FelvUgyiratszam VARCHAR(30),
    CimzettNev VARCHAR(100),
    UtalasTipusID INTEGER,
    CimzettSzamlaszam VARCHAR(50),
    CimzettUtalasCim VARCHAR(200),
    TranzakcioID INTEGER REFERENCES PugyTranzakcio (TranzakcioID),
    JovairasDatuma {{DATETIME}},
    JovairasBankiKivonat VARCHAR(50),
    VisszaErkezesOkaID INTEGER REFERENCES PugyVisszaErkezesOka (ID),
    VisszaErkezesIntezkedeseID INTEGER REFERENCES PugyVisszaErkezesIntezkedese (ID),
    UjraFolyDatum {{DATETIME}},
    UjraFolyBankiKivonat VARCHAR(50),
    UjraFolyOsszeg {{MONEY}},
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID),
    JovairasDatuma_Copy VARCHAR(12)
);
CREATE INDEX PugyVisszaErkezo_Oka ON PugyVisszaErkezo (VisszaErkezesOkaID);
CREATE INDEX PugyVisszaErkezo_Intezkedese ON PugyVisszaErkezo (VisszaErkezesIntezkedeseID);
CREATE INDEX PugyVisszaErkezo_Tranzakcio ON PugyVisszaErkezo (TranzakcioID);
CREATE INDEX PugyVisszaErkezo_Felvetel ON PugyVisszaErkezo (FelvetelID);
