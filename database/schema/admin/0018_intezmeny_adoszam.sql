-- The general office row's tax number and bank account number, read by the registry's postal
-- data of the office.
ALTER TABLE intezmeny ADD COLUMN Adoszam VARCHAR(20);
ALTER TABLE intezmeny ADD COLUMN Szamlaszam VARCHAR(30);
