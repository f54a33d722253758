# The report file dialog: drive, folder and short name of the text report.
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filestampa.cpp)
