-- The transfer types' right (14004) belongs to the registers' rights, beside the legal persons'.
UPDATE AdmJog SET TipusID = 4 WHERE JogID = 14004;
