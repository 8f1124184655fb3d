-- The right of the stored list queries ("Általános listázás", 1040) in the three welfare
-- programs (13, 14, 15); the administrators hold it there.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (1040, 'Általános listázás', 2, 28672, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 1040 AND (J.Modul & T.Modul) <> 0;
