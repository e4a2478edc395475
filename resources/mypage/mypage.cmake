# The local pages of "Min sida" (shown while the page loads and when the site cannot be
# reached), copied into "MyPage" beside the built program and installed with it.
set(ARDENO_MYPAGE_DIR ${CMAKE_BINARY_DIR}/src/program/MyPage)
set(ARDENO_MYPAGE_OUTPUTS)
foreach(name loading.htm offline.htm)
  add_custom_command(OUTPUT ${ARDENO_MYPAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDENO_MYPAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${name} ${ARDENO_MYPAGE_DIR}/${name}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name}
    COMMENT "Installing the page ${name}")
  list(APPEND ARDENO_MYPAGE_OUTPUTS ${ARDENO_MYPAGE_DIR}/${name})
endforeach()
add_custom_target(ardeno_mypage ALL DEPENDS ${ARDENO_MYPAGE_OUTPUTS})
install(FILES ${ARDENO_MYPAGE_OUTPUTS} DESTINATION share/ardeno/MyPage)
