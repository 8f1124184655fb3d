-- Disadvantaged (2H) and multiply disadvantaged (3H) status periods of a client and the reasons
-- they are granted for. A period goes with its client; an empty end means open-ended.

CREATE TABLE SzeHatranyoshelyzetOk (
    HHOKID {{AUTOINC}},
    Rovidites VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

CREATE TABLE SzeHalomozottanHatranyoshelyzetOk (
    HHHOKID {{AUTOINC}},
    Rovidites VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);

-- HH_v_HHH: 0 disadvantaged, 1 multiply disadvantaged.
CREATE TABLE SzeUgyfelHHH (
    SzUgyfelHHHID {{AUTOINC}},
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID) ON DELETE CASCADE,
    HHHOKID1 INTEGER REFERENCES SzeHalomozottanHatranyoshelyzetOk (HHHOKID),
    HHHOKID2 INTEGER REFERENCES SzeHalomozottanHatranyoshelyzetOk (HHHOKID),
    HHHOKID3 INTEGER REFERENCES SzeHalomozottanHatranyoshelyzetOk (HHHOKID),
    ErvenyessegKezdete {{DATE}},
    ErvenyessegVege {{DATE}},
    KezdeteHatszam VARCHAR(30),
    VegeHatSzam VARCHAR(30),
    FelvetelID INTEGER,
    JogiszemelyID INTEGER,
    HH_v_HHH SMALLINT DEFAULT 0 NOT NULL,
    RogzitesDatuma {{DATETIME}},
    Kelte {{DATE}},
    Jogeros {{DATE}},
    SzunideiEtkeztetesIgenyles {{BOOL}} DEFAULT 0,
    Megjegyzes1 VARCHAR(255),
    Megjegyzes2 VARCHAR(255),
    CHECK (HH_v_HHH IN (0, 1))
);

-- @reference SzeUgyfelHHH(JogiszemelyID) -> JogiSzemely(JogiSzemelyID)

CREATE INDEX SzeUgyfelHHH_UgyfelID ON SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete);
