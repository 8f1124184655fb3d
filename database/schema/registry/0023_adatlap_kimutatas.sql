-- Statistical data sheets of documents, the listings' snapshots and the views they are filled
-- from, the recipients view of the post, and the consignment a case was registered from.

-- One sheet per document and kind ('A' first instance, 'B' legal remedy).
CREATE TABLE IktAdatlap (
    IktAdatlapID {{AUTOINC}},
    IktAlszamID INTEGER NOT NULL REFERENCES IktAlszam (IktAlszamID),
    ALTipus CHAR(1) NOT NULL,
    ALUgyintIdotartamA INTEGER,
    ALHataridotullepes INTEGER,
    ALSajatHataskorA INTEGER,
    ALUjraDontA INTEGER,
    ALMeltDontA INTEGER,
    AL1FokHatfelulvizsgA INTEGER,
    ALDontessora INTEGER,
    MunkaOrak NUMERIC(19),
    EljarasiKoltseg NUMERIC(19),
    KozigBirsag NUMERIC(19),
    HatEllenorzes SMALLINT,
    SommasElj SMALLINT,
    HatalybaLepes {{DATETIME}},
    HatVisszaFiz NUMERIC(19),
    HatTerhel NUMERIC(19),
    AL1FokHatA INTEGER,
    ALJogelvarasTpB INTEGER,
    ALEljarasFokaB INTEGER,
    AL12FokHatB INTEGER,
    ALKozigUgyintIdoB INTEGER,
    ALMasodfokDontFelB INTEGER,
    ALSajatHataskorB INTEGER,
    ALExpeditalasDatum {{DATETIME}},
    ALKiallitotta INTEGER REFERENCES Dolgozo (DolgozoID),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    UNIQUE (IktAlszamID, ALTipus),
    CHECK (ALTipus IN ('A', 'B'))
);

-- The "A" sheet's row titles per year: their order and visibility in the sheet lists.
ALTER TABLE IKTAAdatlapsorok ADD Sorszam INTEGER;
ALTER TABLE IKTAAdatlapsorok ADD Visible {{BOOL}} NOT NULL DEFAULT 1;
-- @postgres
ALTER TABLE IKTAAdatlapsorok ALTER COLUMN Megnevezes TYPE VARCHAR(512);
-- @end

-- The listings' snapshots: each listings window fills and reads the rows of its own session
-- token (Munkamenet); rows of a program that is gone go at the next start.
CREATE TABLE IkTfoszamkimutatas (
    Munkamenet {{BIGINT}} NOT NULL,
    IktFoszamID INTEGER NOT NULL,
    IFFoszam INTEGER,
    FoszamTipus CHAR(1),
    IFEv INTEGER,
    IFFoGyujto INTEGER,
    IFSavID INTEGER,
    IFSzervEgysegID INTEGER,
    IFUgyTipus INTEGER,
    IFIrattariJel INTEGER,
    IFTargy VARCHAR(150),
    IFUgyiratHelye INTEGER,
    IFUgyfelID INTEGER,
    IFJogiSzemelyID INTEGER,
    IFEloado INTEGER,
    IFEljarastInditotta INTEGER,
    IFEljarasJellege INTEGER,
    IFEloirat VARCHAR(30),
    IFUtoirat VARCHAR(30),
    IFEloiratID INTEGER,
    IFUtoiratID INTEGER,
    IFGyujtoElintIdo INTEGER,
    IFAgazatID INTEGER,
    Aktiv {{BOOL}},
    IFIktatoKonyvID INTEGER,
    IrattariKod VARCHAR(20),
    IrattariMegnev VARCHAR(250),
    UgyiratHely VARCHAR(100),
    UgyTipus VARCHAR(50),
    EljarasJellege VARCHAR(100),
    EljarastInditotta VARCHAR(50),
    IktAllapotID INTEGER,
    AgazatKod VARCHAR(2),
    AgazatNev VARCHAR(200),
    ElintIdo VARCHAR(50),
    ElintNapSzam INTEGER,
    Nev VARCHAR(111),
    JSzNev VARCHAR(100),
    SZNev VARCHAR(50),
    Forma VARCHAR(10),
    CTelepulesID INTEGER,
    Telepulesnev VARCHAR(50),
    IrSzam VARCHAR(6),
    CUtcaID INTEGER,
    Utcanev VARCHAR(50),
    CHazSzam VARCHAR(75),
    DolgozoNev VARCHAR(50),
    AgazatCsoportID INTEGER,
    ugykorszam VARCHAR(20),
    PRIMARY KEY (Munkamenet, IktFoszamID)
);

