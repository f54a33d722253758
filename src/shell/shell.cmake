target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/startupfolders.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/centraform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sceglistampante.cpp
  ${CMAKE_CURRENT_LIST_DIR}/classeschermo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mdiform1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowwiring.cpp)
