# Read by CTest after the host tests were discovered: the tests named here
# show the editor's view in a top-level X window, which window tests running
# at the same time would take for one of their own, so they share the window
# tests' lock on the display.
set_tests_properties("EditorViewSizeTest.SizesOfAnyShapeKeepTheFaceAndAskTheHostOnceToFollow"
                     "EditorViewSizeTest.SizesTheEditorWouldChooseAskNothing"
    PROPERTIES RESOURCE_LOCK molv_x_display)
