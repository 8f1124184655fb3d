-- Group operations on grants: the right of the window ("Csoportos művelet", 12021), granted to
-- the administrators, and an index for the revocation's search by terminating decision date.

INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12021, 'Csoportos művelet', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12021);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID = 12021
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 14);

CREATE INDEX EllFelvetel_Forma_Megszunt ON EllFelvetel (EllFormaID, Megszunt);
