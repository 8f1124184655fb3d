-- The payments program's functions inside SQL text (SQLite: registered by the payments model).
-- pugykerekit5(amount, day): the amount for cash payment on the day: whole forints half away
-- from zero, then from 2008-03-01 on to the nearest 5 (endings 1-2 down to 0, 3-7 to 5, 8-9 up
-- to 10). GetStrDBParam(name, default): ParamStr of the database parameter, the default when
-- it has none.

-- @postgres
CREATE FUNCTION pugykerekit5(p_osszeg numeric, p_datum timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN p_osszeg IS NULL OR p_datum IS NULL THEN NULL
                      WHEN p_datum < TIMESTAMP '2008-03-01' THEN round(p_osszeg)
                      ELSE sign(round(p_osszeg)) * floor((abs(round(p_osszeg)) + 2) / 5) * 5 END $$;
CREATE FUNCTION GetStrDBParam(p_name text, p_default text) RETURNS text LANGUAGE sql STABLE
    AS $$ SELECT COALESCE((SELECT ParamStr FROM DBParams WHERE ParamName = p_name), p_default) $$;
-- @end
