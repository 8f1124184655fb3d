-- A template's name is unique within its program type and benefit kind (rows without a kind
-- never collide: NULLs are distinct).
CREATE UNIQUE INDEX Iratminta_Nev ON Iratminta (IratmintaNev, ModulID, EllatasID);
