-- Benefit kinds classified at first start: a local kind (ModulID = the program type) paired
-- with a central one (ModulID = minus the program type) carries Konvertalt 1.
ALTER TABLE EllForma ADD Konvertalt {{BOOL}} NOT NULL DEFAULT 0;
