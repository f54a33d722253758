# Printer canvas: the pages draw in centimetres on a QPrinter, or on a
# recording canvas in tests.
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printercanvas.h
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvasqprinter.h
  ${CMAKE_CURRENT_LIST_DIR}/canvasqprinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvasrecording.h
  ${CMAKE_CURRENT_LIST_DIR}/canvasrecording.cpp)
