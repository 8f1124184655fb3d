-- The new-household wizard: its right "Új háztartás" (28) in the programs that carry the
-- households (child protection, welfare, payments), granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (28, 'Új háztartás', 14, 28672, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 28 AND (J.Modul & T.Modul) <> 0;
