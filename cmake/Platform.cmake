# The engine: one library per module folder under src/platform/, each linking
# only the modules below it. sniper_platform is the whole engine.
sniper_add_module(base)
target_link_libraries(sniper_platform_base PUBLIC fmt::fmt)
sniper_add_module(scene BELOW base)
sniper_add_module(physics BELOW scene)
sniper_add_module(navigation BELOW scene)
sniper_add_module(animation BELOW scene)
sniper_add_module(audio BELOW scene)
sniper_add_module(render BELOW scene)
sniper_add_module(input BELOW scene)
sniper_add_module(device BELOW base)
sniper_add_module(crypto BELOW base)
sniper_add_module(xml BELOW base)
sniper_add_module(json BELOW base)
sniper_add_module(net BELOW base)
sniper_add_module(ui BELOW render input)
# Engine-side calls take a pass that only code allowed to include internal/ can make.
sniper_add_module(internal)
sniper_add_module(engine BELOW physics navigation animation audio ui device crypto xml json net internal)
sniper_add_module(backends/sdl BELOW engine)
sniper_add_module(backends/gl BELOW backends/sdl)

# The libraries behind the modules stay private: game code never includes them.
target_include_directories(sniper_platform_physics PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(sniper_platform_physics PRIVATE ${BULLET_LIBRARIES})
target_include_directories(sniper_platform_navigation PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(sniper_platform_navigation PRIVATE ${RECAST_LIBRARIES})
target_link_libraries(sniper_platform_ui PRIVATE PkgConfig::STB)
target_link_libraries(sniper_platform_device PRIVATE PNG::PNG JPEG::JPEG)
target_link_libraries(sniper_platform_crypto PRIVATE OpenSSL::Crypto)
target_link_libraries(sniper_platform_xml PRIVATE pugixml::pugixml)
find_package(nlohmann_json REQUIRED)
target_link_libraries(sniper_platform_json PRIVATE nlohmann_json::nlohmann_json)
target_link_libraries(sniper_platform_net PRIVATE CURL::libcurl)
# The sound library is silenced through its own error handler, found at run time.
target_link_libraries(sniper_platform_backends_sdl PRIVATE SDL2::SDL2 ${CMAKE_DL_LIBS})
target_link_libraries(sniper_platform_backends_gl PRIVATE SDL2::SDL2)

add_library(sniper_platform INTERFACE)
target_link_libraries(sniper_platform INTERFACE sniper_platform_backends_gl)

# What game code may use: every module below the frame. The frame, the window
# and the renderer belong to the entry points.
set(SNIPER_ENGINE_FOR_GAME physics navigation animation audio ui device crypto xml json net)

# These keep file-local helpers named like a sibling's: a unity build compiles them alone.
set_source_files_properties(
  src/platform/scene/RoutineRunner.cpp src/platform/navigation/Navigation.cpp
  src/platform/physics/PhysicsWorld.cpp src/platform/device/SettingsStore.cpp
  src/platform/device/UrlOpener.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
