# Packs every top-level folder of Content/ into <build>/content/<folder>.lpk
# with lpkpack, names prefixed with the folder ("shaders/es_shaderlib.xml").
# The bundle folder of the build tree then holds everything the engine ships.
# Pictures drawn in text ("<name>.texsrc") become texture files ("<name>.tex")
# made by texmake, readable windows, game objects, tiled maps, materials and
# sprites ("<name>.wnd.xml", ".obj.xml", ".tmap.xml", ".mat.xml", ".sprt.xml")
# become their files ("<name>.wnd", ".obj", ".tmap", ".mat", ".sprt") made by
# objmake, comma-separated tables ("<name>.csv") become
# "DBCF" tables ("<name>.dbc") made by dbcmake, and tone descriptions
# ("<name>.tone") become Ogg Vorbis sounds ("<name>.ogg") made by tonemake,
# map pictures ("<name>.mapsrc", a map drawn from its source and the pictures
# it names anywhere under Content/) become texture files made by texmake,
# into <build>/content-made/<folder>/, packed beside the rest; the sources
# themselves are not packed. Content/music is not packed: its tunes of note
# lists ("<name>.tune") become MP3 files ("<name>.mp3") made by tonemake
# straight into the bundle folder, where the music player opens its files by
# name, as loose files.
set(ENGINE_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "packed content of the build")
file(GLOB content_folders LIST_DIRECTORIES true ${ENGINE_ROOT}/Content/*)
# What a map picture may read: maps, game objects and pictures of any folder.
file(GLOB_RECURSE map_picture_inputs CONFIGURE_DEPENDS ${ENGINE_ROOT}/Content/*.tmap.xml
     ${ENGINE_ROOT}/Content/*.obj.xml ${ENGINE_ROOT}/Content/*.texsrc)
set(content_archives "")
foreach(folder ${content_folders})
  if(NOT IS_DIRECTORY ${folder} OR folder STREQUAL "${ENGINE_ROOT}/Content/music")
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  file(GLOB_RECURSE folder_files CONFIGURE_DEPENDS ${folder}/*)
  set(archive ${ENGINE_CONTENT_DIR}/${name}.lpk)
  set(made_folder ${CMAKE_BINARY_DIR}/content-made/${name})
  # One run of each tool for the whole folder (its source and output pairs):
  # starting a sanitizer-built tool costs more than making a small file.
  set(made_files "")
  foreach(tool texmake objmake dbcmake tonemake)
    set(${tool}_pairs "")
    set(${tool}_sources "")
    set(${tool}_outputs "")
    set(${tool}_dirs "")
  endforeach()
  foreach(source ${folder_files})
    if(source MATCHES "\\.(texsrc|mapsrc)$")
      set(tool texmake)
      set(source_suffix "\\.${CMAKE_MATCH_1}$")
      set(made_suffix ".tex")
      if(CMAKE_MATCH_1 STREQUAL "mapsrc")
        list(APPEND texmake_sources ${map_picture_inputs})
      endif()
    elseif(source MATCHES "\\.(wnd|obj|tmap|mat|sprt)\\.xml$")
      set(tool objmake)
      set(source_suffix "\\.${CMAKE_MATCH_1}\\.xml$")
      set(made_suffix ".${CMAKE_MATCH_1}")
    elseif(source MATCHES "\\.csv$")
      set(tool dbcmake)
      set(source_suffix "\\.csv$")
      set(made_suffix ".dbc")
    elseif(source MATCHES "\\.tone$")
      set(tool tonemake)
      set(source_suffix "\\.tone$")
      set(made_suffix ".ogg")
    else()
      continue()
    endif()
    file(RELATIVE_PATH relative ${folder} ${source})
    string(REGEX REPLACE "${source_suffix}" "${made_suffix}" relative ${relative})
    get_filename_component(made_dir ${made_folder}/${relative} DIRECTORY)
    list(APPEND ${tool}_pairs ${source} ${made_folder}/${relative})
    list(APPEND ${tool}_sources ${source})
    list(APPEND ${tool}_outputs ${made_folder}/${relative})
    list(APPEND ${tool}_dirs ${made_dir})
  endforeach()
  foreach(tool texmake objmake dbcmake tonemake)
    if(NOT ${tool}_pairs)
      continue()
    endif()
    list(REMOVE_DUPLICATES ${tool}_dirs)
    list(REMOVE_DUPLICATES ${tool}_sources)
    add_custom_command(
      OUTPUT ${${tool}_outputs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${${tool}_dirs}
      COMMAND ${tool} ${${tool}_pairs}
      DEPENDS ${tool} ${${tool}_sources}
      COMMENT "Making Content/${name} with ${tool}"
      VERBATIM)
    list(APPEND made_files ${${tool}_outputs})
  endforeach()
  set(pack_folders ${folder})
  if(made_files)
    list(APPEND pack_folders ${made_folder})
  endif()
  add_custom_command(
    OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ENGINE_CONTENT_DIR}
    COMMAND lpkpack --prefix ${name}/ --skip-suffix .texsrc --skip-suffix .mapsrc --skip-suffix .wnd.xml --skip-suffix .mat.xml
            --skip-suffix .obj.xml --skip-suffix .tmap.xml --skip-suffix .sprt.xml --skip-suffix .csv --skip-suffix .tone ${pack_folders} ${archive}
    DEPENDS lpkpack ${folder_files} ${made_files}
    COMMENT "Packing Content/${name} into content/${name}.lpk"
    VERBATIM)
  list(APPEND content_archives ${archive})
endforeach()
file(GLOB music_sources CONFIGURE_DEPENDS ${ENGINE_ROOT}/Content/music/*.tune)
if(music_sources)
  set(music_pairs "")
  set(music_files "")
  foreach(source ${music_sources})
    get_filename_component(stem ${source} NAME_WE)
    list(APPEND music_pairs ${source} ${ENGINE_CONTENT_DIR}/${stem}.mp3)
    list(APPEND music_files ${ENGINE_CONTENT_DIR}/${stem}.mp3)
  endforeach()
  add_custom_command(
    OUTPUT ${music_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ENGINE_CONTENT_DIR}
    COMMAND tonemake ${music_pairs}
    DEPENDS tonemake ${music_sources}
    COMMENT "Making Content/music with tonemake into content/"
    VERBATIM)
  list(APPEND content_archives ${music_files})
endif()
# Files directly in Content/ (the project file) keep their own names, in
# content/project.lpk.
file(GLOB top_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${ENGINE_ROOT}/Content/*)
list(FILTER top_files EXCLUDE REGEX "/README\\.md$")
if(top_files)
  set(top_folder ${CMAKE_BINARY_DIR}/content-made/_project)
  set(archive ${ENGINE_CONTENT_DIR}/project.lpk)
  add_custom_command(
    OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${top_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${top_folder} ${ENGINE_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${top_files} ${top_folder}
    COMMAND lpkpack ${top_folder} ${archive}
    DEPENDS lpkpack ${top_files}
    COMMENT "Packing the files of Content/ into content/project.lpk"
    VERBATIM)
  list(APPEND content_archives ${archive})
endif()
add_custom_target(engine_content ALL DEPENDS ${content_archives})
