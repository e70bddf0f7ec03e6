# The window-driven transfers run against the simulated unit, with the real block managers.
target_link_libraries(bench_app PRIVATE q5_unitsim q5_unitsim_core q5_blocks q5_blockviews)
