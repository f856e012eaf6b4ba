# One static library per folder under src/, named sniper_<folder>. A folder
# with headers only so far is an interface library, so that its users link
# it the same way before and after its first source file.
function(sniper_add_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(sniper_${name} STATIC ${sources})
    target_include_directories(sniper_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(sniper_${name} INTERFACE)
    target_include_directories(sniper_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# The subsystem uses these libraries in its public headers.
function(sniper_link_subsystem name)
  get_target_property(type sniper_${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(sniper_${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(sniper_${name} PUBLIC ${ARGN})
  endif()
endfunction()
