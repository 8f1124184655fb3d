-- Applications: the list's indexes, and the backup tables that hold the income and housing
-- parameter rows of a deleted application (same columns as their live tables).

CREATE INDEX EllKerelem_Modul_Beadas ON EllKerelem (ModulID, BeadasDatuma);
CREATE INDEX EllKerelem_Ugyfel ON EllKerelem (UgyfelID);

CREATE TABLE TempSzeUgyfelJov (
    KerelemID INTEGER,
    FelvetelID INTEGER,
    IsFamily {{BOOL}},
    UgyfelID INTEGER,
    JoinType INTEGER,
    JoinDate {{DATETIME}},
    Income {{MONEY}},
    IncomeWage {{MONEY}},
    IncomeBusiness {{MONEY}},
    IncomeSick {{MONEY}},
    IncomeRetired {{MONEY}},
    IncomeOther {{MONEY}},
    IncomeAutonomy {{MONEY}},
    Handle {{BIGINT}},
    VisszafizetendoID INTEGER
);

CREATE INDEX TempSzeUgyfelJov_Kerelem ON TempSzeUgyfelJov (KerelemID);

CREATE TABLE TempEllLftParameter (
    FelvetelID INTEGER,
    KerelemID INTEGER,
    Datum {{DATETIME}},
    OsszJov {{MONEY}},
    Eggyuttlakok INTEGER,
    ElismertKOltseg {{MONEY}},
    Lakasnagysag NUMERIC(12,3),
    szorzo NUMERIC(12,3),
    alsohatar NUMERIC(12,3),
    felsohatar NUMERIC(12,3),
    TamogatasMerteke NUMERIC(12,3),
    szorzo2 NUMERIC(12,3),
    Handle {{BIGINT}},
    Nagykoru INTEGER,
    KisKoru INTEGER,
    NagyKoruFogy INTEGER,
    KisKoruFogy INTEGER,
    EgyedulNeveli INTEGER,
    FogyasztasiEgyseg NUMERIC(12,3),
    Alaposszeg {{MONEY}}
);

CREATE INDEX TempEllLftParameter_Kerelem ON TempEllLftParameter (KerelemID);

CREATE TABLE TempEllLftUgyfelParam (
    TagID INTEGER,
    FelvetelID INTEGER,
    KerelemID INTEGER,
    UgyfelNev VARCHAR(50),
    SzulIdo {{DATETIME}},
    Jovedelem {{MONEY}},
    EloirasDatum INTEGER,
    kell {{BOOL}},
    Kiskoru {{BOOL}},
    Fogyatek {{BOOL}},
    EgyedulNevel {{BOOL}},
    JovMunkaviszony {{MONEY}},
    JovTarsas {{MONEY}},
    JovTappenz {{MONEY}},
    JovNyug {{MONEY}},
    JovMugy {{MONEY}},
    JovEgyeb {{MONEY}}
);

CREATE INDEX TempEllLftUgyfelParam_Kerelem ON TempEllLftUgyfelParam (KerelemID);

-- Right of the applications window "Kérelem" (12010) in the child-protection and welfare
-- programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12010, 'Kérelem', 14, 12288, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12010);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12010 AND (J.Modul & T.Modul) <> 0
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);
