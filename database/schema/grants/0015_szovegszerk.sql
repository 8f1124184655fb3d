-- The functions and the client view the decision letters' merge data reads.
-- TAJ_Tagol(t): a 9-digit number as "123 456 789", any other value unchanged.
-- LongYearMonthDay(d): "2025. március 07." (Hungarian month name, two-digit day); NULL for NULL.
-- FirstDayOfMonth(d): the first day of d's month; NULL for NULL.
-- ifthenMoney(a, b, c): a divisor that is never 0: c, or 1 when c is 0 or NULL (a and b are
-- not used). On SQLite functions of the connection.
-- @postgres
CREATE FUNCTION TAJ_Tagol(p_taj varchar) RETURNS varchar LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN p_taj ~ '^[0-9]{9}$'
                      THEN substr(p_taj, 1, 3) || ' ' || substr(p_taj, 4, 3) || ' ' || substr(p_taj, 7, 3)
                      ELSE p_taj END $$;
CREATE FUNCTION LongYearMonthDay(p_value timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE
    AS $$ SELECT CAST(CAST(extract(year FROM p_value) AS integer) AS varchar) || '. '
              || (ARRAY['január', 'február', 'március', 'április', 'május', 'június', 'július', 'augusztus',
                        'szeptember', 'október', 'november', 'december'])[CAST(extract(month FROM p_value) AS integer)]
              || ' ' || lpad(CAST(CAST(extract(day FROM p_value) AS integer) AS varchar), 2, '0') || '.' $$;
CREATE FUNCTION FirstDayOfMonth(p_value timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE
    AS $$ SELECT date_trunc('month', p_value) $$;
CREATE FUNCTION ifthenMoney(a numeric, b numeric, c numeric) RETURNS numeric LANGUAGE sql IMMUTABLE
    AS $$ SELECT CASE WHEN c IS NULL OR c = 0 THEN 1 ELSE c END $$;
-- @end

-- The clients as the letters' lists read them: birth place and citizenship by name, sex as
-- stored ('1' male, '2' female).
CREATE VIEW EllUgyfelView AS
SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve, U.tajszam AS TajSzam,
       T.TelepulesNev AS SzulHely, A.Megnevezes AS Allampolgarsag, U.neme, U.KepviseloID
FROM SzeUgyfel U
LEFT JOIN CimTelepules T ON T.TelepulesID = U.szulhely
LEFT JOIN SzeAllampolgarsag A ON A.ID = U.allampolgarsagid;
