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
