# Dialog templates: resources/dialogs/*.dlg become generated C++ tables (tools/dlgtmpl.cpp)
# in the library ardeno_dialogres, which the window layer links to find a dialog by its id.
add_executable(ardeno_dlgtmpl ${CMAKE_SOURCE_DIR}/tools/dlgtmpl.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gui/DialogTemplateText.cpp)
target_link_libraries(ardeno_dlgtmpl PRIVATE ardeno_platform_text)
file(GLOB ARDENO_DIALOG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.dlg)
set(ARDENO_DIALOG_GEN ${CMAKE_BINARY_DIR}/generated/DialogTemplates.cpp)
add_custom_command(OUTPUT ${ARDENO_DIALOG_GEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ardeno_dlgtmpl ${ARDENO_DIALOG_GEN} ${ARDENO_DIALOG_SOURCES}
  DEPENDS ardeno_dlgtmpl ${ARDENO_DIALOG_SOURCES}
  COMMENT "Generating the dialog templates")
add_library(ardeno_dialogres STATIC ${ARDENO_DIALOG_GEN})
