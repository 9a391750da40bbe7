find_package(SQLite3 REQUIRED)
# Tests read and damage store files directly, and run the program to check saving at exit.
target_link_libraries(test_prefs PRIVATE fc_prefs SQLite::SQLite3)
target_compile_definitions(test_prefs PRIVATE FLOWERCUP_BIN="$<TARGET_FILE:flowercup>")
add_dependencies(test_prefs flowercup)
