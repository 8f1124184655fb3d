-- A lent case is taken back from the registration window through its lending action, which the
-- state's CanRent shows: the shipped "Kölcsönzött" row had it off, so a lent case could not come
-- back.

UPDATE IKTFoszamallapot SET CanRent = 1 WHERE IktAllapotID = 6 AND CanRent = 0;
