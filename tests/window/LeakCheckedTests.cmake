# Read by CTest in the sanitizer tree, after the window tests were discovered:
# the tests named here run with LeakSanitizer on.
set_tests_properties("WholeEditorWindowTest.OpensAndClosesTwentyTimesWhileTheAudioThreadPlays"
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