CREATE TABLE IkTAlszamkimutatas (
    Munkamenet {{BIGINT}} NOT NULL,
    IktAlszamID INTEGER NOT NULL,
    AlszamIktFoszamID INTEGER,
    IAAlszam INTEGER,
    IATargy VARCHAR(150),
    IABeerkezesideje {{DATE}},
    IAElintIdo INTEGER,
    IAHatarido {{DATE}},
    IAHataridoOka INTEGER,
    IAUgyiratJellege INTEGER,
    IABekuldo INTEGER,
    IACimzett INTEGER,
    IAHivatkozasiSzam VARCHAR(50),
    IAElintezve {{DATE}},
    IAHatarozatTipusa INTEGER,
    IAHatHozoSzerv INTEGER,
    IAHatFormaja INTEGER,
    IAHatTartalma INTEGER,
    IARegTevekenyseg INTEGER,
    IAGyujtoEloado INTEGER,
    IAGyujtoUgyfelID INTEGER,
    IAGyujtoJogiSzemelyID INTEGER,
    AlszamAktiv {{BOOL}},
    IAUgyiratDatuma {{DATE}},
    IAKikuldo INTEGER,
    IAGyujtoUgyiratHelye INTEGER,
    IktAlszamAllapotID INTEGER,
    IAMellekletek VARCHAR(200),
    HAtHozoKod VARCHAR(20),
    HatHozoSzerv VARCHAR(100),
    Bekuldo VARCHAR(50),
    UgyiratJellege VARCHAR(50),
    HatFormaja VARCHAR(50),
    RegTevekenyseg VARCHAR(50),
    Cimzett VARCHAR(50),
    HataridoOka VARCHAR(50),
    Elintido VARCHAR(50),
    ElintNapszam INTEGER,
    HatTartalma VARCHAR(100),
    HattartalmaKod VARCHAR(20),
    HatTipusa VARCHAR(50),
    AlszamUgyiratHelye VARCHAR(100),
    Kikuldo VARCHAR(50),
    AlszamNev VARCHAR(111),
    AlszamForma VARCHAR(10),
    AlszamCTelepulesID INTEGER,
    AlszamTelepulesNev VARCHAR(50),
    AlszamIrSzam VARCHAR(6),
    AlszamCUtcaID INTEGER,
    AlszamUtcaNev VARCHAR(50),
    AlszamCHazSzam VARCHAR(75),
    Hatarido {{DATE}},
    felfuggesztesidotol {{DATE}},
    felfuggesztesidoig {{DATE}},
    AlszamDolgozoNev VARCHAR(50),
    PRIMARY KEY (Munkamenet, IktAlszamID)
);
CREATE INDEX IkTAlszamkimutatas_Foszam ON IkTAlszamkimutatas (Munkamenet, AlszamIktFoszamID);

-- The rows the listings copy, texts cut to the snapshots' widths. Addresses come from the
-- registry's party view, which carries no settlement or street ids (CTelepulesID, CUtcaID NULL).
CREATE VIEW IktFoszamKimutatasView AS
SELECT F.IktFoszamID, F.IFFoszam, CASE WHEN F.IFFoszam IS NULL THEN 'G' ELSE 'F' END AS FoszamTipus, F.IFEv,
       F.IFFoGyujto, F.IFSavID, F.IFSzervEgysegID, F.IFUgyTipus, F.IFIrattariJel, F.IFTargy, F.IFUgyiratHelye,
       F.IFUgyfelID, F.IFJogiSzemelyID, F.IFEloado, F.IFEljarastInditotta, F.IFEljarasJellege, F.IFEloirat,
       F.IFUtoirat, F.IFEloiratID, F.IFUtoiratID, F.IFGyujtoElintIdo, F.IFAgazatID, F.Aktiv, F.IFIktatoKonyvID,
       II.Kod AS IrattariKod, substr(II.Megnevezes, 1, 250) AS IrattariMegnev, H.Megnevezes AS UgyiratHely,
       T.Megnevezes AS UgyTipus, EJ.MEGNEVEZES AS EljarasJellege, substr(EI.Megnevezes, 1, 50) AS EljarastInditotta,
       F.IktAllapotID, AG.AGAgazat AS AgazatKod, AG.AGNev AS AgazatNev, E.Megnevezes AS ElintIdo,
       E.NapokSzama AS ElintNapSzam, substr(C.Nev, 1, 111) AS Nev,
       CASE WHEN F.IFJogiSzemelyID IS NOT NULL THEN substr(C.Nev, 1, 100) END AS JSzNev, SZ.SzervNev AS SZNev,
       CASE WHEN F.IFJogiSzemelyID IS NOT NULL THEN 'Jogi' WHEN F.IFUgyfelID IS NOT NULL THEN 'Ügyfél' END AS Forma,
       CAST(NULL AS INTEGER) AS CTelepulesID, substr(C.Telepules, 1, 50) AS Telepulesnev,
       substr(C.IrSzam, 1, 6) AS IrSzam, CAST(NULL AS INTEGER) AS CUtcaID, substr(C.Utca, 1, 50) AS Utcanev,
       substr(C.Hazszam, 1, 75) AS CHazSzam, D.DolgozoNev, AG.AgazatCsoportID, II.Ugykorszam AS ugykorszam
