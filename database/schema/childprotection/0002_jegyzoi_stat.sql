-- The notary's guardianship statistics. GyamJegyzoStatCella defines the cells of the sheet: a
-- row (1-16) and column letter (b-h), a benefit kind counted there (a cell with several kinds
-- has a row per kind, added up) and the counting rule: 1 children with a grant running at the
-- period's end, 2 children with a grant starting in the period, 3 children with a grant ended in
-- the period, 4 the amount paid in the period. GyamJegyzoStat holds a run's results, one row
-- of the sheet per row, keyed by the window's session handle.

CREATE TABLE GyamJegyzoStatCella (
    ID {{AUTOINC}},
    sor INTEGER NOT NULL CHECK (sor BETWEEN 1 AND 16),
    oszlop CHAR(1) NOT NULL CHECK (oszlop IN ('b', 'c', 'd', 'e', 'f', 'g', 'h')),
    EllFormaID INTEGER NOT NULL,
    Szabaly SMALLINT NOT NULL CHECK (Szabaly BETWEEN 1 AND 4)
);

CREATE UNIQUE INDEX GyamJegyzoStatCella_Cella ON GyamJegyzoStatCella (sor, oszlop, EllFormaID);

CREATE TABLE GyamJegyzoStat (
    ID {{AUTOINC}},
    Handle {{BIGINT}} NOT NULL,
    sor INTEGER NOT NULL,
    b INTEGER,
    c INTEGER,
    d INTEGER,
    e INTEGER,
    f INTEGER,
    g INTEGER,
    h INTEGER
);

CREATE UNIQUE INDEX GyamJegyzoStat_Sor ON GyamJegyzoStat (Handle, sor);
