-- RoundValue(amount): the amount rounded half to even to SzlaTizedesek decimals (DBParams,
-- ParamFloat rounded, its low byte; default 2); four or more decimals leave it as it is. The
-- three-in-one invoice prints its items' amounts through it. On SQLite a function of the
-- connection.
-- @postgres
CREATE FUNCTION RoundValue(p_osszeg numeric) RETURNS numeric LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN p_osszeg IS NULL OR t.d >= 4 THEN p_osszeg
                      ELSE CAST((CASE WHEN abs(t.s - trunc(t.s)) > 0.5
                                        OR (abs(t.s - trunc(t.s)) = 0.5 AND mod(trunc(t.s), 2) <> 0)
                                      THEN trunc(t.s) + sign(t.s) ELSE trunc(t.s) END)
                                / power(10::numeric, t.d) AS numeric(19, 4)) END
          FROM (SELECT p.d, p_osszeg * power(10::numeric, p.d) AS s
                FROM (SELECT coalesce((SELECT CAST(round(ParamFloat) AS bigint) & 255 FROM DBParams
                                       WHERE ParamName = 'SzlaTizedesek'), 2) AS d) p) t $$;
-- @end
-- @sqlite
-- Nothing to create: the connection registers the function when it opens.
SELECT 1;
-- @end
