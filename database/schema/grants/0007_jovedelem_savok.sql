-- Income bands of band-based benefit amounts, one row per band of a benefit kind. An empty
-- upper limit reads as 99,999,999; Osszeg is empty where the band takes the legal title's
-- amount (JogcimOsszegSet). PlusFeltetel: 1 "családos", 3 single; NULL or 0 none.
CREATE TABLE TTEgyfoJovSavok (
    ID {{AUTOINC}},
    EllformaID INTEGER NOT NULL,
    JovSavMin {{MONEY}} NOT NULL,
    JovSavSzazalekMin {{MONEY}},
    JovSavMinPlus1 {{BOOL}} DEFAULT 0 NOT NULL,
    JovSavMax {{MONEY}},
    JovSavSzazalekMax {{MONEY}},
    JovSavMaxMinus1 {{BOOL}} DEFAULT 0 NOT NULL,
    Osszeg {{MONEY}},
    OsszegSzazalek {{MONEY}},
    JogcimOsszegSet {{BOOL}} DEFAULT 0 NOT NULL,
    JogcimID INTEGER,
    PlusFeltetel SMALLINT
);

-- @reference TTEgyfoJovSavok(EllformaID) -> EllForma(EllFormaID)
-- @reference TTEgyfoJovSavok(JogcimID) -> EllJogcim(JogcimID)

CREATE INDEX TTEgyfoJovSavok_Forma ON TTEgyfoJovSavok (EllformaID, PlusFeltetel, JovSavMin);
