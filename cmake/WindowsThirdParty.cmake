# What the Windows build of the stand-in world takes from outside Debian's MinGW-w64: SQLite from
# its amalgamation (fetched by scripts/fetch-sqlite.sh) and the header-only libraries that Debian
# installs for the build machine.
enable_language(C)

set(TORVIK_THIRD_PARTY_DIR ${CMAKE_BINARY_DIR}/third-party)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite.sh ${TORVIK_THIRD_PARTY_DIR}/sqlite
                RESULT_VARIABLE fetch_result)
if(NOT fetch_result EQUAL 0)
  message(FATAL_ERROR "Could not fetch the SQLite amalgamation (scripts/fetch-sqlite.sh)")
endif()
add_library(torvik_sqlite3 STATIC ${TORVIK_THIRD_PARTY_DIR}/sqlite/sqlite3.c)
target_include_directories(torvik_sqlite3 SYSTEM PUBLIC ${TORVIK_THIRD_PARTY_DIR}/sqlite)
# One thread uses the model at a time; no extension loading.
target_compile_definitions(torvik_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS torvik_sqlite3)

# Only the libraries' own header folders, never the build machine's /usr/include as a whole.
foreach(header_dir nlohmann CLI)
  file(COPY /usr/include/${header_dir} DESTINATION ${TORVIK_THIRD_PARTY_DIR}/include)
endforeach()
add_library(torvik_header_libraries INTERFACE)
target_include_directories(torvik_header_libraries SYSTEM INTERFACE ${TORVIK_THIRD_PARTY_DIR}/include)
add_library(nlohmann_json::nlohmann_json ALIAS torvik_header_libraries)
add_library(CLI11::CLI11 ALIAS torvik_header_libraries)
