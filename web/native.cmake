# The browser layer's core built natively: its tests run in the plain suite, and the scene's list
# building runs on it on the processor, with no GL and no display (tools/make_collision).
set(WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB WEB_CORE_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/core/*.cpp)
add_library(web_core STATIC ${WEB_CORE_SOURCES} ${WEB_DIR}/gl_entry.cpp ${WEB_DIR}/glu_layer.cpp
  ${WEB_DIR}/null_backend.cpp)
target_include_directories(web_core PUBLIC ${CMAKE_SOURCE_DIR})

# The scene's sources a second time, each of their GL calls landing in the core.
file(GLOB SCENE_ON_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scene/*.cpp
  ${CMAKE_SOURCE_DIR}/assets/*.cpp)
# The walker's world reads the table this build writes.
list(REMOVE_ITEM SCENE_ON_CORE_SOURCES ${CMAKE_SOURCE_DIR}/scene/collision_world.cpp)
add_library(scene_on_core STATIC ${SCENE_ON_CORE_SOURCES})
target_include_directories(scene_on_core PUBLIC ${CMAKE_SOURCE_DIR} ${WEB_DIR}/include)
target_compile_options(scene_on_core PRIVATE -include ${WEB_DIR}/gl_layer.h)
target_link_libraries(scene_on_core PUBLIC web_core m)
