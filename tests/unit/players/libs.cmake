# The players' tests build their match from the authored numbers, clips and catalogue in content/.
target_compile_definitions(test_${area} PRIVATE FC_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content")
