-- The monthly turnover of the benefit accounts for the outside accounting system: one row per
-- benefit kind or legal title and month, filled by the CompuTrend routine, which replaces the
-- month's rows in one transaction.

CREATE TABLE CompuTrend_transit (
    Ev VARCHAR(4) NOT NULL,
    Honap VARCHAR(2) NOT NULL,
    Segely_kod VARCHAR(10),
    Segely_tip VARCHAR(60),
    Nyito {{MONEY}},
    Novekedes {{MONEY}},
    Csokkenes {{MONEY}},
    Zaro {{MONEY}}
);
CREATE INDEX CompuTrend_transit_Honap ON CompuTrend_transit (Ev, Honap);
