target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/programfolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settingsstore.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commondialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hourglass.cpp)
