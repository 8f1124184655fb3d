-- Rights of the welfare program's tools that rewrite many rows at once and had none: numbers
-- from the free part of the program's thousand (13000-13999), granted to the administrators.
-- 13040: "Előre megszüntetett ellátások: megszűnés visszavonása" (Adminisztráció/Speciális)
-- 13041: "Együttlakók száma: Szociálpolitika --> Gyermekvéd." (Adminisztráció/Speciális)
-- 13042: "FHT", next review dates of housing benefits (Adminisztráció/Speciális)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13040, 'Előre megszüntetett ellátások visszavonása', 14, 8192, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13041, 'Együttlakók számának átírása', 14, 8192, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13042, 'Következő felülvizsgálat számolása (FHT)', 14, 8192, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 14
FROM AdmJog J
WHERE J.JogID IN (13040, 13041, 13042);
