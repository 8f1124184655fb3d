-- Right of the rejection reasons window "Elutasítás oka" (12022) in the child-protection and
-- welfare programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12022, 'Elutasítás oka', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12022 AND (J.Modul & T.Modul) <> 0;
