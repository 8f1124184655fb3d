-- Who reviewed a first-instance decision: the code list the collective's case officer sheet
-- prints among its legends, kept like the other data-sheet code lists.
CREATE TABLE IktElsofokHatFV (
    ID {{AUTOINC}},
    Kod VARCHAR(20) NOT NULL,
    MEGNEVEZES VARCHAR(100) NOT NULL UNIQUE,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1
);
