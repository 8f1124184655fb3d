-- The payments program's transactions and the breakdown lines of the payment items: the grant
-- window reads them (which transaction paid an item, the client's payments printout); the
-- payments program writes them. Title 12 of a breakdown line is the net amount for the client,
-- every other title a deduction. The lines go with their item (only unpaid items are deleted).

CREATE TABLE PugyTranzakcio (
    TranzakcioID {{AUTOINC}},
    RogzitesDatuma {{DATETIME}},
    RogzitoID INTEGER,
    Utalas_Tipus VARCHAR(60)
);

CREATE TABLE PugyPenzugyBontas (
    PugyBontasID {{AUTOINC}},
    PugyID INTEGER NOT NULL REFERENCES PugyPenzugy (PugyID) ON DELETE CASCADE,
    BontasJogcimID INTEGER NOT NULL,
    EsedekesDatum {{DATETIME}},
    Osszeg {{MONEY}},
    CimzettUgyfelID INTEGER,
    CimzettJogiSzemelyID INTEGER,
    UserID INTEGER,
    ProcessID INTEGER,
    UtalasDatum {{DATETIME}},
    TranzakcioID INTEGER REFERENCES PugyTranzakcio (TranzakcioID),
    Fizetve CHAR(1) DEFAULT 'N' NOT NULL CHECK (Fizetve IN ('N', 'R', 'F')),
    KifizetettOsszeg {{MONEY}},
    Kozlemeny1 VARCHAR(70),
    Kozlemeny2 VARCHAR(70),
    Kozlemeny3 VARCHAR(70)
);

CREATE INDEX PugyPenzugyBontas_Pugy ON PugyPenzugyBontas (PugyID);
CREATE INDEX PugyPenzugyBontas_Tranzakcio ON PugyPenzugyBontas (TranzakcioID);
CREATE INDEX PugyPenzugyBontas_Esedekes ON PugyPenzugyBontas (EsedekesDatum);

-- @reference PugyPenzugyBontas(CimzettUgyfelID) -> SzeUgyfel(UgyfelID)
-- @reference PugyPenzugyBontas(CimzettJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
