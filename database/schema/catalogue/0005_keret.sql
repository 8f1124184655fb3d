-- Annual appropriations of the benefit kinds with their items per legal title, the statistical
-- categories with the titles classified into them, and the deduction groups and titles the
-- grants' splits name. Categories and deduction groups ship empty: categories are loaded
-- through the categories window's import, groups are kept in the code-table editor.

-- One appropriation per year and kind. ModulID: the program type that recorded it.
CREATE TABLE EllEloiranyzat (
    EloiranyzatID {{AUTOINC}},
    Ev INTEGER NOT NULL,
    EllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    Osszeg {{MONEY}} NOT NULL,
    PenznemID INTEGER NOT NULL REFERENCES Penznem (PenzNemID),
    onresz NUMERIC(5,2) DEFAULT 100 NOT NULL CHECK (onresz BETWEEN 0 AND 100),
    ModulID INTEGER,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE UNIQUE INDEX EllEloiranyzat_EvForma ON EllEloiranyzat (Ev, EllFormaID);
CREATE INDEX EllEloiranyzat_Modul ON EllEloiranyzat (ModulID);

-- The part of an appropriation given to one title; the items of an appropriation are kept
-- within its amount by the window. An appropriation with items is not deleted.
CREATE TABLE EllEloiranyzatTetel (
    TetelID {{AUTOINC}},
    EloiranyzatID INTEGER NOT NULL REFERENCES EllEloiranyzat (EloiranyzatID),
    JogcimID INTEGER NOT NULL REFERENCES EllJogcim (JogcimID),
    Osszeg {{MONEY}} NOT NULL CHECK (Osszeg >= 0),
    PenznemID INTEGER NOT NULL REFERENCES Penznem (PenzNemID),
    OnREsz NUMERIC(5,2) DEFAULT 100 NOT NULL CHECK (OnREsz BETWEEN 0 AND 100),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE UNIQUE INDEX EllEloiranyzatTetel_Jogcim ON EllEloiranyzatTetel (EloiranyzatID, JogcimID);

-- Statistical categories, each a line of the state statistics. Kell: the office grants nothing
-- in the category. EllFormaID is carried as delivered (a kind the database may not know).
CREATE TABLE EllBesorolas (
    BesorolasID {{AUTOINC}},
    Besorolas VARCHAR(130),
    EllFormaID INTEGER,
    Statisztika VARCHAR(150),
    Kell {{BOOL}} DEFAULT 0 NOT NULL,
    ModulID INTEGER,
    dbtipus INTEGER DEFAULT 0 NOT NULL
);

-- A title is classified at most once per category.
CREATE TABLE EllJogcimBesorolas (
    JogcimBesorolasID {{AUTOINC}},
    BesorolasID INTEGER NOT NULL REFERENCES EllBesorolas (BesorolasID),
    EllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    JogcimID INTEGER NOT NULL REFERENCES EllJogcim (JogcimID),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE UNIQUE INDEX EllJogcimBesorolas_Jogcim ON EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID);
CREATE INDEX EllJogcimBesorolas_Forma ON EllJogcimBesorolas (EllFormaID, JogcimID);

-- Deduction groups ("Bontás csoport"), a code table of the code-table editor.
CREATE TABLE LevonasCsoport (
    LevonasCsoportID {{AUTOINC}},
    LevonasCsoport VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

CREATE UNIQUE INDEX LevonasCsoport_Nev ON LevonasCsoport (LevonasCsoport);

-- Deduction titles: a percentage or an amount, the default creditor, the statistics line
-- (KshStatID 4-12) and the national register's code. The name is unique within its group.
CREATE TABLE LevonasJogcim (
    LevonasJogcimID {{AUTOINC}},
    LevonasJogcim VARCHAR(50) NOT NULL,
    Szazalek NUMERIC(8,4),
    Osszeg {{MONEY}},
    CelJogiSzemelyID INTEGER,
    Kifizetes CHAR(1),
    LevonasCsoportID INTEGER NOT NULL REFERENCES LevonasCsoport (LevonasCsoportID),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    Visszafizetes {{BOOL}} DEFAULT 0 NOT NULL,
    DBTipus INTEGER DEFAULT 0 NOT NULL,
    KshStatID INTEGER,
    PTellKodID INTEGER
);

CREATE UNIQUE INDEX LevonasJogcim_Nev ON LevonasJogcim (LevonasCsoportID, LevonasJogcim);

-- @reference LevonasJogcim(CelJogiSzemelyID) -> JogiSzemely(JogiSzemelyID)
-- @reference LevonasJogcim(PTellKodID) -> PTell_Kodtabla(ID)

-- @rows keret_kodtabla
-- @rows keret_jogok
