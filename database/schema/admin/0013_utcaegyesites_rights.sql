-- Right of the street merge "Utca egyesítés" (12090), a hidden set-up tool of the welfare and
-- the child-protection programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12090, 'Utca egyesítés', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12090 AND (J.Modul & T.Modul) <> 0;
