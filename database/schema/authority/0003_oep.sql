-- The health-insurance entitlement report: the entitlements compared with every earlier report
-- row, the fund's legal-title codes, the benefit kinds mapped to them and the certificates made.

-- Refilled by OEP_Jogosultsag_levalogat: one row per started grant of a mapped kind, keyed by the
-- grant, so an entitlement keeps its key from run to run.
CREATE TABLE OEP_Jogosultsag (
    Jogosultsag_ID INTEGER NOT NULL PRIMARY KEY,
    UgyfelID INTEGER NOT NULL,
    JogcimKod VARCHAR(4) NOT NULL,
    Kezdete {{DATE}},
    Vege {{DATE}},
    Szun_Kezd {{DATE}},
    Szun_Veg {{DATE}},
    FelvetelID INTEGER
);

CREATE INDEX OEP_Jogosultsag_Ugyfel ON OEP_Jogosultsag (UgyfelID);

-- The fund's legal titles (a code table; ships empty).
CREATE TABLE OEP_Jogcim (
    ID {{AUTOINC}},
    JogcimKOD VARCHAR(4) NOT NULL UNIQUE,
    Jogcim VARCHAR(100)
);

-- Which benefit kind is reported under which legal title of the fund.
CREATE TABLE OEP_JogcimEllForma (
    EllFormaID INTEGER NOT NULL PRIMARY KEY REFERENCES EllForma (EllFormaID),
    JogcimKod VARCHAR(4) NOT NULL
);

-- One row per certificate made for a report item.
CREATE TABLE OEP_Igazolas (
    ID {{AUTOINC}},
    Jelentes_ID INTEGER NOT NULL REFERENCES oep_jelentes (OEP_JelentesID) ON DELETE CASCADE,
    Datum VARCHAR(10) NOT NULL
);

CREATE INDEX OEP_Igazolas_Jelentes ON OEP_Igazolas (Jelentes_ID, Datum);
CREATE INDEX oep_jelentes_Szam ON oep_jelentes (Jel_Szam);

-- A given name may be as long as the client register allows; the file cuts it to its width.
-- @postgres
ALTER TABLE oep_jelentes ALTER COLUMN Uto_nev TYPE VARCHAR(50);
-- @end

-- @rows oep_jogcim_ellforma
-- @rows oep_kodtabla
