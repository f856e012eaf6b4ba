# The layering of the code, written once: every library below is declared with
# the folders it may include, and that table both links the libraries and, as
# the ctest "layering", checks every #include of the tree against it.
#
# A row of the table is a folder (relative to the source root) and the folders
# its files may include directly; what those may include is allowed too.

function(sniper_allow folder)
  list(JOIN ARGN " " below)
  set_property(GLOBAL APPEND PROPERTY SNIPER_LAYERING_ROWS "${folder}: ${below}")
endfunction()

# A static library of the .cpp files of some folders, or an interface library
# while they have none, so that its users link it the same way before and after.
function(sniper_folder_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
  set(sources)
  foreach(folder ${arg_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
endfunction()

# An engine module: src/platform/<name>, library sniper_platform_<name>, linking
# the modules named below it.
function(sniper_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BELOW")
  string(REPLACE "/" "_" target sniper_platform_${name})
  set(links)
  set(folders)
  foreach(below ${arg_BELOW})
    string(REPLACE "/" "_" link sniper_platform_${below})
    list(APPEND links ${link})
    list(APPEND folders src/platform/${below})
  endforeach()
  sniper_folder_library(${target} FOLDERS src/platform/${name} LINKS ${links})
  sniper_allow(src/platform/${name} ${folders})
endfunction()

# A game layer: one or more folders under src/ in one library sniper_<name>.
# Folders of one layer call each other by design and may include each other;
# a layer includes only the layers named below it and the engine's modules
# named in SNIPER_ENGINE_FOR_GAME.
function(sniper_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;BELOW;ENGINE")
  set(folders)
  foreach(folder ${arg_FOLDERS})
    list(APPEND folders src/${folder})
  endforeach()
  set(links)
  set(allowed ${folders})
  foreach(below ${arg_BELOW})
    list(APPEND links sniper_${below})
    get_property(below_folders GLOBAL PROPERTY SNIPER_LAYER_${below})
    list(APPEND allowed ${below_folders})
  endforeach()
  if(NOT arg_ENGINE)
    set(arg_ENGINE ${SNIPER_ENGINE_FOR_GAME})
  endif()
  foreach(module ${arg_ENGINE})
    string(REPLACE "/" "_" link sniper_platform_${module})
    list(APPEND links ${link})
    list(APPEND allowed src/platform/${module})
  endforeach()
  set_property(GLOBAL PROPERTY SNIPER_LAYER_${name} ${folders})
  sniper_folder_library(sniper_${name} FOLDERS ${folders} LINKS ${links})
  foreach(folder ${folders})
    sniper_allow(${folder} ${allowed})
  endforeach()
endfunction()

function(sniper_write_layering_table file)
  get_property(rows GLOBAL PROPERTY SNIPER_LAYERING_ROWS)
  list(JOIN rows "\n" text)
  file(GENERATE OUTPUT ${file} CONTENT "${text}\n")
endfunction()
