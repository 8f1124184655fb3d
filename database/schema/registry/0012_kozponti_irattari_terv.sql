-- The right of the central filing plan's window. The central lists (IKTKozpontiAgazatCsoport,
-- IKTKozpontiAgazatok, IktIrattariJelkozos) ship empty: an office loads the delivered plan
-- with an SQL script through the script runner.

-- @rows registry_jog_kozponti_irattari_terv
