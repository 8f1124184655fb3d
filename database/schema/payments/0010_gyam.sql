-- Guardianship measures as the payments program's letters read them: the measure with its
-- decision, other measure, legal remedy and initiator, its participants (clients or legal
-- persons) with their legal status, and its reviews. No window of the suite writes them; they
-- are shipped empty for data brought over from elsewhere.
-- getGyamFelulvDatum(id), getGyamFelulvHszam(id): the date and decision number of the measure's
-- latest review; NULL without one. On SQLite functions of the connection.

CREATE TABLE GyamEgyebIntezkedes (
    EgyebIntezkedesID {{AUTOINC}},
    EgyebIntezkedes VARCHAR(100)
);

CREATE TABLE GyamJogorvoslat (
    JogorvoslatID {{AUTOINC}},
    Jogorvoslat VARCHAR(100)
);

CREATE TABLE GyamMeginditva (
    MeginditvaID {{AUTOINC}},
    Meginditva VARCHAR(100)
);

CREATE TABLE GyamDontes (
    DontesID {{AUTOINC}},
    Dontes VARCHAR(100)
);

CREATE TABLE EllJogallas (
    JogallasID {{AUTOINC}},
    jogallas VARCHAR(100)
);

CREATE TABLE GyamIntezkedes (
    IntezkedesID {{AUTOINC}},
    SzeUgyfelID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    EllFormaID INTEGER REFERENCES EllForma (EllFormaID),
    EllJogcimID INTEGER REFERENCES EllJogcim (JogcimID),
    DolgozoID INTEGER REFERENCES Dolgozo (DolgozoID),
    Kezdete {{DATETIME}},
    Hatarozatszam VARCHAR(30),
    Vege {{DATETIME}},
    MegszHatarozatszam VARCHAR(30),
    EllMegszuntetesOkaID INTEGER REFERENCES EllMegszuntetesOka (MegszOkaID),
    KovFelulvizsg {{DATETIME}},
    AdatDatuma {{DATETIME}},
    Indoklas VARCHAR(1000),
    Megjegyzes VARCHAR(1000),
    GyamEgyebIntezkedesID INTEGER REFERENCES GyamEgyebIntezkedes (EgyebIntezkedesID),
    GyamJogorvoslatID INTEGER REFERENCES GyamJogorvoslat (JogorvoslatID),
    GyamMeginditvaID INTEGER REFERENCES GyamMeginditva (MeginditvaID),
    GyamDontesID INTEGER REFERENCES GyamDontes (DontesID)
);
CREATE INDEX GyamIntezkedes_Ugyfel ON GyamIntezkedes (SzeUgyfelID);

CREATE TABLE gyamszemelyek (
    ID {{AUTOINC}},
    IntezkedesID INTEGER NOT NULL REFERENCES GyamIntezkedes (IntezkedesID),
    SzeUgyfelID INTEGER REFERENCES SzeUgyfel (UgyfelID),
    JogiSzemelyID INTEGER REFERENCES JogiSzemely (JogiSzemelyID),
    JogallasID INTEGER REFERENCES EllJogallas (JogallasID)
);
CREATE INDEX gyamszemelyek_Intezkedes ON gyamszemelyek (IntezkedesID);

CREATE TABLE GyamFelulvizsgalat (
    ID {{AUTOINC}},
    IntezkedesID INTEGER NOT NULL REFERENCES GyamIntezkedes (IntezkedesID),
    Datum {{DATETIME}},
    Hatarozatszam VARCHAR(30)
);
CREATE INDEX GyamFelulvizsgalat_Intezkedes ON GyamFelulvizsgalat (IntezkedesID, Datum);

-- @postgres
CREATE FUNCTION getGyamFelulvDatum(p_id integer) RETURNS timestamp LANGUAGE sql STABLE
    AS $$ SELECT Datum FROM GyamFelulvizsgalat WHERE IntezkedesID = p_id
          ORDER BY Datum DESC NULLS LAST, ID DESC LIMIT 1 $$;
CREATE FUNCTION getGyamFelulvHszam(p_id integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT Hatarozatszam FROM GyamFelulvizsgalat WHERE IntezkedesID = p_id
          ORDER BY Datum DESC NULLS LAST, ID DESC LIMIT 1 $$;
-- @end
