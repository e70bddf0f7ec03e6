# The print benchmark prints a whole document: the application's print job and the unit's
# block managers.
target_link_libraries(bench_print PRIVATE q5_app q5_blocks)
