# Rules that run druvo-embed-assets (built by tools/embed_assets) at build time.
# The generator target may be defined after this file is included: CMake
# resolves target names in custom commands when it generates the build.

# Generates <out_cpp> from the built front end in <dist>, defining
# druvo::generated::<function>(). The generator's depfile names every file and
# folder of <dist>, so the table is made again whenever the front end changes.
# Further arguments are files the table waits for (a rule that makes <dist>).
function(druvo_embed_asset_table dist out_cpp function)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND druvo-embed-assets assets ${dist} ${out_cpp} ${function} ${out_cpp}.d
    DEPENDS druvo-embed-assets ${ARGN}
    DEPFILE ${out_cpp}.d
    COMMENT "Embedding the front end from ${dist}"
    VERBATIM)
endfunction()

# Generates <out_cpp> with the RGBA pixels of <png>, defining
# druvo::generated::<function>().
function(druvo_embed_icon png out_cpp function)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND druvo-embed-assets icon ${png} ${out_cpp} ${function}
    DEPENDS druvo-embed-assets ${png}
    COMMENT "Embedding the window icon ${png}"
    VERBATIM)
endfunction()
