-- Event types of the run event log: the name shown beside each event of a connection's event
-- table. Type 1 is a heading, 2 a warning; events of a type whose name holds "ügyfél hiányos"
-- stay in the table but are never listed.
CREATE TABLE EllEsemenyTipus (
    nType INTEGER PRIMARY KEY,
    Nev VARCHAR(100) NOT NULL
);

-- @rows esemeny_tipusok

-- GETEsemenyNTYPEneve(nType): the name of an event type inside SQL text, NULL for an unknown
-- type (on SQLite a function of the connection).
-- @postgres
CREATE FUNCTION GETEsemenyNTYPEneve(p_type integer) RETURNS varchar LANGUAGE sql STABLE
    AS $$ SELECT Nev FROM EllEsemenyTipus WHERE nType = p_type $$;
-- @end
