# One static library per folder under src/, named sniper_<folder>.
function(sniper_add_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(sniper_${name} STATIC ${sources})
  target_include_directories(sniper_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
