# Every resource of the library has one source file under src/resources; builds embed them.
set(TORVIK_RESOURCES
    STRINGS 1 ${PROJECT_SOURCE_DIR}/src/resources/catalogue.txt
    SQL 101 ${PROJECT_SOURCE_DIR}/src/resources/snapshot.sql
    SQL 102 ${PROJECT_SOURCE_DIR}/src/resources/child-elements.sql
    DXL 101 ${PROJECT_SOURCE_DIR}/src/resources/list-modules.dxl
    DXL 102 ${PROJECT_SOURCE_DIR}/src/resources/list-views.dxl
    DXL 103 ${PROJECT_SOURCE_DIR}/src/resources/export-module.dxl
    DXL 104 ${PROJECT_SOURCE_DIR}/src/resources/locate-object.dxl)
