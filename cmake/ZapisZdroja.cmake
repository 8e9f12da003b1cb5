# ZapisZdroja(CIEL TEXT): writes a generated source, touching it only where its text changed, so
# that the build recompiles nothing for a table that stayed the same.
function(ZapisZdroja ciel text)
    file(WRITE ${ciel}.novy "${text}")
    file(COPY_FILE ${ciel}.novy ${ciel} ONLY_IF_DIFFERENT)
    file(REMOVE ${ciel}.novy)
endfunction()
