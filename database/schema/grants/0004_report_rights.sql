-- Rights of the environment-study list and the paid advances list.

-- @rows riport_rights
