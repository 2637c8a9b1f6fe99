# The layers of the program, enforced by the compiler.
#
# Every layer is an object library (so that the components of each register
# themselves in every program that links it) whose only include root is a
# folder in the build tree holding links to its own source folders. A layer
# sees the headers of the layers it links and nothing else: including a header
# of a layer it does not list fails with "No such file or directory".

# mergerow_include_root(<out> <name> <folder>...): a folder in the build tree
# in which only the given source folders (or files) can be found; its path goes to <out>.
function(mergerow_include_root out name)
  set(root ${CMAKE_BINARY_DIR}/layer_roots/${name})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# A quoted include is looked for beside the including file first, so
# "../render/camera.h" would reach past the include roots: refuse it.
function(mergerow_refuse_climbing_includes)
  foreach(folder ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      foreach(file ${files})
        file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
        if(climbing)
          message(FATAL_ERROR "${file}: include layers by their path from the source root, not with ../")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# mergerow_layer(<target> FOLDERS <folder>... [SOURCES <file>...] [EXCLUDE <regex>...] [USES <target>...])
# FOLDERS are relative to the source root (a single header may stand for one);
# their .cpp files (recursively) are
# the layer's sources unless SOURCES names them; EXCLUDE drops matching files.
function(mergerow_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;SOURCES;EXCLUDE;USES" ${ARGN})
  mergerow_include_root(root ${target} ${LAYER_FOLDERS})
  set(sources ${LAYER_SOURCES})
  foreach(folder ${LAYER_FOLDERS})
    if(NOT LAYER_SOURCES)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND sources ${found})
    endif()
  endforeach()
  mergerow_refuse_climbing_includes(${LAYER_FOLDERS})
  foreach(pattern ${LAYER_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MERGEROW_LAYER_FOLDERS ${LAYER_FOLDERS})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_USES})
endfunction()

# Fails the configuration when a folder under `parent` belongs to no layer: its
# sources would silently not be built.
function(mergerow_require_layers parent)
  get_property(claimed GLOBAL PROPERTY MERGEROW_LAYER_FOLDERS)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${parent}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${child} AND NOT child IN_LIST claimed)
      message(FATAL_ERROR "${child} belongs to no layer: add it to ${parent}/CMakeLists.txt with the layers it may use")
    endif()
  endforeach()
endfunction()
