# The program's report files: resources/mall (UTF-8 sources) installed into the template folder
# ${CMAKE_BINARY_DIR}/mall in the code pages the program reads (tools/mallconv.cpp).
add_executable(ardeno_mallconv ${CMAKE_SOURCE_DIR}/tools/mallconv.cpp)
target_link_libraries(ardeno_mallconv PRIVATE ardeno_platform_text)
set(ARDENO_MALL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ardok.mal ${CMAKE_CURRENT_LIST_DIR}/ardoctexts.mal
    ${CMAKE_CURRENT_LIST_DIR}/ARKONVID.MAL
    ${CMAKE_CURRENT_LIST_DIR}/bilagor.mal)
set(ARDENO_MALL_DIR ${CMAKE_BINARY_DIR}/mall)
set(ARDENO_MALL_OUTPUTS ${ARDENO_MALL_DIR}/ardok.mal ${ARDENO_MALL_DIR}/ardoctexts.mal ${ARDENO_MALL_DIR}/ARKONVID.MAL
    ${ARDENO_MALL_DIR}/bilagor.mal)
add_custom_command(OUTPUT ${ARDENO_MALL_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDENO_MALL_DIR}
  COMMAND ardeno_mallconv ${ARDENO_MALL_DIR} ${ARDENO_MALL_SOURCES}
  DEPENDS ardeno_mallconv ${ARDENO_MALL_SOURCES}
  COMMENT "Installing the report templates")
add_custom_target(ardeno_mall ALL DEPENDS ${ARDENO_MALL_OUTPUTS})
install(FILES ${ARDENO_MALL_OUTPUTS} DESTINATION share/ardeno/mall)
