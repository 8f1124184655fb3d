-- The registry's client register: the address types the registry offers carry its module bit
-- (2048), and its "Ügyfél" right (22) belongs to the registry too, held by the administrators.

-- @rows regugyfel_cimtipus_modul
