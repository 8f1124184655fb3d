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
