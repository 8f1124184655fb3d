-- Rights model: program types, groups, users, the rights list and the grants of rights to
-- groups per program type. No user row: the first administrator is created at first start.

-- One row per program sharing the database. TipusNev is the program's file name without
-- folder and extension; Modul is 2 to the power (TipusID - 1).
CREATE TABLE AdmTipus (
    TipusID INTEGER NOT NULL PRIMARY KEY,
    TipusNev VARCHAR(50) NOT NULL UNIQUE,
    PrgName VARCHAR(100),
    Modul INTEGER NOT NULL DEFAULT 0,
    Visible {{BOOL}} NOT NULL DEFAULT 1
);

CREATE TABLE AdmCsoport (
    CsoportID {{AUTOINC}},
    CsoportNev VARCHAR(100) NOT NULL UNIQUE,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}},
    Modul INTEGER NOT NULL DEFAULT 0,
    standard {{BOOL}} NOT NULL DEFAULT 0,
    Visible {{BOOL}} NOT NULL DEFAULT 1
);

-- Jelszo holds the password hash text. RogzitoID has no reference: maintainers' fixed ids
-- are no rows of this table.
CREATE TABLE AdmUser (
    UserID {{AUTOINC}},
    FelhNev VARCHAR(10) NOT NULL UNIQUE,
    Jelszo VARCHAR(255) NOT NULL,
    TeljesNev VARCHAR(50) NOT NULL,
    CsoportID INTEGER NOT NULL REFERENCES AdmCsoport (CsoportID),
    Ervenyesseg {{DATETIME}} NOT NULL,
    Modul INTEGER,
    Bejelentkezve {{BOOL}} NOT NULL DEFAULT 0,
    Jelszocsere {{BOOL}} NOT NULL DEFAULT 0,
    PCName VARCHAR(256),
    onlyOwnEllatas {{BOOL}} NOT NULL DEFAULT 0,
    onlyReadEllatas {{BOOL}} NOT NULL DEFAULT 0,
    PTellUserName VARCHAR(50),
    PTellPass VARCHAR(100),
    PTellJKSFileName VARCHAR(255),
    FSZH_UserName VARCHAR(50),
    SzulIdo {{DATE}},
    JogSzintID INTEGER,
    BeosztasID INTEGER,
    JogviszonyKezdete {{DATE}},
    JogviszonyVege {{DATE}},
    MunkahelyCim VARCHAR(100),
    MunkahelyEmelet VARCHAR(20),
    MunkahelyAjto VARCHAR(20),
    JogviszonyTipusaID INTEGER,
    email VARCHAR(100),
    Megjegyzes VARCHAR(100),
    SzolgalatVagyKozpont INTEGER,
    Visible {{BOOL}} NOT NULL DEFAULT 1,
    RogzitoID INTEGER,
    RogzitesDatuma {{DATETIME}}
);

CREATE INDEX AdmUser_CsoportID ON AdmUser (CsoportID);

-- A right of type t lies between t * 1000 - 1000 and t * 1000 - 1 (type 1: common rights).
-- TipusID is no reference: type 1 and the other thousands are no program rows.
CREATE TABLE AdmJog (
    JogID INTEGER NOT NULL PRIMARY KEY,
    JogMegnevezes VARCHAR(50) NOT NULL,
    RogzitesDatuma {{DATETIME}},
    TipusID INTEGER NOT NULL,
    Modul INTEGER NOT NULL DEFAULT 0,
    Visible {{BOOL}} NOT NULL DEFAULT 1
);

-- A group's grants go with the group and with the right.
CREATE TABLE AdmJogCsop (
    CsoportID INTEGER NOT NULL REFERENCES AdmCsoport (CsoportID) ON DELETE CASCADE,
    JogID INTEGER NOT NULL REFERENCES AdmJog (JogID) ON DELETE CASCADE,
    TipusID INTEGER NOT NULL REFERENCES AdmTipus (TipusID),
    PRIMARY KEY (CsoportID, JogID, TipusID)
);

CREATE INDEX AdmJogCsop_JogID ON AdmJogCsop (JogID, TipusID);

INSERT INTO AdmTipus (TipusID, TipusNev, PrgName, Modul, Visible) VALUES (6, 'billaro', 'Számlázás', 32, 1);
INSERT INTO AdmTipus (TipusID, TipusNev, PrgName, Modul, Visible) VALUES (12, 'tavrin', 'Iktatás', 2048, 1);
INSERT INTO AdmTipus (TipusID, TipusNev, PrgName, Modul, Visible) VALUES (13, 'kelbrin', 'Gyermekvédelem', 4096, 1);
INSERT INTO AdmTipus (TipusID, TipusNev, PrgName, Modul, Visible) VALUES (14, 'somarin', 'Szociálpolitika', 8192, 1);
INSERT INTO AdmTipus (TipusID, TipusNev, PrgName, Modul, Visible) VALUES (15, 'drumont', 'Pénzügy', 16384, 1);

-- Group 2 is the administrators; the other three are the default groups. All four are
-- offered in the five programs (32 + 2048 + 4096 + 8192 + 16384).
INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) VALUES (1, 'Rendszergazdák', 30752, 1, 1);
INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) VALUES (2, 'Adminisztrátorok', 30752, 1, 1);
INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) VALUES (3, 'Felhasználók', 30752, 1, 1);
INSERT INTO AdmCsoport (CsoportID, CsoportNev, Modul, standard, Visible) VALUES (4, 'Kiemelt felhasználók', 30752, 1, 1);
-- @postgres
SELECT setval(pg_get_serial_sequence('admcsoport', 'csoportid'), max(CsoportID)) FROM AdmCsoport;
-- @end

-- Common rights of the five programs, and the staff register of the three welfare programs
-- (13, 14, 15), which lies in the thousand of type 2.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (1, 'Felhasználók karbantartása', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (2, 'Jogosultsági csoportok karbantartása', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (3, 'Jelszócsere', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (4, 'Beállítások', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (5, 'Jogok karbantartása', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (25, 'Kapcsolat beállítása', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (32, 'Hivatal adatai', 1, 30752, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (1001, 'Dolgozók karbantartása', 2, 28672, 1);

-- The administrators hold these rights in every program the right belongs to.
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE (J.Modul & T.Modul) <> 0;
