-- The group determination's right ("Csoportos megállapítás", 12012) in the welfare and the
-- child-protection programs, granted to the administrators.

INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12012, 'Csoportos megállapítás', 14, 12288, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12012);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12012 AND (J.Modul & T.Modul) <> 0
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);