FROM IktFoszam F
LEFT JOIN IktIrattariJel II ON II.ID = F.IFIrattariJel
LEFT JOIN IktUgyiratHelye H ON H.ID = F.IFUgyiratHelye
LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus
LEFT JOIN IktEljarasJellege EJ ON EJ.ID = F.IFEljarasJellege
LEFT JOIN IktEljarastInditotta EI ON EI.ID = F.IFEljarastInditotta
LEFT JOIN IktAgazatok AG ON AG.IktAgazatID = F.IFAgazatID
LEFT JOIN IktElintezesiIdo E ON E.ID = F.IFGyujtoElintIdo
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = F.IFSzervEgysegID
LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado;

-- A document's officer is its collective officer, else its case's.
CREATE VIEW IktAlszamKimutatasView AS
SELECT A.IktAlszamID, A.IktFoszamID AS AlszamIktFoszamID, A.IAAlszam, A.IATargy, A.IABeerkezesideje, A.IAElintIdo,
       A.IAHatarido, A.IAHataridoOka, A.IAUgyiratJellege, A.IABekuldo, A.IACimzett, A.IAHivatkozasiSzam,
       A.IAElintezve, A.IAHatarozatTipusa, A.IAHatHozoSzerv, A.IAHatFormaja, A.IAHatTartalma, A.IARegTevekenyseg,
       A.IAGyujtoEloado, A.IAGyujtoUgyfelID, A.IAGyujtoJogiSzemelyID, A.Aktiv AS AlszamAktiv, A.IAUgyiratDatuma,
       A.IAKikuldo, A.IAGyujtoUgyiratHelye, A.IktAlszamAllapotID, substr(A.IAMellekletek, 1, 200) AS IAMellekletek,
       HH.Kod AS HAtHozoKod, HH.MEGNEVEZES AS HatHozoSzerv, substr(BK.Megnevezes, 1, 50) AS Bekuldo,
       substr(UJ.Megnevezes, 1, 50) AS UgyiratJellege, substr(HF.Megnevezes, 1, 50) AS HatFormaja,
       substr(RT.Megnevezes, 1, 50) AS RegTevekenyseg, substr(CI.Megnevezes, 1, 50) AS Cimzett,
       substr(HO.Megnevezes, 1, 50) AS HataridoOka, E.Megnevezes AS AlszamElintido, E.NapokSzama AS AlszamElintNapszam,
       HT.MEGNEVEZES AS HatTartalma, HT.Kod AS HattartalmaKod, substr(HTI.Megnevezes, 1, 50) AS HatTipusa,
       UH.Megnevezes AS AlszamUgyiratHelye, substr(KI.Megnevezes, 1, 50) AS Kikuldo, substr(C.Nev, 1, 111) AS AlszamNev,
       CASE WHEN C.KozosID < 0 THEN 'Jogi' WHEN C.KozosID > 0 THEN 'Ügyfél' END AS AlszamForma,
       CAST(NULL AS INTEGER) AS AlszamCTelepulesID, substr(C.Telepules, 1, 50) AS AlszamTelepulesNev,
       substr(C.IrSzam, 1, 6) AS AlszamIrSzam, CAST(NULL AS INTEGER) AS AlszamCUtcaID,
       substr(C.Utca, 1, 50) AS AlszamUtcaNev, substr(C.Hazszam, 1, 75) AS AlszamCHazSzam,
       A.ElintezesHatarido AS Hatarido, A.IAfelfuggesztesidotol AS felfuggesztesidotol,
       A.IAfelfuggesztesidoig AS felfuggesztesidoig, D.DolgozoNev AS AlszamDolgozoNev
FROM IktAlszam A
JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID
LEFT JOIN IktHatarozatHozoSzerv HH ON HH.ID = A.IAHatHozoSzerv
LEFT JOIN IktBekuldo BK ON BK.ID = A.IABekuldo
LEFT JOIN IktUgyiratJellege UJ ON UJ.ID = A.IAUgyiratJellege
LEFT JOIN IktHatarozatFormaja HF ON HF.ID = A.IAHatFormaja
LEFT JOIN IktRegTevekenyseg RT ON RT.ID = A.IARegTevekenyseg
LEFT JOIN IktCimzett CI ON CI.ID = A.IACimzett
LEFT JOIN IktHataridoOka HO ON HO.ID = A.IAHataridoOka
LEFT JOIN IktElintezesiIdo E ON E.ID = A.IAElintIdo
LEFT JOIN IktHatarozatTartalma HT ON HT.ID = A.IAHatTartalma
LEFT JOIN IktHatarozatTipus HTI ON HTI.ID = A.IAHatarozatTipusa
LEFT JOIN IktUgyiratHelye UH ON UH.ID = A.IAGyujtoUgyiratHelye
LEFT JOIN IktKikuldo KI ON KI.ID = A.IAKikuldo
LEFT JOIN IktCimView C ON C.KozosID = A.kozosId
LEFT JOIN Dolgozo D ON D.DolgozoID = coalesce(A.IAGyujtoEloado, F.IFEloado);

