# Packs every top-level folder of Content/ into <build>/content/<folder>.lpk
# with lpkpack, names prefixed with the folder ("shaders/es_shaderlib.xml").
# Each folder is first copied to a staging folder where texmake turns the
# texture sources ("*.tex.txt") into the ".tex" files they stand for.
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
  set(stage ${CMAKE_BINARY_DIR}/content-stage/${name})
  add_custom_command(
    OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ENGINE_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${folder} ${stage}
    COMMAND texmake --folder ${stage}
    COMMAND lpkpack --prefix ${name}/ ${stage} ${archive}
    DEPENDS lpkpack texmake ${folder_files}
    COMMENT "Packing Content/${name} into content/${name}.lpk"
    VERBATIM)
  list(APPEND content_archives ${archive})
endforeach()
add_custom_target(engine_content ALL DEPENDS ${content_archives})
