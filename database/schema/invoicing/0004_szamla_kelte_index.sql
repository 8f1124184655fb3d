-- The latest invoice date of a supplier, which every finish reads under the numbering row's
-- lock, found from the index's end instead of among all the supplier's invoices.
CREATE INDEX SzlaKimentSzamlaFej_SzallitoKelte ON SzlaKimentSzamlaFej (SzallitoID, SzamlaKelte);
