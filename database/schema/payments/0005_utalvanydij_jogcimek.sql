-- Money-order fee bands and the legal titles of bank group orders. A band's fee is not negative
-- (on SQLite, which cannot add a check to a table, the table is made again under the same name).
-- PugyUtalvanyDijSav: each band with the lower bound of the band after it (KovAlsoHatar, NULL for
-- the last): an amount falls in the band whose lower bound is at most the amount and whose next
-- band starts above it; above the last band's upper bound it falls in none. The payout windows
-- join it through PugyUtalvanyDij::SavJoin. A group-order title's code and name are each
-- unique; PostaBank marks the titles offered for the postal bank's group order.

-- @postgres
ALTER TABLE PugyUtalvanyDij ADD CONSTRAINT PugyUtalvanyDij_Dij CHECK (UtalvanyDij >= 0);
-- @sqlite
CREATE TABLE PugyUtalvanyDij_Regi AS SELECT UtalvanyDijID, AlsoHatar, FelsoHatar, UtalvanyDij FROM PugyUtalvanyDij;
DROP TABLE PugyUtalvanyDij;
CREATE TABLE PugyUtalvanyDij (
    UtalvanyDijID {{AUTOINC}},
    AlsoHatar {{MONEY}} NOT NULL CHECK (AlsoHatar >= 0),
    FelsoHatar {{MONEY}} NOT NULL,
    UtalvanyDij {{MONEY}} CHECK (UtalvanyDij >= 0),
    CHECK (FelsoHatar >= AlsoHatar)
);
INSERT INTO PugyUtalvanyDij (UtalvanyDijID, AlsoHatar, FelsoHatar, UtalvanyDij)
    SELECT UtalvanyDijID, AlsoHatar, FelsoHatar, UtalvanyDij FROM PugyUtalvanyDij_Regi;
DROP TABLE PugyUtalvanyDij_Regi;
-- @end

CREATE VIEW PugyUtalvanyDijSav AS
SELECT D.UtalvanyDijID, D.AlsoHatar, D.FelsoHatar, D.UtalvanyDij,
       (SELECT MIN(N.AlsoHatar) FROM PugyUtalvanyDij N WHERE N.AlsoHatar > D.AlsoHatar) AS KovAlsoHatar
FROM PugyUtalvanyDij D;

CREATE TABLE PugyCsoportosMegbizasJogcime (
    JogcimID {{AUTOINC}},
    JogcimKod VARCHAR(3) NOT NULL,
    Jogcim VARCHAR(70) NOT NULL,
    PostaBank {{BOOL}} DEFAULT 0 NOT NULL
);
CREATE UNIQUE INDEX PugyCsoportosMegbizasJogcime_Kod ON PugyCsoportosMegbizasJogcime (JogcimKod);
CREATE UNIQUE INDEX PugyCsoportosMegbizasJogcime_Jogcim ON PugyCsoportosMegbizasJogcime (Jogcim);
