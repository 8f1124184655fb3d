-- Right of the benefit kinds and legal titles window "Támogatás / jogcím" (12001), in the
-- welfare and the child-protection programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12001, 'Támogatás / jogcím', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12001 AND (J.Modul & T.Modul) <> 0;
