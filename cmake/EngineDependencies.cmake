# System libraries the engine builds on (tools/install-deps.sh installs them).

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)

find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
if(NOT TARGET Engine::TinyXML)
  add_library(Engine::TinyXML UNKNOWN IMPORTED)
  set_target_properties(Engine::TinyXML PROPERTIES IMPORTED_LOCATION ${TINYXML_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR})
endif()

find_path(LIBMD_INCLUDE_DIR md5.h PATH_SUFFIXES bsd REQUIRED)
find_library(LIBMD_LIBRARY md REQUIRED)
if(NOT TARGET Engine::MD)
  add_library(Engine::MD UNKNOWN IMPORTED)
  set_target_properties(Engine::MD PROPERTIES IMPORTED_LOCATION ${LIBMD_LIBRARY})
endif()

# Rendering: Mesa's EGL and OpenGL ES 2.0, SDL2 for the window.
pkg_check_modules(ENGINE_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(ENGINE_GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(ENGINE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
if(NOT TARGET Engine::EGL)
  add_library(Engine::EGL ALIAS PkgConfig::ENGINE_EGL)
  add_library(Engine::GLESv2 ALIAS PkgConfig::ENGINE_GLESV2)
  add_library(Engine::SDL2 ALIAS PkgConfig::ENGINE_SDL2)
endif()

# Text: FreeType rasterises the fonts.
pkg_check_modules(ENGINE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
if(NOT TARGET Engine::FreeType)
  add_library(Engine::FreeType ALIAS PkgConfig::ENGINE_FREETYPE)
endif()

# Audio: OpenAL Soft, Ogg Vorbis through vorbisfile, MP3 music through libmpg123.
pkg_check_modules(ENGINE_OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ENGINE_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(ENGINE_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
if(NOT TARGET Engine::OpenAL)
  add_library(Engine::OpenAL ALIAS PkgConfig::ENGINE_OPENAL)
  add_library(Engine::VorbisFile ALIAS PkgConfig::ENGINE_VORBISFILE)
  add_library(Engine::Mpg123 ALIAS PkgConfig::ENGINE_MPG123)
endif()
