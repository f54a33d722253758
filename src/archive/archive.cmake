# The archive: zones, pipes, measurements and their headers.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recordq28.cpp
  ${CMAKE_CURRENT_LIST_DIR}/costanti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archivetree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headerstore.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/programend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insdati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insdati_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insdati_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insdati_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nuovo_ins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/costa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sel_mis.cpp)
