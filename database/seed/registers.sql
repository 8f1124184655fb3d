-- Seed rows of the registers: code tables, addresses, reference lists. A block is loaded by the
-- schema step that names it ("-- @rows <name>") and is never edited once committed; a change of
-- the rows is a new block loaded by a new step.

-- @rows kodtabla
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('CimUtcaCsopNev', 'Közterület csoport', 'ID', 'Csoportnev');

-- @rows ugyfel_kodtabla
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('SzeTitulus', 'Titulus', 'ID', 'MEGNEVEZES');
