# Pictures, icons, menu texts and text resources: resources/{bitmaps,icons,menus,texts} become generated C++ byte
# tables (tools/embed.cpp) in the library ardeno_embedded, which the window layer links.
add_executable(ardeno_embed ${CMAKE_SOURCE_DIR}/tools/embed.cpp)
file(GLOB ARDENO_BITMAP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bitmaps/*.bmp ${CMAKE_CURRENT_LIST_DIR}/bitmaps/*.png)
file(GLOB ARDENO_ICON_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/*.bmp ${CMAKE_CURRENT_LIST_DIR}/icons/*.png)
file(GLOB ARDENO_MENU_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/menus/*.menu)
file(GLOB ARDENO_ACCEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/accelerators/*.acc)
file(GLOB ARDENO_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/texts/*.txt)
# The descriptions the simulation company is generated from.
file(GLOB ARDENO_SIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sim/*.txt)
set(ARDENO_EMBED_ARGS)
foreach(f ${ARDENO_BITMAP_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "bitmap=${f}")
endforeach()
foreach(f ${ARDENO_ICON_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "icon=${f}")
endforeach()
foreach(f ${ARDENO_MENU_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "menu=${f}")
endforeach()
foreach(f ${ARDENO_ACCEL_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "accel=${f}")
endforeach()
foreach(f ${ARDENO_TEXT_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "text=${f}")
endforeach()
foreach(f ${ARDENO_SIM_SOURCES})
  list(APPEND ARDENO_EMBED_ARGS "sim=${f}")
endforeach()
set(ARDENO_EMBED_GEN ${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp)
add_custom_command(OUTPUT ${ARDENO_EMBED_GEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ardeno_embed ${ARDENO_EMBED_GEN} ${ARDENO_EMBED_ARGS}
  DEPENDS ardeno_embed ${ARDENO_BITMAP_SOURCES} ${ARDENO_ICON_SOURCES} ${ARDENO_MENU_SOURCES} ${ARDENO_ACCEL_SOURCES} ${ARDENO_TEXT_SOURCES} ${ARDENO_SIM_SOURCES}
  COMMENT "Generating the embedded pictures and menus")
add_library(ardeno_embedded STATIC ${ARDENO_EMBED_GEN})
