-- Seed rows of the benefit catalogue. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed; a change of the rows is a new block
-- loaded by a new step.

-- @rows ellforma
-- The benefit kinds with fixed ids that the programs test. The names are ours, after the role
-- each kind plays in the programs; an office renames them in the kinds window. ModulID 14 is
-- the welfare program, 13 child protection. 4001 and 4002 are the pseudo kinds of circular
-- letters and are never offered as benefits.
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (4001, 'Körlevél (szociális)', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (4002, 'Körlevél (gyermekvédelem)', 'P', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5001, 'Települési lakásfenntartási (lakhatási) támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5002, 'Települési lakásfenntartási (lakhatási) támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5013, 'Szünidei gyermekétkeztetés', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5037, 'Intézményi gyermekétkeztetés', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2103, 'Lakásfenntartási támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2201, 'Lakásfenntartási támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2102, 'Aktív korúak ellátása', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2116, 'Foglalkoztatást helyettesítő támogatás', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2221, 'Rendszeres szociális segély', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2222, 'Egészségkárosodási és gyermekfelügyeleti támogatás', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2223, 'Települési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2209, 'Rendkívüli települési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (1201, 'Rendszeres gyermekvédelmi kedvezmény', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (1101, 'Gyermekvédelmi pénzbeli támogatás', 'P', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5009, 'Települési ápolási támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2104, 'Ápolási díj', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5030, 'Lakáscélú pályázati támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5033, 'Adósságcsökkentési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5035, 'Adósságkezelési támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5036, 'Lakóhelyhez kötött települési támogatás', 'P', 14);

-- @rows kodlist_kodtabla
-- The holiday periods of school holiday meals ship empty; administrators fill them in the
-- code-table editor.
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('EllSzunEtkIdoszakok', 'Szünidei étkeztetés időszakai', 'ID', 'NEV');

-- @rows kodlist_jogok
-- Rights of the code lists, granted to the administrators: "Ország" (10) in child protection,
-- welfare and payments; termination and suspension reasons (12002) and other measures (12003)
-- in child protection and welfare; transfer types (14004) in welfare and payments.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (10, 'Ország', 14, 28672, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12002, 'Megszűnés / megszüntetés oka', 13, 12288, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12003, 'Egyéb intézkedés', 13, 12288, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14004, 'Utalás típusok', 14, 24576, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (10, 12002, 12003, 14004) AND (J.Modul & T.Modul) <> 0;

-- @rows keret_kodtabla
-- The deduction groups ship empty; administrators add them in the code-table editor.
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('LevonasCsoport', 'Levonás csoport', 'LevonasCsoportID', 'LevonasCsoport');

-- @rows keret_jogok
-- Rights of the appropriations ("Éves keret", 12004) and the statistical classification
-- ("Statisztikai besorolás", 12018) in child protection and welfare, and of the deduction titles
-- ("Levonás jogcímek", 14000) in welfare and payments, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12004, 'Éves keret', 13, 12288, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12018, 'Statisztikai besorolás', 13, 12288, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14000, 'Levonás jogcímek', 4, 24576, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (12004, 12018, 14000) AND (J.Modul & T.Modul) <> 0;

-- @rows ellszamolasmod
-- The calculation modes of legal titles: the amount typed by hand, found by the housing formula
-- or by the income bands after the per-capita income or the income per consumption unit. No
-- calculation reads a mode's id.
INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Kézzel beírt fix összeg');
INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Lakásfenntartási képlet');
INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Jövedelem sávok, egy főre eső jövedelem');
INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Jövedelem sávok, fogy. egységre jutó jövedelem');
