-- The cells of the yearly state statistics 1206: the cell code (Tipus + Oszlop: table in
-- characters 1-4, "_" padding a three-character table name, row in 5-6, column b-h in 7), its
-- place in the spreadsheet template, its format in the ELEKTRA file ('I' whole, 'F' two
-- decimals) and the computed value. A cell is defined by its measure (Mertek) over a
-- statistical group (BesorolasID; for measure 6 the staff's statistical job class):
--   1 clients with a grant of the group in force during the year
--   2 clients entitled on 31 December
--   3 grants decided in the year
--   4 amount of the paid items transferred in the year
--   5 applications submitted in the year
--   6 active case officers of the job class
-- No rows ship: an installation loads its cells.
CREATE TABLE osap (
    ID {{AUTOINC}},
    Tipus CHAR(1) NOT NULL DEFAULT 'A',
    Oszlop VARCHAR(6) NOT NULL,
    Ertek {{MONEY}},
    XLSMunkalap SMALLINT,
    XLSSor SMALLINT,
    XLSOszlop VARCHAR(2),
    Formatum CHAR(1),
    BesorolasID INTEGER,
    Mertek INTEGER CHECK (Mertek BETWEEN 1 AND 6)
);

CREATE UNIQUE INDEX osap_Kod ON osap (Tipus, Oszlop);

-- The statistics office's settlement identifiers (five digits) by settlement name.
CREATE TABLE KSHTelepulesKod (
    ID {{AUTOINC}},
    Telepules VARCHAR(100) NOT NULL,
    KSHKod VARCHAR(5) NOT NULL
);

CREATE INDEX KSHTelepulesKod_Telepules ON KSHTelepulesKod (Telepules);

-- The statistics read a group's applications by kind and title.
CREATE INDEX EllKerelem_Forma_Jogcim ON EllKerelem (EllFormaID, JogcimID);

-- A group's paid sum reads its grants' items of the year from the index alone.
CREATE INDEX PugyPenzugy_Felvetel_Utalas ON PugyPenzugy (FelvetelID, UtalasDatum, Fizetve, Torolve, UtalasOsszeg);

-- @rows ksh_telepules_kod
