-- A group registration run and the source rows it has registered. A row's line is written in
-- the transaction of the row's registration, so a run that was broken off knows exactly what
-- it did; a run over the same list (Lista: a digest of the run's kind, book and rows) that has
-- not ended (Vege NULL) goes on from there and passes over the rows already registered.
-- Forras is the person's common id or the import row's ID; FoszamID the case a document went
-- under (0 for a new case).

CREATE TABLE IktCsoportosFutas (
    ID {{AUTOINC}},
    Lista VARCHAR(64) NOT NULL,
    FutasMod INTEGER NOT NULL,
    UserID INTEGER,
    Kezdete {{DATETIME}},
    Vege {{DATETIME}}
);
CREATE INDEX IktCsoportosFutas_Lista ON IktCsoportosFutas (Lista);

CREATE TABLE IktCsoportosFutasSor (
    FutasID INTEGER NOT NULL REFERENCES IktCsoportosFutas (ID) ON DELETE CASCADE,
    Forras {{BIGINT}} NOT NULL,
    FoszamID {{BIGINT}} NOT NULL,
    PRIMARY KEY (FutasID, Forras, FoszamID)
);
