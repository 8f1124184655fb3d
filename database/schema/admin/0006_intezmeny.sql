-- The office's own record (intezmeny, tipus = 1), its main address and its sites, with the
-- address code tables they refer to.

CREATE TABLE CimTelepules (
    TelepulesID {{AUTOINC}},
    IrSzam VARCHAR(10),
    TelepulesNev VARCHAR(250) NOT NULL
);

CREATE TABLE CimKozterJellege (
    KozJellegID {{AUTOINC}},
    Megnevezes VARCHAR(30) NOT NULL
);

-- UtcaNev: the street's name with its public-space type.
CREATE TABLE CimUtca (
    UtcaID {{AUTOINC}},
    TelepulesID INTEGER REFERENCES CimTelepules (TelepulesID),
    KozteruletNev VARCHAR(50) NOT NULL,
    JellegID INTEGER REFERENCES CimKozterJellege (KozJellegID),
    UtcaNev VARCHAR(81)
);

-- RogzitoID has no reference: maintainers' fixed ids are no user rows.
CREATE TABLE intezmeny (
    IntezmenyID {{AUTOINC}},
    IntezmenyNev VARCHAR(100),
    Telefon VARCHAR(15),
    Fax VARCHAR(15),
    EMail VARCHAR(50),
    Webcim VARCHAR(50),
    tipus SMALLINT,
    RogzitoID INTEGER,
    TorzsSzam VARCHAR(8),
    StatisztikaiFotevekenyseg VARCHAR(4),
    MegyeKod VARCHAR(2)
);

CREATE INDEX intezmeny_tipus ON intezmeny (tipus);

-- The main address: one row per office.
CREATE TABLE CSSIntezmenyCimek (
    ID {{AUTOINC}},
    IntezmenyID INTEGER NOT NULL UNIQUE REFERENCES intezmeny (IntezmenyID) ON DELETE CASCADE,
    TelepulesID INTEGER REFERENCES CimTelepules (TelepulesID),
    UtcaID INTEGER REFERENCES CimUtca (UtcaID),
    Hazszam VARCHAR(20),
    Epulet VARCHAR(10),
    Lepcsohaz VARCHAR(10),
    Emelet VARCHAR(10),
    Ajto VARCHAR(10)
);

-- The office's sites; the routine SpIntezmenyTelephelyMove moves them to and from a window's
-- work table.
CREATE TABLE CSSIntezmenyTelephelyCimek (
    ID {{AUTOINC}},
    IntezmenyID INTEGER NOT NULL REFERENCES intezmeny (IntezmenyID) ON DELETE CASCADE,
    TelepulesID INTEGER NOT NULL REFERENCES CimTelepules (TelepulesID),
    UtcaID INTEGER NOT NULL REFERENCES CimUtca (UtcaID),
    Hazszam VARCHAR(20) NOT NULL,
    Epulet VARCHAR(10),
    Lepcsohaz VARCHAR(10),
    Emelet VARCHAR(10),
    Ajto VARCHAR(10),
    AzonositoSzam VARCHAR(20),
    Tel VARCHAR(30),
    Fax VARCHAR(30),
    Email VARCHAR(150),
    Web VARCHAR(150)
);

CREATE INDEX CSSIntezmenyTelephelyCimek_IntezmenyID ON CSSIntezmenyTelephelyCimek (IntezmenyID);
