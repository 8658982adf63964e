# Read by CTest once the test programs have listed their tests. On a fresh build CTest knows no test's time and starts
# the tests in the order of their folders, so a long one may start late and run on alone at the end. The tests named
# here start first, the longest first; once they have run, CTest goes by the times it measured.

# A pattern of test names, then about the seconds that one such test takes under the sanitisers, 8 at a time.
set(long_tests
    "^SecondWorld\\." 220
    "^(OnTheMap\\.AHundredDialogs|Leaks\\.LevelsDialogsAndMinigames)" 70
    "^Sample/Winnable\\..*/1065$" 60
    "^(EastAsian/RoadScreens|Tours/GameScreens)\\." 45
    "^(TwoScreens/FirstLevel|WideJapaneseLessons|Journey|Languages/Screens)\\." 35
    "^(AtEachStep/PurchaseKills|LevelFlow\\.EachGameEndReply|HeartFlight|WideBoardTest|ShopDialogs|Online\\.ALevelStartsAndEnds)" 27
    "^Sample/Winnable\\..*/38$" 27)

get_cmake_property(variables VARIABLES)
list(FILTER variables INCLUDE REGEX "^test_.+_TESTS$")
foreach(variable IN LISTS variables)
    foreach(test IN LISTS ${variable})
        set(pairs ${long_tests})
        while(pairs)
            list(POP_FRONT pairs pattern seconds)
            if(test MATCHES "${pattern}")
                set_tests_properties("${test}" PROPERTIES COST ${seconds})
                break()
            endif()
        endwhile()
    endforeach()
endforeach()
