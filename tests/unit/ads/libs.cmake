# The ads tests read the shipped settings file from content/.
target_compile_definitions(test_${area} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
