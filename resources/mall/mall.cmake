# The program's report files, rates and charts of accounts: resources/mall (UTF-8 sources)
# installed into the template folder in the code pages the program reads (tools/mallconv.cpp). The program finds
# its data folder from its own location: in the build tree the folder "mall" lies beside the
# program (src/program), installed it is share/ardeno/mall under the prefix of bin/ardeno.
add_executable(ardeno_mallconv ${CMAKE_SOURCE_DIR}/tools/mallconv.cpp)
target_link_libraries(ardeno_mallconv PRIVATE ardeno_platform_text)
# The standard statement templates keep the letter case of their names ("Br.Mal", "brk2.mal").
set(ARDENO_MALL_NAMES ardok.mal ardoctexts.mal ARKONVID.MAL bilagor.mal procent.mal
  baskontoplan.xml kontoplan_eubas.xml kontoplan_bas95.xml kontoplan_ne2007.xml
  Br.Mal Rr.Mal brk2.mal rrk2.mal Brg.mal Brhb.mal Rrg.mal
  RrKommD.mal ARatgarder.mal BilAtgD.mal)
set(ARDENO_MALL_DIR ${CMAKE_BINARY_DIR}/src/program/mall CACHE INTERNAL "The template folder beside the built program")
set(ARDENO_MALL_SOURCES)
set(ARDENO_MALL_OUTPUTS)
foreach(name ${ARDENO_MALL_NAMES})
  list(APPEND ARDENO_MALL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name})
  list(APPEND ARDENO_MALL_OUTPUTS ${ARDENO_MALL_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${ARDENO_MALL_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDENO_MALL_DIR}
  COMMAND ardeno_mallconv ${ARDENO_MALL_DIR} ${ARDENO_MALL_SOURCES}
  DEPENDS ardeno_mallconv ${ARDENO_MALL_SOURCES}
  COMMENT "Installing the report templates")
# The combined statement templates, made from the single files at every install:
# "br_rr_ori.mal" the K3 pair under the annual-accounts act, "k2br_rr_ori.mal" the K2 pair.
foreach(combined "br_rr_ori.mal|ARL,K3|Br.Mal|Rr.Mal" "k2br_rr_ori.mal|ARL,K2|brk2.mal|rrk2.mal")
  string(REPLACE "|" ";" parts "${combined}")
  list(GET parts 0 name)
  list(GET parts 1 headers)
  list(GET parts 2 br)
  list(GET parts 3 rr)
  add_custom_command(OUTPUT ${ARDENO_MALL_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDENO_MALL_DIR}
    COMMAND ardeno_mallconv --combine ${ARDENO_MALL_DIR}/${name} ${headers}
            ${CMAKE_CURRENT_LIST_DIR}/${br} ${CMAKE_CURRENT_LIST_DIR}/${rr}
    DEPENDS ardeno_mallconv ${CMAKE_CURRENT_LIST_DIR}/${br} ${CMAKE_CURRENT_LIST_DIR}/${rr}
    COMMENT "Combining the statement templates into ${name}")
  list(APPEND ARDENO_MALL_OUTPUTS ${ARDENO_MALL_DIR}/${name})
endforeach()
# The consolidation's reference template is an XML file that declares its own UTF-8 encoding:
# it is installed as it is, byte for byte.
foreach(name LumaroMall.xml)
  add_custom_command(OUTPUT ${ARDENO_MALL_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDENO_MALL_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${name} ${ARDENO_MALL_DIR}/${name}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${name}
    COMMENT "Installing ${name}")
  list(APPEND ARDENO_MALL_OUTPUTS ${ARDENO_MALL_DIR}/${name})
endforeach()
add_custom_target(ardeno_mall ALL DEPENDS ${ARDENO_MALL_OUTPUTS})
install(FILES ${ARDENO_MALL_OUTPUTS} DESTINATION share/ardeno/mall)
