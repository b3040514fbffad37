# Packs every top-level folder of Content/ into <build>/content/<folder>.lpk
# with lpkpack, names prefixed with the folder ("shaders/es_shaderlib.xml").
# The bundle folder of the build tree then holds everything the engine ships.
set(ENGINE_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "packed content of the build")
file(GLOB content_folders LIST_DIRECTORIES true ${ENGINE_ROOT}/Content/*)
set(content_archives "")
foreach(folder ${content_folders})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${folder}/*)
  set(archive ${ENGINE_CONTENT_DIR}/${name}.lpk)
  add_custom_command(
    OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ENGINE_CONTENT_DIR}
    COMMAND lpkpack --prefix ${name}/ ${folder} ${archive}
    DEPENDS lpkpack ${folder_files}
    COMMENT "Packing Content/${name} into content/${name}.lpk"
    VERBATIM)
  list(APPEND content_archives ${archive})
endforeach()
add_custom_target(engine_content ALL DEPENDS ${content_archives})
