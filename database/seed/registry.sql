-- Seed rows of the registry: states, change-log kinds, kinds of local government, directions,
-- the document-handling type, template groups, the key table's rows, the code tables' catalogue
-- rows and the registry's rights. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed; a change of the rows is a new block
-- loaded by a new step.

-- @rows registry_logmuvelet
INSERT INTO IktLogmuvelet (ID, Megnevezes) VALUES (1, 'Felvitel');
INSERT INTO IktLogmuvelet (ID, Megnevezes) VALUES (2, 'Módosítás');
INSERT INTO IktLogmuvelet (ID, Megnevezes) VALUES (3, 'Törlés');

-- @rows registry_foszamallapot
-- Flags in the order CanModify, CanDelete (also restoring), CanClose, CanLookUp, CanModifyDetail,
-- CanOpen, CanRent, CanIratminta, CanRentDetail. A closed or returned case (5, 7) is reopened
-- before work; a lent, disposed of or transferred case is only viewed; a deleted one restored.
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (1, 'Iktatott', 1, 1, 1, 1, 1, 0, 1, 1, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (2, 'Folyamatban', 1, 1, 1, 1, 1, 0, 1, 1, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (3, 'Irattárba helyezett', 1, 0, 1, 1, 1, 0, 1, 1, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (4, 'Felfüggesztett', 1, 0, 1, 1, 1, 0, 1, 1, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (5, 'Lezárt', 0, 0, 0, 1, 0, 1, 1, 0, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (6, 'Kölcsönzött', 0, 0, 0, 1, 0, 0, 0, 0, 0);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (7, 'Kölcsönzésből visszavett', 0, 0, 0, 1, 0, 1, 1, 0, 1);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (8, 'Selejtezett', 0, 0, 0, 1, 0, 0, 0, 0, 0);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (9, 'Levéltárba adott', 0, 0, 0, 1, 0, 0, 0, 0, 0);
INSERT INTO IKTFoszamallapot (IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail) VALUES (10, 'Törölt', 0, 1, 0, 1, 0, 0, 0, 0, 0);

-- @rows registry_alszamallapot
-- Flags CanModify, CanDelete (also restoring); no signal colour.
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (1, 'Iktatott', 1, 1, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (2, 'Felfüggesztett', 1, 1, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (3, 'Elintézett', 1, 0, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (4, 'Lezárt', 0, 0, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (5, 'Kölcsönzött', 0, 0, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (6, 'Visszavett', 1, 0, 0);
INSERT INTO IktAlszamallapot (IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color) VALUES (7, 'Törölt', 0, 1, 0);

-- @rows registry_kapjakallapot
INSERT INTO IktAllapot (ID, Megnevezes) VALUES (1, 'Rögzített');
INSERT INTO IktAllapot (ID, Megnevezes) VALUES (2, 'Feladókönyvben');
INSERT INTO IktAllapot (ID, Megnevezes) VALUES (3, 'Postázott');
INSERT INTO IktAllapot (ID, Megnevezes) VALUES (4, 'Átvett');
INSERT INTO IktAllapot (ID, Megnevezes) VALUES (6, 'Nem illetékes');

-- @rows registry_onkormtipus
-- Kind n's disposal code is the central item's column fieldname, the n-th of the six.
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (1, 'Megyei önkormányzat', 'I_Megyei');
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (2, 'Fővárosi önkormányzat', 'II_Fovarosi');
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (3, 'Megyei jogú városi önkormányzat', 'III_Megyei');
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (4, 'Fővárosi kerületi önkormányzat', 'IV_keruleti');
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (5, 'Városi önkormányzat', 'V_Varosi');
INSERT INTO IKTOnkormtipus (ID, Megnevezes, fieldname) VALUES (6, 'Községi, körjegyzőségi központi önkormányzat', 'VI_Kozsegi');

-- @rows registry_irany
-- A new document takes "Bejövő külső".
INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső');
INSERT INTO IratIranya (Megnevezes) VALUES ('Kimenő külső');
INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő belső');
INSERT INTO IratIranya (Megnevezes) VALUES ('Kimenő belső');

-- @rows registry_iratkezeles
INSERT INTO IktIratkezelesTipus (ID, Azonosito, Megnevezes, Iktatoszammaszk) VALUES (1, 'ALT', 'Általános iratkezelés', '<Foszam>-<alszam>/<ev>');

-- @rows registry_iratmintakat
-- The template groups the registry asks for by number.
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (1, 'Főszámos iktatás', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (2, 'Adatlapok', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (3, 'Előadói ívek', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (4, 'Évzárás', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (5, 'Boríték', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (15, 'Statisztika', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (16, 'Selejtezési jegyzőkönyv', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (17, 'Levéltári átadás jegyzőkönyve', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (18, 'Tételszintű jegyzék', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (20, 'Darabszintű jegyzék', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (21, 'Kölcsönzés', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (22, 'Kölcsönzési napló', 1, 12);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID) VALUES (23, 'Érkeztetőkönyv', 1, 12);

-- @rows registry_tablakulcs
INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES ('IktAlszam', 'IktAlszamID', 0);

-- @rows registry_kodtabla
-- The registry's code tables opened through the common code-table editor.
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo) VALUES
    ('IktEljarastInditotta', 'Eljárást indította', 'ID', 'Megnevezes'),
    ('IktHataridoOka', 'Határidő oka', 'ID', 'Megnevezes'),
    ('IktUgyiratJellege', 'Ügyirat jellege', 'ID', 'Megnevezes'),
    ('IktBekuldo', 'Beküldő', 'ID', 'Megnevezes'),
    ('IktCimzett', 'Hatáskör címzettje', 'ID', 'Megnevezes'),
    ('IktKikuldo', 'Címzett', 'ID', 'Megnevezes'),
    ('IktHatarozatTipus', 'Határozat típusa', 'ID', 'Megnevezes'),
    ('IktHatarozatFormaja', 'Határozat formája', 'ID', 'Megnevezes'),
    ('IktRegTevekenyseg', 'Regisztrált tevékenység', 'ID', 'Megnevezes'),
    ('IktJogFellebbezes', 'Fellebbezési szint', 'ID', 'Megnevezes'),
    ('IktJogBiroi', 'Bírói szint', 'ID', 'Megnevezes'),
    ('IktJogFelugyeleti', 'Felügyeleti szint', 'ID', 'Megnevezes'),
    ('IktJogUgyesziOvas', 'Ügyészi szint', 'ID', 'Megnevezes'),
    ('IktJogorvoslatOka', 'Jogorvoslat oka', 'ID', 'Megnevezes'),
    ('IktVegrehajtIntezkedes', 'Végrehajtási intézkedés', 'ID', 'Megnevezes'),
    ('IktVegrehajtKifogas', 'Végrehajtási kifogás elbírálása', 'ID', 'Megnevezes'),
    ('IktKolcsonzescelja', 'Kölcsönzés célja', 'ID', 'Megnevezes');

-- @rows registry_expkodtabla
-- The generic code tables of the registry's own editor.
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktEljarasJellege', 'Az ügy fajtája', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktUgyintHatarido', 'Az ügyintézés időtartama', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktJogEljartipus', 'A jogorvoslati eljárás típusa', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktJogEljarDontMeghoz', 'A döntést meghozta', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktJogEljarDontTartam', 'A döntés tartalma', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktHatarozatHozoSzerv', 'Döntést hozó szerv', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktHatarozatTartalma', 'Döntés formája', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IKTDontessorsa', 'Döntés', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktEljarasFoka', 'Az eljárás foka', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktSajatHataskor', 'Saját hatáskör', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktElsoFokHat', 'Első fokú hatóság', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktJogEljarDonttipus', 'Érintett döntés típusa', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktMasodfokDontFel', 'Másodfokú döntés', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktElsofokuHatosag', 'Első fokú hatóság', 1, 1, 1, 1);
INSERT INTO ExpKodTabla (TablaNev, TablaLeiras, CanInsert, CanModify, CanDelete, Modosithato) VALUES ('IktFelfuggesztoka', 'Felfüggesztés oka', 1, 1, 1, 1);

-- @rows registry_jogok
-- The registry's rights (program type 12, 11000-11999), granted to the administrators. The
-- tools that had none take numbers from the free part of the range:
-- 11051: the SQL script runner; 11052: the institutional-mode conversion; 11053: deleting a
-- year's registration data; 11054: year opening; 11055: physical deletion of register books and
-- bands.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11000, 'Iktatókönyvek és sávok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11001, 'Szervezeti egységek', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11002, 'Ágazatok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11003, 'Ügytípusok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11004, 'Irattári tételszámok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11005, 'Ügyirat helye', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11006, 'Elintézési idő', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11008, 'Iktatási sablonok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11009, 'Főszámos iktatás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11010, 'Iktatás törlése, visszaállítása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11011, 'Gyűjtőszámos iktatás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11012, 'Gyűjtőszám törlése', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11013, 'Gyűjtőszámok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11015, 'Évzárás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11029, 'Lezárt év megnyitása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11033, 'Eseménynapló', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11034, 'Exportálás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11035, 'Ügyirat lezárása, nyitása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11038, 'Levéltári átadás kódja', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11039, 'Irattári terv készítése', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11040, 'Irattári tételek besorolása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11041, 'Selejtezés', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11042, 'Levéltározás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11043, 'Főszám állapotai', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11044, 'Alszám állapotai', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11045, 'Selejtezés állapotai', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11046, 'Levéltározás állapotai', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11047, 'Minden szervezeti egység', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11049, 'Kölcsönzött ügyiratok', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11050, 'Csoportos iktatás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11051, 'Script futtatása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11052, 'Intézményi iktató aktiválás', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11053, 'Év iktatási adatainak törlése', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11054, 'Évkezdés', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11055, 'Iktatókönyvek, sávok fizikai törlése', 12, 2048, 1);
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 12
FROM AdmJog J
WHERE J.JogID BETWEEN 11000 AND 11999 AND J.TipusID = 12;

-- @rows script_eventtype
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (1, 'Sikertelen belépés');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (2, 'Belépés');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (3, 'Kilépés');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (4, 'Törlés, visszaállítás');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (6, 'Lista megnyitása');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (10, 'Script futtatás');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (12, 'Kiemelt esemény');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (13, 'Ablak esemény');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (14, 'Adatok megtekintése');
INSERT INTO AdmEventType (EventTypeID, EventTypeName) VALUES (15, 'Évzárás, csoportos iktatás');
-- @rows regbase_allapotkulcs
-- The key rows of the two state tables: a new state's key is taken under its row's lock.
INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES ('IKTFoszamallapot', 'IktAllapotID', 0);
INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES ('IktAlszamallapot', 'IktAlszamAllapotID', 0);

-- @rows registry_jog_kozponti_irattari_terv
-- The central filing plan's window (TfrmIrataritetelek), granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (18051, 'Központi irattári tételek', 12, 2048, 1);
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (2, 18051, 12);

-- @rows registry_allapot_jelzok
-- The flags registration gates its actions by: a live case (1-3) everything but reopening; a
-- suspended one (4) edits, deletion and its documents; a closed or returned one (5, 7) reopening
-- and lending; a lent one (6) lending (its return); disposed of or transferred (8, 9) nothing; a
-- deleted one (10) restoring. Documents: live (1-3) edit and delete, returned (6) edit, deleted
-- (7) restoring.
UPDATE IKTFoszamallapot SET CanModify = 1, CanDelete = 1, CanClose = 1, CanLookUp = 1, CanModifyDetail = 1, CanOpen = 0, CanRent = 1, CanIratminta = 1, CanRentDetail = 1 WHERE IktAllapotID IN (1, 2, 3);
UPDATE IKTFoszamallapot SET CanModify = 1, CanDelete = 1, CanClose = 0, CanLookUp = 0, CanModifyDetail = 1, CanOpen = 0, CanRent = 0, CanIratminta = 0, CanRentDetail = 0 WHERE IktAllapotID = 4;
UPDATE IKTFoszamallapot SET CanModify = 0, CanDelete = 0, CanClose = 0, CanLookUp = 0, CanModifyDetail = 0, CanOpen = 1, CanRent = 1, CanIratminta = 0, CanRentDetail = 0 WHERE IktAllapotID IN (5, 7);
UPDATE IKTFoszamallapot SET CanModify = 0, CanDelete = 0, CanClose = 0, CanLookUp = 0, CanModifyDetail = 0, CanOpen = 0, CanRent = 1, CanIratminta = 0, CanRentDetail = 0 WHERE IktAllapotID = 6;
UPDATE IKTFoszamallapot SET CanModify = 0, CanDelete = 0, CanClose = 0, CanLookUp = 0, CanModifyDetail = 0, CanOpen = 0, CanRent = 0, CanIratminta = 0, CanRentDetail = 0 WHERE IktAllapotID IN (8, 9);
UPDATE IKTFoszamallapot SET CanModify = 0, CanDelete = 1, CanClose = 0, CanLookUp = 0, CanModifyDetail = 0, CanOpen = 0, CanRent = 0, CanIratminta = 0, CanRentDetail = 0 WHERE IktAllapotID = 10;
UPDATE IktAlszamallapot SET CanModify = 1, CanDelete = 1 WHERE IktAlszamAllapotID IN (1, 2, 3);
UPDATE IktAlszamallapot SET CanModify = 0, CanDelete = 0 WHERE IktAlszamAllapotID IN (4, 5);
UPDATE IktAlszamallapot SET CanModify = 1, CanDelete = 0 WHERE IktAlszamAllapotID = 6;
UPDATE IktAlszamallapot SET CanModify = 0, CanDelete = 1 WHERE IktAlszamAllapotID = 7;
-- @rows registry_jog_iratminta_intezo
-- The template manager (12015, "Csoportosított iratminták") in the registry too.
UPDATE AdmJog SET Modul = Modul | 2048 WHERE JogID = 12015 AND (Modul & 2048) = 0;
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, 12015, 12
WHERE NOT EXISTS (SELECT 1 FROM AdmJogCsop WHERE CsoportID = 2 AND JogID = 12015 AND TipusID = 12);
-- @rows registry_jog_orszag_dolgozo
-- The countries' ("Ország", 10) and the staff's ("Dolgozók karbantartása", 1001) windows in the
-- registry too: a new settlement names its country, a loan its borrower, a disposal its checker.
UPDATE AdmJog SET Modul = Modul | 2048 WHERE JogID IN (10, 1001) AND (Modul & 2048) = 0;
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 12 FROM AdmJog J
WHERE J.JogID IN (10, 1001)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 12);

-- @rows registry_posta
-- The post's and the listings' rights (program type 12), with ours 11056 for the statistics
-- field definitions, granted to the administrators; the fee tables' register; the medium types,
-- the domestic relation and the first delivery outcome; the "A" sheet's row titles of 2000,
-- which every later year falls back to.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11017, 'Kimenő levelek', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11018, 'Bejövő küldemények', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11019, 'Feladókönyvbe a címzettekből', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11020, 'Feladókönyvek', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11022, 'Postai feladójegyzék készítése', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11023, 'Ország viszonylag kód beállítása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11024, 'Küldeményfajtáknál használható szolgáltatások', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11025, 'Szolgáltatások együttes használata', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11026, 'Belső levelezés', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11027, 'Érkeztető könyvek', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11028, 'Posta kód módosítása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11030, 'Postai szolgáltatások karbantartása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11032, 'Szolgáltatás számolása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11056, 'Statisztikai mezők és szűrők módosítása', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (18065, 'Intézmény adatai', 12, 2048, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (18157, '"A" Adatlapok karbantartása', 12, 2048, 1);
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 12
FROM AdmJog J
WHERE J.JogID IN (11017, 11018, 11019, 11020, 11022, 11023, 11024, 11025, 11026, 11027, 11028, 11030, 11032, 11056,
                  18065, 18157)
  AND J.TipusID = 12;
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTFajok', 'Küldemény fajták', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IktKuldesmodja', 'Külön- és különleges szolgáltatások', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTLevelmeret', 'Levél méretek', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTPostautalvany', 'Postautalvány díjai', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTGyorsutalvany', 'Gyors utalvány díja', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTCsomagdij', 'Postacsomag díja', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTEgyebdij', 'Egyéb díjak', 1);
INSERT INTO IKTSzolgKodTabla (TablaNev, TablaLeiras, Modosithato) VALUES ('IKTErtektartdij', 'Értéknyilvántartás díja', 1);
INSERT INTO iRAdattipus (Elektronikus, Megnevezes) VALUES (1, 'Elektronikus');
INSERT INTO iRAdattipus (Elektronikus, Megnevezes) VALUES (0, 'Papír');
INSERT INTO IktViszonylatKod (KOD, Megnevezes) VALUES ('BE', 'Belföld');
INSERT INTO IKTKezbesitve (ID, Megnevezes) VALUES (1, 'Címzett átvette');
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID)
SELECT 15, 'Előadói munkanapló', 1, 12 WHERE NOT EXISTS (SELECT 1 FROM IktIratmintakat WHERE CsoportID = 15);
INSERT INTO IktIratmintakat (CsoportID, Megnevezes, Aktiv, ModulID)
SELECT 23, 'Érkeztetőkönyv tételei', 1, 12 WHERE NOT EXISTS (SELECT 1 FROM IktIratmintakat WHERE CsoportID = 23);
INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv, Sorszam, Visible) VALUES
    ('IrattariJel', '1. Az irattári tételszám:', 2000, 1, 1),
    ('EljarasJellege', '2. Az ügy fajtája:', 2000, 2, 1),
    ('IAHatHozoSzerv', '3. A döntést hozó szerv:', 2000, 3, 1),
    ('IAHatTartalma', '4. Döntés formája:', 2000, 4, 1),
    ('ALUgyintIdotartamA', '5. Az ügyintézés időtartama:', 2000, 5, 1),
    ('ALHataridotullepes', '6.) Az érdemi döntéssel kapcsolatos esetleges határidő- túllépés időtartama napokban:', 2000, 6, 1),
    ('ALSajatHataskorA', '7. A jogorvoslati eljárás típusa:', 2000, 7, 1),
    ('ALUjraDontA', '8.  A jogorvoslati eljárás során érintett döntés tipusa:', 2000, 8, 1),
    ('ALMeltDontA', '9. A jogorvoslati eljárásban született döntést meghozta:', 2000, 9, 1),
    ('AL1FokHatfelulvizsgA', '10. A jogorvoslati eljárásban született döntés tartalma:', 2000, 10, 1),
    ('ALDontessora', '11. A döntés:', 2000, 11, 1),
    ('MunkaOrak', '12. Az ügyre fordított munkaórák száma:', 2000, 12, 1),
    ('EljarasiKoltseg', '13. Az ügyre jutó eljárási költség (Ft):', 2000, 13, 1),
    ('KozigBirsag', '14. Közigazgatási bírság mértéke (Ft):', 2000, 14, 1),
    ('HatEllenorzes', '15. Hatósági ellenőrzések száma:', 2000, 15, 1),
    ('SommasElj', '16. Sommás eljárások száma:', 2000, 16, 1),
    ('HatalybaLepes', '17. Hatályba lépés időpontja:', 2000, 17, 1),
    ('HatVisszaFiz', '18. A hatóság által visszafizetett összeg: (Ft)', 2000, 18, 1),
    ('HatTerhel', '19. A hatóság terhelő eljárási költség (Ft)', 2000, 19, 1);
