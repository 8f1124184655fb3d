-- hasUgyfelHHHIdoszakban(client, from, to): 1 when the client has a multiply disadvantaged
-- period (SzeUgyfelHHH with HH_v_HHH 1) overlapping from..to, an empty start or end being open;
-- else 0. Dates are compared by their day. On SQLite a function of the connection.
-- @postgres
CREATE FUNCTION hasUgyfelHHHIdoszakban(p_ugyfel integer, p_tol timestamp, p_ig timestamp) RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN EXISTS (
                 SELECT 1 FROM SzeUgyfelHHH H
                 WHERE H.UgyfelID = p_ugyfel AND H.HH_v_HHH = 1
                   AND (H.ErvenyessegKezdete IS NULL OR CAST(H.ErvenyessegKezdete AS date) <= CAST(p_ig AS date))
                   AND (H.ErvenyessegVege IS NULL OR CAST(H.ErvenyessegVege AS date) >= CAST(p_tol AS date)))
                 THEN 1 ELSE 0 END $$;
-- @end
