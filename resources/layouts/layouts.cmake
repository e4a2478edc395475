# Schedule layouts: resources/layouts/*.lay become generated C++ byte tables (tools/laycomp.cpp)
# in the library ardeno_layoutres, which the schedule layout code links to find a layout by id.
add_executable(ardeno_laycomp ${CMAKE_SOURCE_DIR}/tools/laycomp.cpp
  ${CMAKE_SOURCE_DIR}/src/schedules/framework/layout/LayoutSource.cpp)
target_link_libraries(ardeno_laycomp PRIVATE ardeno_platform_text)
file(GLOB ARDENO_LAYOUT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.lay)
set(ARDENO_LAYOUT_GEN ${CMAKE_BINARY_DIR}/generated/LayoutResources.cpp)
add_custom_command(OUTPUT ${ARDENO_LAYOUT_GEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ardeno_laycomp ${ARDENO_LAYOUT_GEN} ${ARDENO_LAYOUT_SOURCES}
  DEPENDS ardeno_laycomp ${ARDENO_LAYOUT_SOURCES}
  COMMENT "Generating the schedule layouts")
add_library(ardeno_layoutres STATIC ${ARDENO_LAYOUT_GEN})
