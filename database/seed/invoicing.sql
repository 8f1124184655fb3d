-- Seed rows of the invoicing program. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed; a change of the rows is a new block
-- loaded by a new step.

-- @rows torzsadatok
INSERT INTO SzlaSzamlaTipus (SzlaTipusID, SzlaTipus) VALUES (1, 'Számla');
INSERT INTO SzlaSzamlaTipus (SzlaTipusID, SzlaTipus) VALUES (2, 'Térítési díj készpénz befizetési számla');
INSERT INTO SzlaSzamlaTipus (SzlaTipusID, SzlaTipus) VALUES (3, 'Készpénzfizetési számla');

INSERT INTO SzlaFizetesiMod (ID, Megnevezes) VALUES (1, 'Készpénz');
INSERT INTO SzlaFizetesiMod (ID, Megnevezes) VALUES (2, 'Átutalás');

INSERT INTO SzlaPeldany (ID, Megnevezes, aktiv) VALUES (1, 'Eredeti', 1);
INSERT INTO SzlaPeldany (ID, Megnevezes, aktiv) VALUES (2, '1. másolat', 1);
INSERT INTO SzlaPeldany (ID, Megnevezes, aktiv) VALUES (3, '2. másolat', 1);

INSERT INTO AfaKulcs (AfaKulcsID, Megnevezes, Kulcs, Aktiv) VALUES (15, 'Késedelmi pótlék', 0, 1);
INSERT INTO AfaKulcs (AfaKulcsID, Megnevezes, Kulcs, Aktiv) VALUES (1001, 'Fordított adózás', 0, 1);

-- @postgres
SELECT setval(pg_get_serial_sequence('szlafizetesimod', 'id'), max(ID)) FROM SzlaFizetesiMod;
SELECT setval(pg_get_serial_sequence('szlapeldany', 'id'), max(ID)) FROM SzlaPeldany;
SELECT setval(pg_get_serial_sequence('afakulcs', 'afakulcsid'), max(AfaKulcsID)) FROM AfaKulcs;
-- @end

-- @rows szamlazas_jogok
-- The rights of the invoicing program (type 6, Modul 32), held by the administrators. The
-- clients' right 22 and the legal persons' 4010, the settings' 4 and the currencies' 5002 come
-- with their registers; 22 joins the invoicing program here.
--   4012: "Áfakulcsok", the VAT rates
--   5001: "Mennyiségi egység", the quantity units
--   5003: "Árucikk, szolgáltatás", the goods and services
--   5004: "Új számla", the new invoice editor
--   5005: "Elkészült számlák", the issued invoices register
--   5006: "Szállító", the suppliers
-- Numbers of ours, from the free part of the range:
--   5007: "Kintlévőségek kezelése", the receivables window (it settles invoices)
--   5008: "Késedelmi pótlék mértéke", the late-payment rates
--   5009: "Csoportos felvitel", the register's group recording
--   5010: "Vevő gyűjtő", the buyer collections (both menu entries and the register's "Gyűjtőbe")
--   5011: "Értesítések", the legal persons' notifications
--   5012: "Telepített javítások", the installed fixes browser (its delete)
--   5013: "Hátralékos lista", the register's arrears list of one customer
--   5014: "23/2014.(VI.30) NGM rendelet szerinti XML export", the tax-authority export
UPDATE AdmJog SET Modul = Modul | 32 WHERE JogID = 22;
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (4012, 'Áfakulcsok', 4, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5001, 'Mennyiségi egység', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5003, 'Árucikk, szolgáltatás', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5004, 'Új számla', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5005, 'Elkészült számlák', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5006, 'Szállító', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5007, 'Kintlévőségek kezelése', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5008, 'Késedelmi pótlék mértéke', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5009, 'Csoportos felvitel', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5010, 'Vevő gyűjtő', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5011, 'Értesítések', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5012, 'Telepített javítások', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5013, 'Hátralékos lista', 5, 32, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5014, '23/2014.(VI.30) NGM rendelet szerinti XML export', 5, 32, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 6
FROM AdmJog J
WHERE (J.JogID = 22 OR J.JogID = 4012 OR J.JogID BETWEEN 5001 AND 5014) AND J.JogID <> 5002
    AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 6);

-- @rows szlaugyfel_cimtipus_modul
-- The invoicing program (module bit 32) offers its natural-person customers the home address and
-- the place of stay.
UPDATE CimTipus SET Modul = Modul | 32 WHERE ID IN (1, 2) AND (Modul & 32) = 0;
