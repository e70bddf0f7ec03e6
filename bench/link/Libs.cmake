# The link benchmark drives the simulated unit over a pseudo-terminal.
target_link_libraries(bench_link PRIVATE q5_unitsim q5_unitsim_core)
