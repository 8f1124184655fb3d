-- The list builder's statement editor ("SQL szerkesztése(haladóknak)", 12030) in the
-- child-protection benefit listing too, granted to the administrators.
UPDATE AdmJog SET Modul = Modul | 4096 WHERE JogID = 12030;

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 13
FROM AdmJog J
WHERE J.JogID = 12030
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 13);
