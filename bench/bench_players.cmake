# The match is built from the authored numbers, clips and catalogue in content/.
target_compile_definitions(${name} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
