-- The cases due for disposal and for archive transfer with what their printed lists show: the
-- archive item's name, the client's name and the predecessor and successor texts.

DROP VIEW IktFoszamselejtview;
DROP VIEW IktFoszamLeveltarview;

-- @sqlite
CREATE VIEW IktFoszamselejtview AS
SELECT F.IktFoszamID, CAST(strftime('%Y', F.IFSelejtezesdatuma) AS INTEGER) AS selejtev,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID, II.Megnevezes AS IrattariMegnev, C.Nev,
       F.IFEloirat, F.IFUtoirat
FROM IktFoszam F
LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFSelejtezesdatuma IS NOT NULL;

CREATE VIEW IktFoszamLeveltarview AS
SELECT F.IktFoszamID, CAST(strftime('%Y', F.IFLevertardatuma) AS INTEGER) AS Leveltarozaseve,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID, II.Megnevezes AS IrattariMegnev, C.Nev,
       F.IFEloirat, F.IFUtoirat
FROM IktFoszam F
LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFLevertardatuma IS NOT NULL;
-- @end
-- @postgres
CREATE VIEW IktFoszamselejtview AS
SELECT F.IktFoszamID, CAST(extract(year FROM F.IFSelejtezesdatuma) AS INTEGER) AS selejtev,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID, II.Megnevezes AS IrattariMegnev, C.Nev,
       F.IFEloirat, F.IFUtoirat
FROM IktFoszam F
LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFSelejtezesdatuma IS NOT NULL;

CREATE VIEW IktFoszamLeveltarview AS
SELECT F.IktFoszamID, CAST(extract(year FROM F.IFLevertardatuma) AS INTEGER) AS Leveltarozaseve,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID, II.Megnevezes AS IrattariMegnev, C.Nev,
       F.IFEloirat, F.IFUtoirat
FROM IktFoszam F
LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFLevertardatuma IS NOT NULL;
-- @end
