-- The rights of the add-on catalogue windows of the welfare program, granted to the
-- administrators: 13001 the add-on kinds, 13002 the code values of list kinds, 13003 the
-- assignment of kinds to benefit kinds.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 13001, 'Kiegészítő adat fajták', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 13001);

INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 13002, 'Kiegészítő kódtáblák karbantartása', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 13002);

INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 13003, 'Kiegészítő adatok hozzárendelése támogatásokhoz', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 13003);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (13001, 13002, 13003)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 14);
