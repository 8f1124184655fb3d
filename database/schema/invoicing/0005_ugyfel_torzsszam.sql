-- The registry number the invoicing program gives a new natural-person customer: "1" and the
-- office's town code.
ALTER TABLE SzeUgyfel ADD torzsszam VARCHAR(13);

-- @rows szlaugyfel_cimtipus_modul
