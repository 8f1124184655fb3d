-- The right of the grants by client, "Támogatás ügyfelenként" (12013), in the programs that
-- open the window, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12013, 'Támogatás ügyfelenként', 14, 8192, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12013);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12013 AND (J.Modul & T.Modul) <> 0
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);
