-- Rights of the housing-support supplement tools, which had none: numbers from the free part of
-- the welfare program's thousand, granted to the administrators.
-- 13046: "Kiegészítő lakásfenntartási beállítása..." (the supplement settings, on no menu)
-- 13047: "Kiegészítések kivezetése az LFT-ből" (Adminisztráció/Speciális)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13046, 'Kiegészítő lakásfenntartási beállítások', 14, 8192, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13047, 'Kiegészítések kivezetése az LFT-ből', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (13046, 13047);
