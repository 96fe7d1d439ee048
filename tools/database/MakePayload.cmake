# Builds the sample payload in TARGET: a copy of the tree SOURCE plus the
# Firebird databases of the suite, created with the embedded engine, and the
# PDF documentation, written by mkpdf.
#
#   cmake -DSOURCE=... -DTARGET=... -DSQL=... -DISQL=... -DWORK=... -DMKPDF=...
#         -DMKEXE=... -DEXE_VERSION=6.4.0.3 -P MakePayload.cmake
#
# The programs of the Program folder are written by mkexe as small Windows
# executables with a version resource of EXE_VERSION, so that the version
# checks of an update read a real file version.

foreach(_var SOURCE TARGET SQL WORK MKPDF MKEXE EXE_VERSION)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "MakePayload.cmake: ${_var} is not set")
  endif()
endforeach()
if(NOT ISQL)
  message(FATAL_ERROR "isql-fb of Firebird 3 was not found; install firebird3.0-utils and "
                      "firebird3.0-server-core to build the sample payload")
endif()

file(REMOVE_RECURSE "${TARGET}" "${WORK}")
file(MAKE_DIRECTORY "${WORK}/lock")
file(COPY "${SOURCE}/" DESTINATION "${TARGET}")

file(GLOB _programs "${TARGET}/Program/*.exe")
if(_programs)
  execute_process(COMMAND "${MKEXE}" "${EXE_VERSION}" ${_programs}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "writing the programs failed (${_rc}): ${_err}")
  endif()
endif()

file(READ "${SQL}" _template)

set(_main_schema [=[
CREATE TABLE customer (
    id INTEGER NOT NULL PRIMARY KEY,
    name VARCHAR(80) NOT NULL,
    city VARCHAR(60)
);
INSERT INTO customer (id, name, city) VALUES (1, 'Muster GmbH', 'Musterstadt');
INSERT INTO customer (id, name, city) VALUES (2, 'Beispiel AG', 'Beispielheim');

-- Project tables, refreshed by the project library zp.dll.
CREATE TABLE prj_symbol (
    symbol_key VARCHAR(20) NOT NULL PRIMARY KEY,
    caption VARCHAR(80) NOT NULL
);
CREATE TABLE prj_business_year (
    year_id INTEGER NOT NULL PRIMARY KEY,
    first_day DATE NOT NULL,
    last_day DATE NOT NULL
);
CREATE TABLE prj_path (
    path_key VARCHAR(40) NOT NULL PRIMARY KEY,
    path_value VARCHAR(400)
);
CREATE TABLE prj_template (
    template_key VARCHAR(40) NOT NULL PRIMARY KEY,
    caption VARCHAR(80) NOT NULL,
    sort_order INTEGER
);

-- Document filters of the CAD program, brought by the CadDocFilter plug-in.
CREATE TABLE cad_doc_filter (
    id INTEGER NOT NULL PRIMARY KEY,
    extension VARCHAR(20) NOT NULL UNIQUE,
    description VARCHAR(80)
);
CREATE GENERATOR cad_doc_filter_gen;
SET TERM ^ ;
CREATE TRIGGER cad_doc_filter_bi FOR cad_doc_filter BEFORE INSERT AS
BEGIN
    IF (NEW.id IS NULL) THEN NEW.id = GEN_ID(cad_doc_filter_gen, 1);
END^
SET TERM ; ^

-- Plug-ins imported into the database.
CREATE TABLE sys_plugin (
    plugin_id VARCHAR(40) NOT NULL PRIMARY KEY,
    plugin_name VARCHAR(200),
    plugin_version INTEGER,
    imported TIMESTAMP
);
]=])
set(_files_schema [=[
CREATE TABLE document (
    id INTEGER NOT NULL PRIMARY KEY,
    file_name VARCHAR(255) NOT NULL,
    content BLOB SUB_TYPE 0
);
]=])

# The embedded engine keeps its lock files in a folder of the build.
function(vd_create_database path schema)
  string(REPLACE "@DATABASE@" "${path}" _sql "${_template}")
  string(REPLACE "@SCHEMA@" "${schema}" _sql "${_sql}")
  get_filename_component(_name "${path}" NAME_WE)
  set(_script "${WORK}/${_name}.sql")
  file(WRITE "${_script}" "${_sql}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "FIREBIRD_LOCK=${WORK}/lock" "${ISQL}" -q -b -i "${_script}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0 OR NOT EXISTS "${path}")
    message(FATAL_ERROR "creating ${path} failed (${_rc}): ${_out} ${_err}")
  endif()
endfunction()

vd_create_database("${WORK}/Data1.fdb" "${_main_schema}")
vd_create_database("${WORK}/Files.fdb" "${_files_schema}")

# Main databases, their demo twins, and the demo databases the upgrade brings.
foreach(_folder Database/Data Database/Demo UpgradeDatabase/Demo)
  file(MAKE_DIRECTORY "${TARGET}/${_folder}")
  foreach(_db Data1.fdb Files.fdb)
    file(COPY_FILE "${WORK}/${_db}" "${TARGET}/${_folder}/${_db}")
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")

# The German documentation: its start-menu links take the title and the
# folder from the documents' information. The second document's title and
# folder try to leave the start menu (separators, "..", a drive, a control
# character): the links must stay inside it all the same.
set(_docs "${TARGET}/Program/Documentation/German")
function(vd_make_pdf file)
  execute_process(COMMAND "${MKPDF}" "${_docs}/${file}" ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "writing ${file} failed (${_rc}): ${_err}")
  endif()
endfunction()
vd_make_pdf("Handbuch.pdf" "Title=Handbuch f%C3%BCr Einsteiger" "Path=Handb%C3%BCcher")
vd_make_pdf("Schnellstart.pdf"
            "Title=..%5C..%5C..%5C..%5CUsers%5CPublic%5CDesktop%5CSchnellstart%07:*?"
            "Path=C:%5CWindows%5C..%5C..%5CAutostart")
