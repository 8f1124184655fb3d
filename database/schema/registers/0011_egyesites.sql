-- Street and client merge: the street views the equal-names pairing reads, and the functions of
-- the duplicate search (on SQLite the same ones are functions of the connection).

-- utca / utcanev: the streets by their own name (without the type), so one street recorded
-- with its type abbreviated and spelled out ("Petőfi u." and "Petőfi utca") shows as a pair.
CREATE VIEW utca AS
SELECT UtcaID AS utca, KozteruletNev AS Utcanev FROM CimUtca;

CREATE VIEW utcanev AS
SELECT KozteruletNev AS utca, UtcaID AS utcaid FROM CimUtca;

-- delWhiteCh(text): the text without blanks, tabs and line breaks; NULL stays NULL.
-- kv_nevhasonlit(a, b): the similarity of two names, 0..10: the words of both folded as kv_fold
-- folds them, 10 times the words they share over the words of the longer one, rounded down
-- (10 for the same words in any order); 0 when either is NULL or has no word.
-- Nevhasonlit(base, assigned, flag): kv_nevhasonlit of the two clients' names (flag 1) or of
-- their mothers' names (any other flag); 0 for a missing client.
-- @postgres
CREATE FUNCTION delWhiteCh(p_text varchar) RETURNS varchar LANGUAGE sql IMMUTABLE
    AS $$ SELECT regexp_replace(p_text, '[ \t\r\n]', '', 'g') $$;

CREATE FUNCTION kv_nevhasonlit(p_a varchar, p_b varchar) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
    wa text[];
    wb text[];
    w text;
    pos integer;
    kozos integer := 0;
BEGIN
    IF p_a IS NULL OR p_b IS NULL THEN
        RETURN 0;
    END IF;
    wa := array_remove(regexp_split_to_array(kv_fold(p_a), '[ \t\r\n]+'), '');
    wb := array_remove(regexp_split_to_array(kv_fold(p_b), '[ \t\r\n]+'), '');
    IF coalesce(array_length(wa, 1), 0) = 0 OR coalesce(array_length(wb, 1), 0) = 0 THEN
        RETURN 0;
    END IF;
    FOREACH w IN ARRAY wa LOOP
        pos := array_position(wb, w);
        IF pos IS NOT NULL THEN
            kozos := kozos + 1;
            wb[pos] := NULL;
        END IF;
    END LOOP;
    RETURN (10 * kozos) / greatest(array_length(wa, 1), array_length(wb, 1));
END $$;

CREATE FUNCTION Nevhasonlit(p_alap integer, p_hozzarendelt integer, p_flag integer) RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    a varchar;
    b varchar;
BEGIN
    IF p_flag = 1 THEN
        SELECT UgyfelNev INTO a FROM SzeUgyfel WHERE UgyfelID = p_alap;
        SELECT UgyfelNev INTO b FROM SzeUgyfel WHERE UgyfelID = p_hozzarendelt;
    ELSE
        SELECT anyjaneve INTO a FROM SzeUgyfel WHERE UgyfelID = p_alap;
        SELECT anyjaneve INTO b FROM SzeUgyfel WHERE UgyfelID = p_hozzarendelt;
    END IF;
    RETURN kv_nevhasonlit(a, b);
END $$;
-- @end
