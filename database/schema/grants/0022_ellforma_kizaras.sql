-- Benefit kinds that exclude one another: a client's grant of KizaroEllFormaID running on a day
-- excludes a new grant of EllFormaID from that day. The table ships empty; the check of the
-- grant window's save passes until rows are loaded into it.
CREATE TABLE EllFormaKizaras (
    ID {{AUTOINC}},
    EllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    KizaroEllFormaID INTEGER NOT NULL REFERENCES EllForma (EllFormaID),
    UNIQUE (EllFormaID, KizaroEllFormaID)
);
