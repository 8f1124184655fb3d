-- Work tables of the normative housing-support list, keyed by the listing window's session
-- token: the summary cells of one run (row, column letters, value) and one row per client with
-- the month's deductions summed per statistical class 4-12. Rows of a gone program are removed at
-- the next start.
CREATE TABLE LFTStat (
    ID {{AUTOINC}},
    UserID {{BIGINT}} NOT NULL,
    sor INTEGER NOT NULL,
    oszlop VARCHAR(2) NOT NULL,
    ertek {{MONEY}}
);

CREATE INDEX LFTStat_User ON LFTStat (UserID, sor);

CREATE TABLE STAT_LFTJogosultsag (
    SessionID {{BIGINT}} NOT NULL,
    UgyfelID INTEGER NOT NULL,
    KSH4 {{MONEY}},
    KSH5 {{MONEY}},
    KSH6 {{MONEY}},
    KSH7 {{MONEY}},
    KSH8 {{MONEY}},
    KSH9 {{MONEY}},
    KSH10 {{MONEY}},
    KSH11 {{MONEY}},
    KSH12 {{MONEY}},
    PRIMARY KEY (SessionID, UgyfelID)
);
