-- Repayment obligations: what a client has to pay (or hand) back, with its instalment schedule
-- and the repayments made against it. The client is that of the grant; UgyfelID keeps it for an
-- obligation read without its grant.
CREATE TABLE ELL_Visszafizetendo (
    VisszafizetendoID {{AUTOINC}},
    FelvetelID INTEGER REFERENCES EllFelvetel (FelvetelID),
    UgyfelID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    OSSZEG {{MONEY}},
    EV SMALLINT,
    HONAP SMALLINT CHECK (HONAP BETWEEN 1 AND 12),
    Tipus CHAR(1),
    PugyID INTEGER REFERENCES PugyPenzugy (PugyID),
    Ugyiratszam VARCHAR(30),
    NyilvDatum {{DATETIME}},
    HatJogeros {{DATETIME}},
    VisszafizVege {{DATETIME}},
    TudomasSzerzes {{DATETIME}},
    JogosulatlanIgenybevetel {{DATETIME}},
    EredetiOsszeg {{MONEY}},
    EgyFoJov {{MONEY}},
    Toke {{MONEY}},
    Kamat {{MONEY}},
    Meltanyossag CHAR(1) CHECK (Meltanyossag IN ('A', 'B', 'C')),
    Rendszeresseg CHAR(1) CHECK (Rendszeresseg IN ('H', 'E', 'N', 'X')),
    RendszEgyeb VARCHAR(30),
    DologiJavak INTEGER REFERENCES EllDologiJavak (ID),
    Mennyiseg {{MONEY}},
    ME INTEGER REFERENCES EllVisszaFizME (ID)
);

CREATE INDEX ELL_Visszafizetendo_Felvetel ON ELL_Visszafizetendo (FelvetelID);
CREATE INDEX ELL_Visszafizetendo_Ugyfel ON ELL_Visszafizetendo (UgyfelID);
-- One obligation of type 'S' per payment item: its writers upsert on this index
-- ("ON CONFLICT (PugyID) WHERE Tipus = 'S'", the same text on both engines).
CREATE UNIQUE INDEX ELL_Visszafizetendo_S_Pugy ON ELL_Visszafizetendo (PugyID) WHERE Tipus = 'S';

-- The instalments of an obligation go with it: from the month of Kezdete to the month of Vege
-- Osszeg is due every month.
CREATE TABLE EllVisszafizetendoReszletek (
    ID {{AUTOINC}},
    VisszafizetendoID INTEGER NOT NULL REFERENCES ELL_Visszafizetendo (VisszafizetendoID) ON DELETE CASCADE,
    Kezdete {{DATETIME}} NOT NULL,
    Vege {{DATETIME}} NOT NULL,
    Osszeg {{MONEY}} NOT NULL,
    KezdeteShow VARCHAR(7),
    VegeShow VARCHAR(7)
);

CREATE INDEX EllVisszafizetendoReszletek_Visszafizetendo ON EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete);

-- Repayments are money records: an obligation with repayments is not deleted.
CREATE TABLE Ell_visszafizetve (
    VisszafizetveID {{AUTOINC}},
    UgyfelID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    Osszeg {{MONEY}} NOT NULL,
    VisszafizetendoID INTEGER REFERENCES ELL_Visszafizetendo (VisszafizetendoID),
    Datum {{DATETIME}} NOT NULL,
    DologiJavak INTEGER REFERENCES EllDologiJavak (ID),
    Mennyiseg {{MONEY}},
    ME INTEGER REFERENCES EllVisszaFizME (ID)
);

CREATE INDEX Ell_visszafizetve_Visszafizetendo ON Ell_visszafizetve (VisszafizetendoID);
CREATE INDEX Ell_visszafizetve_Ugyfel ON Ell_visszafizetve (UgyfelID);
