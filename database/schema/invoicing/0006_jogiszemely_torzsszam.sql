-- The registry number the invoicing program gives a new legal-entity customer: "2" and the
-- office's town code.
ALTER TABLE JogiSzemely ADD TorzsSzam VARCHAR(13);
