-- Settlements, public-space types and streets completed: country, pairing with the national
-- benefit register's codes, street groups, the active flags and the unique rules.

-- The country stays nullable in the table: rows recorded before it have none (the window
-- requires it). SQLite adds a referencing column only with a NULL default.
ALTER TABLE CimTelepules ADD OrszagID INTEGER REFERENCES CimOrszag (OrszagID);
ALTER TABLE CimTelepules ADD FSZH_ID {{BIGINT}};
ALTER TABLE CimTelepules ADD FSZH_TELEPULESID {{BIGINT}};
ALTER TABLE CimTelepules ADD PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID);
ALTER TABLE CimTelepules ADD PTellIrszamKodID INTEGER REFERENCES PTell_Kodtabla (ID);
ALTER TABLE CimTelepules ADD Aktiv {{BOOL}} DEFAULT 1 NOT NULL;

-- Name, country and postal code together; rows without country or postal code never collide
-- (NULLs are distinct), which keeps the rows recorded before this step.
CREATE UNIQUE INDEX CimTelepules_NevOrszagIrSzam ON CimTelepules (TelepulesNev, OrszagID, IrSzam);
CREATE INDEX CimTelepules_IrSzam ON CimTelepules (IrSzam);

ALTER TABLE CimKozterJellege ADD FSZH_ID {{BIGINT}};
ALTER TABLE CimKozterJellege ADD PTellKodID INTEGER REFERENCES PTell_Kodtabla (ID);

CREATE UNIQUE INDEX CimKozterJellege_Megnevezes ON CimKozterJellege (Megnevezes);

ALTER TABLE CimUtca ADD CsoportID INTEGER REFERENCES CimUtcaCsopNev (ID);
ALTER TABLE CimUtca ADD Aktiv {{BOOL}} DEFAULT 1 NOT NULL;

-- UtcaNev: the full name (own name and type); NULL in rows recorded without one.
CREATE UNIQUE INDEX CimUtca_UtcaNev ON CimUtca (UtcaNev);
CREATE INDEX CimUtca_KozteruletNev ON CimUtca (KozteruletNev);
