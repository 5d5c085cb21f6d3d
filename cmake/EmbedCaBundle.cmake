# Embeds the CA bundle into the binary: TLS roots are built in, the system
# store is never read at run time.
set(TESSIVAR_CA_BUNDLE "/etc/ssl/certs/ca-certificates.crt" CACHE FILEPATH "PEM bundle of trusted roots to embed")
set(tessivar_embed_script "${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake")

function(tessivar_embed_ca_bundle target)
    set(out "${CMAKE_BINARY_DIR}/generated/ca_bundle.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND "${CMAKE_COMMAND}" -DIN=${TESSIVAR_CA_BUNDLE} -DOUT=${out} -P "${tessivar_embed_script}"
        DEPENDS "${TESSIVAR_CA_BUNDLE}" "${tessivar_embed_script}"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
