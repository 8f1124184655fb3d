-- Legal persons (JogiSzemely) with their sites (JSzTelephely) and bank accounts (JSzBszla), and
-- the transfer types (PugyUtalasTipus) a legal person names as its default. Sites and accounts
-- go with their legal person; a legal person named by other rows stays (NO ACTION). The window
-- keeps the rules of one seat, one billing address and one primary account while editing.

CREATE TABLE PugyUtalasTipus (
    PugyUtalasTipusID {{AUTOINC}},
    PugyUtalasTipus VARCHAR(50) NOT NULL,
    Szamlaszam VARCHAR(26),
    UtaloNeve VARCHAR(100),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    DBTipus INTEGER DEFAULT 0 NOT NULL,
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    OTPAzonosito VARCHAR(13),
    ElectraAzonosito VARCHAR(8)
);

CREATE TABLE JogiSzemely (
    JogiSzemelyID {{AUTOINC}},
    Nev VARCHAR(100) NOT NULL,
    TarsasagiFormaID INTEGER REFERENCES TarsasagiForma (TarsasagiFormaID),
    Adoszam VARCHAR(30),
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL,
    Megjegyzes VARCHAR(200),
    PugyUtalasTipusID INTEGER REFERENCES PugyUtalasTipus (PugyUtalasTipusID),
    PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID),
    ListaRovidNev VARCHAR(100),
    KontaktSzemelyNeve VARCHAR(100),
    KontaktSzemelyTelSzam VARCHAR(50),
    KontaktSzemelyEmail VARCHAR(50),
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    cegjegyzekszam VARCHAR(30),
    kshbesszam VARCHAR(30),
    vallalkozoiigszam VARCHAR(20)
);

CREATE INDEX JogiSzemely_Nev ON JogiSzemely (Nev);

-- CimBeallitas: 0 by public-space name and house number, 1 by parcel number.
CREATE TABLE JSzTelephely (
    TelephelyID {{AUTOINC}},
    JogiSzemelyID INTEGER NOT NULL REFERENCES JogiSzemely (JogiSzemelyID) ON DELETE CASCADE,
    TelephelyNev VARCHAR(50) NOT NULL,
    TelepulesID INTEGER NOT NULL REFERENCES CimTelepules (TelepulesID),
    UtcaID INTEGER REFERENCES CimUtca (UtcaID),
    Hazszam VARCHAR(20),
    Hrsz VARCHAR(30),
    CimBeallitas SMALLINT,
    Telefon VARCHAR(20),
    EMail VARCHAR(50),
    Elsodleges {{BOOL}} DEFAULT 0 NOT NULL,
    SzamlazasiCim {{BOOL}} DEFAULT 0
);

CREATE INDEX JSzTelephely_JogiSzemely ON JSzTelephely (JogiSzemelyID, Elsodleges);

CREATE TABLE JSzBszla (
    SzamlaszamID {{AUTOINC}},
    JogiSzemelyID INTEGER NOT NULL REFERENCES JogiSzemely (JogiSzemelyID) ON DELETE CASCADE,
    SzamlaSzam VARCHAR(40) NOT NULL,
    Elsodleges {{BOOL}} DEFAULT 0 NOT NULL
);

CREATE INDEX JSzBszla_JogiSzemely ON JSzBszla (JogiSzemelyID);

-- @rows jogiszemely_jogok
