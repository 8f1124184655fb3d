-- Right of the template manager "Iratminták" (12015), in the welfare and the child-protection
-- programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12015, 'Iratminták', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12015 AND (J.Modul & T.Modul) <> 0;
