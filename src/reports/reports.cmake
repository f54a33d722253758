# Result tables, printed tables, field-data sheet and text report.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tabellerisultati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fileascii.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/stampatabelle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stampacam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportprinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vis_calc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_stampe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openers.cpp)
