-- Seed rows of the grants: add-on kinds whose ids the programs use. A block is loaded by the
-- schema step that names it ("-- @rows <name>") and is never edited once committed; a change of
-- the rows is a new block loaded by a new step.

-- @rows addtorzs
-- Control: 1 text (Field1), 2 integer (Field2), 3 decimal (Field3), 4 date (Field4),
-- 5 yes/no (Field5), 258 list value (Field2 = EllAddTetel).
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (-3, 'További óvodalátogatás', 4);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (-2, 'Első óvodalátogatás', 4);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (5, 'Érvényesség ideje', 4);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (6, 'Fogyasztói szám', 1);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (9, 'Gyermek intézmény', 258);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (12, 'IGSZH', 1);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (21, 'Nyilvántartási szám', 1);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (36, 'Gyógyszerkeret dátuma', 4);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (39, 'Elhelyezkedés dátuma', 4);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (40, 'Egyéni gyógyszerkeret', 1);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (50, 'Eseti gyógyszerkeret', 3);
INSERT INTO EllAddTorzs (AddTorzsID, TorzsNev, Control) VALUES (200, 'Iskolalátogatási igazolás', 4);

-- @rows riport_rights
-- Rights of the welfare program's lists that had none: numbers from the free part of the
-- program's thousand (13000-13999), granted to the administrators.
-- 13043: "Környezetvizsgálat", the environment-study list (Listázás)
-- 13044: "Kifizetett előleg", the paid advances list (Listázás)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13043, 'Környezetvizsgálat', 14, 8192, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13044, 'Kifizetett előleg', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (13043, 13044);

-- @rows esemeny_tipusok
-- Event types of the run event log. The names are ours: the window draws type 1 bold and type 2
-- italic, and never lists a type whose name holds "ügyfél hiányos".
INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (0, 'Információ');
INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (1, 'Fejléc');
INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (2, 'Figyelmeztetés');
INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (3, 'Hiba');
INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (4, 'Ügyfél hiányos adat');

-- @rows kolcson_palyazat_elutoka
-- Rejection reasons of the housing grant applications: 4 is the age rule's (the checks before
-- saving choose it by its key).
INSERT INTO EllPalyazatElutoka (ID, NEV) VALUES (4, 'A pályázó vagy házastársa a pályázat benyújtásakor betöltötte a 35. életévét');
-- @postgres
SELECT setval(pg_get_serial_sequence('ellpalyazatelutoka', 'id'), max(ID)) FROM EllPalyazatElutoka;
-- @end
-- @rows felhasznalas_jogok
-- Right of the budget usage window ("Pénz felhasználás", 12020, Listázás) in child protection
-- and welfare, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12020, 'Pénz felhasználás', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12020 AND (J.Modul & T.Modul) <> 0;


-- @rows kolcson_jogok
-- Rights of the welfare program's loans and applications windows (free part of the program's
-- thousand), granted to the administrators.
-- 13048: "Kamatmentes kölcsön", the interest-free loans (Szociálpolitika)
-- 13049: "Pályázatok", the housing grant applications (Szociálpolitika); its modify right also
--        lets the call's settings be written
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13048, 'Kamatmentes kölcsön', 14, 8192, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13049, 'Pályázatok', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (13048, 13049);

-- @rows lista_jogok
-- Rights of the list builder window ("Listák", 12016, Listázás) and of its statement editor
-- ("SQL szerkesztése(haladóknak)" on the window's last page, 12030, from the free part of the
-- welfare thousand), granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12016, 'Listák', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12016);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12030, 'Listák SQL szerkesztése', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (12016, 12030)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 14);

-- @rows tartozas_jogok
-- Right of the repayment obligations window ("Visszatérítésre kötelezett", 12040, from the free
-- part of the grant rights), granted to the administrators.
-- 12040: "Visszatérítésre kötelezett", the repayment obligations window (Szociálpolitika)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12040, 'Visszatérítésre kötelezett', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID = 12040;

-- @rows generalas_jogok
-- Rights of the monthly generation ("Összegek csoportos felvitele", 12014), the payment items
-- list ("Kifizetés", 12017) and the group amount change ("Csoportos módosítás", 12019), granted
-- to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12014, 'Összegek csoportos felvitele', 14, 28672, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12014);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12017, 'Kifizetés', 14, 28672, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12017);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12019, 'Csoportos módosítás', 14, 28672, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12019);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (12014, 12017, 12019) AND (J.Modul & T.Modul) <> 0
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);

-- @rows hatarozat_minta
-- The sample decision letter of the settlement support (2223) in the welfare program (14), once
-- as RTF and once as a Word document; their files ship with the program
-- (database/templates/somarin). A template of the same name an office made keeps its place.
INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, EllatasID, ModulID)
SELECT 'Megállapító határozat (minta, RTF)', 'hatarozat_minta.rtf', 2223, 14
WHERE NOT EXISTS (SELECT 1 FROM Iratminta WHERE IratmintaNev = 'Megállapító határozat (minta, RTF)'
                  AND ModulID = 14 AND EllatasID = 2223);
INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, EllatasID, ModulID)
SELECT 'Megállapító határozat (minta, Word)', 'hatarozat_minta.docx', 2223, 14
WHERE NOT EXISTS (SELECT 1 FROM Iratminta WHERE IratmintaNev = 'Megállapító határozat (minta, Word)'
                  AND ModulID = 14 AND EllatasID = 2223);
