-- Seed rows of the registers: code tables, addresses, reference lists. A block is loaded by the
-- schema step that names it ("-- @rows <name>") and is never edited once committed; a change of
-- the rows is a new block loaded by a new step.

-- @rows kodtabla
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('CimUtcaCsopNev', 'Közterület csoport', 'ID', 'Csoportnev');

-- @rows reflists_jogok
-- The rights of the company forms (the registry and the three welfare programs) and of the
-- currencies (the invoicing program), held by the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (4011, 'Társasági formák', 4, 30720, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5002, 'Pénznem', 5, 32, 1);
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (4011, 5002) AND (J.Modul & T.Modul) <> 0;

-- @rows reflists_penznem
INSERT INTO Penznem (PenzNemNev, RovidNev, Precizio, Aktiv, "Default") VALUES ('Forint', 'HUF', 2, 1, 1);

-- @rows reflists_vegzettseg
-- The eight standard levels, lowest first.
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('általános iskola nyolc osztályánál kevesebb', 1, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('általános iskola nyolc osztálya', 2, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('befejezett szakmunkásképző iskola, szakiskola', 3, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('befejezett szakközépiskola', 4, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('befejezett gimnázium', 5, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('érettségire épülő befejezett okj iskola', 6, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('főiskola', 7, 1);
INSERT INTO SzeVegzettseg (MEGNEVEZES, sorrend, Ours) VALUES ('egyetem', 8, 1);

-- @rows reflists_rokoniag
-- The nine roles with their scopes: household, family, carer and cared-for, representative,
-- head of family, spouse, partner, child. ModulID: the child-protection, welfare and payments
-- programs (4096 + 8192 + 16384).
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Szülő', 'Szülő', 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Házastárs/élettárs', 'Házastárs/élettárs', 2, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Gyermek', 'Gyermek', 3, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Testvér', 'Testvér', 4, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Nagyszülő', 'Nagyszülő', 5, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Házastárs/élettárs szülője', 'Házastárs/élettárs szülője', 6, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Házastárs/élettárs nagyszülője', 'Házastárs/élettárs nagyszülője', 7, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Gyermek házastársa/élettársa', 'Egyéb', 8, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 28672);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('Egyéb', 'Egyéb', 9, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 28672);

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

-- @rows ugyfelcim_cimtipus
-- Address types. Modul: child protection, welfare and payments (4096 + 8192 + 16384).
-- -102 is the settlement-level address, given by the address mode, never offered in a list.
INSERT INTO CimTipus (ID, Megnevezes, Egyeb, Modul) VALUES (1, 'Lakóhely', 0, 28672);
INSERT INTO CimTipus (ID, Megnevezes, Egyeb, Modul) VALUES (2, 'Tartózkodási hely', 0, 28672);
INSERT INTO CimTipus (ID, Megnevezes, Egyeb, Modul) VALUES (3, 'Tényleges tartózkodási hely', 0, 28672);
INSERT INTO CimTipus (ID, Megnevezes, Egyeb, Modul) VALUES (4, 'Utalási cím', 0, 28672);
INSERT INTO CimTipus (ID, Megnevezes, Egyeb, Modul) VALUES (-102, 'Település szintű lakcím', 0, 28672);
-- @postgres
SELECT setval(pg_get_serial_sequence('cimtipus', 'id'), max(ID)) FROM CimTipus;
-- @end

-- @rows jogiszemely_jogok
-- The right of the legal persons register in the invoicing, registry, child-protection, welfare
-- and payments programs, held by the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (4010, 'Jogi személyek', 4, 30752, 1);
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 4010 AND (J.Modul & T.Modul) <> 0;

-- @rows csalad_rokoniag
-- The family roles of the child-protection and welfare programs (4096 + 8192) besides "Gyermek"
-- and "Egyéb", which the family role list takes by name from the household roles.
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('anya', 'Szülő', 10, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('apa', 'Szülő', 11, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('mostoha gyermek', 'Gyermek', 12, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('mostohaszülő', 'Szülő', 13, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('nevelőszülő', 'Szülő', 14, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('nevelt gyermek', 'Gyermek', 15, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('örökbefogadó szülő', 'Szülő', 16, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('örökbefogadott gyermek', 'Gyermek', 17, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 12288);
INSERT INTO SzeRokoniAg (MEGNEVEZES, nrszhmegnevezes, Sorrend, isInHaztartas, isInFamily, isInApolasi, Kepviselo, Csaladfo, Hazastars, Elettars, Gyermek, Ours, Aktiv, ModulID)
    VALUES ('gyám', 'Egyéb', 18, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 12288);

-- @rows regugyfel_cimtipus_modul
-- The registry (module bit 2048) offers the home address and the place of stay; the
-- settlement-level address (-102) comes with the address mode. The actual place of stay and the
-- transfer address stay with the programs that pay benefits.
UPDATE CimTipus SET Modul = Modul | 2048 WHERE ID IN (1, 2, -102) AND (Modul & 2048) = 0;
UPDATE AdmJog SET Modul = Modul | 2048 WHERE JogID = 22 AND (Modul & 2048) = 0;
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, 22, 12
WHERE EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 22)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = 22 AND TipusID = 12);

-- @rows kozterjellege
-- The common public-space types, loaded only into an empty list: an office that already keeps
-- its own types keeps them as they are.
INSERT INTO CimKozterJellege (Megnevezes)
SELECT N FROM (
    SELECT 'utca' AS N UNION ALL SELECT 'út' UNION ALL SELECT 'tér' UNION ALL SELECT 'köz'
    UNION ALL SELECT 'körút' UNION ALL SELECT 'sugárút' UNION ALL SELECT 'sor' UNION ALL SELECT 'sétány'
    UNION ALL SELECT 'fasor' UNION ALL SELECT 'dűlő' UNION ALL SELECT 'dűlőút' UNION ALL SELECT 'határút'
    UNION ALL SELECT 'lakótelep' UNION ALL SELECT 'lakópark' UNION ALL SELECT 'liget' UNION ALL SELECT 'park'
    UNION ALL SELECT 'part' UNION ALL SELECT 'rakpart' UNION ALL SELECT 'körönd' UNION ALL SELECT 'körtér'
    UNION ALL SELECT 'lejtő' UNION ALL SELECT 'lépcső' UNION ALL SELECT 'udvar' UNION ALL SELECT 'zug'
    UNION ALL SELECT 'telep' UNION ALL SELECT 'tanya' UNION ALL SELECT 'major' UNION ALL SELECT 'puszta'
    UNION ALL SELECT 'kert' UNION ALL SELECT 'kertsor' UNION ALL SELECT 'átjáró' UNION ALL SELECT 'ösvény'
) AS T
WHERE NOT EXISTS (SELECT 1 FROM CimKozterJellege);
