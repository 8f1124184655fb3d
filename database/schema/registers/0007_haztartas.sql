-- Households: the right of the households register "Háztartások" (29) in the programs that
-- carry it (child protection, welfare, payments), granted to the administrators. The tables
-- SzeHaztartas and SzeTag, their code lists and the kinds of dwelling use exist already.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (29, 'Háztartások', 14, 28672, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 29 AND (J.Modul & T.Modul) <> 0;
