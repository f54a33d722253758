# The data window: readings grid, editing and saving, column offset,
# control sums, and the opener the archive window uses.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_griglia.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_intestazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_editing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_offset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_controlsums.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dati_cam_comandi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsomma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openers.cpp)