-- Recipients of documents with their names, addresses and state; an officer or unit recipient
-- has its name only.
CREATE VIEW Iktkapjakview AS
SELECT K.IKPev, K.IktKapjaID, K.IktAlszamID, K.IKPSorszam,
       CASE WHEN K.IKPUgyfelID IS NOT NULL THEN 'Ügyfél' WHEN K.IKPJogiSzemelyID IS NOT NULL THEN 'Jogi személy'
            WHEN K.IktPeloadoID IS NOT NULL THEN 'Előadó' ELSE 'Szervezeti egység' END AS titulus,
       K.IKPUgyfelID, K.IKPJogiSzemelyID, K.IktPeloadoID, K.IKPSzervezetiID, K.IKPFeladva, K.IKPFeladoKonyvbe,
       coalesce(C.Nev, D.DolgozoNev, SZ.SzervNev) AS Nev, C.IrSzam AS Irszam, C.Telepules AS TelepulesNev,
       C.Utca AS UtcaNev, C.Hazszam AS CHazSzam, K.IKPkijelol, K.IKPAllapotID, S.Megnevezes AS Allapot,
       coalesce(F.IFFoszam, F.IFFoGyujto) AS Foszam, F.IFIktatoKonyvID AS IktatoKonyvID
FROM Iktkapjak K
JOIN IktAlszam A ON A.IktAlszamID = K.IktAlszamID
JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID
LEFT JOIN IktAllapot S ON S.ID = K.IKPAllapotID
LEFT JOIN IktCimView C ON C.KozosID = CASE WHEN K.IKPUgyfelID IS NOT NULL THEN K.IKPUgyfelID
                                            WHEN K.IKPJogiSzemelyID IS NOT NULL THEN -K.IKPJogiSzemelyID END
LEFT JOIN Dolgozo D ON D.DolgozoID = K.IktPeloadoID
LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = K.IKPSzervezetiID;

-- The case links of the welfare side: PostazoID is the consignment the case was registered from
-- (the first one when several were).
DROP VIEW iktalszamkapcsolat;
DROP VIEW iktFoszamkapcsolat;
CREATE VIEW iktFoszamkapcsolat AS
SELECT F.IktFoszamID AS Iktfoszamid, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, C.NevTeljesCim AS ugyfelneve,
       F.IFTargy AS IfTargy, D.DolgozoNev AS Eloadoneve, F.IFUgyfelID AS UgyfelID, F.IFJogiSzemelyID AS JogiszemelyID,
       F.kozosID AS KozosID, G.EllFormaID, G.JogcimID, T.Megnevezes AS Ugytipusmegnevezese,
       (SELECT min(P.PostazoID) FROM IktPostazo P WHERE P.PFoszamID = F.IktFoszamID) AS PostazoID, F.IFEv
FROM IktFoszam F
JOIN EllFelvetel G ON G.UgyfelID = F.IFUgyfelID
    AND G.FelvetelID = (SELECT max(G2.FelvetelID) FROM EllFelvetel G2 WHERE G2.UgyfelID = F.IFUgyfelID)
LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado
LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID
WHERE F.Aktiv = 1;

CREATE VIEW iktalszamkapcsolat AS
SELECT K.Iktfoszamid, A.IktAlszamID, K.PostazoID, A.IABeerkezesideje, K.UgyfelID, K.JogiszemelyID AS JogiSzemelyID,
       K.KozosID AS Kozosid, IKTiktatoszam_osszerak(A.IktAlszamID) AS Iktatoszam, A.IATargy, K.ugyfelneve, K.EllFormaID,
       K.JogcimID, A.RogzitesDatuma AS IktatasIdopontja, K.IFEv AS ev
FROM iktFoszamkapcsolat K
JOIN IktAlszam A ON A.IktFoszamID = K.Iktfoszamid
WHERE A.Aktiv = 1;

-- LongYearMonthDay(d): the long Hungarian date, "2026. március 2."; NULL for NULL (the same text
-- as LongYearMonthDay2). On SQLite a function of the connection.
-- @postgres
CREATE OR REPLACE FUNCTION LongYearMonthDay(p_value timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE
    AS $$ SELECT LongYearMonthDay2(p_value) $$;
-- @end
