-- Code lists of the benefit catalogue: other measures, termination, rejection and suspension
-- reasons; the debt-settlement data of an application or grant; holiday-meal periods and the
-- periods a child is fed in. The countries (CimOrszag) and the transfer types
-- (PugyUtalasTipus) exist already. Modul holds the module bits of the programs using a row
-- (NULL: every program, for the rejection reasons).

-- Other measures recorded on grants; the text is unique.
CREATE TABLE EllIntezkedes (
    EgyebIntezkedesID {{AUTOINC}},
    EgyebIntezkedes VARCHAR(400) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    UNIQUE (EgyebIntezkedes)
);

-- Reasons for terminating a grant; no kind means every kind.
CREATE TABLE EllMegszuntetesOka (
    MegszOkaID {{AUTOINC}},
    MegszuntetesOka VARCHAR(200) NOT NULL,
    EllFormaID INTEGER REFERENCES EllForma (EllFormaID),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    Modul INTEGER,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    Details VARCHAR(8000)
);

CREATE INDEX EllMegszuntetesOka_Forma ON EllMegszuntetesOka (EllFormaID);

-- Reasons for rejecting an application; no kind means every kind.
CREATE TABLE EllElutasitasOka (
    ID {{AUTOINC}},
    NEV VARCHAR(200),
    EllFormaID INTEGER REFERENCES EllForma (EllFormaID),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    Modul INTEGER,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    details VARCHAR(8000)
);

CREATE INDEX EllElutasitasOka_Forma ON EllElutasitasOka (EllFormaID);

-- Reasons for suspending or interrupting a benefit. StatBesorolas: the statistical class
-- (C, P, K, S, O). Varhatovege: expected end in days. FSZH_ID and FSZH_KOD: an outside
-- authority's list.
CREATE TABLE EllSzunetOka (
    SzunetOkaID {{AUTOINC}},
    SzunetOka VARCHAR(200),
    EllFormaID INTEGER REFERENCES EllForma (EllFormaID),
    StatBesorolas CHAR(1),
    Varhatovege INTEGER,
    FSZH_ID {{BIGINT}},
    FSZH_KOD VARCHAR(3),
    Modul INTEGER,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    details VARCHAR(8000)
);

CREATE INDEX EllSzunetOka_Forma ON EllSzunetOka (EllFormaID);

-- Debt-settlement data: one row per application (KerelemID) or grant (FelvetelID).
-- ReszlFizVege is computed from the start and the months; ElozoKerelemID is the client's
-- earlier application of the debt-settlement kinds.
CREATE TABLE EllFelvetelAdosRendPlus (
    ID {{AUTOINC}},
    KerelemID INTEGER,
    FelvetelID INTEGER,
    Adossag {{MONEY}},
    JogiSzemelyID INTEGER,
    Keletkezes {{DATETIME}},
    Onresz {{MONEY}},
    ReszlFizKezdet {{DATETIME}},
    ReszlFizHonapok SMALLINT,
    ReszlFizVege {{DATETIME}},
    ElozoKerelemID INTEGER
);

CREATE INDEX EllFelvetelAdosRendPlus_Kerelem ON EllFelvetelAdosRendPlus (KerelemID);
CREATE INDEX EllFelvetelAdosRendPlus_Felvetel ON EllFelvetelAdosRendPlus (FelvetelID);

-- @reference EllFelvetelAdosRendPlus(KerelemID) -> EllKerelem(KerelemID)
-- @reference EllFelvetelAdosRendPlus(FelvetelID) -> EllFelvetel(FelvetelID)
-- @reference EllFelvetelAdosRendPlus(JogiSzemelyID) -> JogiSzemely(JogiSzemelyID)

-- Holiday periods of school holiday meals; edited in the code-table editor.
CREATE TABLE EllSzunEtkIdoszakok (
    ID {{AUTOINC}},
    NEV VARCHAR(30) NOT NULL,
    UNIQUE (NEV)
);

-- Holiday periods a child is fed in, per application (KerelemID) or grant (FelvetelID).
-- Ev: the first calendar year of the school year.
CREATE TABLE EllSzunEtk (
    ID {{AUTOINC}},
    FelvetelID INTEGER,
    EtkIdoszakID INTEGER REFERENCES EllSzunEtkIdoszakok (ID),
    Ev SMALLINT,
    KerelemID INTEGER,
    RogzitesDatuma {{DATE}},
    UgyfelID INTEGER,
    Kezdete {{DATETIME}},
    Vege {{DATETIME}}
);

CREATE INDEX EllSzunEtk_Kerelem ON EllSzunEtk (KerelemID);
CREATE INDEX EllSzunEtk_Felvetel ON EllSzunEtk (FelvetelID);

-- @reference EllSzunEtk(KerelemID) -> EllKerelem(KerelemID)
-- @reference EllSzunEtk(FelvetelID) -> EllFelvetel(FelvetelID)
-- @reference EllSzunEtk(UgyfelID) -> SzeUgyfel(UgyfelID)

-- @rows kodlist_kodtabla
-- @rows kodlist_jogok
