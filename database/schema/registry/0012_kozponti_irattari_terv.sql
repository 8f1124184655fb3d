-- The central filing plan: a kind's disposal code is a code of IKTkselejtido (two characters),
-- so the six kind columns hold two. SQLite keeps any length in them. The central lists
-- (IKTKozpontiAgazatCsoport, IKTKozpontiAgazatok, IktIrattariJelkozos) ship empty: an office
-- loads the delivered plan with an SQL script through the script runner.

-- @postgres
ALTER TABLE IktIrattariJelkozos ALTER COLUMN I_Megyei TYPE VARCHAR(2);
ALTER TABLE IktIrattariJelkozos ALTER COLUMN II_Fovarosi TYPE VARCHAR(2);
ALTER TABLE IktIrattariJelkozos ALTER COLUMN III_Megyei TYPE VARCHAR(2);
ALTER TABLE IktIrattariJelkozos ALTER COLUMN IV_keruleti TYPE VARCHAR(2);
ALTER TABLE IktIrattariJelkozos ALTER COLUMN V_Varosi TYPE VARCHAR(2);
ALTER TABLE IktIrattariJelkozos ALTER COLUMN VI_Kozsegi TYPE VARCHAR(2);
-- @end

-- The right of the window.
-- @rows registry_jog_kozponti_irattari_terv
