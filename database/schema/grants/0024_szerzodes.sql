-- The contract and disposal data of a housing grant on tender: one row per grant, going with it.
-- Elidegenites marks a disposal of the financed home; ElidegenitesModja is its mode (A-D).

CREATE TABLE EllFelvetelFHELJPlus (
    ID {{AUTOINC}},
    FelvetelID INTEGER NOT NULL REFERENCES EllFelvetel (FelvetelID) ON DELETE CASCADE,
    SzerzodesDatum {{DATETIME}},
    HasznVetelEng {{DATETIME}},
    Elidegenites {{BOOL}},
    ElidegenitesModja CHAR(1) CHECK (ElidegenitesModja IN ('A', 'B', 'C', 'D')),
    ElidegenitesDatum {{DATETIME}},
    UjIngatlan {{DATETIME}}
);

CREATE UNIQUE INDEX EllFelvetelFHELJPlus_FelvetelID ON EllFelvetelFHELJPlus (FelvetelID);
