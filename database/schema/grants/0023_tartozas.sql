-- Late-payment rates: from Kezdete on, Mertek percent a year (kind 1 is the statutory rate the
-- interest of repayment obligations and of overdue invoices is counted with). Shipped empty:
-- the office enters the rates; an interest over a day without a rate stops with a message.
CREATE TABLE SzlaPotlekMerteke (
    PotlekMertekeID {{AUTOINC}},
    Kezdete {{DATETIME}} NOT NULL,
    Mertek {{MONEY}} NOT NULL,
    Tipus SMALLINT
);

CREATE INDEX SzlaPotlekMerteke_Kezdete ON SzlaPotlekMerteke (Tipus, Kezdete);

-- The right of the repayment obligations window.
-- @rows tartozas_jogok
