-- The sample decision letter of the settlement support, as RTF and as a Word document; the
-- welfare program puts the files into its template folder.

-- @rows hatarozat_minta
