-- Seed rows of the registers: code tables, addresses, reference lists. A block is loaded by the
-- schema step that names it ("-- @rows <name>") and is never edited once committed; a change of
-- the rows is a new block loaded by a new step.

-- @rows kodtabla
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('CimUtcaCsopNev', 'Közterület csoport', 'ID', 'Csoportnev');

-- @rows kodtabla_katalogus
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo) VALUES
    ('SzeMoTartozkodasJogcim', 'Magyarországi tartózkodás jogcíme', 'ID', 'Megnevezes'),
    ('SzeCsalAllapot', 'Családi állapot', 'ID', 'MEGNEVEZES'),
    ('SzeSzakkepzettseg', 'Szakképzettség', 'ID', 'Megnevezes'),
    ('SzeAllampolgarsag', 'Állampolgárság', 'ID', 'MEGNEVEZES'),
    ('SzeFoglalkozas', 'Foglalkozás', 'ID', 'MEGNEVEZES'),
    ('SzeCsaladiOsszetetel', 'Családi összetétel', 'ID', 'MEGNEVEZES'),
    ('SzeHaztartasKomfort', 'Komfortfokozat', 'ID', 'MEGNEVEZES'),
    ('SzeLakHasznalat', 'Lakáshasználat', 'ID', 'Megnevezes'),
    ('EllPalyazatVagyonNyilMegjelolesek', 'Vagyonnyilatkozat megjelölések', 'ID', 'NEV'),
    ('EllPalyazatKolcsonFajtak', 'Kölcsön fajták', 'ID', 'NEV'),
    ('EllDologiJavak', 'Dologi javak', 'ID', 'NEV'),
    ('EllVisszaFizME', 'Mennyiségi egységek', 'ID', 'NEV'),
    ('AdmUserBeosztas', 'Beosztás', 'AdmUserBeosztasID', 'MEGNEVEZES'),
    ('DolgozoFoglalkoztatasJogcim', 'Foglalkoztatás jogcíme', 'ID', 'Megnevezes'),
    ('DolgozoMunkakor', 'Munkakör', 'ID', 'Megnevezes');

-- @rows kodtabla_csaladi_osszetetel
INSERT INTO SzeCsaladiOsszetetel (MEGNEVEZES) VALUES
    ('egyedül élő'),
    ('házastársi (élettársi) kapcsolatban együtt élők gyermek nélkül'),
    ('házastársi (élettársi) kapcsolatban együtt élők 1-2 gyermekkel (eltartott fiatal felnőttel)'),
    ('házastársi (élettársi) kapcsolatban együtt élők 3 vagy több gyermekkel (eltartott fiatal felnőttel)'),
    ('egy szülő/törvényas képviselő 3 vagy több gyermekkel (eltartott fiatal felnőttel)'),
    ('egy szülő/törvényas képviselő 1-2 gyermekkel (eltartott fiatal felnőttel)'),
    ('egyéb');

-- @rows kodtabla_lakhasznalat
INSERT INTO SzeLakHasznalat (Megnevezes) VALUES
    ('tulajdonosi'),
    ('bérleti'),
    ('egyéb'),
    ('albérlő'),
    ('haszonélvező'),
    ('szívességi lakáshasználó');

-- @rows ugyfel_kodtabla
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('SzeTitulus', 'Titulus', 'ID', 'MEGNEVEZES');
