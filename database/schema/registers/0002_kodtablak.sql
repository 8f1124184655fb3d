-- The simple code tables the code-table editor opens (a key and a name column), their
-- catalogue rows and the rows the programs ship. Names are unique within a table: the editor
-- refuses a name that is already recorded.

CREATE TABLE SzeMoTartozkodasJogcim (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    Aktiv {{BOOL}} DEFAULT 1 NOT NULL
);
CREATE UNIQUE INDEX SzeMoTartozkodasJogcim_Nev ON SzeMoTartozkodasJogcim (Megnevezes);

CREATE TABLE SzeCsalAllapot (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX SzeCsalAllapot_Nev ON SzeCsalAllapot (MEGNEVEZES);

CREATE TABLE SzeSzakkepzettseg (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX SzeSzakkepzettseg_Nev ON SzeSzakkepzettseg (Megnevezes);

CREATE TABLE SzeAllampolgarsag (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50) NOT NULL,
    AllampolgarsagKOD VARCHAR(3)
);
CREATE UNIQUE INDEX SzeAllampolgarsag_Nev ON SzeAllampolgarsag (MEGNEVEZES);

CREATE TABLE SzeFoglalkozas (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX SzeFoglalkozas_Nev ON SzeFoglalkozas (MEGNEVEZES);

CREATE TABLE SzeCsaladiOsszetetel (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(100) NOT NULL
);
CREATE UNIQUE INDEX SzeCsaladiOsszetetel_Nev ON SzeCsaladiOsszetetel (MEGNEVEZES);

CREATE TABLE SzeHaztartasKomfort (
    ID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX SzeHaztartasKomfort_Nev ON SzeHaztartasKomfort (MEGNEVEZES);

CREATE TABLE SzeLakHasznalat (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX SzeLakHasznalat_Nev ON SzeLakHasznalat (Megnevezes);

CREATE TABLE EllPalyazatVagyonNyilMegjelolesek (
    ID {{AUTOINC}},
    NEV VARCHAR(100) NOT NULL
);
CREATE UNIQUE INDEX EllPalyazatVagyonNyilMegjelolesek_Nev ON EllPalyazatVagyonNyilMegjelolesek (NEV);

CREATE TABLE EllPalyazatKolcsonFajtak (
    ID {{AUTOINC}},
    NEV VARCHAR(120) NOT NULL
);
CREATE UNIQUE INDEX EllPalyazatKolcsonFajtak_Nev ON EllPalyazatKolcsonFajtak (NEV);

CREATE TABLE EllDologiJavak (
    ID {{AUTOINC}},
    NEV VARCHAR(80) NOT NULL
);
CREATE UNIQUE INDEX EllDologiJavak_Nev ON EllDologiJavak (NEV);

CREATE TABLE EllVisszaFizME (
    ID {{AUTOINC}},
    NEV VARCHAR(25) NOT NULL
);
CREATE UNIQUE INDEX EllVisszaFizME_Nev ON EllVisszaFizME (NEV);

-- Staff positions of the user accounts (AdmUser.BeosztasID).
CREATE TABLE AdmUserBeosztas (
    AdmUserBeosztasID {{AUTOINC}},
    MEGNEVEZES VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX AdmUserBeosztas_Nev ON AdmUserBeosztas (MEGNEVEZES);

-- Employment titles and job titles of the staff (Dolgozo.FoglalkoztatasJogcimID, MunkakorID).
CREATE TABLE DolgozoFoglalkoztatasJogcim (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL
);
CREATE UNIQUE INDEX DolgozoFoglalkoztatasJogcim_Nev ON DolgozoFoglalkoztatasJogcim (Megnevezes);

CREATE TABLE DolgozoMunkakor (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(30) NOT NULL
);
CREATE UNIQUE INDEX DolgozoMunkakor_Nev ON DolgozoMunkakor (Megnevezes);

-- @rows kodtabla_katalogus
-- @rows kodtabla_csaladi_osszetetel
-- @rows kodtabla_lakhasznalat
